// Line-break tags, bracket escapes and memo lines of stored survey texts.
#include "common/surveydb/texttags.h"

#include <QStringDecoder>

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

QString CrLfToCrLfTag(const QString& text) {
    QString t = text;
    return t.replace(QLatin1String("\r\n"), QLatin1String("<CR><LF>"));
}

QString TagToCrLf(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("<crlf>"), QLatin1String("\r\n"));
    t.replace(QLatin1String("<CRLF>"), QLatin1String("\r\n"));
    t.replace(QLatin1String("<CR><LF>"), QLatin1String("\r\n"));
    t.replace(QLatin1String("[CR][LF]"), QLatin1String("\r\n"));
    return t;
}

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
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            cur += c;
        }
    }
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

QString DecodeText(const QByteArray& bytes) {
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(b);
    if (!utf8.hasError())
        return text;
    // Windows-1252: Latin-1 except for the printable characters in 0x80..0x9F.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(b.size());
    for (const char ch : std::as_const(b)) {
        const auto c = static_cast<unsigned char>(ch);
        out += c >= 0x80 && c < 0xA0 ? QChar(high[c - 0x80]) : QChar(c);
    }
    return out;
}
