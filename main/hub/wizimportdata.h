// TWizImportData, "Daten in die aktuelle Befragung importieren": the wizard that appends answer
// records to the open survey from a separated-values file. Page 1 chooses the file, page 2 shows
// it as the check converts it (values that do not fit are marked with their line and column),
// page 3 imports it in one transaction and reports. The columns follow the question records of
// the survey, which the caller has read.
#pragma once
#include "common/controls/assistentrahmen.h"
#include "common/dataimport/csvtabelle.h"
#include "common/dataimport/datenimport.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class TCsvVorschauModel;
class TTableForm;

class TWizImportData : public QDialog {
    Q_OBJECT
public:
    TWizImportData(TTableForm& tf, QWidget* parent = nullptr);
    ~TWizImportData() override;

    // The file name offered by the open dialog (the survey's file with the extension "asc").
    void SetVorgabe(const QString& dateiName);

    QLabel* Bild;
    QLabel* HeaderLbl;
    QLabel* PageLbl;
    QStackedWidget* Notebook1;
    QLineEdit* FileNameEd;
    QToolButton* SpeedButton1;
    QTableView* DatenGrid;
    TCsvVorschauModel* Vorschau;
    QLabel* StatusLbl;
    QCheckBox* mitFeldnamenChk;
    QPlainTextEdit* ProgressMemo;
    QProgressBar* ProgressBar1;
    QPushButton* HelpBtn;
    QPushButton* backbtn;
    QPushButton* nextBtn;
    QPushButton* fertigbtn;
    QPushButton* cancelbtn;

    int Seite() const;
    bool PruefungOk() const { return pruefungOk_; }

    void SeiteEinstellen(int seite);
    void FileNameEdChange();
    void SpeedButton1Click();
    void nextBtnClick();
    void backbtnClick();
    void DateiLaden(const QString& dateiName);
    void StrukturPruefen();
    void mitFeldnamenChkClick();
    void fertigbtnClick();
    void DatenImportieren();
    void HelpBtnClick();

private:
    // Whether the file field names a file that exists.
    bool dateiGewaehlt() const;
    // The import on the last page; then Fertig closes the wizard.
    void importLaufen();
    void spaltenAnpassen();

    TTableForm& tf_;
    TDatenImport import_;
    TCsvTabelle tabelle_;
    QString vorgabe_;
    bool geladen_ = false;
    bool pruefungOk_ = false;
    std::unique_ptr<TAssistentSchritte> schritte_; // the one stepping of the wizards
};
