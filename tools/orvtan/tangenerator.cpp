// Random TAN lists.
#include "tools/orvtan/tangenerator.h"

#include "common/base/progress.h"

#include <QRandomGenerator>
#include <QSet>

namespace {

// Makes random TANs that are new to a given list. TansErzeugen first compares the number wanted
// with what MoeglicheTans allows, less the list's TANs that passt finds drawable with the same
// settings. It then calls NeueZufallsTan until enough unseen ones are gathered. vorneErlaubt is
// the one rule for the first character, shared by the counting and the drawing, so both must keep
// using it or the capacity check no longer fits what can be drawn.
bool vorneErlaubt(QChar c) {
    return c != u'0' && c != u'o' && c != u'O';
}

// True when the TAN could have come from the alphabet with this length (then it uses up a place).
bool passt(const QString& tan, const QString& alphabet, int laenge) {
    if (tan.size() != laenge || !vorneErlaubt(tan.at(0)))
        return false;
    for (QChar c : tan)
        if (!alphabet.contains(c))
            return false;
    return true;
}

} // namespace

QString TanAlphabet(bool ziffern, bool grossbuchstaben, bool kleinbuchstaben) {
    QString a;
    if (grossbuchstaben)
        a += QStringLiteral("ABCDEFGHIJKLMNPQRSTUVWXYZ");
    if (kleinbuchstaben)
        a += QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    if (ziffern)
        a = a.isEmpty() ? QStringLiteral("0123456789") : QStringLiteral("123456789") + a;
    return a;
}

// The first place counts only characters allowed in front, each further place the whole alphabet:
// digits alone with length 3 give 9 * 10 * 10 = 900.
qint64 MoeglicheTans(const QString& alphabet, int laenge) {
    if (laenge < 1 || alphabet.isEmpty())
        return 0;
    qint64 vorne = 0;
    for (QChar c : alphabet)
        if (vorneErlaubt(c))
            ++vorne;
    constexpr qint64 kGrenze = qint64(1) << 62;
    qint64 n = vorne;
    // Dividing before multiplying keeps the product from overflowing; past the limit the count
    // stays at 2^62.
    for (int i = 1; i < laenge && n > 0; ++i)
        n = n > kGrenze / alphabet.size() ? kGrenze : n * alphabet.size();
    return n;
}

QString NeueZufallsTan(const QString& alphabet, int laenge) {
    QRandomGenerator* zufall = QRandomGenerator::system();
    QString tan;
    tan.reserve(laenge);
    while (tan.size() < laenge) {
        const QChar c = alphabet.at(static_cast<qsizetype>(zufall->bounded(quint32(alphabet.size()))));
        // Only the first place is drawn again, so each allowed leading character stays equally
        // likely. An alphabet without one would loop forever.
        if (tan.isEmpty() && !vorneErlaubt(c))
            continue;
        tan += c;
    }
    return tan;
}

bool TansErzeugen(QStringList& tans, int anzahl, int laenge, const QString& alphabet, QString* fehler) {
    if (alphabet.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Bitte wählen Sie mindestens eine Zeichenart: Ziffern, Großbuchstaben oder "
                                     "Kleinbuchstaben.");
        return false;
    }
    // As a set, a TAN listed twice takes up one place only.
    QSet<QString> vorhanden(tans.cbegin(), tans.cend());
    qint64 belegt = 0;
    for (const QString& t : vorhanden)
        if (passt(t, alphabet, laenge))
            ++belegt;
    const qint64 moeglich = MoeglicheTans(alphabet, laenge);
    // This check is what lets the drawing loop end: with 900 possible and 10 taken, 890 are
    // granted and 891 refused.
    if (anzahl > moeglich - belegt) {
        if (fehler)
            *fehler = QStringLiteral("Aus diesen Zeichen lassen sich mit %1 Stellen nur %2 verschiedene TANs bilden, "
                                     "davon sind %3 schon vergeben.\r\nBitte wählen Sie weniger TANs, mehr Stellen "
                                     "oder weitere Zeichenarten.")
                          .arg(laenge)
                          .arg(moeglich)
                          .arg(belegt);
        return false;
    }
    // New TANs are gathered apart from the list, so a cancel midway has nothing to undo.
    QStringList neu;
    neu.reserve(anzahl);
    TProgressScope fortschritt(QStringLiteral("TANs erzeugen"), anzahl);
    while (neu.size() < anzahl) {
        const QString tan = NeueZufallsTan(alphabet, laenge);
        if (vorhanden.contains(tan))
            continue;
        // Entered at once, so that later draws of this run cannot repeat it.
        vorhanden.insert(tan);
        neu.append(tan);
        if (!fortschritt.step(neu.size())) {
            if (fehler)
                *fehler = QStringLiteral("Abgebrochen: es wurden keine TANs erzeugt.");
            return false;
        }
    }
    tans += neu;
    return true;
}
