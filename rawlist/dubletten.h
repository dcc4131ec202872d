// The duplicate finder's search: rows whose texts agree in the chosen columns form a group; the
// first (or the last) row of a group is kept, every other one is a duplicate. Keys are compared
// as exact texts (case-sensitive, an empty cell equals an empty cell) through a hash of the rows'
// text numbers, so a search over a million rows takes one pass.
#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include <vector>

class TUrlistModell;

struct TDublettenErgebnis {
    // Per row of the search: 0, '>' kept of a group, 'x' duplicate.
    std::vector<char> marken;
    // One entry per duplicate: (row kept, row marked), in the order the search meets them.
    QList<QPair<int, int>> paare;
    int anzahl = 0;
};

// Groups `zeilen` rows by their keys: `schluessel` holds k numbers per row (row i at i * k), equal
// numbers standing for equal texts. Keeping the first, rows are taken from the first to the last
// and pairs come in the order of their kept row, then of the duplicate; keeping the last, from the
// last to the first.
TDublettenErgebnis DublettenGruppieren(const std::vector<int>& schluessel, int k, int zeilen,
                                       bool ersteBehalten);

// The text numbers of the cells in the grid columns `spalten` of the raw-list rows `zeilen` (model
// rows, in the order given): k = spalten.size() numbers per row, equal cell texts of one column
// giving equal numbers. Reads only the fields of the chosen columns, in one pass. False with `error`
// when the records cannot be read or the user cancelled the progress.
bool DublettenSchluessel(const TUrlistModell& modell, const std::vector<int>& zeilen,
                         const QList<int>& spalten, std::vector<int>& schluessel, QString* error = nullptr);
