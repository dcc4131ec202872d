// Conversions between stored question texts, HTML and percent-coded text.
#include "common/base/htmlurl.h"

#include "common/base/textfile.h"
#include "common/base/textutils.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringDecoder>

#include <array>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct Toggles {
    bool bold = false, italic = false, underline = false;
};

thread_local Toggles t_htmlToggles;

// Caret codes of `text` as tags; `blankAsNbsp` selects what a caret and blank give.
QString caretCodes(const QString& text, Toggles& t, bool blankAsNbsp) {
    QString out;
    out.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'^') {
            out += text[i];
            continue;
        }
        if (i + 1 >= n)
            break; // a caret at the very end is dropped
        const QChar c = text[++i];
        switch (c.unicode()) {
        case u'b':
        case u'f':
            out += t.bold ? QLatin1String("</b>") : QLatin1String("<b>");
            t.bold = !t.bold;
            break;
        case u'i':
        case u'k':
            out += t.italic ? QLatin1String("</i>") : QLatin1String("<i>");
            t.italic = !t.italic;
            break;
        case u'u':
            out += t.underline ? QLatin1String("</u>") : QLatin1String("<u>");
            t.underline = !t.underline;
            break;
        case u'm':
            out += QLatin1String("<br>");
            break;
        case u' ':
            if (blankAsNbsp)
                out += QLatin1String("&nbsp");
            break;
        default:
            break;
        }
    }
    return out;
}

const char* const kPrefixes[] = {"<!", "<a ", "<p ", "<img src="};

const char* const kWholeTags[] = {
    "<a>",    "</a>",    "<b>",      "</b>", "<i>",   "</i>", "<u>",   "</u>",  "&nbsp;", "<hr>",
    "<br>",   "<p>",     "</p>",     "<h1>", "</h1>", "<h2>", "</h2>", "<h3>",  "</h3>",  "<h4>",
    "</h4>",  "<h5>",    "</h5>",    "<h6>", "</h6>", "<em>", "</em>", "<li>",  "</li>",  "<ul>",
    "<lu>",   "</ul>",   "<ol>",     "<lo>", "</ol>", "<s>",  "</s>",  "<sub>", "</sub>", "<sup>",
    "</sup>", "<table>", "</table>", "<tr>", "</tr>", "<td>", "</td>"};

// Position of the next occurrence of `needle` at or after `from`, remembered between calls so
// that a walk through the text searches each part of it once.
class NextFinder {
public:
    NextFinder(const QString& text, QLatin1String needle) : text_(text), needle_(needle) {}
    qsizetype from(qsizetype pos) {
        if (cached_ != -1 && (cached_ >= pos || cached_ == -2))
            return cached_ == -2 ? -1 : cached_;
        const qsizetype at = text_.indexOf(needle_, pos);
        cached_ = at < 0 ? -2 : at;
        return at;
    }

private:
    const QString& text_;
    QLatin1String needle_;
    qsizetype cached_ = -1;
};

// Copies markup that passes unchanged at `pos` into `out`; returns the new position or -1.
qsizetype keepMarkup(const QString& text, qsizetype pos, QString& out, NextFinder& rawEnd,
                     NextFinder& close) {
    const QStringView rest = QStringView(text).mid(pos);
    if (rest.startsWith(QLatin1String("|<"))) {
        const qsizetype end = rawEnd.from(pos + 1);
        if (end < 0)
            return pos + 1; // the "|" is dropped even without a closing ">|"
        out += QStringView(text).mid(pos + 1, end + 1 - (pos + 1));
        return end + 2;
    }
    for (const char* p : kPrefixes) {
        if (!rest.startsWith(QLatin1String(p)))
            continue;
        const qsizetype end = close.from(pos);
        if (end < 0)
            break;
        out += QStringView(text).mid(pos, end + 1 - pos);
        return end + 1;
    }
    if (rest.startsWith(u'<') || rest.startsWith(u'&')) {
        for (const char* tag : kWholeTags) {
            const QLatin1String t(tag);
            if (rest.startsWith(t)) {
                out += t;
                return pos + t.size();
            }
        }
    }
    return -1;
}

QString stripPiece(const QString& piece) {
    // Protect "<>", "< >" and "<->" with private-use characters, then remove tags in one walk.
    static const QChar kEmpty(0xE000), kBlank(0xE001), kDash(0xE002);
    QString s = piece;
    s.replace(QLatin1String("<>"), QString(kEmpty));
    s.replace(QLatin1String("< >"), QString(kBlank));
    s.replace(QLatin1String("<->"), QString(kDash));
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    const qsizetype lastClose = s.lastIndexOf(u'>');
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c != u'<' || lastClose < i) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype close = s.indexOf(u'>', i + 1);
        if (out.endsWith(u'|'))
            out.chop(1);
        i = close + 1;
        if (i < n && s[i] == u'|')
            ++i;
    }
    out.replace(kEmpty, QLatin1String("<>"));
    out.replace(kBlank, QLatin1String("< >"));
    out.replace(kDash, QLatin1String("<->"));
    return out;
}

bool isUrlCode(int v) {
    static const std::array<int, 74> kCodes = {
        0x0A, 0x20, 0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC, 0xDF, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x2F,
        0x3F, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x40,
        0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E, 0xA7, 0xB0, 0xB4, 0xB5, 0xC0,
        0xC1, 0xC2, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xD2, 0xD3, 0xD4, 0xD9, 0xDA, 0xDB, 0xE0,
        0xE1, 0xE2, 0xE8, 0xE9, 0xEA, 0xEC, 0xED, 0xEE, 0xF2, 0xF3, 0xF4, 0xF9, 0xFA, 0xFB};
    for (int c : kCodes)
        if (c == v)
            return true;
    return false;
}

int hexDigit(QChar c, bool upperOnly) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (!upperOnly && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

void appendPercent(QString& out, uchar b) {
    static const char kHex[] = "0123456789ABCDEF";
    out += u'%';
    out += QLatin1Char(kHex[b >> 4]);
    out += QLatin1Char(kHex[b & 15]);
}

// Decoded percent codes: UTF-8 where the bytes are valid UTF-8, else Windows-1252. A decoded ";"
// stays a ";" (the text is what was sent); lists that hold decoded values quote them themselves.
QString decodeBytes(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? FromCp1252(bytes) : text;
}

// Appends decoded percent codes; a run of plain ASCII needs no decoder.
void appendDecoded(QString& out, const QByteArray& run) {
    for (char b : run)
        if (uchar(b) >= 0x80) {
            out += decodeBytes(run);
            return;
        }
    out += QLatin1StringView(run);
}

} // namespace

QString CharToHtmlEntity(QChar c) {
    switch (c.unicode()) {
    case u'"':
        return QStringLiteral("&quot;");
    case u'&':
        return QStringLiteral("&amp;");
    case u'<':
        return QStringLiteral("&lt;");
    case u'>':
        return QStringLiteral("&gt;");
    case 0x20AC:
        return QStringLiteral("&euro;");
    case 0xA7:
        return QStringLiteral("&sect;");
    case 0xB0:
        return QStringLiteral("&deg;");
    case 0xB5:
        return QStringLiteral("&micro;");
    case 0xC0:
        return QStringLiteral("&Agrave;");
    case 0xC1:
        return QStringLiteral("&Aacute;");
    case 0xC2:
        return QStringLiteral("&Acirc;");
    case 0xC4:
        return QStringLiteral("&Auml;");
    case 0xC8:
        return QStringLiteral("&Egrave;");
    case 0xC9:
        return QStringLiteral("&Eacute;");
    case 0xCA:
        return QStringLiteral("&Ecirc;");
    case 0xCC:
        return QStringLiteral("&Igrave;");
    case 0xCD:
        return QStringLiteral("&Iacute;");
    case 0xCE:
        return QStringLiteral("&Icirc;");
    case 0xD2:
        return QStringLiteral("&Ograve;");
    case 0xD3:
        return QStringLiteral("&Oacute;");
    case 0xD4:
        return QStringLiteral("&Ocirc;");
    case 0xD6:
        return QStringLiteral("&Ouml;");
    case 0xD9:
        return QStringLiteral("&Ugrave;");
    case 0xDA:
        return QStringLiteral("&Uacute;");
    case 0xDB:
        return QStringLiteral("&Ucirc;");
    case 0xDC:
        return QStringLiteral("&Uuml;");
    case 0xDD:
        return QStringLiteral("&Yacute;");
    case 0xDF:
        return QStringLiteral("&szlig;");
    case 0xE0:
        return QStringLiteral("&agrave;");
    case 0xE1:
        return QStringLiteral("&aacute;");
    case 0xE2:
        return QStringLiteral("&acirc;");
    case 0xE4:
        return QStringLiteral("&auml;");
    case 0xE8:
        return QStringLiteral("&egrave;");
    case 0xE9:
        return QStringLiteral("&eacute;");
    case 0xEA:
        return QStringLiteral("&ecirc;");
    case 0xEC:
        return QStringLiteral("&igrave;");
    case 0xED:
        return QStringLiteral("&iacute;");
    case 0xEE:
        return QStringLiteral("&icirc;");
    case 0xF2:
        return QStringLiteral("&ograve;");
    case 0xF3:
        return QStringLiteral("&oacute;");
    case 0xF4:
        return QStringLiteral("&ocirc;");
    case 0xF6:
        return QStringLiteral("&ouml;");
    case 0xF9:
        return QStringLiteral("&ugrave;");
    case 0xFA:
        return QStringLiteral("&uacute;");
    case 0xFB:
        return QStringLiteral("&ucirc;");
    case 0xFC:
        return QStringLiteral("&uuml;");
    case 0xFD:
        return QStringLiteral("&yacute;");
    default:
        return QString(c);
    }
}

void ResetTextToHtmlToggles() {
    t_htmlToggles = Toggles{};
}

QString TextToHtml(const QString& text) {
    // 1. Markup passes, everything else is escaped.
    QString escaped;
    escaped.reserve(text.size() + text.size() / 4);
    NextFinder rawEnd(text, QLatin1String(">|"));
    NextFinder close(text, QLatin1String(">"));
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype next = keepMarkup(text, pos, escaped, rawEnd, close);
        if (next >= 0) {
            pos = next;
            continue;
        }
        escaped += CharToHtmlEntity(text[pos]);
        ++pos;
    }
    // 2.-3. Caret codes and line breaks.
    return CaretCodesAndBreaksToHtml(escaped);
}

QString CaretCodesAndBreaksToHtml(const QString& html) {
    // 2. Caret codes.
    const QString coded = caretCodes(html, t_htmlToggles, true);
    // 3. Line breaks: "##" first, then every CR LF not preceded by a blank.
    QString hashes = coded;
    ReplaceAll(hashes, QStringLiteral("##"), QStringLiteral("<br>"));
    QString out;
    out.reserve(hashes.size() + 16);
    for (qsizetype i = 0; i < hashes.size(); ++i) {
        if (hashes[i] == u'\r' && i + 1 < hashes.size() && hashes[i + 1] == u'\n') {
            if (!out.endsWith(u' '))
                out += QLatin1String("<br>");
            ++i;
            continue;
        }
        out += hashes[i];
    }
    return out;
}

QString CaretCodesToHtml(const QString& text) {
    Toggles local;
    return caretCodes(text, local, false);
}

QString StripHtmlTags(const QString& text) {
    return text.isEmpty() ? text : stripPiece(text);
}

QString HtmlToPlainText(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("<cr><lf>"), kCrLf);
    QString out;
    out.reserve(s.size());
    qsizetype pos = 0;
    const qsizetype lastTab = s.lastIndexOf(u'\t');
    while (pos <= lastTab) {
        const qsizetype tab = s.indexOf(u'\t', pos);
        out += stripPiece(s.mid(pos, tab - pos));
        out += u'\t';
        pos = tab + 1;
    }
    for (;;) {
        const qsizetype br = s.indexOf(kCrLf, pos);
        if (br < 0)
            break;
        out += stripPiece(s.mid(pos, br - pos));
        out += kCrLf;
        pos = br + 2;
    }
    out += stripPiece(s.mid(pos));
    return out;
}

QString StripFormatTags(const QString& text) {
    QString s = text;
    for (const char* tag : {"<b>", "</b>", "<u>", "</u>", "<k>", "</k>", "<i>", "</i>", "<br>"})
        ReplaceAll(s, QString::fromLatin1(tag), QString());
    QString plain;
    plain.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'^') {
            ++i; // the caret and the character behind it
            continue;
        }
        plain += s[i];
    }
    return HtmlToPlainText(plain);
}

QString HtmlToFolieText(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("<b>"), QLatin1String("^f"));
    s.replace(QLatin1String("</b>"), QLatin1String("^f"));
    s.replace(QLatin1String("<u>"), QLatin1String("^u"));
    s.replace(QLatin1String("</u>"), QLatin1String("^u"));
    s.replace(QLatin1String("<i>"), QLatin1String("^k"));
    s.replace(QLatin1String("</i>"), QLatin1String("^k"));
    s.replace(QLatin1String("<br>"), QLatin1String("^m"));
    s.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    return HtmlToPlainText(s);
}

QString BrToCrLf(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("<br>"), kCrLf);
    return s;
}

QString CrLfToBr(const QString& text) {
    QString s = text;
    s.replace(kCrLf, QLatin1String("<br>"));
    return s;
}

QString ExtractLinkText(QString& text) {
    const qsizetype start = text.indexOf(QLatin1String("<a href="));
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QLatin1String("</a>"), start);
    if (end < 0)
        return {};
    const QString link = text.mid(start, end - start);
    const QString caption = link.mid(link.indexOf(u'>') + 1);
    text = text.left(start) + caption + text.mid(end + 4);
    return caption;
}

QString ExtractImageSources(const QString& html) {
    const QString s = html.toLower();
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype img = s.indexOf(QLatin1String("<img "), pos);
        if (img < 0)
            break;
        const qsizetype src = s.indexOf(QLatin1String("src="), img + 5);
        if (src < 0)
            break;
        qsizetype v = src + 4;
        while (v < s.size() && (s[v] == u' ' || s[v] == u'"'))
            ++v;
        const qsizetype blank = s.indexOf(u' ', v);
        if (blank < 0)
            break; // a value with no blank behind it is not taken
        QString value = s.mid(v, blank - v);
        if (value.endsWith(u'"'))
            value.chop(1);
        out += value + u';';
        pos = blank;
    }
    if (out.endsWith(u';'))
        out.chop(1);
    return out;
}

QString ImageSourcesOfFile(const QString& fileName) {
    QString text;
    if (!QFile::exists(fileName) || !ReadTextFile(fileName, text))
        return {};
    return ExtractImageSources(text);
}

QString TextToUrlCodes(const QString& text) {
    static const QString kCoded = QStringLiteral("äöüÄÖÜßáàéèúùê ");
    QString out;
    out.reserve(text.size() + 16);
    for (QChar c : text) {
        if (kCoded.contains(c))
            appendPercent(out, uchar(c.unicode()));
        else
            out += c;
    }
    return out;
}

QString UrlCodesToText(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == u'%' && i + 2 < n) {
            const int hi = hexDigit(text[i + 1], true), lo = hexDigit(text[i + 2], true);
            if (hi >= 0 && lo >= 0 && isUrlCode(hi * 16 + lo)) {
                const int v = hi * 16 + lo;
                if (v == 0x0A)
                    out += kCrLf;
                else
                    out += QChar(char16_t(v));
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString UrlEncode(const QString& text) {
    QString out;
    out.reserve(text.size() * 3);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'-' ||
            u == u'_') {
            out += c;
            continue;
        }
        if (u <= 0xFF) {
            appendPercent(out, uchar(u));
            continue;
        }
        bool lossless = false;
        const QByteArray cp = ToCp1252(QString(c), &lossless);
        const QByteArray bytes = lossless ? cp : QString(c).toUtf8();
        for (char b : bytes)
            appendPercent(out, uchar(b));
    }
    return out;
}

namespace {

// "+" a blank, "%" with two hexadecimal digits the character of that code (runs of codes read
// together); with `ampStays` a "%26" is kept as it stands.
QString percentDecode(QStringView text, bool ampStays) {
    QString out;
    out.reserve(text.size());
    QByteArray run; // consecutive percent-coded bytes, decoded together
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'%' && i + 2 < n) {
            const int hi = hexDigit(text[i + 1], false), lo = hexDigit(text[i + 2], false);
            if (hi >= 0 && lo >= 0 && !(ampStays && hi * 16 + lo == 0x26)) {
                run.append(char(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        if (!run.isEmpty()) {
            appendDecoded(out, run);
            run.clear();
        }
        out += c == u'+' ? QChar(u' ') : c;
    }
    if (!run.isEmpty())
        appendDecoded(out, run);
    return out;
}

} // namespace

QString UrlDecode(const QString& text) {
    return percentDecode(text, true);
}

QString UrlDecodeValue(QStringView text) {
    return percentDecode(text, false);
}

QString Utf8CodesToText(const QString& text) {
    static const QList<QPair<QString, QString>> kCodes = [] {
        const QString zeichen = QStringLiteral(
            "äöüßÄÖÜ§«»°±²³´µÀÁÂÈÉÊÌÍÎÒÓÔÙÚÛÝàáâèéêìíîòóôùúûýÅÆÇËÏÑØåæçëïñõ÷×øÿŒœŸ\u2013\u20AC");
        QList<QPair<QString, QString>> codes;
        for (QChar c : zeichen) {
            QString code;
            for (char b : QString(c).toUtf8())
                appendPercent(code, uchar(b));
            codes.append({code, QString(c)});
        }
        codes.append({QStringLiteral("%E2%80%99"), QStringLiteral("'")});
        return codes;
    }();
    if (!text.contains(u'%'))
        return text;
    QString out = text;
    for (const auto& [code, zeichen] : kCodes)
        out.replace(code, zeichen);
    return out;
}

QString HtmlEntitiesToText(const QString& text) {
    static const QHash<QString, QChar> kEntities = [] {
        QHash<QString, QChar> entities;
        for (char16_t u = 0x20; u <= 0xFF; ++u) {
            const QString e = CharToHtmlEntity(QChar(u));
            if (e.size() > 1)
                entities.insert(e, QChar(u));
        }
        entities.insert(CharToHtmlEntity(QChar(0x20AC)), QChar(0x20AC));
        return entities;
    }();
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == u'&') {
            const qsizetype semi = text.indexOf(u';', i + 1);
            if (semi > i && semi - i <= 8) {
                const auto it = kEntities.constFind(text.mid(i, semi - i + 1));
                if (it != kEntities.constEnd()) {
                    out += *it;
                    i = semi;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

QString UrlDecodePlus(const QString& text) {
    QString s = text;
    s.replace(u'+', u' ');
    return UrlDecode(s);
}
