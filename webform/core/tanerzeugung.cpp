// TAN generation and the new-list rules of the TAN list dialog.
#include "webform/core/tanerzeugung.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

#include <limits>

namespace Webform {

// Builds an alphabet from the chosen character kinds, draws random distinct TANs from it and
// maintains the rows of a TAN list. NeueTansBilden reduces the alphabet to distinct characters,
// asks MoeglicheTans how many TANs exist and draws only when enough are free. The row functions
// work separately on marks and TANs.
QString TanAlphabet(const TTanZeichen& z) {
    QString a;
    if (z.Gross)
        for (char c = 'A'; c <= 'Z'; ++c)
            if (c != 'O')
                a += QLatin1Char(c);
    if (z.Klein)
        for (char c = 'a'; c <= 'z'; ++c)
            a += QLatin1Char(c);
    if (z.Sonder)
        a += z.SonderText;
    if (z.Ziffern)
        a = a.isEmpty() ? QStringLiteral("0123456789") : QStringLiteral("123456789") + a;
    return a;
}

namespace {

// The distinct characters of the alphabet, in order; line breaks and blanks never go into a TAN.
QString zeichenVon(const QString& alphabet) {
    QString z;
    // Duplicates would falsify the count: "AAB" with two places allows 4 TANs, not 9.
    for (const QChar c : alphabet)
        if (!c.isSpace() && !z.contains(c))
            z += c;
    return z;
}

// Counting, the tally of used TANs and drawing share this rule and must agree on it.
bool verboteneErste(QChar c) {
    return c == u'0' || c == u'o' || c == u'O';
}

} // namespace

qint64 MoeglicheTans(const QString& alphabet, int laenge) {
    const QString z = zeichenVon(alphabet);
    if (z.isEmpty() || laenge < 1)
        return 0;
    qint64 erste = 0;
    for (const QChar c : z)
        if (!verboteneErste(c))
            ++erste;
    const qint64 grenze = std::numeric_limits<qint32>::max();
    qint64 n = erste;
    // Ten digits and three places give 9 * 10 * 10 = 900. Stopping at the limit keeps the product
    // far inside 64 bits, however long the TAN.
    for (int i = 1; i < laenge && n < grenze; ++i)
        n *= z.size();
    return qMin(n, grenze);
}

bool NeueTansBilden(const QString& alphabet, int laenge, int anzahl, QStringList& tanlist, QString* fehler) {
    const QString z = zeichenVon(alphabet);
    if (z.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Bitte mindestens eine Zeichenart für die TANs wählen!");
        return false;
    }
    QSet<QString> vorhanden(tanlist.begin(), tanlist.end());
    const qint64 moeglich = MoeglicheTans(z, laenge);
    // Only TANs that could be drawn take up a place: for digits and two places, "12" counts, while
    // "A7" and "123" do not, leaving 89 of 90.
    qint64 belegt = 0;
    for (const QString& t : vorhanden)
        if (t.size() == laenge && !t.isEmpty() && !verboteneErste(t.at(0)) &&
            std::all_of(t.begin(), t.end(), [&](QChar c) { return z.contains(c); }))
            ++belegt;
    // This check also lets the drawing loop below end, because a free TAN remains for each one
    // asked for.
    if (anzahl < 0 || anzahl > moeglich - belegt) {
        if (fehler)
            *fehler = QStringLiteral("Mit diesen Zeichen und %1 Stellen lassen sich nur %2 weitere verschiedene TANs "
                                     "bilden, nicht %3.\r\nBitte mehr Stellen oder weitere Zeichenarten wählen!")
                          .arg(laenge)
                          .arg(qMax<qint64>(0, moeglich - belegt))
                          .arg(anzahl);
        return false;
    }
    QString erste;
    for (const QChar c : z)
        if (!verboteneErste(c))
            erste += c;
    QRandomGenerator* zufall = QRandomGenerator::system();
    for (int k = 0; k < anzahl; ++k) {
        QString tan;
        do {
            tan.clear();
            tan += erste.at(zufall->bounded(static_cast<int>(erste.size())));
            while (tan.size() < laenge)
                tan += z.at(zufall->bounded(static_cast<int>(z.size())));
        } while (vorhanden.contains(tan));
        // Entered at once, so later draws of the same run differ from it too.
        vorhanden.insert(tan);
        tanlist << tan;
    }
    return true;
}

QString TansAusZeilen(const QVector<TTanZeile>& zeilen) {
    QString s;
    // Marks are trimmed, so an empty mark and the blank set by TanUmschalten both mean a valid
    // row.
    for (const TTanZeile& z : zeilen)
        if (z.Marke.trimmed() != QLatin1String("-") && z.Tan.size() >= 2)
            s += z.Tan + QStringLiteral("\r\n");
    return s;
}

QVector<TTanZeile> TanDateiZeilen(const QVector<TTanZeile>& bisher, const QStringList& dateiZeilen, bool komplett) {
    QVector<TTanZeile> neu;
    // A blank line becomes a row with an empty TAN, which TansAusZeilen leaves out.
    for (const QString& z : dateiZeilen)
        neu << TTanZeile{QString(), z.trimmed()};
    if (komplett || bisher.size() <= 2)
        return neu;
    return bisher + neu;
}

bool TanUmschalten(QVector<TTanZeile>& zeilen, const QString& tan) {
    for (TTanZeile& z : zeilen)
        if (z.Tan == tan) {
            z.Marke = z.Marke.trimmed() == QLatin1String("-") ? QStringLiteral(" ") : QStringLiteral("-");
            return true;
        }
    return false;
}

} // namespace Webform
