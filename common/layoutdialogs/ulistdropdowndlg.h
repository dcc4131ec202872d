// TListDropDownDlg "Fragen für Auswahllisten wählen": a list of questions in which the user marks
// where sections of a choice list begin (a click into the left column). Created once at program
// start; it keeps its rows between uses. Column 0 holds the marks (numbered 1, 2, ... from the
// top), column 2 the row number, columns 1, 3 and 4 what the caller fills in, and the hidden
// column 5 "1" for rows that may be marked.
#pragma once
#include <QPointer>
#include <QDialog>

class QPushButton;
class QTableWidget;

class TListDropDownDlg : public QDialog {
    Q_OBJECT
public:
    explicit TListDropDownDlg(QWidget* parent = nullptr);

    QTableWidget* KGrid;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HilfeBtn;

    // Data rows (the title row not counted); column 2 of each row gets its number.
    void SetZeilen(int n);
    int Zeilen() const;
    QString Zelle(int row, int col) const; // row from 1
    void SetZelle(int row, int col, const QString& text);
    void SetMarkierbar(int row, bool markierbar);
    // A click into a cell: column 0 of a row that may be marked switches its mark.
    void ZelleKlick(int row, int col);

private:
    void nummerieren();
    void faerben(int row);
};

// The program's one form (null until made; null again once it is gone).
extern QPointer<TListDropDownDlg> ListDropDownDlg;
