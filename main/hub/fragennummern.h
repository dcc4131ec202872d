// The repair of the question numbers after the question builder, and the jump conditions of the
// classic web form that the builder's changes may affect.
#pragma once
#include <QList>
#include <QString>

struct TNummernPruefung {
    QList<int> nummern;  // the numbers after the repair, row by row
    bool fehler = false; // a number was held twice or lay far outside (the user is asked at level 1)
    bool geaendert = false;
};

// Repairs the numbers of N question records (in table order) to exactly 1..N: the first record
// holding a number keeps it; every other record takes one of the missing numbers, in ascending
// order. Doubled numbers and numbers below -1 or above N + 1 count as errors; gaps do not.
TNummernPruefung FrageNummernReparieren(const QList<int>& nummern);

// The question numbers named by jump conditions ("|"-separated conditions, ";"-separated fields,
// the first a question number, the others numbers separated by "/" and "-"), as ";"-separated text
// beginning with ";", each number once.
QString SprungbedingungsNummern(const QString& bedingungen);

// True when the builder's changes may affect the jump conditions: the structure changed, or a
// question saved in the builder (`gespeichert`, numbers each followed by ";") is named by them.
bool SprungbedingungenBetroffen(const QString& strukturVorher, const QString& strukturNachher,
                                const QString& gespeichert, const QString& bedingungen);
