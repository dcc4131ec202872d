// The checks that decide which web submissions the wizard takes into the survey: the time window
// (rows stamped before the last fetch were taken already), the least number of answered questions,
// the TANs (each valid TAN of the working list accepted once) and, at the user's choice,
// duplicates (rows that agree in chosen questions). Each check works on the rows as they stand and
// changes no file. TANs and duplicate keys are looked up in hash tables, so the checks take one
// pass over the rows.
#pragma once
#include "webfetch/core/webtabelle.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <unordered_map>
#include <vector>

// The rows inside the time window: `startRow` to `endRow`, counted from 1 (the rows are in time
// order, so the window is one block). Empty when endRow < startRow.
struct TZeilenfenster {
    int startRow = 1;
    int endRow = 0;
    bool enthaelt(int nr) const { return nr >= startRow && nr <= endRow; }
    int anzahl() const { return endRow >= startRow ? endRow - startRow + 1 : 0; }
};

// startRow: 1 + the last row stamped before `start` (1 when none); endRow: the last row stamped
// not after `ende` (0 when none). Times in seconds since 1970.
TZeilenfenster ZeilenfensterBerechnen(const TWebTabelle& tabelle, qint64 start, qint64 ende);

// The result of checking the rows.
struct TPruefErgebnis {
    TZeilenfenster fenster;
    std::vector<bool> ausschuss; // per row (index 0 = row 1): inside the window with too few answers
    int ausschussZahl = 0;
    int fehlerhaftZahl = 0;      // rows inside the window with a value that could not be read
    // TAN check (only when the survey uses TANs)
    bool tanGeprueft = false;
    bool tanDateiFehlt = false;
    int gueltigeTans = 0;
    int ungueltigeTans = 0;      // checked rows whose TAN was not in the list, multiple ones included
    int mehrfachTans = 0;        // rows whose TAN was used by a row checked before
    int tanAusschussZahl = 0;    // rows not checked for too few answers
    QSet<QString> tanDuplikate;  // the TANs used more than once

    bool istAusschuss(int nr) const { return nr >= 1 && nr <= static_cast<int>(ausschuss.size()) && ausschuss[nr - 1]; }
};

// What each row holds: its answered questions and whether every cell can be stored as it stands.
// Worked out on several threads for many rows.
struct TZeilenBild {
    std::vector<int> antworten;
    std::vector<char> gueltig;
};
TZeilenBild ZeilenAuswerten(const TWebTabelle& tabelle, QChar dezimal);

// Marks the rows of the window with fewer than `grenze` answered questions and counts the rows of
// the window that are faulty (a field the reader could not read, or a cell that cannot be stored).
void AusschussBestimmen(const TWebTabelle& tabelle, const TZeilenBild& bild, int grenze, TPruefErgebnis& ergebnis);
void AusschussBestimmen(const TWebTabelle& tabelle, int grenze, TPruefErgebnis& ergebnis);

// The TAN check over all rows, from the first (or with `letzten` from the last): a row with too
// few answers is left unmarked; a TAN found in `tanListe` is valid and leaves the list; any other
// TAN is marked '-' (not in the list), or '+' when a row checked before used it. The marks go into
// the rows; `tanListe` is a copy the check uses up.
void TansPruefen(TWebTabelle& tabelle, QStringList tanListe, const std::vector<int>& antworten, int grenze,
                 bool letzten, TPruefErgebnis& ergebnis);
void TansPruefen(TWebTabelle& tabelle, QStringList tanListe, int grenze, bool letzten, TPruefErgebnis& ergebnis);

// The report of the TAN check, e.g. "3 gültige TANs (1 ungültig, 0 mehrfach und 2 Ausschuss)".
QString TanBericht(const TPruefErgebnis& ergebnis, const QString& tanDateiName);

// Hash of a text for the standard containers (they are faster here than QHash for many keys).
struct TTextHash {
    size_t operator()(const QString& s) const noexcept { return qHash(s); }
};

// A hash multiset of TANs: how often each TAN stands in a list.
class TTanMenge {
public:
    explicit TTanMenge(const QStringList& tans = {});
    bool enthaelt(const QString& tan) const {
        const auto it = anzahl_.find(tan);
        return it != anzahl_.end() && it->second > 0;
    }
    // Takes one of `tan` out; false when none was there.
    bool entnehmen(const QString& tan);
    int groesse() const { return groesse_; }

private:
    std::unordered_map<QString, int, TTextHash> anzahl_;
    int groesse_ = 0;
};

// The working list once the given TANs were used: for each of them the first equal line is
// removed, the order of the others kept.
QStringList TansEntfernen(const QStringList& liste, const QStringList& benutzt);

// --- Duplicates ---

struct TDublettenMarke {
    enum Art : quint8 {
        Keine,    // the row as read
        Aus,      // left out for its TAN ("x" in front)
        Behalten, // kept of a group of duplicates (">" in front)
        Dublette, // a duplicate of row `von` ("x", its number, " [von]")
    };
    Art art = Keine;
    int von = 0;
};

struct TDublettenErgebnis {
    std::vector<TDublettenMarke> marken; // per row (index 0 = row 1)
    int anzahl = 0;                      // duplicates found
    QList<QPair<int, int>> liste;        // kept row and duplicate row

    bool ausgelassen(int nr) const;      // the row's mark begins with "x"
};

// Marks duplicates: rows that agree exactly in every chosen question's cell. Mode 1 keeps the first
// row of each group, -1 the last; only rows from `startRow` on become duplicates (a row taken
// before is never replaced by a new one). With `mitTan`, rows whose TAN carries a mark are left out
// first and take no part. Without chosen questions only those marks are set.
TDublettenErgebnis DublettenSuchen(const TWebTabelle& tabelle, const QList<int>& fragen, int modus, int startRow,
                                   bool mitTan);

// The text of column 0 of the duplicates view for row `nr`: "12", "x12", ">3", "x12 [3]".
QString DublettenMarkeText(const TDublettenMarke& marke, int nr);

// Removes the rows whose mark begins with "x"; the other rows keep their order (and are numbered
// anew by their place). Returns the number of rows removed.
int DublettenLoeschen(TWebTabelle& tabelle, const TDublettenErgebnis& ergebnis);
