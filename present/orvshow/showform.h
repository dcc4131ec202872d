// OrvShow: builds slide shows from the saved evaluations of a survey (or from picture files) and
// plays them full screen. TShowForm holds the show, the page tree (a model), the page panel with
// its objects and the tools; TAnimForm is the player window.
#pragma once
#include "platform/transition/uebergang.h"
#include "present/core/automat.h"
#include "present/core/showmodell.h"
#include "present/host/auswerthost.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QFrame;
class QMenu;
class QToolButton;
class QLabel;
class QFontComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QStackedWidget;
class QTreeView;
class TShowForm;

// The page panel: draws the working page's objects and the selection frame.
class TSeitenPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSeitenPanel(TShowForm* form);
    // The page drawn alone into a picture of the panel's size (without the frame).
    QImage Bild();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TShowForm* form_;
};

// "Show Speichern unter...": the folder, its shows and the name; Pfad() is the folder + the name
// with the extension .qas.
class TShowSichernDlg : public QDialog {
    Q_OBJECT
public:
    TShowSichernDlg(const QString& vorschlag, QWidget* parent = nullptr);
    QString Pfad() const;
    QLabel* OrdnerLbl;
    QListWidget* ShowsLbx;
    QLineEdit* NameEd;
    QPushButton* SpeichernBtn;
    QPushButton* AbbrechenBtn;

private:
    QString ordner_;
};

// The player: full screen on the editor's screen.
class TAnimForm : public QDialog {
    Q_OBJECT
public:
    explicit TAnimForm(TShowForm* form);
    TPicShow* AnimPnl;
    // The display panel's size for a window of that size: height − 50, width at most 4/3 of it.
    static QSize AnzeigeGroesse(const QSize& fenster);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TShowForm* form_;
};

class TShowForm : public QDialog {
    Q_OBJECT
public:
    explicit TShowForm(const QStringList& argumente = {}, QWidget* parent = nullptr);
    ~TShowForm() override;

    // --- survey and show
    bool BefragungOeffnen(const QString& qdf);
    void Oeffnen1Click();
    bool ShowLaden(const QString& pfad);
    bool ShowSpeichern(const QString& pfad);
    bool ShowSpeichernUnter();
    void NeueShow(bool fragen = true);
    void GrafikenOeffnen(const QStringList& dateien);

    // --- pages and objects
    void SeiteZeigen(int seite);
    void SeiteMerken() {}
    void NeueSeite();
    void KnotenLoeschen();
    // A node's label was edited: a page takes it as its title, a text box as its only line.
    void KnotenUmbenennen(QStandardItem* knoten);
    void SeiteVerschieben(int von, int nach);
    void TextObjektNeu(int tag, const QString& label, const QString& text);
    bool ChartObjektNeu();
    void AuswertungWaehlen(int eintrag);
    void AlleBtnClick();
    void EffektFuerAlle();
    void ZOrdnung(int wie); // 0 to the front, 1 to the back, 2 one forward, 3 one back
    // A node of the tree chosen (click, or Up and Down): its page shown, an object node selected.
    void KnotenWaehlen(const QModelIndex& knoten);
    // The text tools on the selected object: the font colour (for a text box also the show's
    // colour of new texts of its sort), the alignment (1 left, 2 centred, 3 right), the box colour.
    void fontcolorBtnClick();
    void AusrichtungSetzen(int tag);
    void FrameColorBtnClick();
    void HintergrundfarbeWaehlen();
    // "Kopieren": the page without the selection frame onto the clipboard.
    void SeiteKopieren();
    void Auswaehlen(int objekt);
    void Abwaehlen();
    void TextBearbeiten();
    void TextUebernehmen();
    void TextUmbrechen(TShowObjekt& o, int breite);
    // The in-place editor's height for its text: the pixel font size × 1.2 per line (wrapped lines
    // counted; a final line break adds one).
    void InPlaceHoeheAnpassen();
    void PanelAnpassen();
    // The picture of a chart or picture object at its pixel size (cached).
    QImage ObjektBild(const TShowObjekt& o);
    // A picture path of a show file as it is loaded here: drive-letter paths are mapped to the
    // pictures folder + name.
    QString BildPfad(const TShowObjekt& o) const;
    static QImage BildDateiLaden(const QString& pfad);

    // The transition list (number;anything;name per line).
    void EffekteLaden(const QString& pfad);
    // The page's transition chosen by its name.
    void EffektWaehlen(const QString& name);

    // --- playback
    bool ShowAbspielen(int seite);
    bool Warten(double sekunden);
    void Tick();
    void Weiter();
    void Zurueck();
    QImage SeitenBild(int seite, const QSize& groesse);

    // --- state
    TShow Show;
    int Seitennummer = 0;
    int Ausgewaehlt = -1;
    int Modus = 0;
    bool Geaendert = false;
    bool Bildermodus = false;
    QString BilderOrdner;
    QString ShowPfad;
    bool MitBefragung = false;
    QString BefragungsPfad;
    QString ProgrammOrdner;
    TAuswertHost Host;
    QStringList AuswertZeilen;
    QList<TEffekt> Effekte;
    // playback
    bool Spielt = false, Stop = false, WeiterFlag = false;
    int SpielSeite = 0;
    int GezeigteSeiten = 0; // page transitions run by the last playback
    int Zaehler = 0;
    QTimer WarteTimer;
    TAnimForm* Player = nullptr;
    // editing
    TRechteck Rahmen;
    bool RahmenSichtbar = false;
    QPoint Griffpunkt;
    TRechteck RahmenAlt;
    int Griff = 0;
    // defaults
    TRechteck ChartRect{120, 100, 880, 670};
    TRechteck UeberschriftRect{120, 20, 880, 100};
    TRechteck TextRect{120, 680, 880, 740};
    static inline const QString kNeuerText = QStringLiteral("- Text einsetzen! -");

    // controls
    QTreeView* PageTree;
    QStandardItemModel* Baum;
    QListWidget* AuswertungenLbx;
    QWidget* TraegerPnl;
    TSeitenPanel* SeitenPnl;
    QPlainTextEdit* InPlaceEd;
    QLineEdit* ZeitEd;
    QComboBox* AnimTypBox;
    QFontComboBox* FontCombo;
    QComboBox* SizeCombo;
    QPushButton *fettbtn, *KonturBtn, *SchattenBtn, *FrameBtn;
    QPushButton *fontcolorBtn, *LeftAlignBtn, *CenterAlignBtn, *RightAlignBtn, *FrameColorBtn;
    QFrame* ColorShape;
    // The page tools: "Neue Seite einfügen", "Auswertungsgrafik einsetzen", "Textfeld mit großer
    // Schrift", "Textfeld mit kleiner Schrift", "Vorschauseite", "Kopieren".
    QToolButton *NeueSeiteBtn, *chartbtn, *TextBtn1, *TextBtn2, *SpeedButton1, *SpeedButton2;
    // The time and transition panel (nothing selected) and the text tools (a text box selected).
    QWidget* ZeitPnl;
    QWidget* TextPnl;
    QStackedWidget* EigenschaftenPnl;
    // The pop-up menu of the page panel and the tree.
    QMenu* PopupMenu1;
    QCheckBox* UeberschriftCbx;
    QCheckBox* TextfeldCbx;
    QPushButton* AlleBtn;
    QPushButton* EffektFuerAlleBtn;
    QStackedWidget* Notebook1;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baumAufbauen();
    // The tools for the selected object (or the page's time and transition with none).
    void werkzeugeZeigen();
    void farbfeldZeigen(TFarbe farbe);
    // A colour chosen in the colour dialog, starting from `farbe`; false when cancelled.
    bool farbeWaehlen(TFarbe farbe, TFarbe& gewaehlt);
    QHash<QString, QImage> bilder_;
    bool beendet_ = false;
    int ziehSeite_ = -1;
    QPoint ziehStart_;
    bool zieht_ = false;
    bool platziert_ = false;
};
