// The tables of the evaluation window built from the counting form's results: the frequency table
// of one feature (labels, codes, display order, class labels of number questions), the cross table
// of two features and the coupling table of several questions. Each is returned as the rows of a
// string grid, row 0 the headings.
#pragma once
#include "common/counting/tmm.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/frage.h"

#include <QList>
#include <QStringList>

// --- display order and labels ---

// The category shown in each row (index 0 = first body row) for the counters 1..n of a count:
// unchanged order for `zustand` 0; otherwise sorted by the counters written with ten digits, ties
// by the text of the category number ("10" before "2"), ascending (1) or reversed (-1). At most
// 499 categories take part; further ones keep their place at the end.
QList<int> SortierFolge(const QList<TLong>& zaehler, int n, int zustand);
// The class labels of a number feature from its range, class width, decimals and one-value state;
// the last class ends at `letzteGrenze` (the feature's largest value unless given).
QStringList KlassenTexteBilden(const TMM& mm);
QStringList KlassenTexteBilden(const TMM& mm, double letzteGrenze);
// A label "lower .. upper" or "lower.. <upper": empty when the lower end exceeds the upper end,
// the lower end alone when both are the same text; other labels unchanged.
QString KlassenTextKuerzen(const QString& text);
// The value a scale position shows: the position itself when grouped, else scale start + i - 1
// (with a negative scale start, positive values carry "+" and zero a leading blank).
QString SkalenWertText(int skalenStart, int i, bool gruppiert);
// The code of category i in the first column of a frequency table.
QString KategorieCode(const TFrage& f, int i, bool gruppiert);

// --- the frequency table of one feature ---

struct THaeufigkeitsOptionen {
    int sortierung = 0;           // 0 unsorted, 1 ascending, -1 descending
    QStringList manuelleGrenzen;  // manual classes: upper limit of class k at index k (index 0 unused)
    QString untergrenze;          // manual classes: the text of the lower-bound edit
};

struct THaeufigkeitsTabelle {
    QList<QStringList> zeilen;    // three columns; row 0 the heading
    QStringList beschriftungen;   // column 1 of every row below the heading (the chart's labels)
    QStringList klassenTexte;     // number questions: the class labels in category order
};

// The table of the last count (`zaehler` as the counting form left it for `mm`).
THaeufigkeitsTabelle TabelleBerechnen(const TMM& mm, const TFrage& f, const QList<TLong>& zaehler,
                                      const THaeufigkeitsOptionen& o);

// The statistics of the last count written as the labels show them (width 8, two decimals).
QString StatistikText(double wert);

// --- cross table ---

struct TKreuzOptionen {
    bool basisZeigen = false; // "[N]" and "in %": the base counts replace the last row or column
    int modus = 0;            // 0 "Gesamt", 1 "Zeilen", 2 "Spalten"
    qint32 anzahl = 0;        // records counted
};

// The cross table of A (columns) against B (rows) from the counting form's cross counters; the
// labels are the class label lists of the two frequency tables (with "ohne Antwort" and the total).
QList<QStringList> KreuztabelleBerechnen(const TZaehlForm& z, const TMM& a, const TMM& b,
                                         const QStringList& beschriftungA, const QStringList& beschriftungB,
                                         const TKreuzOptionen& o);

// --- coupling table ---

// The counts of the questions of one coupling, each counted as feature A in list order.
struct TKoppelZeile {
    int frageNr = 0;
    QString koppelText;
    QList<qint32> zaehler; // the counters of its categories 1 .. n
    qint32 summe = 0;      // the total of its count (counter n + 1)
};

// The coupling table: "Nr", "Merkmal", one column per category of the first question (its group
// names when grouped, else its item texts), "Summe".
QList<QStringList> KopplungTabelleBerechnen(const QList<TKoppelZeile>& zeilen, const TFrage& erste, bool gruppiert,
                                            int kategorien, bool prozent);
