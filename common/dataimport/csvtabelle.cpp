// Reading a separated-values file into rows and fields.
#include "common/dataimport/csvtabelle.h"

#include "common/base/textfile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray kBomUtf16LE("\xFF\xFE");
const QByteArray kBomUtf16BE("\xFE\xFF");

// Characters that no text file holds: control characters other than tab and the line breaks.
bool istBinaer(QChar c) {
    // Works on UTF-16 code units of the decoded text, not on file bytes, so parse can apply it to
    // text from any of the encodings Lesen accepts.
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u != u'\t' && u != u'\r' && u != u'\n';
    return u == 0x7F || (u >= 0x80 && u <= 0x9F);
}

bool istUmbruch(QChar c) {
    return c == u'\r' || c == u'\n';
}

QString ortText(int zeile, int spalte) {
    return QStringLiteral("Zeile %1, Spalte %2: ").arg(zeile).arg(spalte);
}

} // namespace

// The separator and the encoding flag keep their last values. Lesen sets both again before parse
// runs.
void TCsvTabelle::Leeren() {
    text_.clear();
    feldStart_.clear();
    zeileFeld_.clear();
    zeileNr_.clear();
    maxFelder_ = 0;
}

// The difference of two neighbouring starts is the field count, which works for the last row
// because parse appends a closing entry. A row outside the table makes at() throw.
int TCsvTabelle::Felder(int zeile) const {
    const auto z = static_cast<size_t>(zeile);
    return static_cast<int>(zeileFeld_.at(z + 1) - zeileFeld_.at(z));
}

QStringView TCsvTabelle::Feld(int zeile, int feld) const {
    // The row is tested before Felder(zeile) is called, since Felder throws for a row that does
    // not exist.
    if (zeile < 0 || zeile >= Zeilen() || feld < 0 || feld >= Felder(zeile))
        return {};
    // For "a;b" followed by a line "c", text_ is "abc", feldStart_ is 0,1,2,3 and zeileFeld_ is
    // 0,2,3. Feld(1, 0) gives f = 2 and the view from 2 with length 1, "c". The view points into
    // text_, so it must not be used after the next read or Leeren.
    const size_t f = zeileFeld_.at(static_cast<size_t>(zeile)) + static_cast<size_t>(feld);
    return QStringView(text_).mid(feldStart_[f], feldStart_[f + 1] - feldStart_[f]);
}

QChar TCsvTabelle::TrennerFinden(QStringView text) {
    qsizetype semikolon = 0, komma = 0;
    bool inQuotes = false;
    for (QChar c : text) {
        if (c == u'"')
            inQuotes = !inQuotes; // a doubled quote toggles twice
        else if (!inQuotes && istUmbruch(c))
            break;
        else if (!inQuotes && c == u';')
            ++semikolon;
        else if (!inQuotes && c == u',')
            ++komma;
    }
    // A tie goes to ";": "a,b;c" counts one of each and yields ";", while "a,b;c,d" yields ",".
    return komma > semikolon ? QLatin1Char(',') : QLatin1Char(';');
}

bool TCsvTabelle::DateiLesen(const QString& path, TCsvFehler* fehler) {
    Leeren();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = {0, 0, QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(path, file.errorString())};
        return false;
    }
    return Lesen(file.readAll(), fehler);
}

bool TCsvTabelle::Lesen(const QByteArray& bytes, TCsvFehler* fehler) {
    Leeren();
    // UTF-16 is known by its byte-order mark (either order), as text editors and spreadsheets write it.
    const bool le = bytes.startsWith(kBomUtf16LE);
    if (le || bytes.startsWith(kBomUtf16BE)) {
        const QByteArrayView inhalt = QByteArrayView(bytes).sliced(2);
        QStringDecoder utf16(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        const QString text = utf16.decode(inhalt);
        // An odd byte count means half a code unit is left at the end, which is refused like an
        // invalid sequence.
        if (utf16.hasError() || inhalt.size() % 2 != 0) {
            if (fehler)
                *fehler = {0, 0, QStringLiteral("Die Datei ist als UTF-16 gekennzeichnet, enthält aber ungültige Zeichen.")};
            return false;
        }
        utf8_ = true;
        trenner_ = TrennerFinden(text);
        return parse(text, fehler);
    }
    const QByteArray inhalt = bytes.startsWith(kBom) ? bytes.mid(kBom.size()) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The result must be a QString here: decode returns a lazy object, and hasError says something
    // about the bytes only once the conversion has run.
    QString text = utf8.decode(inhalt);
    utf8_ = !utf8.hasError();
    // A single invalid UTF-8 sequence is enough to have the whole content read again as
    // Windows-1252.
    if (!utf8_)
        text = FromCp1252(inhalt);
    trenner_ = TrennerFinden(text);
    return parse(text, fehler);
}

bool TCsvTabelle::parse(QStringView in, TCsvFehler* fehler) {
    const QChar sep = trenner_;
    const qsizetype n = in.size();
    text_.reserve(n);
    qsizetype i = 0;
    int line = 1;
    auto fail = [&](int zeile, int spalte, const QString& was) {
        if (fehler)
            *fehler = {zeile, spalte, ortText(zeile, spalte) + was};
        Leeren();
        return false;
    };
    auto binaer = [&](int zeile, int spalte) {
        return fail(zeile, spalte, QStringLiteral("Die Datei enthält Binärdaten und ist keine Textdatei."));
    };
    while (i < n) {
        const int zeile = line;
        // Kept aside until the row is known not to be empty; only then does it enter zeileFeld_.
        const auto ersterFeld = static_cast<quint32>(feldStart_.size());
        int feld = 0;
        bool quotedRow = false;
        // One pass per field. After a separator the loop runs again even at the end of the input,
        // so "a;" gives two fields, the second empty.
        for (bool zeileZuEnde = false; !zeileZuEnde;) {
            ++feld;
            feldStart_.push_back(static_cast<quint32>(text_.size()));
            bool quoted = false;
            // A quote opens a quoted field only as its first character; in a"b it stays an
            // ordinary character.
            if (i < n && in[i] == u'"') {
                quoted = quotedRow = true;
                // An unclosed quote runs to the end of the input, so the message names the line
                // where it was opened.
                const int beginn = line;
                ++i;
                for (;;) {
                    if (i >= n)
                        return fail(beginn, feld,
                                    QStringLiteral("Das Anführungszeichen am Anfang des Feldes wird nicht geschlossen."));
                    const QChar c = in[i];
                    if (c == u'"') {
                        if (i + 1 < n && in[i + 1] == u'"') {
                            text_ += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (istUmbruch(c)) {
                        text_ += QLatin1String("\r\n");
                        i += (c == u'\r' && i + 1 < n && in[i + 1] == u'\n') ? 2 : 1;
                        // Breaks inside quotes count too, so that later rows and messages still
                        // carry the line numbers of the file.
                        ++line;
                        continue;
                    }
                    if (istBinaer(c))
                        return binaer(line, feld);
                    text_ += c;
                    ++i;
                }
            }
            // The unquoted field, or what follows a closing quote up to the separator (kept as it
            // stands).
            qsizetype lauf = i;
            while (i < n) {
                const QChar c = in[i];
                if (c == sep || istUmbruch(c))
                    break;
                if (istBinaer(c))
                    return binaer(line, feld);
                // The replacement goes into text_ after the separator test on the input, so x|y
                // stays one field with the text "x;y" even when ";" separates. The run before the
                // bar is copied first and the next one starts behind it.
                if (c == u'|' && !quoted) {
                    text_.append(in.mid(lauf, i - lauf));
                    text_ += u';';
                    lauf = i + 1;
                }
                ++i;
            }
            text_.append(in.mid(lauf, i - lauf));
            if (i >= n) {
                zeileZuEnde = true;
            } else if (in[i] == sep) {
                ++i;
            } else {
                i += (in[i] == u'\r' && i + 1 < n && in[i + 1] == u'\n') ? 2 : 1;
                ++line;
                zeileZuEnde = true;
            }
        }
        // A line holding just "" is kept as a row with one empty field, because quotedRow is set;
        // a line ";" has two fields and is kept as well.
        const bool leereZeile = feld == 1 && !quotedRow && feldStart_.back() == static_cast<quint32>(text_.size());
        if (leereZeile) {
            // Takes back the start pushed for the dropped line, so that the field numbers of the
            // next row follow on without a gap.
            feldStart_.pop_back();
            continue;
        }
        zeileFeld_.push_back(ersterFeld);
        zeileNr_.push_back(zeile);
        maxFelder_ = qMax(maxFelder_, feld);
    }
    // The end of the last field must be appended first, as the closing entry of zeileFeld_ is
    // derived from its size. Empty input leaves one 0 in both lists and no rows, and counts as
    // success.
    feldStart_.push_back(static_cast<quint32>(text_.size()));
    zeileFeld_.push_back(static_cast<quint32>(feldStart_.size() - 1));
    return true;
}
