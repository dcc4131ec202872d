// TTexteForm "Textübersicht": the headings, the texts before and after the questions or all of
// them in one grid, for a look over the whole questionnaire; "Excel" hands the grid to the
// spreadsheet program. Made for one use by the web form designers' in-between texts dialog.
#pragma once
#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;
class TTableForm;

class TTexteForm : public QDialog {
    Q_OBJECT
public:
    // Works on `tf` (the program's survey module when none is given).
    explicit TTexteForm(QWidget* parent = nullptr, TTableForm* tf = nullptr);

    // 1 headings, 2 texts before the questions, 3 texts after them, 4 all.
    int Typwahl() const { return fTypwahl; }
    void SetTypwahl(int typ);

    // Fills the grid for the choice (empty with a closed questions database).
    void Fuellen();
    // Lines of the grid below its heading.
    int Zeilen() const;
    // Writes the grid as a workbook; false with the reason.
    bool ExcelSchreiben(const QString& xlsxDatei, QString* fehler = nullptr) const;
    void ExcelBtnClick();

    QTableView* StringGrid1;
    QStandardItemModel* Modell;
    QPushButton* ExcelBtn;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void platzieren();

    TTableForm* tf_;
    int fTypwahl = 4;
};
