// Line-break tags, bracket escapes and memo lines of stored survey texts.
#include "common/surveydb/texttags.h"

#include "common/base/textutils.h"

// Works on copies, so a caller's string is never changed. Brackets and line breaks are swapped for
// marker text on the way into storage and swapped back on the way out. Memo texts go through
// MemoLines into a list, and MemoText turns such a list back into text with uniform CR LF ends.
QString EscapeBrackets(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('['), QLatin1String("{*"));
    t.replace(QLatin1Char(']'), QLatin1String("*}"));
    return t;
}

QString UnescapeBrackets(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("{*"), QLatin1String("["));
    t.replace(QLatin1String("*}"), QLatin1String("]"));
    return t;
}

QString CrLfToTag(const QString& text) {
    QString t = text;
    return t.replace(QLatin1String("\r\n"), QLatin1String("<CRLF>"));
}

QString CrLfToCrLfTag(const QString& text) { return EncodeLineBreaks(text); }

QString TagToCrLf(const QString& text) { return LineBreakTagsToCrLf(text); }

QString CrLfAmEndeEntfernen(const QString& text) {
    if (text.size() >= 2 && text.at(text.size() - 2) == QLatin1Char('\r'))
        return text.left(text.size() - 2);
    return text;
}

QString DropLastChar(const QString& text) { return text.isEmpty() ? text : text.left(text.size() - 1); }

QStringList MemoLines(const QString& text) {
    QStringList lines;
    if (text.isEmpty())
        return lines;
    QString cur;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << cur;
            cur.clear();
            // CR LF counts as one break, so its LF is skipped here; otherwise "a\r\nb" would give
            // an empty line between a and b.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            cur += c;
        }
    }
    // Only a last line without a break is still pending: "a\r\nb" adds b here, "a\r\n" adds
    // nothing.
    if (!cur.isEmpty())
        lines << cur;
    return lines;
}

QString MemoText(const QStringList& lines) {
    QString t;
    for (const QString& l : lines)
        t += l + QLatin1String("\r\n");
    return t;
}

