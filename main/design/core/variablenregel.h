// The rule of a computed variable ("Masszahl;mitte": result type and computation) and the value it
// gives for one answer record. Values follow the answers table: a choice answer is a bit mask of
// its items, a scale answer its stored position, a number the number; a missing value is
// VariableFehlt and is stored as no answer (NULL).
#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Result types, in the order of their list.
enum TErgebnisTyp : int { etMasszahl = 1, etSkalaR, etSkalaK, etMehrfachwahl, etSkala, etEinfachwahl };
// Computations, in the order of their list.
enum TBerechnungsArt : int {
    baMitte = 1, baMin, baMax, baSum, baDiff, baOder, baUnd, baXoder, baNicht, baKombi, baSetbits
};

inline constexpr double VariableFehlt = -1e301;

// The names as the rule text holds them.
const QStringList& ErgebnisTypNamen();     // "Masszahl", "Skala-R", "Skala-K", "Mehrfachwahl", "Skala", "Einfachwahl"
const QStringList& BerechnungsArtNamen(); // "mitte", "min", ..., "setbits"

struct TVariablenRegel {
    int ergebnis = etMasszahl;
    int berechnung = baMitte;

    // Reads "<result type>;<computation>"; a name not in its list (compared exactly) counts as the
    // first entry.
    static TVariablenRegel Lesen(const QString& text);
    QString Text() const;
    // The stored type letter: m (Masszahl), s (the scales), w (Mehrfachwahl), a (Einfachwahl).
    QChar TypBuchstabe() const;
};

// One feature of a computed variable as the computation needs it.
struct TMerkmalInfo {
    int itemcount = 0;   // items of a choice question
    double offset = 0;   // scale offset: lowest scale value - 1 for a scale question, else 0
};

// The value of a variable for one record. `werte` and `gesetzt` hold the features' stored values in
// feature order (gesetzt false: no answer). `eigenerOffset` is the variable's own scale offset.
// Rounding of the scale result types is applied; VariableFehlt when the value is missing.
double VariablenWert(const TVariablenRegel& regel, const QList<TMerkmalInfo>& merkmale, const double* werte,
                     const bool* gesetzt, double eigenerOffset);

// The largest number of items a combined variable can hold (bits of one answer value).
inline constexpr int KombiGrenze = 32;
