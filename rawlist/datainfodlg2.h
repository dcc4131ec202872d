// TDataInfoDlg2, the export options ("Exporteinstellungen") of the raw-data list window: target
// format, separators and text delimiter, the coding of the answers, free answers, filter, split
// multiple choice and heading, the questionnaire description, the columns to export, and the
// settings files. It drives the window that calls it: every change of the coding, of the free
// answers or of the splitting is applied to the window's grid at once, so the grid shows what will
// be written. The window creates it once and keeps it, so its state lasts from one export to the
// next; it is stored in the survey's settings file at every close and read at every showing.
#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TUrlistDlg;

class TDataInfoDlg2 : public QDialog {
    Q_OBJECT
public:
    // Target formats.
    enum { fmtCSV = 1, fmtSPSS = 2, fmtExcel = 3, fmtAccess = 4, fmtCSV2 = 5, fmtExceldirekt = 6 };
    // Pages.
    enum { SeiteZielformat = 0, SeiteEinstellungen = 1, SeiteFragebogen = 2, SeiteMerkmale = 3 };

    explicit TDataInfoDlg2(TUrlistDlg* aufrufform);

    TUrlistDlg* Aufrufform;
    QString fFragenStr;

    // --- properties read by the export command
    int Zielformat() const;
    void SetZielformat(int format);
    QChar Zieltrenner() const;
    QChar FrageTrenner() const;
    QString TextSeparator() const;
    void SetTextSeparator(const QString& text);
    int Antwortcodierung() const;
    void SetAntwortcodierung(int codierung);
    bool mitFreiantworten() const;
    bool mitFilter() const;
    bool Vereinzeln() const;
    bool ohneUeberschrift() const;
    bool mitFragebogen() const;
    bool mitTypInfo() const;
    QString FragenStr() const { return fFragenStr; }
    void SetFragenStr(const QString& text);
    QString FragenAuswahl() const;
    void SetFragenAuswahl(const QString& auswahl);

    // --- settings files
    // Loads the section "export" of `datei` (missing keys give the defaults).
    void Laden(const QString& datei);
    // Saves the settings into `datei`; false (the user told why) when it cannot be written.
    bool Speichern(const QString& datei);

    // --- handlers
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void OpenConfigBtnClick();
    void SaveConfigBtnClick();
    // The coding of the buttons' tag applied to the calling window (1 numbers, 2 letters, 3 items).
    void KodierungAnwenden(int codierung);
    // The preset of a format (see the table of formats).
    void FormatVorgabe(int format);
    // Rebuilds the question list from the calling window's grid, every entry checked.
    void FragenNeuAufbauen();

    // Controls.
    QTabWidget* PageControl1;
    QRadioButton* CSVRbn;
    QRadioButton* SPSSRbn;
    QRadioButton* ExcelRbn;
    QRadioButton* AccessRbn;
    QRadioButton* CSV2rbn;
    QRadioButton* ExceldirektRbn;
    QRadioButton* SemikolonBtn;
    QRadioButton* TabBtn;
    QRadioButton* OtherChk;
    QLineEdit* otherEd;
    QWidget* TextTrennPnl;
    QComboBox* TextTrennCmb;
    QCheckBox* FreieCbx;
    QCheckBox* FilterCbx;
    QCheckBox* VereinzelnCbx;
    QCheckBox* ohneUeberschriftCbx;
    QRadioButton* ZahlenBtn;
    QRadioButton* BuchstabenBtn;
    QRadioButton* TextBtn;
    QLineEdit* ConfigEd;
    QPushButton* OpenConfigBtn;
    QPushButton* SaveConfigBtn;
    QCheckBox* FragebogenCbx;
    QCheckBox* TypInfoCbx;
    QRadioButton* FrageSemiRbn;
    QRadioButton* FrageTabRbn;
    QRadioButton* FrageAnderesRbn;
    QLineEdit* FrageAnderesEd;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QListWidget* FragenChkLbx;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* zielformatSeite();
    QWidget* einstellungenSeite();
    QWidget* fragebogenSeite();
    QWidget* merkmaleSeite();
    void setzen(QRadioButton* knopf, bool an);
    void fragebogenSeiteZeigen(bool an);

    QButtonGroup* formatGruppe_;
    QButtonGroup* trennerGruppe_;
    QButtonGroup* kodierGruppe_;
    QButtonGroup* frageTrennerGruppe_;
    QWidget* fragebogenSeite_ = nullptr;
    bool fragebogenSichtbar_ = true;
    bool laedt_ = false;
};
