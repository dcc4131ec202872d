// Field encoding of saved-evaluation lines.
#include "common/counting/auswertfeld.h"

#include "common/counting/generalnumber.h"

#include <QStringList>

namespace {

// Stands in for a '#' already dealt with while a text is converted, so that it is not taken for
// the start of a code.
const QChar kPlaceholder(0x01);

bool digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Item n (from 1) between separators; an empty item between two separators reads as one blank, an
// item beyond the end as the empty text.
QString item(const QString& line, int n, QChar sep) {
    if (n < 1 || line.isEmpty())
        return {};
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype p = line.indexOf(sep, start);
        if (p < 0)
            return {};
        start = p + 1;
    }
    qsizetype end = line.indexOf(sep, start);
    if (end < 0)
        end = line.size();
    // In "a;;b" item 2 starts at the second separator, inside the line, and gives a blank; in "a;"
    // item 2 starts at the end of the line and gives the empty text.
    if (end == start)
        return start < line.size() || end < line.size() ? QStringLiteral(" ") : QString();
    return line.mid(start, end - start);
}

} // namespace

QString AuswertFeldKodieren(const QString& text) {
    QString s = text;
    // '#' must go first, because the later replacements bring in '#' themselves: "a#;" becomes
    // "a#035#059" and then gets its closing separator.
    s.replace(QLatin1Char('#'), kPlaceholder);
    s.replace(kPlaceholder, QStringLiteral("#035"));
    s.replace(QChar(0x0A), QStringLiteral("#010"));
    s.replace(QChar(0x0D), QStringLiteral("#013"));
    s.replace(QLatin1Char(';'), QStringLiteral("#059"));
    return s + QLatin1Char(';');
}

QString AuswertFeldLesen(const QString& line, int n, bool* ok, QChar separator) {
    if (ok)
        *ok = true;
    QString s = item(line, n, separator);
    // item() gives this blank for an empty field, so a field holding just one space reads as empty
    // too.
    if (s == QLatin1String(" "))
        return {};
    // Scanning goes on behind each replacement, so decoded text is not decoded again: "#035010"
    // gives "#010", not a line break.
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = s.indexOf(QLatin1Char('#'), from);
        if (p < 0)
            break;
        const bool num = p + 3 < s.size() && digit(s.at(p + 1)) && digit(s.at(p + 2)) && digit(s.at(p + 3));
        const int code = num ? s.mid(p + 1, 3).toInt() : 0;
        if (!num) {
            // Not a code: the '#' stays as it is.
            if (ok)
                *ok = false;
            s[p] = kPlaceholder;
            from = p + 1;
            continue;
        }
        QString repl;
        switch (code) {
        case 10: repl = QChar(0x0A); break;
        case 13: repl = QChar(0x0D); break;
        case 35: repl = kPlaceholder; break;
        case 59: repl = QLatin1Char(';'); break;
        // An unknown code such as "#065" is dropped with its digits and leaves `ok` as it was.
        default: break;
        }
        s.replace(p, 4, repl);
        from = p + repl.size();
    }
    s.replace(kPlaceholder, QLatin1Char('#'));
    return s;
}

QString AuswertFeldZahl(std::int64_t value) { return QString::number(value) + QLatin1Char(';'); }

QString AuswertFeldRef(std::int64_t refNrQ) { return QLatin1Char('R') + QString::number(refNrQ) + QLatin1Char(';'); }

QString AuswertFeldReal(double value, const QLocale& locale) {
    return GeneralNumber(value, locale) + QLatin1Char(';');
}

QString AuswertFeldBool(bool value) { return value ? QStringLiteral("w;") : QStringLiteral("f;"); }

bool AuswertFeldIstWahr(const QString& field) { return field != QLatin1String("f"); }

QString AuswertFarbeHex(std::int32_t colour) {
    // Unsigned, so that a negative colour keeps its bit pattern: -1 gives "FFFFFFFF", 255 gives
    // "0000FF".
    const std::uint32_t v = std::uint32_t(colour);
    const int width = v > 0xFFFFFFu ? 8 : 6;
    return QStringLiteral("%1").arg(v, width, 16, QLatin1Char('0')).toUpper();
}

QString AuswertFeldFarbe(std::int32_t colour) { return AuswertFarbeHex(colour) + QLatin1Char(';'); }

int AuswertFeldAnzahl(const QString& line, QChar separator) {
    if (line.isEmpty())
        return 0;
    return int(line.count(separator)) + 1;
}

// Walks the line from section to section, each start being the previous start plus the fields that
// section takes. Counts are read only as far as the wanted section needs, so a bad count further
// on does not turn `ok` false.
int AuswertAbschnittStart(const QString& line, int code, int questionCount, bool refLayout, bool* ok) {
    bool good = true;
    auto T = [&](int k) { return item(line, k, QLatin1Char(';')); };
    const int C = AuswertFeldAnzahl(line);
    auto I = [&](int k) {
        // A count beyond the end of the line, or an empty one, is 0; other text is an error.
        const QString t = T(k).trimmed();
        if (k > C || t.isEmpty())
            return 0;
        bool num = false;
        const int v = t.toInt(&num);
        if (!num)
            good = false;
        return num ? v : 0;
    };
    // A missing or empty flag counts as on, since neither the empty text nor a blank equals "f".
    auto on = [&](int k) { return T(k) != QLatin1String("f"); };
    auto done = [&](int v) {
        if (ok)
            *ok = good;
        return good ? v : 0;
    };

    const int a1 = refLayout ? 57 : 52;
    if (code == 1)
        return done(a1);
    // Two fields per entry: with a1 = 52 and a count of 3 the next section starts at 58.
    const int a2 = a1 + 2 * I(11);
    if (code == 2)
        return done(a2);
    const int a3 = a2 + 2 * I(13);
    if (code == 3)
        return done(a3);
    const int a4 = a3 + (on(15) ? I(14) : 0);
    if (code == 4)
        return done(a4);
    const int a5 = a4 + (on(18) ? I(17) : 0);
    if (code == 5)
        return done(a5);
    const int a6 = refLayout ? a5 + 4 * I(52) : a5 + 3 * questionCount;
    if (code == 6)
        return done(a6);
    if (!good)
        return done(0);
    // Each coupling takes four fields plus two for each unit of the count in its fourth. From k =
    // 74, a count of 1 in field 77 leads to 80. The check against C ends the walk when the count
    // promises more than the line holds.
    int k = a6 + 4;
    const int couplings = I(a6);
    for (int i = 0; i < couplings && good && k <= C; ++i)
        k = k + 4 + 2 * I(k + 3);
    const int a7 = k;
    if (code == 7)
        return done(on(49) ? a7 : 0);
    const int a8 = a7 + (on(49) ? 11 : 0);
    if (code == 8)
        return done(on(50) ? a8 : 0);
    const int a9 = a8 + (on(50) ? 11 : 0);
    if (code == 9)
        return done(a9);
    // From here 0 means that the line ended too early, and it carries through to the later
    // positions.
    const int b10 = a9 < C ? a9 + 4 : 0;
    if (code == 10)
        return done(b10 ? b10 + 1 : 0);
    if (code == 11)
        return done(b10);
    const int b11 = b10 != 0 && b10 < C ? b10 + 11 : 0;
    // Field b11 holds a count and that many fields follow it: at 120 with a count of 3, b12 is
    // 124.
    const int b12 = b11 != 0 && b11 < C ? b11 + I(b11) + 1 : 0;
    const int b13 = b12 != 0 && b12 < C ? b12 + I(b12) + 1 : 0;
    if (code == 12)
        return done(b13 ? b13 + 3 : 0);
    if (code == 16)
        return done(b13 ? b13 + 7 : 0);
    return done(0);
}
