// THauptDlg, the main window of the main program and its hub: the tiles with their labels, the
// German main menu, the name of the open survey and the line with the computer's network role
// and address. It opens and closes surveys (command line, open dialog, recent-surveys list),
// keeps the tiles in step with the survey's state and starts the satellite programs.
#pragma once
#include "common/settings/dspinfo.h"
#include "main/hub/kachelzustand.h"
#include "main/hub/zuletztliste.h"

#include <QEvent>
#include <QList>
#include <QMainWindow>

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class THrsgDlg;
class TAufbauformneu;

class THauptDlg : public QMainWindow {
    Q_OBJECT
public:
    explicit THauptDlg(QWidget* parent = nullptr);
    ~THauptDlg() override;

    // --- tiles (buttons and labels for the codes "1".."9", "a".."i"; menu items up to "k") ---
    QToolButton *NeuBtn, *OpenBtn, *FormularAendernBtn, *GestaltBtn, *ErfassenBtn, *AendernBtn, *AuswertBtn,
        *WebBtn, *UrlistBtn, *KopierenBtn, *ZusammenfuegBtn, *BehandlungsBtn, *ZusatzBtn, *GrundauswertBtn,
        *BildschirmBtn, *ReportBtn, *ScanBtn, *ChartBtn;
    QToolButton* BrowserBtn;
    QToolButton* ServiceBtn;
    QList<QToolButton*> Kacheln;  // 18 tile buttons in code order
    QList<QAction*> KachelMenues; // 20 menu items in code order
    QList<QLabel*> KachelLabels;  // 18 tile labels in code order

    // --- menu ---
    QMenu *Datei1, *Bearbeiten1, *Daten1, *Auswertung1, *Verwaltung1, *Info1, *Hilfe1;
    QAction *neu1, *ndern1, *Speichernunter1, *Exportieren1, *FragebogenDownload1, *Ende1;
    QAction *Fragen1, *Druckformular1, *HTMLFormular1, *BildschirmFormular1;
    QAction *Interview1, *Liste1, *UrlisteExport1, *CSVImport1, *OrvScan1;
    QAction *Grundauswertung1, *einfach1, *komplett1, *OrvReport1, *OrvCharts1;
    QAction *KopierenaufDiskette1, *KopierenimNetzwerk1, *ZusammenfuehrenvonDiskette1,
        *ZusammenfuehrenausOrdnern1, *ZusammenfhrenimNetzwerk1, *HinzufuegenvonInternetdaten1, *Gewichten1,
        *Datenlschen1, *BerechneteVariablen1, *KopiereninServersammlung1, *ZusammenfuegenausServersammlung1,
        *ZusatzModule1, *Datenbankbereinigen1, *VomDatensammelpunktloeschen1, *DSPchecken,
        *BefragungsKWaendern1, *ZusatzDSP, *FragebogenBrowser1;
    QAction *Autor1, *Herausgeber1, *Programm1, *Updatessuchen1, *DSPListeaktualisieren1;
    QAction *G1, *Tipps1, *TechnischeHinweise1, *Anleitungenaktualisieren1, *EMailanDSPAdmin1;

    // --- other visible parts ---
    QLabel* FBGname;
    QLabel* AusgabeLbl;
    QLabel* MyIPLbl;
    QLabel* PathLbl;
    QLabel* AdvImage1; // the picture "orvanto4.jpg" of the program folder, when there is one
    QPushButton *ImpressumBtn, *HilfeBtn, *QuitBtn, *Anleitbtn;
    QFrame* ActionShape;
    QFrame* StufenShape;
    QToolButton *StufenBtn1, *StufenBtn2, *StufenBtn3, *Stufenbtn4; // level buttons "&1".."&4" in the level frame
    QWidget* HintPnl;                                              // "   Hinweise:" (hidden)
    QPushButton *HintOffBtn, *HintSofortBtn, *Hint1SecBtn;
    QLabel *ImageFormular, *ImageGestalt, *ImageDaten, *ImageAuswert;
    QTimer* Timer1;

    // --- state ---
    QString Startmodus;
    QString Startaktion;
    int Druckanzahl = 1;
    int Erfassungsmodus = 0;
    QString AbgeschalteteCodes;
    TDspInfo DspInfo;
    QString EdqPfad;
    TZuletztListe Zuletzt;
    QString ZuletztTag;
    bool Kursmanager = false; // program 46 was requested in start mode "sman"
    int Auswertungsstufe = 4; // tag of the level frame

    // The first command-line argument the first show acts on (default: the program's own).
    void SetKommandozeile(const QString& argument) { kommandozeile_ = argument; }
    // True once a started satellite has taken over and this program ends.
    bool EndeAngefordert() const { return ende_; }

    // --- tile state machine ---
    void KachelnAktualisieren();
    void KachelSchalten(QChar code, bool enabled);
    void KachelnSetzen(const QString& enable, const QString& disable);
    // The input the tile state machine reads from the open survey.
    TKachelEingabe KachelEingabe() const;

    // --- opening and closing ---
    bool BefragungOeffnen(const QString& path, bool meldung);
    void BefragungSchliessen();
    void DatenbankModulErneuern();
    void DspInfoLaden(const QString& path);
    // Cleans the survey's file names; returns the path to open.
    QString DateinamenBereinigen(const QString& path);

    // --- choosing a survey and the recent list ---
    void OpenBtnClick();
    bool BefragungWaehlen();
    QString KopieInEigenenBereich(const QString& path);
    // Step 6 of the survey choice in the roles client and master: a survey from the file server,
    // copied (choice 1) or fetched for central data entry (choice 2). True when one was opened;
    // `wahl` becomes 0 when nothing was fetched.
    bool BefragungVomServer(int& wahl);
    QString ServerDateiName; // the server-side name of the survey fetched last, for later uploads
    void LeerzeichenErsetzen(const QString& path);
    void ZuletztListeLaden();
    void ZuletztEintragen(const QString& path, const QString& tag);
    void ZuletztOeffnen(QAction* entry);
    QList<QAction*> ZuletztMenues() const { return zuletztActions_; }

    // --- launching ---
    void ProgrammStarten(int nummer);
    int RegistrierteFormart();

    // --- tile commands ---
    void NeuBtnClick() { NeueBefragung(); }
    void FormularAendernBtnClick() { FragebogenBearbeiten(false); }
    void GestaltBtnClick();
    void ErfassenBtnClick();
    void AendernBtnClick();
    void CsvImportStarten();
    void AuswertBtnClick();
    void WebBtnClick();
    void UrlistBtnClick() { AntwortenVorbereitenUndStarten(44); }
    void GrundauswertBtnClick() { AntwortenVorbereitenUndStarten(45); }
    void BildschirmBtnClick();
    void ReportBtnClick() { ProgrammStarten(46); }
    void ChartBtnClick() { ProgrammStarten(25); }
    void ScanBtnClick() { ProgrammStarten(26); }
    void BrowserBtnClick();
    void FragebogenBrowser1Click() { ProgrammStarten(50); }
    void MeineFbgsBtnClick() { ProgrammStarten(50); }
    void QuitBtnClick() { close(); }
    void AutorZeigen();
    void ImpressumZeigen();
    void ProgrammInfo();
    void Timer1Timer();
    // Message 2295: the window shows itself and comes to the front.
    void ZeigeDich();
    // The event type of message 2295; windows opened by a tile post a QEvent of this type to the
    // main window when they close.
    static QEvent::Type ZeigeDichNachricht();

    static QString EigeneIPAdresse();

    // --- new survey and questionnaire editing ---
    void NeueBefragung();
    // Opens the question builder for the open survey, behind the safety prompts.
    void FragebogenBearbeiten(bool neu);
    // The builder's end callback: at level 0 the answers database follows the new questionnaire.
    void FragebogenBeendet(TAufbauformneu* builder);
    // Repairs the question numbers to 1..N after the builder (at the builder's level unless one is
    // given).
    void FrageNummernPruefen(int stufe = -1);
    // Asks, then removes the jump conditions of the classic web form; returns the answer.
    int FragesteuerungEntfernen();
    // The computed variables of the open survey (management operation 6).
    void VariablenZusammenstellen();
    // The restriction level the last builder ran at, and whether answers may go with its numbers.
    int BuilderStufe() const { return builderStufe_; }
    QToolButton* MeineFbgsBtn = nullptr;

    // --- management (management window, dispatcher, copy) ---
    // The management window on page `seite` (0 copy, 1 merge, 2 data handling, 3 add-on programs).
    void ZusatzBtnClick(int seite);
    // Runs management operation `nummer` (see the management window's tags).
    void VerwaltungAusfuehren(int nummer);
    // The numbered items of the menu "&Verwaltung" (the item's number is its tag).
    void KopierenaufDiskette1Click(int nummer);
    void KopiereninServersammlung1Click();
    void ZusammenfuegenausServersammlung1Click();
    void InternetDatenStarten() { ProgrammStarten(40); }
    // The copy dialog for the survey `path` (empty: choose one in the data folder); `path` becomes
    // the copy, or the chosen source when nothing was copied, and is opened. True when a questions
    // database was copied.
    bool BefragungKopieren(QString& path);
    bool KopierenFuerSpeichernUnter(QString& path) { return BefragungKopieren(path); }
    void DatenbankenTrennen();
    void DatenbankenVerbinden();

    // --- further menu commands ---
    void Speichernunter1Click();
    void Datenbankbereinigen1Click();
    void Updatessuchen1Click();
    void AnleitbtnClick();  // the document viewer
    void DokumentServiceStarten();
    void RtfExportStarten();
    // The evaluation at level 1 ("&Einfach") or 4 ("&Komplett").
    void AuswertungMitStufe(int stufe);
    // Hint pause by the button's tag: 1 off (32000 ms), 2 at once, 3 one second.
    void HintBtnClick(int tag);
    // The folder of the open survey in the desktop's file manager.
    void FBGnameMouseUp();

    // --- data collection point commands ---
    // Connection check of the open survey with its DSP (also management operation 5).
    void DspVerbindungPruefen();
    void VomDatensammelpunktloeschen1Click();
    void KennwortAendern();
    void MeldungAnAdmin();
    void DspListeAktualisieren();
    // Downloads the list `file` from `base` + "get_wwwfile.php" into the data folder.
    bool DspListeHerunterladen(const QString& base, const QString& file);
    void FragebogenServiceZeigen();
    void ServiceBtnClick();
    void ZusatzDSPClick();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void bauen();
    void menuBauen();
    void platzieren();
    void verwaltungBauen();   // level buttons, hint panel, management tiles and menu items
    void stufeWaehlen(int stufe);
    void AntwortenVorbereitenUndStarten(int nummer);
    // Shows a window of a tile modally while the main window stays off the screen.
    void FensterModalZeigen(QDialog* fenster);
    void menuZustaende();
    // The data folder becomes the folder of the survey `qdf`, now open: the pictures, prints and
    // lists the windows write for the open survey go there.
    void DatenordnerDerBefragung(const QString& qdf);
    bool surveyOffen() const;
    bool surveyGueltig() const;

    QString kommandozeile_;
    QString gewaehlterPfad_; // the survey BefragungWaehlen opened, as the module held it
    bool ersteAnzeige_ = true;
    bool platziert_ = false; // placed by the settings at its first show
    int builderStufe_ = 0;
    bool antwortenNeuBestaetigt_ = false; // the rebuild after the builder deleted answers, the user agreeing
    bool ende_ = false;
    QList<QAction*> zuletztActions_;
    QAction* zuletztTrenner_ = nullptr;
    THrsgDlg* hrsg_ = nullptr;
};

// The main window of the program.
extern THauptDlg* HauptDlg;
