// The basic count of the questions ("Grundauswertung"): for every column of the raw-data list the
// frequencies of its items, the records without answer and with a faulty entry, and for scales and
// numbers mean and median, over the records the filters keep. All needed answer fields are read
// in one pass and counted by the counting core; each column's numbers then come from one summary
// of its values.
//
// A column is counted from the stored values, whatever the list shows: single choice by the lowest
// chosen item, multiple choice by every chosen item, a scale by its position (the value shown is
// position + lowest scale value - 1), a list answer (A) by its entry, numbers (m, M) by value.
// An entry outside the question's items (or a value that is no whole number where one is needed)
// makes the record faulty for that question: it is counted there and nowhere else. Medians follow
// the counting core's rule: the value at position ceil(N / 2) of the ascending values.
#pragma once
#include <QChar>
#include <QList>
#include <QString>

#include <vector>

class TTableForm;
struct TUrlistSpalte;

// Layout of the report lines, which the percentage text follows.
enum class TZaehlLayout { Leerzeichen, TAB, CSV };

struct TZaehlOptionen {
    bool StichprobeAlle = false; // "[N] = Alle": multiple-choice percentages of all mentions
    bool OhneAntwort = false;    // "ohne Antwort": records without answer are part of the base
    TZaehlLayout layout = TZaehlLayout::Leerzeichen;
};

// The numbers of one column.
struct TFrageZaehlung {
    QChar typ;
    int itemAnzahl = 0;
    std::vector<qint64> zaehler; // index 0 without answer, 1..itemAnzahl the categories
    qint64 n = 0;                // records counted (without answer included, faulty ones not)
    qint64 N = 0;                // sum of the category counters (mentions, number of values)
    qint64 fehler = 0;           // faulty entries
    // Scales: sum of the values shown; numbers: smallest, largest, sum, median.
    double summe = 0;
    double minimum = 0, maximum = 0;
    double median = 0;
    bool hatWerte = false;
    int minSkala = 0;
    bool absteigend = false;
};

// The percentage text of a count against its base: the share with two decimals in the user's
// number format, "(" ... "%)" in 8 characters, "|" ... "%" (CSV) or a tab and "(" ... "%)".
QString ProzentText(qint64 anzahl, qint64 basis, TZaehlLayout layout);

// The result text of a count: ";"-separated fields (items with percentages, without answer, the
// totals, faulty entries, mean and median or minimum, maximum, mean and median).
QString ErgebnisText(const TFrageZaehlung& z, const TZaehlOptionen& optionen);

// Counts every column of `spalten` (the raw-data list's column list) over the records whose mark
// is 0, in one pass over the answers. Columns of text types get empty counts. False with `fehler`
// when the answers cannot be read; reports through TProgressScope.
bool GrundauszaehlungRechnen(TTableForm& tf, const QList<TUrlistSpalte>& spalten, QList<TFrageZaehlung>& ergebnis,
                             QString* fehler = nullptr);
