// TWWWaddWizard, "Orvanto Assistent: Daten vom Datensammelpunkt abholen": the window of OVwwwAdd.
// Started by the main program with a survey, it waits until the main program has let the survey go,
// opens it, and leads page by page from the source of the web data (a saved file, a fetch or an
// extract from the data collection point, a folder of e-mails) through the data, the time window,
// the least answers and the duplicates to the take-over; after a fetch it can empty or delete the
// survey on the data collection point. When it was started with a survey it starts the main
// program again with that survey as it closes. All work on the data is done by TWebAbholung; the
// window shows what it reports.
#pragma once
#include "common/controls/assistentrahmen.h"
#include "webfetch/core/webabholung.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QTimeEdit;
class QToolButton;
class TDSPConnect;
class TDublettenAnsicht;
class TSlider;
class TTableForm;
class TWebZeilenModell;

class TWWWaddWizard : public QDialog {
    Q_OBJECT
public:
    // `args` are the program's arguments (the program itself first).
    TWWWaddWizard(TTableForm& tf, TDSPConnect* dsp, const QStringList& args, QWidget* parent = nullptr);
    ~TWWWaddWizard() override;

    // --- Frame ---
    QLabel* Bild;
    QLabel* DekoText;
    QLabel* HeaderPnl;
    QLabel* SeitenPnl;
    QStackedWidget* Notebook1;
    QLabel* StatusPnl;
    QProgressBar* ProgressBar1;
    QPushButton* cancelBtn;
    QPushButton* backBtn;
    QPushButton* nextBtn;
    QPushButton* FertigBtn;
    QPushButton* HelpBtn;

    // --- Page 0 and 1 ---
    QLabel* FbgPfadLbl;
    QPushButton* DspPortableBtn;
    QGroupBox* GrunddatenGrp;
    QLabel* BefragungLbl;
    QLabel* AntDateiLbl;
    QLabel* AnzahlLbl;
    QLabel* LetzterAbrufLbl;
    // --- Page 2 ---
    QRadioButton* ServerChk;
    QRadioButton* direktChk;
    QRadioButton* AuszugChk;
    QRadioButton* EMailChk;
    QRadioButton* direktEmailChk;
    QGroupBox* DateiPnl;
    QLabel* WebDateiLbl;
    QToolButton* SpeedButton1;
    QGroupBox* ZugangPnl;
    QLineEdit* ServerFbgNameEd;
    QLineEdit* ServerEd;
    QLabel* DatenPwLbl;
    QLineEdit* DatenPwEd;
    QLabel* ServerPwLbl;
    QLineEdit* ServerPWEd;
    QCheckBox* ohneSSLcbx;
    QPushButton* AlleDatenBtn;
    // --- Page 3 ---
    QTableView* webGrid;
    QCheckBox* ZeitCbx;
    QRadioButton* DataAddBtn;
    QRadioButton* DataReplaceBtn;
    QGroupBox* TanGrp;
    QRadioButton* TANfirstBtn;
    QRadioButton* TANlastBtn;
    QLabel* DublettenMarker;
    // --- Page 4 ---
    QCheckBox* StartZeitCbx;
    QDateEdit* DateTimePicker1;
    QTimeEdit* DateTimePicker2;
    QCheckBox* EndZeitCbx;
    QDateEdit* DateTimePicker3;
    QTimeEdit* DateTimePicker4;
    QGroupBox* AusschussGrp;
    TSlider* Slider1;
    QLabel* AusschussLbl;
    QLabel* ProzentLbl;
    // --- Page 5 ---
    QLabel* ErgebnisDateiLbl;
    QLabel* ErgebnisAnzahlLbl;
    QLabel* ErgebnisZeitLbl;
    // --- Page 6 ---
    QListWidget* DublettenLbx;
    QPushButton* SelAllBtn;
    QPushButton* SelNoneBtn;
    QPushButton* DublettenErsteBtn;
    QPushButton* DublettenLetzteBtn;
    QPushButton* DublettenLoeschBtn;
    QTableView* Dublettengrid;
    // --- Page 8 ---
    QRadioButton* nichtLoeschenBtn;
    QRadioButton* leerenBtn;
    QRadioButton* loeschenBtn;
    QPlainTextEdit* LogMemo;

    // The page shown (0 to 8) and the web data session behind the window.
    int Seite() const;
    TWebAbholung& Abholung() { return abholung_; }
    TWebZeilenModell* Modell() const { return modell_; }
    bool OrvantoStarten() const { return orvantoStarten_; }
    QChar aktServerClass() const { return aktServerClass_; }
    // The folder from which the main program is started again (the program's own by default).
    void SetProgrammOrdner(const QString& ordner) { programmOrdner_ = ordner; }
    // Milliseconds between two looks for the main program (300).
    void SetWarteIntervall(int ms) { warteMs_ = ms; }

    // --- Start and end ---
    // The start: finds the survey, waits for the main program, opens the survey. False when the
    // program is to end at once (no survey, "Abbruch" while waiting, a survey that cannot be opened).
    bool Starten();
    bool AufHauptprogrammWarten();
    void BefragungAnzeigen();
    // Ends the wizard: the survey is closed, the main program started again when it gave the survey.
    void Beenden(int ergebnis);

    // --- Page flow ---
    void SeiteAnzeigen(int seite);
    void nextBtnClick();
    void backBtnClick();
    void FertigBtnClick();
    void cancelBtnClick();
    void HelpBtnClick();
    void Notebook1PageChanged(int seite);

    // --- Page controls ---
    void ServerChkClick();
    void direktChkClick();
    void AuszugChkClick();
    void SpeedButton1Click();
    void ohneSSLcbxClick();
    void AlleDatenBtnClick();
    void DspPortableBtnClick();
    void ServerklasseAnzeigen();
    void DataReplaceBtnClick();
    void TANfirstBtnClick();
    void DateTimePicker1Change();
    void Slider1ValueChange();
    void DatenNeuLesen();
    void DublettenSeiteVorbereiten();
    void SelAllBtnClick(bool alle);
    void DublettenMarkBtnClick(int modus);
    void DublettenLoeschBtnClick();
    void LoeschArtClick();
    void DSPDatenLoeschen();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void status(const TMeldung& m);
    void status(const QString& text, TMeldung::Farbe farbe);
    TDspZugang zugang() const;
    TWebQuelle quelle() const;
    void zugangZeigen(bool auszug);
    void rasterAnpassen(QTableView* raster);
    void ausschussBeschriften();
    void fensterOptionenLesen();
    // Leaving the duplicates: the fields they are found by, kept for the survey.
    void dublettenFelderMerken();
    // Fertig before the take-over: the web data taken over into the survey, the result shown.
    void uebernehmen();
    void ergebnisseZeigen();
    void texteGrau(bool grau);
    QString letzterAbrufText() const;

    TTableForm& tf_;
    TDSPConnect* dsp_;
    QStringList args_;
    TWebAbholung abholung_;
    TWebZeilenModell* modell_ = nullptr;
    TDublettenAnsicht* dublettenAnsicht_ = nullptr;
    QString programmOrdner_;
    int warteMs_ = 300;
    bool gestartet_ = false;
    bool juststarted_ = true;
    bool orvantoStarten_ = false;
    bool beendet_ = false;
    std::unique_ptr<TAssistentSchritte> schritte_; // the one stepping of the wizards
    QChar aktServerClass_;
    QString serverUrl_;
};
