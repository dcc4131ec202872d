// A scale's texts and the values they belong to, in one place for every reader and writer.
#include "common/surveydb/skalentexte.h"
#include "common/surveydb/texttags.h"

#include <algorithm>

QStringList SkalenZeilen(const QStringList& gespeichert, int anzahl) {
    if (anzahl <= 0)
        return gespeichert;
    QStringList z = gespeichert.mid(0, anzahl);
    while (z.size() < anzahl)
        z << QString();
    return z;
}

QStringList SkalenZeilen(const QString& gespeichert, int anzahl) {
    return SkalenZeilen(MemoLines(gespeichert), anzahl);
}

QStringList SkalenTexteNachWert(const QStringList& gespeichert, int anzahl, bool absteigend) {
    QStringList z = SkalenZeilen(gespeichert, anzahl);
    if (absteigend)
        std::reverse(z.begin(), z.end());
    return z;
}

QStringList SkalenTexteNachWert(const QString& gespeichert, int anzahl, bool absteigend) {
    return SkalenTexteNachWert(MemoLines(gespeichert), anzahl, absteigend);
}

QStringList SkalenTexteZumSpeichern(const QStringList& nachWert, int anzahl, bool absteigend) {
    // Padded to the steps by value, the stored order is the same turn once more.
    return SkalenTexteNachWert(nachWert, anzahl, absteigend);
}

QStringList SkalenZeilenUmgekehrt(const QString& gespeichert, int anzahl) {
    return SkalenTexteNachWert(gespeichert, anzahl, true);
}

int SkalenWertAnStelle(int start, int anzahl, bool absteigend, int stelle) {
    return absteigend ? start + anzahl - 1 - stelle : start + stelle;
}
