// "Fragebogen in Abschnitte aufteilen": free division of the questions into segments of the
// mobile form; a segment cannot begin inside a coupled block. Made for one use: the caller sets
// the question texts, types and blocks ("|"-separated, one item per question) and the segment
// string, shows it and reads the segment string ("1;4;9") after OK.
#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

class TSegmentDlg : public QDialog {
    Q_OBJECT
public:
    enum { colAbschnitte = 0, colBlock, colNr, colFrage, colTyp, colMarker };

    explicit TSegmentDlg(QWidget* parent = nullptr);

    void SetFragStr(const QString& s);
    void SetTypStr(const QString& s);
    void SetKoppelStr(const QString& s);
    QString KoppelStr() const;
    void SetSegmentStr(const QString& s);
    QString SegmentStr() const;

    // A click into the "Abschnitte" cell of a row (from 0).
    void AbschnittKlick(int row);
    bool ImBlock(int row) const; // the row continues the coupled block above it

    QTableWidget* Grid;
    QLabel* HinweisLbl;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HilfeBtn;

private:
    void zeilen(int n);
    void spalteSetzen(int col, const QStringList& werte);
    QStringList spalte(int col) const;
    void markerSetzen();

    QString entryKoppelStr_;
};
