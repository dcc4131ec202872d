// Minimal RTF reader.
#include "platform/rtf/rtfleser.h"

#include <QStringDecoder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

#include <cctype>

namespace {

// Reads RTF bytes in one pass and writes the text into a QTextDocument. Each open group has its
// own formatting state on a stack: an opening brace copies the current one and a closing brace
// drops it, which restores the formatting from before the group. Characters collect in a buffer
// that is inserted with the format of the top state, so it must be flushed before that state
// changes or a paragraph begins. Groups without body text are still parsed, but their characters
// are dropped.
struct Zustand {
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    int halbpunkte = 0; // font size in half points, 0: default
    bool ueberspringen = false;
    int uc = 1; // characters to skip after a \u escape
};

// Words that open a group whose content is not body text, such as the font table; without them
// font names would show up as text.
bool istZiel(const QByteArray& word) {
    static const QList<QByteArray> ziele = {
        "fonttbl", "colortbl",  "stylesheet", "info",      "pict",
        "header",  "footer",    "object",     "listtable", "listoverridetable",
        "rsidtbl", "generator", "xmlnstbl",   "themedata", "latentstyles"};
    return ziele.contains(word);
}

} // namespace

bool RtfLesen(const QByteArray& rtf, QTextDocument* doc) {
    // Cleared before the signature check, so rejected input also leaves the document empty.
    doc->clear();
    if (!rtf.startsWith("{\\rtf"))
        return false;
    QTextCursor cursor(doc);
    QVector<Zustand> stapel{Zustand{}};
    QStringDecoder cp1252("Windows-1252");
    int skip = 0;
    QString puffer;

    auto format = [&]() {
        const Zustand& z = stapel.last();
        QTextCharFormat f;
        f.setFontWeight(z.fett ? QFont::Bold : QFont::Normal);
        f.setFontItalic(z.kursiv);
        f.setFontUnderline(z.unterstrichen);
        // A size of 0 sets nothing, which leaves the document's default font size in force.
        if (z.halbpunkte > 0)
            f.setFontPointSize(z.halbpunkte / 2.0);
        return f;
    };
    auto ausgeben = [&]() {
        if (!puffer.isEmpty()) {
            cursor.insertText(puffer, format());
            puffer.clear();
        }
    };
    // Every text character passes here, whether plain or escaped, so skipped groups and the
    // replacement characters after a Unicode escape are handled in one place.
    auto zeichen = [&](const QString& s) {
        if (stapel.last().ueberspringen)
            return;
        if (skip > 0) {
            --skip;
            return;
        }
        puffer += s;
    };

    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '{') {
            ausgeben();
            stapel.append(stapel.last());
        } else if (c == '}') {
            ausgeben();
            // The bottom state stays even when there are too many closing braces, because the code
            // relies on the stack having a last element.
            if (stapel.size() > 1)
                stapel.removeLast();
        } else if (c == '\\') {
            if (i + 1 >= rtf.size())
                break;
            const char n = rtf.at(i + 1);
            if (n == '\\' || n == '{' || n == '}') {
                zeichen(QString(QLatin1Char(n)));
                ++i;
            } else if (n == '\'') {
                const QByteArray hex = rtf.mid(i + 2, 2);
                zeichen(cp1252.decode(QByteArray(1, char(hex.toInt(nullptr, 16)))));
                // Together with the loop's own step this passes all four bytes: in \'e4 the index
                // moves from the backslash to the 4, then beyond it.
                i += 3;
            } else if (n == '*') {
                // Holds until the group closes, and nested groups inherit it through the copied
                // state.
                stapel.last().ueberspringen = true;
                ++i;
            } else if (n == '~') {
                zeichen(QString(QChar(0x00A0)));
                ++i;
            } else if (n == '\r' || n == '\n') {
                ausgeben();
                if (!stapel.last().ueberspringen)
                    cursor.insertBlock();
                ++i;
            } else {
                qsizetype j = i + 1;
                while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf.at(j))))
                    ++j;
                const QByteArray word = rtf.mid(i + 1, j - i - 1);
                qsizetype k = j;
                if (k < rtf.size() &&
                    (rtf.at(k) == '-' || std::isdigit(static_cast<unsigned char>(rtf.at(k)))))
                    ++k;
                while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf.at(k))))
                    ++k;
                const QByteArray numText = rtf.mid(j, k - j);
                const bool hatZahl = !numText.isEmpty();
                const int zahl = numText.toInt();
                // One blank after a control word only ends it and is not text; a second blank
                // would be kept.
                if (k < rtf.size() && rtf.at(k) == ' ')
                    ++k;
                i = k - 1;
                if (word.isEmpty())
                    continue;
                // Text read so far belongs to the old format, so it goes out before the word
                // changes the state.
                ausgeben();
                Zustand& z = stapel.last();
                if (istZiel(word)) {
                    z.ueberspringen = true;
                } else if (word == "par" || word == "line") {
                    if (!z.ueberspringen)
                        cursor.insertBlock();
                } else if (word == "tab") {
                    zeichen(QStringLiteral("\t"));
                } else if (word == "b") {
                    // Without a number the word switches on, and 0 switches off: \b starts bold,
                    // \b0 ends it.
                    z.fett = !hatZahl || zahl != 0;
                } else if (word == "i") {
                    z.kursiv = !hatZahl || zahl != 0;
                } else if (word == "ul") {
                    z.unterstrichen = !hatZahl || zahl != 0;
                } else if (word == "ulnone") {
                    z.unterstrichen = false;
                } else if (word == "plain") {
                    z.fett = z.kursiv = z.unterstrichen = false;
                    z.halbpunkte = 0;
                } else if (word == "fs") {
                    z.halbpunkte = zahl;
                } else if (word == "uc") {
                    z.uc = zahl;
                } else if (word == "u") {
                    // The number is a signed 16-bit value, so -3913 stands for 61623.
                    zeichen(QString(QChar(char16_t(zahl < 0 ? zahl + 65536 : zahl))));
                    skip = z.uc;
                }
            }
        } else if (c == '\r' || c == '\n') {
            // line ends in the file carry no meaning
        } else {
            zeichen(uchar(c) < 128 ? QString(QLatin1Char(c)) : cp1252.decode(QByteArray(1, c)));
        }
    }
    // Text after the last brace or control word is still in the buffer.
    ausgeben();
    return true;
}
