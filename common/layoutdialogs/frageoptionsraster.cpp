/*
 * Holds the cell rules of the question option dialogs as free functions that keep no state between
 * calls. Option strings are split into columns and joined back, while a click on an answer check
 * either changes the passed row in place or returns a description of the count panel to open. That
 * panel's two texts then come back through ZaehlPanelUebernehmen. The limits of a row stay text,
 * and the click rules compare them as text, so "0" counts as zero and "00" does not.
 */
#include "common/layoutdialogs/frageoptionsraster.h"

#include "common/base/textutils.h"

QStringList OptionsSpalte(const QString& optionen, int n, const QString& vorgabe, QChar trenner) {
    const QStringList items = optionen.split(trenner);
    QStringList zellen;
    zellen.reserve(n);
    for (int k = 0; k < n; ++k) {
        // value(k) gives an empty string past the end, so short lists need no check: "a; ;c" with
        // n = 4 gives "a", vorgabe, "c", vorgabe.
        const QString item = items.value(k).trimmed();
        zellen << (item.isEmpty() ? vorgabe : item);
    }
    return zellen;
}

QString OptionsString(const QStringList& zellen, const QString& leer, QChar trenner) {
    QStringList l;
    l.reserve(zellen.size());
    for (const QString& z : zellen)
        l << (z.isEmpty() ? leer : z);
    return l.join(trenner);
}

namespace {

void zwangUmschalten(TPruefZeile& z) {
    // Min alone decides: "0", "5", "x" turns mandatory with Max "1", and a Min other than "0",
    // even an empty one, turns the row optional.
    if (z.Min != QLatin1String("0"))
        z = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-")};
    else
        z = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("x")};
}

} // namespace

TZaehlPanel PruefMinMaxKlick(QChar typ, int items, TPruefZeile& zeile) {
    TZaehlPanel p;
    switch (typ.unicode()) {
    case u'a':
    case u's':
        zwangUmschalten(zeile);
        break;
    case u'w':
        p = {true, QStringLiteral("Anzahl der Auswahlantworten:"), items, 45};
        // The item count is the upper limit, as nobody can tick more answers than there are.
        break;
    case u'm':
        p = {true, QStringLiteral("Mindest- und Maximumwert:"), 1000000, 80};
        break;
    case u'f':
        p = {true, QStringLiteral("Begrenzung der Zeichenzahl:"), 1000000, 50};
        break;
    default:
        break;
    }
    return p;
}

void PruefZwangKlick(QChar typ, TPruefZeile& zeile) {
    if (typ == u'a' || typ == u's') {
        zwangUmschalten(zeile);
        return;
    }
    if (typ == u'w') {
        if (zeile.Zwang == QLatin1String("x"))
            zeile.Zwang = QStringLiteral("-");
        return;
    }
    zeile.Zwang = zeile.Zwang == QLatin1String("x") ? QStringLiteral("-") : QStringLiteral("x");
    if (typ != u'f')
        return;
    if (zeile.Zwang != QLatin1String("x")) {
        zeile.Min = QStringLiteral("0");
    } else {
        // Limits other than "0" survive: Min "3", Max "0" becomes "3", "40".
        if (zeile.Min == QLatin1String("0"))
            zeile.Min = QStringLiteral("1");
        if (zeile.Max == QLatin1String("0"))
            zeile.Max = QStringLiteral("40");
    }
}

bool ZaehlPanelUebernehmen(const QString& minText, const QString& maxText, TPruefZeile& zeile) {
    double mi = 0, ma = 0;
    // Both texts are parsed before the row is touched, so a failure cannot leave it half written.
    if (!LiesZahl(minText, mi) || !LiesZahl(maxText, ma))
        return false;
    zeile.Max = maxText.trimmed();
    // The texts are stored, not the parsed numbers, so "2,5" keeps its comma; min "5" with max "3"
    // gives "3" for both.
    zeile.Min = ma < mi ? zeile.Max : minText.trimmed();
    return true;
}

int TypItems(const QString& typEintrag) {
    return typEintrag.mid(1, 3).toInt();
}

QString SchieberBeschriftungstext(const QStringList& nummern, const QStringList& minTexte,
                                  const QStringList& maxTexte) {
    QStringList zeilen;
    // The numbers set the row count; a number "3" without texts gives "3;>".
    for (int i = 0; i < nummern.size(); ++i)
        zeilen << nummern.at(i) + QLatin1Char(';') + minTexte.value(i) + QLatin1Char('>') + maxTexte.value(i);
    return zeilen.join(QChar(0x00B4));
}

QString SchieberEndtextFehler(const QString& text) {
    for (const QChar c : {QChar(u';'), QChar(u'>'), QChar(0x00B4)})
        if (text.contains(c))
            return QStringLiteral("Die Beschriftung darf die Zeichen \";\", \">\" und \"´\" nicht enthalten.");
    return QString();
}
