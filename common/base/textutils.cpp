// Small text routines: trimming, replacing, hexadecimal, line-break markers, colours, dates.
#include "common/base/textutils.h"

#include "common/base/textfile.h"

#include <QLocale>
#include <QRandomGenerator>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The local short date format's order and separator.
struct LocalDateFormat {
    bool yearFirst = false;
    bool hasYear = true;
    bool dayFirst = false;
    QString separator = QStringLiteral(".");
};

// Reads the default locale's short format anew on each call. "dd.MM.yy" gives day first with ".",
// "M/d/yy" gives neither flag with "/", and "yyyy-MM-dd" gives year first with "-".
LocalDateFormat localDateFormat() {
    LocalDateFormat f;
    const QString fmt = QLocale().dateFormat(QLocale::ShortFormat);
    QChar first;
    for (QChar c : fmt) {
        if (c == u'd' || c == u'M' || c == u'y') {
            if (first.isNull())
                first = c;
        } else if (!c.isLetter() && f.separator == QLatin1String(".") && c != u'\'') {
            // The first character that is neither a letter nor a quote mark is the separator, and
            // the loop ends there. By then the first pattern letter is normally known, which is
            // all the order needs.
            f.separator = QString(c);
            break;
        }
    }
    // Asked of the whole format, because the loop above usually stops before it reaches the year.
    f.hasYear = fmt.contains(u'y');
    f.yearFirst = first == u'y';
    f.dayFirst = first == u'd';
    return f;
}

// A missing piece becomes empty text, so a date with too few parts can't index past the list.
QString part(const QStringList& parts, int i) {
    return i < parts.size() ? parts[i] : QString();
}

// Kept in UTC so that adding and subtracting milliseconds meets no daylight-saving jump.
const QDateTime& epoch() {
    static const QDateTime e(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    return e;
}

} // namespace

QString TrimLeftBlanks(const QString& text) {
    qsizetype b = 0;
    while (b + 1 < text.size() && text[b] == u' ')
        ++b;
    return text.mid(b);
}

QString TrimRightBlanks(const QString& text) {
    qsizetype e = text.size();
    while (e > 0 && text[e - 1] == u' ')
        --e;
    return text.left(e);
}

QString TrimBlanks(const QString& text) {
    // The order matters: TrimLeftBlanks leaves one blank of an all-blank text, and TrimRightBlanks
    // then removes it.
    return TrimRightBlanks(TrimLeftBlanks(text));
}

void ReplaceAll(QString& text, const QString& search, const QString& replacement) {
    if (search.isEmpty() || text.isEmpty() || search == replacement || !text.contains(search))
        return;
    // Searching the result again would never end here: with "a" by "aa" each replacement brings
    // new occurrences.
    if (replacement.contains(search)) {
        text.replace(search, replacement);
        return;
    }
    // One pass from the front. The output never holds an occurrence; after each character the end
    // of the output is checked, so the first occurrence of the whole current text is always the one
    // replaced. A replacement is pushed back in front of the unread input to be searched again
    // (which is what makes runs collapse); a budget on pushed-back characters ensures the end even
    // for replacements that keep producing new occurrences.
    const qsizetype m = search.size();
    const QChar lastOfSearch = search.back();
    QString out;
    out.reserve(text.size());
    QString pending; // pushed-back characters, next one at the end
    qsizetype budget = 8 * (text.size() + replacement.size()) + 1024;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n || !pending.isEmpty()) {
        QChar c;
        if (!pending.isEmpty()) {
            c = pending.back();
            pending.chop(1);
        } else {
            c = text[i++];
        }
        out.append(c);
        // Comparing one character first spares the longer comparison in most steps; a match can
        // only end on the last character of the search text.
        if (c != lastOfSearch || out.size() < m || !QStringView(out).right(m).startsWith(search))
            continue;
        // With "aab" and "ab" by "b", the output reaches "aab", is cut to "a", and the pushed-back
        // "b" completes "ab" again. That is cut too, and the next "b" stays as the result.
        out.chop(m);
        if (budget >= replacement.size()) {
            budget -= replacement.size();
            // Appended from the last character to the first, because pending is read from its end.
            for (qsizetype k = replacement.size() - 1; k >= 0; --k)
                pending.append(replacement[k]);
        } else {
            out.append(replacement);
        }
    }
    text = out;
}

QString ReplacedAll(QString text, const QString& search, const QString& replacement) {
    ReplaceAll(text, search, replacement);
    return text;
}

QString PadLeft(const QString& text, int n, QChar c) {
    return text.size() >= n ? text : QString(n - text.size(), c) + text;
}

QString StripEnclosingChar(const QString& text, QChar c) {
    QString s = text;
    if (s.startsWith(c))
        s.remove(0, 1);
    const qsizetype at = s.indexOf(c);
    // The closing character goes only if no other one is left before it. With the double quote,
    // "a"b" loses just its first quote and becomes a"b".
    if (at >= 0 && at == s.size() - 1)
        s.chop(1);
    return s;
}

QString CsvFeld(const QString& text, QChar trenner) {
    if (!text.contains(trenner) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // The outer quotes are added after the doubling, otherwise they would be doubled as well.
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString StripQuotes(const QString& text) {
    return StripEnclosingChar(text, u'"');
}

bool IsDigitsOnly(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool IsIntegerText(const QString& text) {
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-'))
        i = 1;
    return IsDigitsOnly(text.mid(i));
}

QString RandomString(int n) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < n; ++i)
        s.append(QLatin1Char(kChars[QRandomGenerator::global()->bounded(36)]));
    return s;
}

QString ReplaceUmlauts(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    // Only umlauts stored as one character are recognised. A plain letter followed by a combining
    // diaeresis passes through unchanged.
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'ä':
            out += QLatin1String("ae");
            break;
        case u'ö':
            out += QLatin1String("oe");
            break;
        case u'ü':
            out += QLatin1String("ue");
            break;
        case u'Ä':
            out += QLatin1String("Ae");
            break;
        case u'Ö':
            out += QLatin1String("Oe");
            break;
        case u'Ü':
            out += QLatin1String("Ue");
            break;
        case u'ß':
            out += QLatin1String("ss");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString HtmlBrToText(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("<br>"), kCrLf);
    // ReplaceAll searches again after each deletion, so a tag that forms when an inner one
    // disappears goes too: "<<b>b>" ends up empty. The tags match in lower case only.
    ReplaceAll(s, QStringLiteral("<b>"), QString());
    ReplaceAll(s, QStringLiteral("</b>"), QString());
    return s;
}

QString IntToHexDigits(quint32 v, int digits) {
    if (digits <= 0)
        return {};
    digits = qMin(digits, 8);
    static const char kHex[] = "0123456789ABCDEF";
    QString s(digits, u'0');
    // Filled from the right, lowest four bits first, so higher digits that don't fit drop out:
    // 0x1A3 with 2 digits gives "A3".
    for (int i = digits - 1; i >= 0; --i) {
        s[i] = QLatin1Char(kHex[v & 15u]);
        v >>= 4;
    }
    return s;
}

qint32 HexToInt(const QString& text) {
    // indexOf gives -1 for a character outside this list, and the unsigned sum wraps: "G" reads as
    // -1 and "1G" as 16 - 1 = 15. Unsigned arithmetic keeps the overflow of long texts defined.
    static const QString kDigits = QStringLiteral("0123456789ABCDEF");
    quint32 value = 0;
    const qsizetype n = qMin<qsizetype>(text.size(), 33);
    for (qsizetype i = 0; i < n; ++i)
        value = value * 16u + quint32(qint32(kDigits.indexOf(text[i].toUpper())));
    return qint32(value);
}

QString ByteToHex(quint32 v) {
    return IntToHexDigits(v & 0xFFu, 2);
}

QString TextToHex(const QString& text) {
    QString out;
    out.reserve(text.size() * 2);
    // Characters above U+00FF lose their high byte and can't be restored by HexToText: the euro
    // sign U+20AC becomes "AC".
    for (QChar c : text)
        out += ByteToHex(c.unicode());
    return out;
}

QString HexToText(const QString& text) {
    QString out;
    out.reserve(text.size() / 2);
    // The mask keeps a pair with an invalid digit within one byte: "G0" reads as -16 and gives the
    // character 0xF0.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
        out.append(QChar(char16_t(HexPairToInt(text.mid(i, 2)) & 0xFF)));
    return out;
}

QString CrLfToTags(const QString& text) {
    QString s = text;
    s.replace(u'\r', QLatin1String("<CR>"));
    s.replace(u'\n', QLatin1String("<LF>"));
    return s;
}

QString EncodeLineBreaks(const QString& text) {
    QString s = text;
    s.replace(kCrLf, QLatin1String("<CR><LF>"));
    return s;
}

QString LineBreakTagsToCrLf(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("<crlf>"), kCrLf);
    s.replace(QLatin1String("<CRLF>"), kCrLf);
    s.replace(QLatin1String("<CR><LF>"), kCrLf);
    s.replace(QLatin1String("[CR][LF]"), kCrLf);
    return s;
}

QString LineBreakTagsToCr(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("<CR><LF>"), QLatin1String("\r"));
    s.replace(QLatin1String("[CR][LF]"), QLatin1String("\r"));
    return s;
}

QString TrimTrailingCrLf(const QString& text) {
    qsizetype e = text.size();
    while (e >= 2 && text[e - 2] == u'\r' && text[e - 1] == u'\n')
        e -= 2;
    return text.left(e);
}

QString TrimTrailingCrLfShort(const QString& text) {
    return text.size() <= 2 ? text : TrimTrailingCrLf(text);
}

QString ColorToHtmlHex(quint32 color) {
    // Red sits in the lowest byte of the value but comes first in the text: 0x000080FF gives
    // "FF8000".
    return IntToHexDigits(color & 0xFFu, 2) + IntToHexDigits((color >> 8) & 0xFFu, 2) +
           IntToHexDigits((color >> 16) & 0xFFu, 2);
}

quint32 HtmlHexToColor(const QString& text) {
    // Taking the last 6 characters also drops a leading "#" or "$" from a full seven-character
    // text. In shorter texts the missing pairs read as 0, so "FF" is pure red.
    QString s = text.size() > 6 ? text.right(6) : text;
    if (s.startsWith(u'$'))
        s.remove(0, 1);
    const quint32 r = quint32(HexToInt(s.mid(0, 2))) & 0xFFu;
    const quint32 g = quint32(HexToInt(s.mid(2, 2))) & 0xFFu;
    const quint32 b = quint32(HexToInt(s.mid(4, 2))) & 0xFFu;
    return r | (g << 8) | (b << 16);
}

QString DateToYearFirst(const QString& text) {
    const LocalDateFormat f = localDateFormat();
    QString s = text;
    s.replace(f.separator, QLatin1String("/"));
    // With the year in front only the separators had to change, and without a year in the local
    // format there is no third part to move.
    if (f.yearFirst || !f.hasYear)
        return s;
    const QStringList parts = s.split(u'/');
    const QString day = part(parts, f.dayFirst ? 0 : 1);
    const QString month = part(parts, f.dayFirst ? 1 : 0);
    // With day first and ".", "31.12.2024" becomes "2024/12/31". Parts aren't padded or checked,
    // so "31.12" gives "/12/31".
    return part(parts, 2) + u'/' + month + u'/' + day;
}

QString DateFromYearFirst(const QString& text) {
    const LocalDateFormat f = localDateFormat();
    QString s = text;
    s.replace(QLatin1String("/"), f.separator);
    if (f.yearFirst)
        return s;
    // Splits at the local separator because the slashes were replaced above: "2024/12/31" turns
    // into "2024.12.31" and then into "31.12.2024" with day first.
    const QStringList parts = s.split(f.separator);
    const QString year = part(parts, 0), month = part(parts, 1), day = part(parts, 2);
    return f.dayFirst ? day + f.separator + month + f.separator + year
                      : month + f.separator + day + f.separator + year;
}

bool LiesZahl(const QString& text, double& value) {
    // Set before any check, so each way out with false leaves 0.
    value = 0;
    QString t = text.trimmed();
    const qsizetype punkte = t.count(QLatin1Char('.')), kommas = t.count(QLatin1Char(','));
    // Both marks are counted together, so "1,234.5" is refused here before the comma is turned
    // into a point below.
    if (punkte + kommas > 1)
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (ok)
        value = v;
    return ok;
}

QDateTime UnixToDateTime(const QString& text, bool* ok) {
    double seconds = 0;
    const bool good = LiesZahl(text, seconds);
    if (ok)
        *ok = good;
    if (!good)
        return {};
    // "0" gives 01:00 on 1 January 1970. Fractions are kept to the millisecond, so "1.5" gives
    // 01:00:01.500.
    const QDateTime naive = epoch().addMSecs(qint64(std::llround((seconds + 3600.0) * 1000.0)));
    // The computed date and time are relabelled as local instead of converted, so the computer's
    // time zone doesn't shift them.
    return QDateTime(naive.date(), naive.time(), Qt::LocalTime);
}

QString DateTimeToUnix(const QDateTime& dateTime) {
    // Takes the clock reading as it stands, whatever zone the value carries, to mirror
    // UnixToDateTime: 01:00 on 1 January 1970 is 3600 seconds, less 3600 gives "0".
    const QDateTime naive(dateTime.date(), dateTime.time(), Qt::UTC);
    const double seconds = std::nearbyint(double(epoch().msecsTo(naive)) / 1000.0);
    return QString::number(qint32(qint64(seconds) - 3600));
}

void StripComments(QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(QLatin1String("//"));
        text += at < 0 ? line : line.left(at);
        text += kCrLf;
    }
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1String("/*"), pos);
        if (open < 0) {
            out += QStringView(text).mid(pos);
            break;
        }
        out += QStringView(text).mid(pos, open - pos);
        const qsizetype close = text.indexOf(QLatin1String("*/"), open + 2);
        if (close < 0) {
            out += kCrLf; // an unclosed comment runs to the end of the text
            break;
        }
        pos = close + 2;
    }
    ReplaceAll(out, QStringLiteral(" \r\n"), kCrLf);
    // The number of lines can shrink: a block comment takes its inner line breaks along, and the
    // text before and after it ends up on one line.
    lines = SplitLines(out);
}

void CompactCssText(QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + kCrLf;
    // Must run first, because the patterns below expect ";" and "{" directly in front of the line
    // break.
    ReplaceAll(text, QStringLiteral(" \r\n"), kCrLf);
    ReplaceAll(text, QStringLiteral(";\r\n  "), QStringLiteral("; "));
    ReplaceAll(text, QStringLiteral("{\r\n "), QStringLiteral("{"));
    // The rule "p {", "  color: red;", "  margin: 0;", "}" has become "p { color: red; margin: 0;"
    // by now, and this step appends the brace. The break behind the brace goes as well.
    ReplaceAll(text, QStringLiteral("\r\n}\r\n"), QStringLiteral("}"));
    ReplaceAll(text, QStringLiteral("<style>\r\n\r\n"), QStringLiteral("<style>\r\n"));
    const qsizetype at = text.indexOf(QLatin1String("</style>"));
    // Puts the closing tag on a line of its own again, since the step above may have drawn it up
    // behind the last brace.
    if (at >= 0)
        text.insert(at, kCrLf);
    lines = SplitLines(text);
    // Leaves the first and last line at the margin, and with fewer than three lines nothing is
    // indented.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        lines[i].prepend(QLatin1String("  "));
}
