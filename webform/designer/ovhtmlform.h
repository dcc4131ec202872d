// TOVHtmlForm, the one window of the web form designer: four option pages on the left ("Texte",
// "Seite", "Schrift", "Formular"), the generated form in a browser view and as source text on the
// right, the address of the form on the data collection point on top and a status panel below.
// Every option changed is applied at once: the window writes it into the options record of the
// form (TWebFormular::Optionen), regenerates the form files and shows them again. The publishing
// controls open the answer destination dialog, the registration and upload wizards and the TAN
// list dialog. The window opens the survey named on the command line once its preview exists, and
// saves and closes the survey when it closes.
#pragma once
#include "common/settings/dspinfo.h"
#include "webform/core/dspschalter.h"
#include "webform/core/stildatei.h"
#include "webform/core/webformular.h"
#include "webform/designer/datenadressaufrufer.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTimer;
class QToolButton;
class TBrowserView;
class TDSPConnect;
class TTableForm;

namespace Webform {

// The controls of one kind of text on the page "Schrift".
struct TSchriftPanel {
    QGroupBox* Panel = nullptr;
    QPushButton* SchriftBtn = nullptr;  // shows the font's name; opens the font list
    QToolButton* FettBtn = nullptr;     // "F"
    QToolButton* KursivBtn = nullptr;   // "K"
    QSpinBox* Stufe = nullptr;
    QCheckBox* HgChk = nullptr;
    QToolButton* FarbePnl = nullptr;    // colour panel(s): items have three
    QToolButton* FarbePnl2 = nullptr;
    QToolButton* FarbePnl3 = nullptr;
};

class TOVHtmlForm : public QMainWindow, public TDatenAdressAufrufer {
    Q_OBJECT
public:
    // `programmOrdner` holds the installation (scripts, default style, server list, orvanto4,
    // orvtan, qr_maker).
    TOVHtmlForm(TTableForm& tf, TDSPConnect& dsp, const QString& programmOrdner, QWidget* parent = nullptr);
    ~TOVHtmlForm() override;

    // Without a browser view the preview page shows the preview file's name only (tests that need
    // no web engine). Set before the first show.
    static bool OhneBrowser;
    // The program's arguments (the program itself first); the first argument names the survey.
    QStringList Argumente;

    // --- Start and survey (opening, closing) ---
    void BefragungOeffnen(const QString& pfad);
    void BefragungEinlesen();
    void BefragungSchliessen();
    void DspInfoLesen(const QString& edqPfad);
    void Timer1Timer();
    void OeffnenBtnClick();
    // The survey is open in the window.
    bool BefragungOffen() const;
    QString Befragung() const;

    bool FCanClose = false;
    bool FClosing = false;
    bool juststarted = false;
    bool orvantostarten = false;
    bool opened = false;
    bool Fremdsteuerung = false;
    QString temphtmpfad;
    QString PrgPfad;
    QString scripteOrdner;
    QString HeaderEd;
    TLetzteSchriften lrufonts;

    // --- The form ---
    TWebFormular& Formular() { return *fFormular; }
    TFormularOptionen& Optionen() { return fFormular->Optionen; }
    // True starts a generation (nothing while fNoUpdate is set or no survey is open).
    void SetneuerBogen(bool wert);
    bool neuerBogen() const { return fneuerBogen; }
    bool fNoUpdate = false;
    // Builds the page and writes the form files; false (after a message) when it failed.
    bool HtmlSeiteErzeugen();
    void VorschauLaden();
    // Fills the page "Quelltext" with the written static form (when it changed since).
    void QuelltextLaden();
    void StatusZeigen(const QString& text);
    QString HTMLVorschauseite() const { return fFormular->HTMLVorschauseite(); }
    int Erzeugungen() const { return fErzeugungen; }

    // --- Style file ---
    void StilLaden(const QString& pfad);
    void StilSpeichern(const QString& pfad);
    bool StilChanged() const { return fFormular->StilChanged; }
    void SetStilChanged(bool wert) { fFormular->StilChanged = wert; }
    // The controls show the options (after a style file or a dialog changed them).
    void OptionenZeigen();
    void FarbkompositionLaden(const QString& name);
    void SchriftGewaehlt(const QString& name);

    // --- Publishing ---
    TDspInfo DspInfo();
    void SetDspInfo(const TDspInfo& info);
    void rerender();
    void AdresseZeigen();
    void DspSchalterAnpassen();
    bool HochladenStarten(bool neu);
    void HinweiseZuruecksetzen(bool nachher);
    void BestaetigungsformularHochladen();
    void TansErweitern();
    void DSPBtnClick();
    void FTPBtnClick();
    void RueckmeldeTextBtnClick();
    void UrlKopierenBtnClick();
    void QrCodeBtnClick();

    // --- Question options, blocks, sections ---
    void DropDownsWaehlen();
    void SchreibschutzWaehlen();
    void FeldpruefungenWaehlen();
    bool SchiebereglerWaehlen();
    void FragenBlocken();
    bool SetAbschnitte2(bool showit);
    void SprungsteuerungFestlegen(bool zeigen);
    QString AusEintraegen(bool mitnachfrage);
    bool AbschnitteAbgleichen();
    void AbschnittOptionenAbgleichen();
    void SetAbschnitteBilden(bool wert);
    void SetnurLesenSteuerung(bool wert);
    void SetSchieber(bool wert);

    // --- Controls (published so that dialogs and tests reach them) ---
    QLabel* AdressLbl;
    QLineEdit* FbgUrlEd;
    QToolButton* UrlKopierenBtn;
    QToolButton* QrCodeBtn;
    QLineEdit* FbgEd; // hidden: the survey's path
    QFrame* StartPnl;
    QPushButton* StartBtn;
    QPushButton* OeffnenBtn;
    QLineEdit* StilNameEd;
    QToolButton* StilSpeichernBtn;
    QToolButton* StilOeffnenBtn;
    QTabBar* OptionenTabs;
    QStackedWidget* OptionenSeiten;
    QPushButton* endeBtn;
    QPushButton* HilfeBtn;
    QTabWidget* VorschauTabs;
    TBrowserView* Crm = nullptr;
    QLabel* VorschauErsatz = nullptr;
    QPlainTextEdit* QuelltextMemo;
    QFrame* MeldungPnl;
    QLabel* StatusPnl;
    QTimer* Timer1;

    // Page "Text"
    QPushButton *TitelBtn, *AnredeBtn, *AbschlussBtn, *AutorBtn, *KommentarBtn, *SonstigeBtn, *SpeedButton9;
    QPushButton* FragenBearbeitenBtn;
    QPushButton *DSPBtn, *FTPBtn, *MeldungsBtn, *RueckmeldeTextBtn, *TANbtn;
    QCheckBox* OrvantoInfoCbx;
    QCheckBox* confirmformcbx;
    // Page "Seite"
    QRadioButton *schmalBtn, *normalBtn, *breitBtn, *extrabreitBtn, *PDAbtn;
    QLineEdit* TextWidthEd;
    QRadioButton *sp1Btn, *sp2Btn, *sp3Btn, *Sp4Btn;
    QCheckBox *TrennlinieChk, *LeerZeileChk;
    QPushButton* KopplungsBtn;
    QLabel* TextbreiteLbl;
    QPushButton* SkalenDarstellBtn;
    QCheckBox* KeineAngabeCbx;
    QLineEdit* KaEd;
    QCheckBox* HtmlHgChk;
    QToolButton* HGColorPnl;
    QCheckBox *NummernCbx, *CodeHinzuCbx, *KurzTexteCbx, *RoemischeCbx;
    QPushButton* FragebogenBtn;
    // Page "Schrift": 0 items, 1 main heading, 2 salutation, 3 hints, 4 questions, 5 instructions,
    // 6 interim headings
    TSchriftPanel Schriften[7];
    QComboBox* FarbkompositionCbx;
    QListWidget* SchriftListe;
    // Page "Erweitert"
    QRadioButton *noFormChk, *massFormChk, *allFormChk, *specialFormChk;
    QPushButton* FelderWahlbtn;
    QCheckBox* dropdownchk;
    QPushButton* DropDownWahlBtn;
    QCheckBox* readonlyCbx;
    QPushButton* ReadOnlyWahlBtn;
    QCheckBox *EnglischCbx, *franzoesischCbx;
    QGroupBox* SchieberPnl;
    QCheckBox* SchieberCbx;
    QPushButton* SchiebeReglerBtn;
    QLabel* Image1;
    QCheckBox* DruckenButtonCbx;
    QCheckBox *BeideRichtungenCBX, *AnfangEndeCBX;
    QCheckBox* AbschnitteCbx;
    QPushButton* AbschnittWahlBtn0; // "Fragen wählen" of the sections
    QCheckBox* AbschnittSteuerungsCbx;
    QPushButton* AbschnittWahlBtn;
    QPushButton* AbschnittProFrageBtn;
    QCheckBox* SprunghinweiseCbx;
    QCheckBox* VorlageCbx;
    QPushButton* OpenVorlageBtn;
    QLineEdit* VorlageNameEd;
    QPushButton* SpeedButton2;

    // The state of the publishing controls as last applied.
    TDspSchalter Schalter;

    // --- What the answer destination dialog uses ---
    QWidget* AufruferFenster() override { return this; }
    TDspInfo AufruferDspInfo() override { return DspInfo(); }
    void SetAufruferDspInfo(const TDspInfo& info) override { SetDspInfo(info); }
    void AufruferNeuerBogen() override { SetneuerBogen(true); }
    void AufruferRerender() override { rerender(); }
    void SetAufruferFremdsteuerung(bool wert) override { Fremdsteuerung = wert; }
    QString AufruferBefragung() override { return Befragung(); }
    int AufruferFrageAnzahl() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void fensterPlatzieren(bool ersteAnzeige);
    void browserErzeugen();
    QWidget* seiteTexte();
    QWidget* seiteSeite();
    QWidget* seiteSchrift();
    QWidget* seiteErweitert();
    QWidget* urlLeiste();
    void verbinden();
    // A handler of a style option: marks the style changed and regenerates.
    void stilGeaendert();
    void neu();
    bool farbeWaehlen(QToolButton* panel, QString& farbe);
    void farbeZeigen(QToolButton* panel, const QString& farbe);
    void schriftListeZeigen(int art, QPushButton* knopf);
    void breiteGewaehlt();
    void spaltenGewaehlt();
    void pruefmodusGewaehlt(int modus);
    void texterOeffnen();
    void abschnitteCbxGeklickt();
    void abschnittProFrageGeklickt(bool gedrueckt);
    void sprungsteuerungGeklickt();
    void schieberCbxGeklickt();
    void sprachGewaehlt(QCheckBox* box);
    void stilDateiSpeichern();
    void stilDateiOeffnen();
    void textDialog(int welcher);
    void hochladenUrl(const QString& url);

    TTableForm& fTf;
    TDSPConnect& fDsp;
    std::unique_ptr<TWebFormular> fFormular;
    bool fneuerBogen = false;
    bool fErsteAnzeige = true;
    bool fBearbeitenGedrueckt = false;
    int fErzeugungen = 0;
    int fSchriftArt = 0;
    QString fQuelltextPfad;
    bool fQuelltextAlt = false;
};

} // namespace Webform
