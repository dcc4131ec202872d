// The rows of the web data wizard as one table model, shown by the data grid and (through the
// duplicate view below) by the duplicates grid. Columns: "Nr.", "Datum", "Zeit", "TAN" when the
// submissions carry TANs, then one column per question headed by its number and type letter. The
// text colour tells what the take-over does with a row: silver outside the time window; inside it
// green (taken), red (too few answers), maroon (TAN invalid or used before), fuchsia (its TAN came
// more than once). Rows with a value that cannot be read are shaded and say why in their tooltip.
#pragma once
#include <QAbstractTableModel>
#include <QIdentityProxyModel>

class TWebAbholung;

class TWebZeilenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    // The text of column 0 in the duplicates view ("x12 [3]", ">3", ...).
    static constexpr int DublettenMarkeRolle = Qt::UserRole + 1;
    // True when the duplicate search leaves the row out.
    static constexpr int AusgelassenRolle = Qt::UserRole + 2;

    explicit TWebZeilenModell(TWebAbholung& abholung, QObject* parent = nullptr);

    // The rows were read anew or removed.
    void neuAufbauen();
    // Checks or marks changed; the rows are the same.
    void markenGeaendert();
    // The column of question `frage` (from 1) and the TAN column (-1 without TANs).
    int spalteVonFrage(int frage) const;
    int tanSpalte() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TWebAbholung& a_;
    int spalten_ = 3;
};

// The duplicates grid's view of the rows: column 0 holds the duplicate marks, rows alternate
// between the scheme's two grid colours, rows left out are drawn in its highlight colours, and
// cell texts are cut at 199 characters.
class TDublettenAnsicht : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
