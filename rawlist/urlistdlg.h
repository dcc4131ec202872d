// TUrlistDlg, the raw-data list window: every answer record of the open survey as one row of a grid
// with the display choices below it, the filter text above it, and on the right the commands:
// copy, filter, duplicates, delete, the paper forms and the free answers. In list mode the raw-data
// list program shows it ("Urliste/Export"); in counting mode ("Grundauswertung") the grid is hidden
// and the window holds the basic count of every question.
#pragma once
#include "rawlist/dublettenmodell.h"
#include "rawlist/export/grundauswertung.h"
#include "rawlist/filter/urlistfilter.h"
#include "rawlist/urlistmodell.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QListView;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QStringListModel;
class QTextEdit;
class QTimer;
class QWidget;
class TDataInfoDlg2;
class THeaderPanel;
class TTableForm;
class TTextFolie;
class TUrlistGrid;

class TUrlistDlg : public QDialog {
    Q_OBJECT
public:
    // Pages of the notebook.
    enum Seite { SeiteErste = 0, SeiteZweite = 1, SeiteDubletten = 2, SeiteFrei = 3 };

    explicit TUrlistDlg(TTableForm* tf, QWidget* parent = nullptr);
    ~TUrlistDlg() override;

    // Counting mode (true) or list mode; set before the window is shown.
    bool Rohauswerten() const { return fRohauswerten; }
    void SetRohauswerten(bool value);

    // --- the grid ---
    TUrlistModell& Modell() { return modell_; }
    // Rebuilds the column list and fills the grid with the current display choices.
    void TabelleFuellen();
    bool UpdateNow() const { return fupdatenow; }
    void SetUpdateNow(bool value);
    bool separate() const { return fseparate; }
    void Setseparate(bool value);
    bool Buchstaben() const { return fBuchstaben; }
    void SetBuchstaben(bool value) { fBuchstaben = value; }
    bool NurDatenexport() const { return fNurDatenexport; }
    void SetNurDatenexport(bool value) { fNurDatenexport = value; }
    int GetAntwortzahlInAntGrid() const { return modell_.rowCount(); }
    // The display choices as the controls hold them.
    TUrlistAnzeige Anzeige() const;
    void UrlistEinstellungenLaden();
    void UrlistEinstellungenSpeichern();

    TTableForm* TableForm() const { return tf_; }

    // --- export ---
    // The export command: the options dialog, the data file and, by format, the statistics syntax
    // or the workbook, and what was written.
    void ExportBtnClick();
    // The question list of the export options: "k)heading" per grid column from 1, ";" in headings
    // written ",.", joined by ";".
    QString GetFragenStr() const;
    // The export's column selection: "+" or "-" per grid column from 1.
    QString FragenAuswahl() const { return fFragenAuswahl; }
    void SetFragenAuswahl(const QString& auswahl) { fFragenAuswahl = auswahl; }
    // The coding of the answers: 1 numbers, 2 letters, 3 item texts; setting it refills the grid
    // when UpdateNow is set.
    int Kodierung() const;
    void KodierungSetzen(int codierung);
    // The complete export of the merge program (every column in number coding with free answers,
    // "|" between fields, heading first). False (the user told why) when it cannot be written.
    bool komplettExportieren(const QString& fName);
    TDataInfoDlg2* DataInfoDlg;

    // --- the basic count (counting mode) ---
    // One count run: the count of every column, the report in its parts, the free answers file.
    void AuszaehlungStarten();
    // The count buttons and options: a run when the window is visible.
    void AuswertBtnClick();
    void SpeichernBtnClick();
    // Shows the part whose number the page choice holds.
    void PageNrEdChange();
    int lastseite = 1;
    int aktSeite = 1;
    // Questions whose count met faulty entries, over the runs since the window was shown.
    int FehlerhafteDatensaetze = 0;
    // Characters of text a part of the report holds at most.
    qint64 TeilGrenze = 1000000;
    QTimer* rohTimer;
    QRadioButton* SpaceBtn;
    QRadioButton* TabBtn;
    QRadioButton* CSVBtn;
    QCheckBox* FreieTexteCbx;
    QCheckBox* ohneNrChk;
    QCheckBox* StichprobenCbx;
    QCheckBox* OhneAntCbx;
    QProgressBar* Zaehlprogress;
    QSpinBox* PageNrEd;
    QWidget* AuswertOptionen;

    // --- commands ---
    void FilterBtnClick();
    void FilterTextAnzeigen(const QString& text);
    void LoeschenBtnClick();
    // Deletes the records and fills the grid again; false when nothing could be deleted.
    bool MarkierteLoeschen(const QList<qint64>& refs);
    void KopierenBtnClick();
    void Kopieren1Click();
    void reparieren1Click();
    void HelpBtnClick();
    void zurueckbtnClick();
    void KopierenBtn2Click();
    // "Formulare": the paper layout in reprint mode (urlistformulare.cpp).
    void DSbtnClick();
    // A left click on grid row `row` (from 1) with or without Shift.
    void AntGridMausLos(int row, bool shift);
    // The question panel for grid column `col`.
    void AntGridMausUeber(int col);

    // --- duplicates ---
    void DublettenBtnClick();
    void DublettenAnsichtKopieren();
    void SpaltenAuswahlFuellen();
    void DublettenMarkBtnClick(bool ersteBehalten);
    void DublettenLoeschBtnClick();
    void DublettengridMausLos(int row, bool shift);
    void SelAllBtnClick(bool alle);
    TDublettenModell& DublettenModell() { return dubletten_; }
    QString dublettenFelderStr;
    QString dblString;

    // --- free answers ---
    void FreieAntBtnClick();
    void FreieAntwortenZeigen();
    void SaveFreieBtnClick();
    void CopyFrei2ClipClick();
    QStringList FreiZeilen() const;

    TUrlistFilter& Filter() { return filter_; }
    QString FilterText;
    // The answers' range of days (read when the filter form first needs it).
    QString Datumsdaten();

    // Controls.
    QStackedWidget* Notebook;
    QWidget* FragePnl;
    QLabel* FrageLbl;
    THeaderPanel* FilterTextPnl;
    TTextFolie* FilterTextFolie;
    TUrlistGrid* AntGrid;
    QWidget* AuswertPnl;
    QTextEdit* AuswertEd;
    QWidget* Panel1;
    QWidget* ExtraPnl;
    QRadioButton* ZahlenBtn;
    QRadioButton* BuchstabenBtn;
    QRadioButton* ItemsBtn;
    QRadioButton* xItemsBtn;
    QCheckBox* SkalentextCbx;
    QCheckBox* ListenTextCbx;
    QCheckBox* FreiCbx;
    QCheckBox* DatenSatzCbx;
    QCheckBox* ZeitCbx;
    QCheckBox* OhneNrCbx2;
    QCheckBox* KurztextCbx;
    QWidget* ExportPnl;
    QWidget* AuszaehlPnl;
    QWidget* DruckPnl;
    QWidget* FilterPnl;
    QWidget* DublettenPnl;
    QWidget* LoeschPnl;
    QWidget* LaengsPnl;
    QWidget* FreiPnl;
    QWidget* Panel7;
    QPushButton* ExportBtn;
    QPushButton* KopierenBtn;
    QPushButton* AuswertBtn;
    QPushButton* SpeichernBtn;
    QPushButton* KopierenBtn2;
    QPushButton* FilterBtn;
    QPushButton* DublettenBtn;
    QPushButton* LoeschenBtn;
    QPushButton* DSbtn;
    QPushButton* FreieAntBtn;
    QPushButton* HelpBtn;
    QPushButton* zurueckbtn;
    QPushButton* FertigBtn;
    QMenu* GridMenu;
    // Duplicate page.
    TUrlistGrid* Dublettengrid;
    QListWidget* DublettenLbx;
    QPushButton* DublettenMarkBtn;
    QPushButton* DublettenMarkLetzteBtn;
    QPushButton* DublettenLoeschBtn;
    QPushButton* AlleBtn;
    QPushButton* KeineBtn;
    QLabel* DublettenInfoLbl;
    QPlainTextEdit* langText;
    QAction* PopUpbeilangenTexten1;
    bool inhaltspopup = false;
    // Free answers page.
    QListView* FreiGrid;
    QStringListModel* freiModell;
    QRadioButton* ungeordnetBtn;
    QRadioButton* geordnetBtn;
    QPushButton* SaveFreieBtn;
    QPushButton* CopyFrei2Clip;
    QWidget* FreiLeiste;

    int firstmarked = 0;
    int lastmarked = 0;
    int lastcol = 0;
    int dubFirstmarked = 0;
    int dubLastmarked = 0;

    // Closing: list mode stores the display choices; the survey's side files go back into its
    // tables and both databases close.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void oberflaecheAufbauen();
    QWidget* rechteSpalteAufbauen();
    QWidget* untenAufbauen();
    QWidget* dublettenSeiteAufbauen();
    QWidget* freiSeiteAufbauen();
    QWidget* auswertSeiteAufbauen();
    void anzeigeGeaendert(bool nurWennSichtbar = true);
    void satzSpalteGeaendert();
    void ohneNummernGeklickt();
    void spaltenbreitenSetzen();
    void dublettenMausUeber(int row, int col, const QPoint& pos);
    void schliessen();

    TTableForm* tf_;
    TUrlistModell modell_;
    TDublettenModell dubletten_;
    TUrlistFilter filter_;
    bool fRohauswerten = false;
    bool handMarkenHalten_ = false; // grid fills keep the rows marked by hand (the export command)
    bool fBuchstaben = true;
    bool fseparate = false;
    bool fNurDatenexport = false;
    bool fupdatenow = false;
    bool geschlossen_ = false;
    QString fFragenAuswahl;
    void exportieren();
    TGrundauswertungOptionen zaehlOptionen() const;
    // The file of part n of the report.
    QString teilDatei(int n) const;
    QString datumsdaten_;
    bool datumsdatenGelesen_ = false;
};
