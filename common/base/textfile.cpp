// Reading and writing whole text files (UTF-8 with Windows-1252 fallback; atomic writes).
#include "common/base/textfile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F (0 where the code page has none: such a byte
// is read as the control character of the same number).
const char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The three bytes of the UTF-8 byte-order mark. DecodeText cuts exactly 3 bytes when they are
// found, and the two writers put them in front when options.bom is set.
const QByteArray kBom("\xEF\xBB\xBF");

QString withEnding(const QString& text, LineEnding ending) {
    // Keep hands the text back before any splitting, so even mixed breaks reach the file as they
    // are.
    if (ending == LineEnding::Keep)
        return text;
    const QStringList lines = text.split(QStringLiteral("\n"));
    QString out;
    out.reserve(text.size() + lines.size());
    const QString eol = ending == LineEnding::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // Split at LF first, then treat a CR before it as part of the break and lone CRs as breaks too.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Only a piece that had an LF behind it may lose its CR here. In the last piece a closing
        // CR is a break of its own and must survive for the replacement below: "a\r" becomes
        // "a\r\n" with CrLf.
        if (i + 1 < lines.size() && line.endsWith(u'\r'))
            line.chop(1);
        // Has to come after the chop, or the CR of a CR LF pair would count as a second break.
        // "a\r\nb\rc" with Lf splits into "a\r" and "b\rc" and ends as "a\nb\nc".
        line.replace(u'\r', eol);
        out += line;
        if (i + 1 < lines.size())
            out += eol;
    }
    return out;
}

} // namespace

QString FromCp1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        // One byte gives exactly one character, so this never fails. 0x80 becomes U+20AC through
        // the table, 0x81 has no entry and becomes U+0081, and all other bytes keep their number.
        d[i] = (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80]) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray ToCp1252(const QString& text, bool* lossless) {
    QByteArray out;
    out.reserve(text.size());
    bool ok = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // In these two ranges the character number and the byte are the same. U+0000 also leaves
        // here, so it can't match the zeros that mark empty table slots below.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        int found = -1;
        // The table read backwards. The second condition sends U+0081 back to byte 0x81, so
        // whatever FromCp1252 produced returns to the same bytes. U+0080 finds no slot, because
        // 0x80 belongs to the euro sign.
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == u || (kCp1252High[k] == 0 && u == 0x80 + k)) {
                found = 0x80 + k;
                break;
            }
        if (found < 0) {
            ok = false;
            out.append('?');
        } else {
            out.append(char(found));
        }
    }
    if (lossless)
        *lossless = ok;
    return out;
}

QString DecodeText(const QByteArray& bytes) {
    // UTF-16 is recognised by its byte-order mark (editors on Windows save settings files so).
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        return utf16.decode(bytes.mid(2));
    }
    // The mark is cut off before both attempts, so the Windows-1252 fallback doesn't start with
    // three stray characters either.
    const QByteArray body = bytes.startsWith(kBom) ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when the result is turned into a QString, so hasError() below
    // means something only after this line; keep the explicit type.
    const QString text = utf8.decode(body);
    // A single invalid sequence anywhere sends the whole text to Windows-1252, for example a lone
    // byte 0xE4 for "ä".
    if (!utf8.hasError())
        return text;
    return FromCp1252(body);
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a pair so that it doesn't end a second, empty line: "a\r\n\nb"
        // gives "a", "" and "b".
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Holds only when text follows the last break. The empty text therefore gives no line at all,
    // while "\n" gives one empty line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool ReadTextFile(const QString& path, QString& text, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got and reports no failure itself, so a read that broke off
    // shows only here. The caller's text is still untouched at this point.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    text = DecodeText(bytes);
    return true;
}

bool ReadTextLines(const QString& path, QStringList& lines, QString* error) {
    QString text;
    if (!ReadTextFile(path, text, error))
        return false;
    lines = SplitLines(text);
    return true;
}

bool WriteTextFile(const QString& path, const QString& text, const TextFileOptions& options, QString* error) {
    QByteArray bytes = options.bom ? kBom : QByteArray();
    bytes += withEnding(text, options.ending).toUtf8();
    return WriteFileAtomically(path, bytes, error);
}

bool WriteTextLines(const QString& path, const QStringList& lines, const TextFileOptions& options,
                    QString* error) {
    const QString eol = options.ending == LineEnding::Lf ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QString text;
    // The lines aren't searched for breaks, so one inside a line is written as it stands. An empty
    // list gives an empty file, or the mark alone.
    for (const QString& line : lines) {
        text += line;
        text += eol;
    }
    QByteArray bytes = options.bom ? kBom : QByteArray();
    bytes += text.toUtf8();
    return WriteFileAtomically(path, bytes, error);
}

bool SaveTextToFile(const QString& text, const QString& path, QString* error) {
    // Going through SplitLines also ends an unfinished last line: "a\nb" is written as
    // "a\r\nb\r\n", where WriteTextFile would leave "b" without an ending.
    return WriteTextLines(path, SplitLines(text), TextFileOptions{false, LineEnding::CrLf}, error);
}
