// Values of web cells as the answers table stores them.
#include "webfetch/core/webwerte.h"

#include "webfetch/core/webdatei.h"

#include <cmath>

namespace {

// Item index of a choice letter (from 0), or -1: a letter of either case counts from "a"/"A".
int itemVonBuchstabe(QChar c, int items) {
    // Callers check first that items is 1 to 32. With 32 items the range from "A" ends just before
    // "a", so the two ranges never overlap and a character can match only one of them.
    const int u = c.unicode();
    for (int basis : {int(u'a'), int(u'A')})
        if (u >= basis && u < basis + items)
            return u - basis;
    return -1;
}

} // namespace

// Quotes next to a separator go with it, and a comma between two quoted parts becomes a semicolon,
// so "a","b" ends as a;b. A comma inside a part stays. The outer quotes are stripped last, at most
// one at each end.
QString AndererTextBereinigen(QStringView roh) {
    QString t = roh.toString();
    t.replace(QStringLiteral("\",\""), QStringLiteral(";"));
    t.replace(QStringLiteral("\";\""), QStringLiteral(";"));
    t.replace(QStringLiteral("\";"), QStringLiteral(";"));
    t.replace(QStringLiteral(";\""), QStringLiteral(";"));
    if (t.startsWith(u'"'))
        t.remove(0, 1);
    if (t.endsWith(u'"'))
        t.chop(1);
    return t;
}

TZellWert ZellWertBerechnen(QChar typ, int items, QStringView zelle, bool absteigendSlider, QChar sep) {
    TZellWert w;
    switch (typ.unicode()) {
    case u'a':
    case u'w': {
        QStringView buchstaben = zelle;
        // mid(bar + 1) leaves out the bar but keeps the opening quote for the clean-up. An empty
        // text or a single space falls through to the letters before the bar: a multiple choice
        // cell ac|"" counts as ac and stores 1 + 4 = 5.
        const qsizetype bar = zelle.indexOf(QStringLiteral("|\""));
        if (bar >= 0) {
            buchstaben = zelle.left(bar);
            const QString anderer = AndererTextBereinigen(zelle.mid(bar + 1));
            if (!anderer.isEmpty() && anderer != QStringLiteral(" ")) {
                w.text = anderer;
                if (items < 1 || items > 32)
                    return {TZellWert::Fehler, 0, {}};
                // the "other" text answers the question's last item
                if (typ == u'a')
                    return {TZellWert::Wert, std::ldexp(1.0, items - 1), anderer};
                // The last item's bit is set from the start and noted in gesetzt, so a letter
                // naming the same item is not added twice: with 5 items ae|"x" gives 16 + 1 = 17.
                // One letter out of range rejects the whole cell, its text included.
                double bits = std::ldexp(1.0, items - 1);
                quint64 gesetzt = quint64(1) << (items - 1);
                for (QChar c : buchstaben) {
                    const int k = itemVonBuchstabe(c, items);
                    if (k < 0)
                        return {TZellWert::Fehler, 0, {}};
                    if (!(gesetzt & (quint64(1) << k)))
                        bits += std::ldexp(1.0, k);
                    gesetzt |= quint64(1) << k;
                }
                return {TZellWert::Wert, bits, anderer};
            }
        }
        if (buchstaben.isEmpty())
            return w;
        if (items < 1 || items > 32 || (typ == u'a' && buchstaben.size() != 1))
            return {TZellWert::Fehler, 0, {}};
        quint64 gesetzt = 0;
        for (QChar c : buchstaben) {
            const int k = itemVonBuchstabe(c, items);
            if (k < 0)
                return {TZellWert::Fehler, 0, {}};
            gesetzt |= quint64(1) << k;
        }
        return {TZellWert::Wert, double(gesetzt), {}};
    }
    case u's': {
        if (zelle.isEmpty())
            return w;
        bool ok = false;
        const int d = zelle.toInt(&ok);
        if (!ok)
            return {TZellWert::Fehler, 0, {}};
        // Tested before the range, otherwise 990 and above would count as an error and not as a
        // missing answer.
        if (d >= 990)
            return w; // no answer
        if (d < 1 || d > items)
            return {TZellWert::Fehler, 0, {}};
        // On a descending slider with 7 steps a 2 is stored as 7 - 2 + 1 = 6.
        return {TZellWert::Wert, double(absteigendSlider ? items - d + 1 : d), {}};
    }
    case u'A': {
        // Deliberate: a list answer stores the number of its entry, as list entry and the kiosk do,
        // though the forms send the entry's index from 0 (the reader's cell holds the number).
        if (zelle.isEmpty())
            return w;
        bool ok = false;
        const int d = zelle.toInt(&ok);
        if (!ok || d < 1 || d > items)
            return {TZellWert::Fehler, 0, {}};
        return {TZellWert::Wert, double(d), {}};
    }
    case u'm': {
        if (zelle.isEmpty() || zelle == u"-" || zelle == u"+")
            return w;
        double v = 0;
        if (!WebZahlLesen(zelle, v, sep.isNull() ? SystemDezimalzeichen() : sep))
            return {TZellWert::Fehler, 0, {}};
        return {TZellWert::Wert, v, {}};
    }
    case u'f':
    case u'F':
        if (zelle.isEmpty() || zelle == u" ")
            return w;
        return {TZellWert::Wert, 1.0, zelle.toString()};
    default:
        return w;
    }
}

bool ZelleGueltig(QChar typ, int items, QStringView zelle, QChar sep) {
    switch (typ.unicode()) {
    case u'a':
    case u'w':
    case u's':
    case u'A':
    case u'm':
        // The slider's direction has no influence on validity, so false serves here. An empty cell
        // is Leer, not Fehler, and passes.
        return ZellWertBerechnen(typ, items, zelle, false, sep).art != TZellWert::Fehler;
    default:
        return true;
    }
}
