// The question grid of list data entry as a model: one row per question (grid row i = question i,
// model row i - 1) with six columns: 0 the answer as shown, 1 the number ("_" in front while the
// question is marked), 2 the question text, 3 the type letter, 4 the value to store, 5 the free or
// other text. Only columns 0 to 2 are shown; 3 to 5 are the entry's working data. The model paints
// the grid: striped rows, its own colour for the answer column, silver for the answer of a marked
// question, the current question bold and highlighted.
#pragma once
#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <vector>

class TFrageGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Spalte { SpAntwort = 0, SpNr = 1, SpFrage = 2, SpTyp = 3, SpWert = 4, SpText = 5 };

    explicit TFrageGridModel(QObject* parent = nullptr);

    // n question rows, all cells empty.
    void SetZeilen(int n);
    int Zeilen() const { return static_cast<int>(zellen_.size()); }

    // Cell of grid row 1..Zeilen() (empty outside).
    QString Zelle(int spalte, int zeile) const;
    void SetZelle(int spalte, int zeile, const QString& text);
    // Sets a cell without telling the views; AllesGeaendert() tells them afterwards.
    void SetZelleStill(int spalte, int zeile, const QString& text);
    // Empties columns 0, 4 and 5 of every row at once.
    void AntwortenLeeren();
    bool Markiert(int zeile) const { return Zelle(SpNr, zeile).startsWith(QLatin1Char('_')); }

    // The row shown as the current question (0: none).
    int AktuelleZeile() const { return aktuell_; }
    void SetAktuelleZeile(int zeile);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Tells the views that all cells may have changed (after a record was shown).
    void AllesGeaendert();

private:
    std::vector<std::array<QString, 6>> zellen_;
    int aktuell_ = 0;
};
