// Scales whose texts are given in full, at one end only or not at all, with short texts for some of
// their values, stored as the question builder stores them whichever way they run: the cases of
// the tests that every text stays at its own value.
#pragma once
#include "surveybuilder.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <string>

struct SkalenFall {
    const char* name;
    int start;        // the lowest value
    QStringList lang; // the texts by value, lowest value first; one per step
    QStringList kurz; // the short texts by value; empty when there are none
    bool ohneNull = false;
    int stufen() const { return int(lang.size()); }
    // The value whose text stands in stored line `zeile` (the printed position), counted from 0.
    int wertAnZeile(int zeile, bool absteigend) const {
        return absteigend ? start + stufen() - 1 - zeile : start + zeile;
    }
};

inline const QList<SkalenFall>& SkalenFaelle() {
    static const QList<SkalenFall> faelle{
        {"1..5 written out", 1, {"sehr schlecht", "schlecht", "mittel", "gut", "sehr gut"}, {}},
        {"1..4 labelled at its highest value", 1, {"", "", "", "trifft zu"}, {}},
        {"1..4 labelled at its lowest value", 1, {"nie", "", "", ""}, {}},
        {"1..5 short texts for the two highest values",
         1,
         {"sehr schlecht", "schlecht", "mittel", "gut", "sehr gut"},
         {"", "", "", "+", "++"}},
        {"-2..+2 short texts for the two lowest values",
         -2,
         {"m2", "m1", "null", "p1", "p2"},
         {"--", "-", "", "", ""}},
        {"0..4 labelled at both ends", 0, {"nie", "", "", "", "immer"}, {}},
        {"-1..2 without null, no texts", -1, {"", "", "", ""}, {}, true},
    };
    return faelle;
}

// The name of a case with its direction, for traces.
inline std::string SkalenName(const SkalenFall& f, bool absteigend) {
    return std::string(f.name) + (absteigend ? ", descending" : ", ascending");
}

// Texts by value stored as the question builder stores them: in the order shown (a descending scale
// from its highest value down), joined by CR LF; short texts without empty lines at the end.
inline QString SkalenGespeichert(QStringList nachWert, bool absteigend, bool kurz) {
    if (absteigend)
        std::reverse(nachWert.begin(), nachWert.end());
    while (kurz && !nachWert.isEmpty() && nachWert.last().isEmpty())
        nachWert.removeLast();
    return nachWert.join(QStringLiteral("\r\n"));
}

inline TestFrage SkalenFrage(const SkalenFall& f, bool absteigend) {
    TestFrage q{QLatin1Char('s'), f.stufen(), SkalenGespeichert(f.lang, absteigend, false)};
    q.minskala = f.start;
    q.descending = absteigend;
    q.noCenter = f.ohneNull;
    q.shortItems = SkalenGespeichert(f.kurz, absteigend, true);
    return q;
}
