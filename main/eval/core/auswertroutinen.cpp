// Text and number routines of the evaluation window.
#include "main/eval/core/auswertroutinen.h"

#include "common/base/textutils.h"
#include "platform/locale/programmlocale.h"

#include <QLocale>

#include <cmath>

// Handles stored texts, numbers and label fields without keeping any state between calls, so the
// routines can be used in any order. Stored texts are split or have their line-break marks
// unified, and numbers are picked out by scanning back from the end of a text. ZahlAmEnde only
// isolates the characters and leaves the conversion to TextZuZahl. The two formatting routines
// round and then apply the user's decimal separator, while UserTitelSchreiben and UserTitelLesen
// are a matching pair of encoder and decoder.
QString Auswert::CrLfAmEndeEntfernen(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && (text.at(n - 1) == QLatin1Char('\n') || text.at(n - 1) == QLatin1Char('\r')))
        --n;
    return text.left(n);
}

void TextZuListe(const QString& text, QStringList& liste) {
    liste.clear();
    static const QString ffLf = QStringLiteral("\f\n");
    QStringList teile;
    // One form feed + line feed decides for the whole text; plain breaks then stay inside the
    // pieces: "a\nb\f\nc" gives "a\nb" and "c".
    if (text.contains(ffLf)) {
        teile = text.split(ffLf);
    } else {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        teile = t.split(QLatin1Char('\n'));
    }
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QString& s = teile.at(i);
        const bool letztes = i == teile.size() - 1;
        if (letztes ? !s.trimmed().isEmpty() : !s.isEmpty())
            liste << s;
    }
}

QString ZeilenMarkenWandeln(const QString& text) {
    if (text.isEmpty() || text == QLatin1String(" "))
        return text;
    QString t = text;
    t.replace(QStringLiteral("\f\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only one break goes: "a\n\n" comes back as "a\n".
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t;
}

bool HatInhalt(const QString& text) {
    for (QChar c : text)
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return true;
    return false;
}

qint32 HexWert(const QString& text) { return HexToInt(text.toUpper()); }

double TextZuZahl(const QString& text) {
    qsizetype i = 0;
    // Points are skipped before trimming, so ".5" reads as 5, not as a half.
    while (i < text.size() && text.at(i) == QLatin1Char('.'))
        ++i;
    const QString t = text.mid(i).trimmed();
    double v = 0;
    if (t.isEmpty() || !LiesZahl(t, v))
        return 0;
    return v;
}

// For "Teil 12)" the first loop steps over ")", the second collects "12".
int GanzzahlAmEnde(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && !text.at(end - 1).isDigit())
        --end;
    qsizetype start = end;
    while (start > 0 && text.at(start - 1).isDigit())
        --start;
    if (start == end)
        return 0;
    // Long runs are held within the integer range.
    const double v = text.mid(start, end - start).toDouble();
    // The cap comes before the cast because converting a double beyond the int range is undefined;
    // "99999999999" gives 2147483647.
    return int(std::nearbyint(std::min(v, 2147483647.0)));
}

// "Wert -3,5 %" loses " %", then the walk back over allowed characters stops at the blank and
// leaves "-3,5".
double ZahlAmEnde(const QString& text) {
    static const QString erlaubt = QStringLiteral("0123456789+-.,");
    qsizetype end = text.size();
    while (end > 0 && !text.at(end - 1).isDigit())
        --end;
    qsizetype start = end;
    while (start > 0 && erlaubt.contains(text.at(start - 1)))
        --start;
    return TextZuZahl(text.mid(start, end - start));
}

namespace {

QLocale zahlenLocale() {
    QLocale l = ProgrammLocale();
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
}

} // namespace

QString ProzentText(qint64 hundertstel, int stellen) {
    stellen = std::clamp(stellen, 0, 15);
    // 1234 with one decimal becomes "12.3" and finally "  12.3%". QString::number writes a point
    // in any locale, hence the replacement below.
    QString s = QString::number(double(hundertstel) / 100.0, 'f', stellen);
    if (ProgrammLocale().decimalPoint() == QLatin1String(","))
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s.rightJustified(6, QLatin1Char(' ')) + QLatin1Char('%');
}

QString ZahlText(int breite, int stellen, bool abschneiden, double wert) {
    Q_UNUSED(breite);
    stellen = std::clamp(stellen, 0, 15);
    if (abschneiden && wert > -2147483648.0 && wert < 2147483648.0)
        wert = std::trunc(wert);
    // Halves round to the even neighbour; the scaled value is exact enough for table figures.
    const double faktor = std::pow(10.0, stellen);
    // Below 9e15 a double still holds each whole number exactly; larger values skip this rounding.
    // With two decimals 0.125 scales to 12.5 and becomes 0.12.
    if (std::abs(wert) * faktor < 9e15)
        wert = std::nearbyint(wert * faktor) / faktor;
    if (wert == 0)
        wert = 0; // no "-0"
    return zahlenLocale().toString(wert, 'f', stellen);
}

QString UserTitelLesen(const QString& feld) {
    QString out;
    out.reserve(feld.size());
    for (qsizetype i = 0; i < feld.size(); ++i) {
        if (feld.at(i) == QLatin1Char('$')) {
            const QStringView rest = QStringView(feld).mid(i);
            if (rest.startsWith(u"$0C$0A")) {
                out += QStringLiteral("\r\n");
                // Five here plus the loop's own step pass the six characters of the code.
                i += 5;
                continue;
            }
            if (rest.startsWith(u"$7C")) {
                out += QLatin1Char('|');
                i += 2;
                continue;
            }
            if (rest.startsWith(u"$24")) {
                out += QLatin1Char('$');
                i += 2;
                continue;
            }
        }
        // A "$" that starts no known code is copied as it is. Decoded characters are not looked at
        // again, so "$247C" yields "$7C".
        out += feld.at(i);
    }
    return out;
}

QString UserTitelSchreiben(const QString& text) {
    QString t = text;
    // "$" has to go first, since the later replacements insert "$" themselves.
    t.replace(QLatin1Char('$'), QStringLiteral("$24"));
    t.replace(QLatin1Char('|'), QStringLiteral("$7C"));
    // The pair is replaced before the single characters; otherwise one CR LF would be written as
    // two breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("$0C$0A"));
    t.replace(QLatin1Char('\r'), QStringLiteral("$0C$0A"));
    t.replace(QLatin1Char('\n'), QStringLiteral("$0C$0A"));
    return t;
}
