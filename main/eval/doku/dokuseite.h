// The documentation page "Dok&u" of the evaluation window: four steps chosen with a tab set at the
// bottom (the picture of the current chart, the building of the page, the HTML preview, back to the
// evaluation). The window hands the page its chart as a picture and is told when the steps are
// shown and when the user goes back to the evaluation.
#pragma once
#include "main/eval/doku/dokumentation.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTreeView;
class QVBoxLayout;
class TBrowserView;

class TDokuSeite : public QWidget {
    Q_OBJECT
public:
    explicit TDokuSeite(QWidget* parent = nullptr);
    ~TDokuSeite() override;

    // --- what the window provides ---
    // The current chart drawn at that size (a null picture when there is none).
    std::function<QImage(const QSize&)> GrafikRendern;
    // The steps are shown (true) or left (false): the window hides or shows its page tabs and the
    // column of chart-kind buttons.
    std::function<void(bool)> SchritteZeigen;
    // The user leaves the documentation for the evaluation.
    std::function<void()> ZurAuswertungHook;
    // After saving: the survey's own documentation files go into its memos.
    std::function<void()> ListenSichern;

    // Prepares the page for a survey: the documentation folder (created when missing), the survey's
    // name (lower case, without folder and extension) and its folder.
    void Vorbereiten(const QString& dokuOrdner, const QString& umfrageName, const QString& umfrageOrdner);
    QString DokuOrdner() const { return dokuOrdner_; }
    // The page comes to the front: offers the survey's documentation, renders the picture, shows step 0.
    void SeiteBetreten();

    // --- documentation ---
    TDokumentation Doku;
    TDokuBaumModell* Modell;
    void DokuNeu();
    int AktuellerAbschnitt() const { return aktuell_; }
    void AbschnittWaehlen(int abschnitt, int position = 0);
    void TreeView1Click();
    void TextBtnClick();
    bool AuswertungEinfuegen();
    int LetzteAuswertung() const { return Doku.LetzteAuswertung(); }
    void DokuZaehlerSetzen() { Doku.ZaehlerSetzen(); }
    bool AuswertungAnhaengen();
    // "Grafik": a picture file for the current evaluation (the open dialog, or `datei`).
    void GrafikBtn2Click();
    bool GrafikZuweisen(const QString& datei);
    void DeleteBtnClick();
    void NumberingBtnClick();
    // "speichern": the save dialog, or `datei`; false when nothing was saved.
    bool DokuSpeichernBtnClick();
    bool DokuSpeichern(const QString& datei);
    void OpenBtnClick();
    bool DokuOeffnen(const QString& datei);
    QString DokuDatei() const { return dokuDatei_; }

    // --- the HTML page ---
    TDokuEinstellungen Einstellungen() const;
    void EinstellungenAnwenden(const TDokuEinstellungen& e);
    QStringList DokuSeiteErzeugen() const;
    void DokuVorschau();
    QStringList SeitenText() const { return seitenText_; }
    int GetSeitenbreite() const;
    void SaveHtmlBtnClick();
    bool HtmlSpeichern(const QString& datei);

    // --- the picture ---
    void BildgroesseWaehlen(int index);
    // The picture frame in the middle of the page's free part (beside the picture's controls).
    void BildRahmenZentrieren();
    void BildErzeugen(int breite, int hoehe);
    // Writes the picture as "temp.jpg"; a null picture is refused with a message.
    bool BildSpeichern(const QImage& bild);
    QString BildnameMitPraefix(const QString& name) const;
    QString GetBildname() const { return bildName_; }
    void SetBildname(const QString& name) { bildName_ = name; }
    bool BildFertig() const { return bildFertig_; }
    void SavePictureBtnClick();
    bool BildSpeichernUnter(const QString& datei);

    // --- steps ---
    void TabSet2Change(int t);
    void weiterBtnClick();
    // "Zurück": one step back; "Abbrechen": back to the evaluation.
    void ZuruckBtnClick();
    void CancelDokuBtn1Click();
    void HTMLPageBtnClick();
    void ExitHtmBtnClick();
    void NeuBtnClick();
    void ZurAuswertung();

    // --- controls (the form's names) ---
    QTabBar* TabSet2;
    QStackedWidget* Notebook2;
    QLabel* DokHeadPnl;
    // picture step
    std::array<QRadioButton*, 6> GroesseBtn;
    QRadioButton *QualNiedrigBtn, *QualMittelBtn, *QualHochBtn;
    QLineEdit* PictureNameEd;
    QCheckBox* uebernehmencbx;
    QFrame* BildRahmen;
    QLabel* BildVorschau;
    QPushButton *SavePictureBtn, *weiterBtn, *HTMLPageBtn, *DokuFertigBtn, *CancelDokuBtn1;
    // text step
    QTreeView* TreeView1;
    QLabel* AbschnittPnl;
    QLineEdit* HeaderEd;
    QPlainTextEdit* KommentarEd;
    QLabel* GrafikBild;
    QPushButton *TextBtn, *InsertBtn, *GrafikBtn2, *DeleteBtn, *NumberingBtn, *DokuSpeichernBtn, *OpenBtn, *NeuBtn,
        *SpeedButton5, *SpeedButton13, *ZuruckBtn;
    // HTML step
    std::array<QRadioButton*, 6> BreiteBtn; // rbtn560 .. rbtn1600
    QCheckBox *LeerzeilenChk, *LinienChk;
    QRadioButton *TextLinksBtn, *TextRechtsBtn, *TextUntenBtn;
    QPushButton *HgColorPnl, *TextColorPnl, *GrafikColorPnl, *SaveHtmlBtn, *SpeedButton12, *SpeedButton14;
    QPlainTextEdit* RichEdit3;
    // The page preview of the HTML step and of the text step.
    TBrowserView* Browser = nullptr;
    TBrowserView* TextBrowser = nullptr;
    // The help buttons of the three steps (picture, text, HTML).
    QPushButton *SpeedButton1, *SpeedButton6, *SpeedButton7;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* bildSeiteBauen();
    QWidget* textSeiteBauen();
    QWidget* htmlSeiteBauen();
    QPushButton* hilfeKnopf(QWidget* seite);
    void farbeWaehlen(QPushButton* panel);
    static void farbeSetzen(QPushButton* panel, const QString& rrggbb);
    static QString farbeVon(const QPushButton* panel);
    void abschnittZeigen(int abschnitt);
    // Copies a file into the documentation folder; asks before replacing a different file there.
    // 1 copied or already there, 0 declined, -1 failed (reported).
    int kopieren(const QString& quelle, const QString& ziel, bool fragen);
    QString temp() const;
    // Every evaluation's picture into another folder (asking before replacing a different file);
    // false when one could not be copied (reported) or the user declined.
    bool bilderKopieren(const QString& ordner);

    QString dokuOrdner_, umfrageName_, umfrageOrdner_;
    QString dokuDatei_;
    QString htmlDatei_;
    QString bildPfad_;
    QString bildName_ = QStringLiteral("temp.jpg");
    QSize bildMass_{480, 360};
    bool bildFertig_ = false;
    int aktuell_ = -1;
    int letzterSchritt_ = 0;
    bool schrittWechsel_ = false;
    bool geladen_ = false;
    QStringList seitenText_;
    QVBoxLayout* textVorschau_ = nullptr;
};
