// TFormularGestaltungsForm "Vorschau und Gestaltung des Formulardrucks": the one paper layout
// window of the main program and the raw-data list. It lays the open survey's questionnaire out as
// pages (the layout engine of common/layout), shows them as thumbnails and in a zoomable preview,
// keeps the print style in its controls on four tabs ("&Text", "&Seite", "Schr&ift", "&Extra"),
// reads and writes the style files, edits texts, breaks and blocks from the preview, and prints.
//
// Where the two programs differ the caller decides through the program kind: the main program
// hides the scanner panel, the inner margins and "Tabellen", asks before it keeps a changed style
// on closing and offers the scale slider from 1.20 with Ja/Nein/Abbruch; the raw-data list
// (reprint mode) writes <survey>.cfg on closing unasked and offers the slider from 1.60 with
// Ja/Nein. Blockable types are "sa" with the "x" rule in the main program, "s" in the raw-data list.
#pragma once
#include "common/layout/drucklauf.h"
#include "common/layout/druckstil.h"
#include "common/layout/layoutstil.h"
#include "common/layout/scanliste.h"
#include "common/layout/seitenbau.h"
#include "common/layout/stildateien.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QPicture>
#include <QPoint>
#include <QStringList>

#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TDatensatzSeite;
class TDruckZiel;
class TMiniaturBild;
class TMiniBildList;
class TSlider;
class TTableForm;
class TXPrintSet;

enum class TGestaltungsProgramm { Hauptprogramm, Rohdatenliste };

// One text kind of the fonts page.
struct TSchriftGruppe {
    int tag = 0;
    QFont* font = nullptr; // the drawing font (points x 2.54 x factor as its pixel size)
    QLineEdit* nameEd = nullptr;
    QToolButton* nameBtn = nullptr;
    QSpinBox* spin = nullptr;
    QToolButton* fettBtn = nullptr;
    QToolButton* kursivBtn = nullptr;
};

class TFormularGestaltungsForm : public QDialog {
    Q_OBJECT
public:
    TFormularGestaltungsForm(TTableForm& tf, TGestaltungsProgramm programm, QWidget* parent = nullptr);
    ~TFormularGestaltungsForm() override;

    // ---------------------------------------------------------------- set by the opener
    QString HeaderEd; // main heading (survey info "header")
    QWidget* mainHandle = nullptr;
    bool fNurDruck = false; // print at once, then close
    int fKopienVorgabe = 1; // copies proposed in the print dialog
    bool fSchulung = false; // started by the course manager
    void SetReprint(bool wert);
    bool Reprint() const { return fReprint; }
    // The side panel with the style controls (the opener's user rights).
    void SetGestaltungErlaubt(bool erlaubt);
    QString Papierformat_X() const;
    void SetPapierformat_X(const QString& code);
    QString Orientierung_X() const;
    void SetOrientierung_X(const QString& format);
    // The record page of reprint mode, shown in place of the tabs (null outside reprint mode
    // until the window is shown).
    TDatensatzSeite* DatensatzSeite() const { return fDatensatzSeite; }
    // Shows the answers of a record (RefNrA) on the pages; false when there is no such record.
    bool DatensatzZeigen(int refNrA);

    // ---------------------------------------------------------------- results
    int PrintCount() const { return aktprintcount; }
    QString codeID() const { return akthash; }
    bool StilChanged = false;

    // ---------------------------------------------------------------- operations
    void SeitenAufbauen();
    void LayoutAktualisieren();
    void SetRendered(bool wert);
    void SeiteZeigen(int seite);
    void OrientierungSetzen(bool quer);
    void SeiteEinrichten(bool neuAufbauen);
    void SetZoomStufe(int stufe);
    void ZoomSchritt(int richtung);
    void DruckStilLesen(const QString& datei);
    bool DruckStilSpeichern(const QString& datei);
    // The hit test at a point of the preview (pixels): the text shown in the page-number panel.
    QString PositionSuchen(int seite, int x, int y);
    void RaenderBerechnen();
    void SpaltenFreigeben(int maxSpalten);
    bool HatSkalenBloecke();
    void PapierListeFuellen();
    void PapierformatWaehlen(int nummer);
    void DruckBtnClick();
    bool Drucken();
    void DruckerSkalierenUmschalten();
    void ScannerCbxClick();
    // False with a message when the scan list cannot hold the survey's path (Windows-1252).
    bool ScanPfadLesbar();
    void KreuzFarbeSetzen(int level);
    bool TestbogenSpeichern();
    void TextBearbeiten();
    void FrageBearbeiten();
    void UmbruchEinfuegen(int frage);
    void UmbruchLoeschen(const QList<int>& fragen);
    void QRCodeButtonAktualisieren();
    void QRCodeUmschalten();
    void FragenBlocken();
    void SchliessenWieZurueck();

    // Where prints go instead of the print dialog's printer (tests and the PDF of a run).
    std::function<std::unique_ptr<TDruckZiel>(int breite, int hoehe)> DruckzielFuer;
    // Called after a scanner-prepared print with the layout code and the last sheet number
    // printed (the scan list keeps it).
    std::function<void(const QString& code, int bogenNr)> ScanDruckGebucht;
    // The scan list of the layouts prepared for the scanner (its folder may be set by tests).
    Scan::TScanmanager Scanmanager;

    // ---------------------------------------------------------------- state
    TGestaltungsProgramm Programm() const { return fProgramm; }
    const TLayoutErgebnis& Ergebnis() const { return fErgebnis; }
    int SeitenAnzahl() const { return static_cast<int>(fErgebnis.seiten.size()); }
    int aktPage = 1;
    int clickedFrageNr = 0;
    bool ZwischenTextClicked = false;
    QPoint lastclickpos;
    double fZoomfaktor = 0.5;
    int fZoomPos = 5;
    int Spalten = 1;
    TRect vRand{100, 100, 100, 150}, Rand{100, 100, 100, 150}, MinRand{50, 50, 50, 150};
    int vHeftRand = 200, HeftRand = 0;
    bool Raender = true;
    bool PlatzOptimieren = true;
    int ZeilenAbstand = 100, ItemAbstand = 100;
    int glbGroesse = 100, altGroesse = 100;
    double glbFontFaktor = 1.0;
    int fLeerSizeVal = 0;
    int fVisCoding = 1;
    bool OhneNummern = false;
    bool ScanPrep = false, GrauerRahmen = false, LogoOben = false, LogoZeigen = false;
    int scantopextra = 50;
    int innenlinks = 0, innenrechts = 0, innenoben = 0, innenunten = 0;
    int feditioncounter = 0;
    QString lastPrintdate;
    int PapierNr = 9;
    int A4index = -1;
    bool KopplungsFall = false;
    QList<int> fUmbrueche; // questions that begin a new column or page
    QString spaltenstarts;
    double KorrekturX = 3.2, KorrekturY = 1.0, KorrekturAlt = 3.2;
    bool autoAdjust = true;
    int KopfZeilenGroesse = 10, FussZeilenGroesse = 10;
    QStringList lrufonts;
    int fSetNr = 0;       // RefNrA of the record shown in reprint mode
    int fBogenNummer = 0; // data set number of that record (the sheet number)
    TVorbelegung fVorbelegung;
    QString akthash;
    QString aktSeitencode; // layout code + short name of the pages built in scanner mode
    int aktprintcount = 0;
    bool frendered = false;
    bool noRendering = true;
    int Baulaeufe = 0; // page builds since creation

    QFont HeaderFont, AnredeFont, KommentarFont, UeberschriftenFont, HinweisFont, FrageFont, ItemsFont,
        HeadLineFont, FootLineFont;

    // ---------------------------------------------------------------- controls
    QFrame* GestaltPnl;
    QLabel* KopfLbl;
    QTabBar* TabSet1;
    QStackedWidget* Notebook1;
    QScrollArea* MiniScroll;
    QWidget* MiniPnl;
    QScrollArea* VorschauScroll;
    QWidget* PaintBox1;
    QToolButton* ZoomMinusBtn;
    QToolButton* ZoomPlusBtn;
    QLabel* ZoomPnl;
    QLabel* PageNrPnl;
    QLabel* StatusPnl;

    // "&Text"
    QPushButton* HeaderBtn;
    QPushButton* AnredeBtn;
    QPushButton* ZwischenVorBtn;
    QPushButton* ZwischenBtn;
    QPushButton* AbschlussBtn;
    QCheckBox* OhneNummernCbx;
    QRadioButton* CodeLetterRbn;
    QRadioButton* CodeNoneRbn;
    QRadioButton* CodeNumberRbn;
    QCheckBox* KurztextCbx;
    // "&Seite"
    QRadioButton* hochBtn;
    QRadioButton* querBtn;
    QRadioButton* HeftBtn;
    QRadioButton* spBtn[4];
    QCheckBox* HeftrandCbx;
    QCheckBox* RaenderCbx;
    QCheckBox* OptimierenCbx;
    QComboBox* PapierFormateLbx;
    QComboBox* FormatSpeicherLbx;
    QPushButton* BlockenBtn;
    QPushButton* ReihenfolgeBtn;
    QCheckBox* TrennlinieCbx;
    QCheckBox* LeerZeileCbx;
    QFrame* LeerSizePnl;
    TSlider* LeerSizeValSlider;
    QLabel* LeerSizeLbl;
    QCheckBox* EinzeiligCbx;
    QCheckBox* TabellenDesignCbx;
    TSlider* Slider1;
    QLabel* ZeilenLbl;
    TSlider* Slider3;
    QLabel* ItemLbl;
    QLabel* Panel18;
    QLabel* Label1;
    // "Schr&ift"
    TSchriftGruppe Gruppen[7];
    QToolButton* TitHBox;
    QToolButton* ItemBgBtn;
    QToolButton* UeberBGbtn;
    TSlider* Slider2;
    QLabel* GroesseLbl;
    QLabel* GroesseMuster;
    QListWidget* fontbox;
    // "&Extra"
    QPushButton* KopfFussBtn;
    QCheckBox* LogoCbx;
    QToolButton* loadlogobtn;
    QRadioButton* LogoRechtsBtn;
    QRadioButton* LogoOnTopBtn;
    QPushButton* QRCodeBtn;
    QCheckBox* GrauerRahmenCbx;
    QGroupBox* ScannerPnl;
    QCheckBox* ScannerCbx;
    QGroupBox* BarCodePnl;
    QCheckBox* FrageBogenCodeCbx;
    QCheckBox* BogenNrCbx;
    QLabel* StartNrLbl;
    QLineEdit* BogenStartNrEd;
    QCheckBox* NumCodePosRightCbx;
    QCheckBox* HeftenCbx;
    QLabel* CrossBoxColorPnl;
    QLabel* CrossBoxColorLbl;
    QPushButton* TestbogenBtn;
    QGroupBox* RaenderPnl;
    QLineEdit* LeftRandEd;
    QLineEdit* RightRandEd;
    QLineEdit* TopRandEd;
    QLineEdit* BottomRandEd;
    // style file panel
    QLineEdit* StileEd;
    QToolButton* SpeedButton1;
    QToolButton* OpenStileBtn;
    // bottom bar
    QPushButton* DruckBtn;
    QLabel* TypPnl;
    QToolButton* PrinterScaleBtn;
    QFrame* PrnScalePnl;
    TSlider* Slider5;
    QLabel* PrnScaleLbl;
    QPushButton* ZurueckBtn;
    QPushButton* HilfeBtn;
    // menus and the break panel
    QMenu* FragenMenu;
    QMenu* TextMenu;
    QFrame* UmbruchPnl;
    QListWidget* UmbruchListe;

    TXPrintSet& XPrintSet() { return *fXPrintSet; }
    TTableForm& Tabelle() { return fTf; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    // construction (formulargestaltung.cpp)
    void bauen();
    QWidget* bauenTextSeite();
    QWidget* bauenSeiteSeite();
    QWidget* bauenSchriftSeite();
    QWidget* bauenExtraSeite();
    QWidget* bauenSeitenleiste();
    QWidget* bauenUnten();
    void verbinden();
    void FormCreate();
    void FormShow();
    void FormActivate();
    bool geaendertSeitLetztemBau();
    QString surveyStand();

    // style (formulargestaltung_stil.cpp)
    void StandardwerteSetzen();
    void StandardSchriftenSetzen();
    void SchriftFaktorAnwenden();
    void SchriftZeigen(int tag);
    void SchriftNameWaehlen(int tag);
    void SchriftGewaehlt(const QString& name);
    void StilGeaendert();
    TDruckStil StilAusFenster() const;
    TLayoutStil LayoutStil();
    void SpeichernBtnClick();
    void OpenStileBtnClick();
    bool SpaltenstartsSpeichern();
    QString SurveyDatei(const QString& endung) const;

    // page (formulargestaltung_seite.cpp)
    void MiniaturenAnordnen();
    void VorschauZeichnen(QPainter& p);
    void VorschauGroesse();
    void querBtnClick(bool quer);
    void HeftBtnClick();
    void PapierGewaehlt(int index);
    void VorschauMaus(QMouseEvent* e, bool doppel);

    // print (formulargestaltung_druck.cpp)
    bool SeitenDrucken(TDruckZiel& ziel, const TDruckAuftrag& a, bool nummeriert);
    std::unique_ptr<TDruckZiel> DruckzielErstellen(const TDruckAuftrag& a);
    void NachScanDruck();
    void DruckerWaehlen();
    void SkalierungSchliessen();
    void SeitenMassSetzen(double faktor);
    int SkalierungBasis() const;

    // commands (formulargestaltung_befehle.cpp)
    void HauptueberschriftClick();
    void AnredetextClick();
    void ZwischentexteClick(int startFrage);
    void AbschlusstextClick();
    void KopfFussClick();
    void ReihenfolgeClick();
    void KreuzFarbeClick();
    void LogoCbxClick();
    void LogoLadenClick();
    void UmbruchPanelZeigen();
    void NachDialog(bool ok, int seite);
    bool hookFehlt(bool vorhanden);

    TTableForm& fTf;
    TGestaltungsProgramm fProgramm;
    bool fReprint = false;
    bool fGezeigt = false;
    bool fSchliesst = false;
    TDruckStil fGelesen; // the style as last read: keys the window does not show keep it
    TLayoutErgebnis fErgebnis;
    std::unique_ptr<TMiniBildList> mbList;
    std::shared_ptr<const QPicture> MainMetaFile, MainMetaFile2;
    std::vector<std::shared_ptr<const QPicture>> fSeiten;
    std::unique_ptr<TXPrintSet> fXPrintSet;
    QTimer* Timer1;
    QVBoxLayout* MiniLayout = nullptr;
    TDatensatzSeite* fDatensatzSeite = nullptr;
    QString fStandLetzterBau;
    int fStilVersion = 0, fStilVersionLetzterBau = -1;
    int fSchriftTag = 0;
    bool fDruckt = false;
};
