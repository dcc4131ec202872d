// The duplicate view of the raw-data list: the rows of the raw list (all of them in their order, or
// after "nur Dubletten zeigen" only the groups found) with the same columns and cell texts, and in
// the number cell the marks of the last search: "x" a duplicate to delete, ">" the record kept of
// its group. Marks belong to the record (its row of the raw list), never to the place a row has in
// this view, so a search after the rows were rearranged and the deletion always reach the records
// the user sees marked.
#pragma once
#include "rawlist/dubletten.h"

#include <QAbstractTableModel>

#include <vector>

class TUrlistModell;

class TDublettenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Rolle { RolleMarke = Qt::UserRole + 1 }; // QChar: 'x', '>' or none

    explicit TDublettenModell(const TUrlistModell* quelle, QObject* parent = nullptr);

    // A new copy of the raw list: all rows in their order, no marks.
    void Kopieren();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Cell text in grid coordinates (row 0 the header).
    QString Zelle(int col, int row) const;
    // The raw-list row shown in `zeile`.
    int QuellZeile(int zeile) const { return zeilen_[std::size_t(zeile)]; }
    char Marke(int zeile) const;
    // Sets or clears the "x" of the rows from `von` to `bis` (either order).
    void SetLoeschMarken(int von, int bis, bool an);

    // Searches the shown rows for duplicates in the grid columns `spalten` (from 1), keeping the
    // first or the last record of each group; the shown rows' marks are set anew. False with
    // `error` when the records cannot be read (the marks are then unchanged).
    bool Suchen(const QList<int>& spalten, bool ersteBehalten, QString* error = nullptr);
    int DublettenAnzahl() const { return anzahl_; }
    // The groups of the last search, kept record first ("nur Dubletten zeigen").
    void NurDublettenZeigen();
    // All rows in their first order, without marks ("alle zeigen"); the groups found stay.
    void AlleZeigen();
    // RefNrA of the records marked "x", in table order.
    QList<qint64> ZuLoeschen() const;

private:
    const TUrlistModell* quelle_;
    std::vector<int> zeilen_;
    // Marks and pairs by the raw list's row, which stands for one record until the next fill (a
    // fill makes a new copy, which drops them).
    std::vector<char> marken_;
    std::vector<std::pair<int, int>> paare_; // (kept, duplicate) of the last search
    int anzahl_ = 0;
};
