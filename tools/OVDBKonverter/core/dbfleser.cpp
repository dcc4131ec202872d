// The dBase reader.
#include "tools/OVDBKonverter/core/dbfleser.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace {

// Turns the bytes of a dBase table into typed values. Oeffnen has to succeed first: it reads the
// field layout, picks the text decoder, opens the memo file if there is one and leaves the table
// at its first record. Naechster then fills a buffer with whole records and points satz_ at the
// current one, from which Wert, Zahl and Text read at the field's offset; they need a Naechster
// that returned true. The first damage found stays in fehler_, even when found while reading a
// value, and ends the run of records.
constexpr qint64 kPufferBytes = 1 << 20;

// A sibling of `pfad` with another extension, found without regard to letter case.
QString geschwister(const QString& pfad, const QString& ext) {
    const QFileInfo fi(pfad);
    // Only the last extension is replaced: "a.b.dbf" looks for "a.b.dbt". The directory is
    // searched because the file system may distinguish letter case.
    const QString gesucht = fi.completeBaseName() + QLatin1Char('.') + ext;
    const QDir dir = fi.absoluteDir();
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(gesucht, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

const char* codepageName(int cp) {
    switch (cp) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    default: return "windows-1252";
    }
}

int codepageAusSprachbyte(quint8 b) {
    switch (b) {
    case 0x01: return 437;
    case 0x02: case 0x64: return 850;
    default: return 1252; // 0x03, 0x57, 0x58 and files without the byte (the suite wrote ANSI)
    }
}

// Text of `n` bytes with the blanks (and NUL bytes) on the right removed.
int rechtsOhneBlanks(const char* p, int n) {
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return n;
}

} // namespace

TDbfLeser::TDbfLeser() = default;
TDbfLeser::~TDbfLeser() = default;

int TDbfLeser::FeldIndex(const QString& name) const {
    // If two fields have the same name, the first one is found.
    for (int i = 0; i < felder_.size(); ++i)
        if (felder_.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TDbfLeser::Oeffnen(const QString& dbfPfad) {
    datei_.setFileName(dbfPfad);
    // Each refusal after this point goes through here, so the table is closed again whenever
    // Oeffnen returns false.
    auto fehler = [&](const QString& text) {
        fehler_ = text.arg(QDir::toNativeSeparators(dbfPfad));
        datei_.close();
        return false;
    };
    if (!datei_.open(QIODevice::ReadOnly))
        return fehler(QStringLiteral("Die Tabelle \"%1\" kann nicht gelesen werden."));
    const QByteArray kopf = datei_.read(32);
    if (kopf.size() < 32)
        return fehler(QStringLiteral("\"%1\" ist keine dBase-Tabelle."));
    const auto* k = reinterpret_cast<const uchar*>(kopf.constData());
    const quint8 version = k[0];
    // The low three bits give the family, and two full values single out level IV: 0x04 gives 7,
    // 0x8B gives 4, 0x83 gives 3. A byte such as 0x30 has 0 in those bits and is refused below.
    stufe_ = (version & 0x07) == 4 ? 7 : (version == 0x8B || version == 0x7B) ? 4 : 3;
    if ((version & 0x07) != 3 && (version & 0x07) != 4)
        return fehler(QStringLiteral("\"%1\" ist keine dBase-Tabelle der Stufen III, IV oder 7."));
    anzahl_ = qFromLittleEndian<quint32>(k + 4);
    kopfLaenge_ = qFromLittleEndian<quint16>(k + 8);
    satzLaenge_ = qFromLittleEndian<quint16>(k + 10);
    codepage_ = codepageAusSprachbyte(k[29]);
    mdx_ = k[28] != 0;
    const int descLaenge = stufe_ == 7 ? 48 : 32;
    const int start = stufe_ == 7 ? 68 : 32;
    if (stufe_ == 7) {
        const QByteArray treiber = datei_.read(36).left(32);
        // The language driver's name takes precedence over the language byte; any other name
        // leaves the code page chosen above.
        if (treiber.startsWith("DB437"))
            codepage_ = 437;
        else if (treiber.startsWith("DB850"))
            codepage_ = 850;
    }
    // The header needs room for at least the byte after its fixed part, and a record for its
    // deleted flag. Naechster divides by the record length, so it must not be 0.
    if (kopfLaenge_ < start + 1 || satzLaenge_ < 1)
        return fehler(QStringLiteral("Der Kopf der Tabelle \"%1\" ist beschädigt."));
    datei_.seek(start);
    const QByteArray rest = datei_.read(kopfLaenge_ - start);
    int pos = 0;
    // Byte 0 of a record is the deleted flag, so the first field begins at 1.
    int offset = 1;
    felder_.clear();
    // The list ends at the marker 0x0D, or where no whole descriptor is left if the marker is
    // missing.
    while (pos + descLaenge <= rest.size() && rest.at(pos) != 0x0D) {
        const char* d = rest.constData() + pos;
        const int nameLaenge = stufe_ == 7 ? 32 : 11;
        TDbfFeld f;
        // A name that fills its space has no closing NUL, hence the bounded length.
        f.name = QString::fromLatin1(d, int(qstrnlen(d, nameLaenge))).trimmed();
        f.typ = d[stufe_ == 7 ? 32 : 11];
        f.laenge = static_cast<quint8>(d[stufe_ == 7 ? 33 : 16]);
        f.dezimalen = static_cast<quint8>(d[stufe_ == 7 ? 34 : 17]);
        // For example, a field of 300 characters has 44 in the length byte and 1 in the decimals
        // byte: 44 + 256 * 1 = 300.
        if (f.typ == 'C' && stufe_ != 7)
            f.laenge += 256 * f.dezimalen; // long character fields keep the high byte there
        f.offset = offset;
        offset += f.laenge;
        felder_ << f;
        pos += descLaenge;
    }
    // `offset` is now 1 plus all field widths, and this check keeps each field inside the record.
    // Widths 10 and 5 give 16, so a record length of 15 is refused, while a longer record is
    // accepted.
    if (felder_.isEmpty() || offset > satzLaenge_)
        return fehler(QStringLiteral("Die Felder der Tabelle \"%1\" sind beschädigt."));
    // `pos` stands on the end marker, and the properties begin one byte behind it. The result is
    // not used: a table with unreadable properties still opens, with just the checks read so far.
    if (stufe_ == 7 && pos < rest.size())
        eigenschaftenLesen(start + pos + 1);
    decoder_ = std::make_unique<QStringDecoder>(codepageName(codepage_));
    // Qt may have no converter for the name. Latin-1 then takes its place, which agrees for ASCII,
    // while Codepage() still reports the table's own page.
    if (!decoder_->isValid())
        decoder_ = std::make_unique<QStringDecoder>(QStringDecoder::Latin1);
    const QString memo = geschwister(dbfPfad, QStringLiteral("dbt"));
    memoOffen_ = false;
    // A missing memo file is no error yet; memoLesen reports it once a record refers to a text.
    if (!memo.isEmpty()) {
        memo_.setFileName(memo);
        memoOffen_ = memo_.open(QIODevice::ReadOnly);
        memoBlock_ = 512;
        if (memoOffen_ && stufe_ != 3) {
            const QByteArray mk = memo_.read(22);
            if (mk.size() >= 22) {
                const int b = qFromLittleEndian<quint16>(mk.constData() + 20);
                // Smaller sizes are not believed, and the 512 set above stays.
                if (b >= 64)
                    memoBlock_ = b;
            }
        }
    }
    gelesen_ = 0;
    teilSatz_ = false;
    pufferPos_ = 0;
    pufferSaetze_ = 0;
    satz_ = nullptr;
    // Reading the properties has moved the file position, so it is set back to the first record.
    datei_.seek(kopfLaenge_);
    fehler_.clear();
    return true;
}

// The field properties of a level-7 table behind the field descriptors: counts and offsets of the
// standard property descriptors (15 bytes each: field number, kind 1 required, 2 minimum,
// 3 maximum, 4 default, the data's offset from the start of the structure and its width).
bool TDbfLeser::eigenschaftenLesen(qint64 anfang) {
    datei_.seek(anfang);
    const QByteArray s = datei_.read(qMax<qint64>(0, kopfLaenge_ - anfang));
    if (s.size() < 16)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(s.constData());
    const int anzahl = qFromLittleEndian<quint16>(p);
    const int start = qFromLittleEndian<quint16>(p + 2);
    for (int i = 0; i < anzahl; ++i) {
        const int d = start + i * 15;
        // A descriptor cut off by the end of the header stops the reading, but the properties
        // already set remain.
        if (d + 15 > s.size())
            return false;
        // Field numbers count from 1, so a 0 becomes -1 and is skipped below.
        const int feld = qFromLittleEndian<quint16>(p + d + 2) - 1;
        const int art = p[d + 4];
        const qint64 datenAb = qFromLittleEndian<quint32>(p + d + 7);
        const qint64 breite = qFromLittleEndian<quint32>(p + d + 11);
        // A bad entry is skipped and the next one still read. Both numbers are 64 bits wide, so
        // the sum of two 32-bit values cannot overflow.
        if (feld < 0 || feld >= felder_.size() || datenAb < 0 || datenAb + breite > s.size())
            continue;
        TDbfFeld& f = felder_[feld];
        const QByteArray roh = s.mid(datenAb, breite);
        QVariant wert;
        if (f.typ == 'I' && roh.size() >= 4)
            wert = qFromLittleEndian<qint32>(roh.constData());
        else
            wert = QString::fromLatin1(roh.constData(), rechtsOhneBlanks(roh.constData(), int(roh.size()))).trimmed();
        switch (art) {
        case 1: f.pflicht = true; break;
        case 2: f.minimum = wert; break;
        case 3: f.maximum = wert; break;
        case 4: f.vorgabe = wert; break;
        default: break;
        }
    }
    return true;
}

void TDbfLeser::schaden(const QString& text) const {
    // Later damage does not replace the first message.
    if (fehler_.isEmpty())
        fehler_ = text;
}

bool TDbfLeser::Naechster() {
    satz_ = nullptr;
    if (gelesen_ >= anzahl_ || !fehler_.isEmpty())
        return false;
    const QString tabelle = QDir::toNativeSeparators(datei_.fileName());
    auto zuKurz = [&] {
        schaden(QStringLiteral("Die Tabelle \"%1\" enthält nur %2 der %3 Datensätze, die ihr Kopf nennt.")
                    .arg(tabelle)
                    .arg(gelesen_)
                    .arg(anzahl_));
        return false;
    };
    if (pufferPos_ >= pufferSaetze_) {
        // About 1 MB at a time: records of 200 bytes are read 5242 at once. The cap at the records
        // still due keeps bytes behind the last one from being taken for a record.
        const qint64 saetze = qMin<qint64>(qMax<qint64>(1, kPufferBytes / satzLaenge_), anzahl_ - gelesen_);
        puffer_ = datei_.read(saetze * satzLaenge_);
        pufferSaetze_ = puffer_.size() / satzLaenge_;
        pufferPos_ = 0;
        const qint64 rest = puffer_.size() - pufferSaetze_ * satzLaenge_;
        // Left-over bytes mean a cut record, unless they begin with the end marker. With records
        // of 100 bytes, 250 bytes read give two records and a rest of 50.
        if (rest > 0 && puffer_.at(pufferSaetze_ * satzLaenge_) != 0x1A)
            teilSatz_ = true;
        // Whole records before the cut are handed out first; the damage is reported only when the
        // next refill brings none.
        if (pufferSaetze_ == 0) {
            // The table ends before the records its header counts.
            if (teilSatz_) {
                schaden(QStringLiteral("Die Tabelle \"%1\" endet mitten in einem Datensatz.").arg(tabelle));
                return false;
            }
            return zuKurz();
        }
    }
    // Points into puffer_, so it holds only until the next call.
    satz_ = puffer_.constData() + pufferPos_ * satzLaenge_;
    if (*satz_ == 0x1A) {
        // The end marker where a record should begin.
        satz_ = nullptr;
        return zuKurz();
    }
    ++pufferPos_;
    // Counted after the marker check, so gelesen_ is the number of complete records in the message
    // above and the current record's number, from 1, in damage reports.
    ++gelesen_;
    return true;
}

bool TDbfLeser::Geloescht() const {
    // Without a current record the answer is false.
    return satz_ && *satz_ == '*';
}

QString TDbfLeser::Text(int i) const {
    const TDbfFeld& f = felder_.at(i);
    const char* p = satz_ + f.offset;
    int n = rechtsOhneBlanks(p, f.laenge);
    int a = 0;
    while (a < n && p[a] == ' ')
        ++a;
    return QString(decoder_->decode(QByteArrayView(p + a, n - a)));
}

bool TDbfLeser::Zahl(int i, double& wert, bool& ok) const {
    const TDbfFeld& f = felder_.at(i);
    const char* p = satz_ + f.offset;
    ok = true;
    if (f.typ == 'I') {
        wert = qFromLittleEndian<qint32>(p);
        return true;
    }
    // The usual case first: blanks, an optional sign and digits.
    {
        int k = 0;
        while (k < f.laenge && p[k] == ' ')
            ++k;
        // Only blanks: no value, but `ok` stays true.
        if (k == f.laenge)
            return false;
        bool minus = false;
        if (p[k] == '-' || p[k] == '+')
            minus = p[k++] == '-';
        long long v = 0;
        int ziffern = 0;
        // Eighteen digits fit into a long long for certain. A further digit, a decimal point or a
        // blank behind the number stops the loop before the field's end and leaves the value to
        // strtod below.
        while (k < f.laenge && p[k] >= '0' && p[k] <= '9' && ziffern < 18) {
            v = v * 10 + (p[k++] - '0');
            ++ziffern;
        }
        if (k == f.laenge && ziffern > 0) {
            wert = double(minus ? -v : v);
            return true;
        }
    }
    char buf[64];
    int n = 0;
    // Blanks and NUL bytes are dropped and a decimal comma becomes a point, so " 3,75" is parsed
    // as "3.75". The limit of 63 leaves room for the closing NUL.
    for (int k = 0; k < f.laenge && n < 63; ++k)
        if (p[k] != ' ' && p[k] != '\0')
            buf[n++] = p[k] == ',' ? '.' : p[k];
    if (n == 0)
        return false;
    buf[n] = '\0';
    char* ende = nullptr;
    wert = std::strtod(buf, &ende);
    // strtod has to use up the whole text: "12A" ends early and gives `ok` false, while "****"
    // counts as empty with `ok` true.
    if (ende != buf + n) {
        // dBase writes "*" for a value too wide for its field: an empty value, not text.
        ok = std::strspn(buf, "*") == size_t(n);
        return false;
    }
    return true;
}

bool TDbfLeser::memoLesen(quint32 block, const TDbfFeld& feld, QString& text) const {
    text.clear();
    // Block 0 means that the record has no memo text.
    if (block == 0)
        return true;
    const QString tabelle = QDir::toNativeSeparators(datei_.fileName());
    auto beschaedigt = [&](const QString& was) {
        schaden(QStringLiteral("Der Datensatz %1 der Tabelle \"%2\" ist beschädigt: %3")
                    .arg(gelesen_)
                    .arg(tabelle, was));
        return false;
    };
    if (!memoOffen_)
        return beschaedigt(QStringLiteral("Das Feld %1 verweist auf einen Memotext, aber die Memodatei fehlt.").arg(feld.name));
    const QString memodatei = QDir::toNativeSeparators(memo_.fileName());
    // Widened before multiplying, since a block number times the block size can exceed 32 bits.
    // Block 3 of 512 bytes begins at 1536.
    const qint64 anfang = qint64(block) * memoBlock_;
    if (anfang >= memo_.size() || !memo_.seek(anfang))
        return beschaedigt(QStringLiteral("Das Feld %1 verweist auf den Block %2 hinter dem Ende der Memodatei \"%3\".")
                               .arg(feld.name)
                               .arg(block)
                               .arg(memodatei));
    const QString abgeschnitten =
        QStringLiteral("Der Memotext des Feldes %1 im Block %2 wird vom Ende der Memodatei \"%3\" abgeschnitten.")
            .arg(feld.name)
            .arg(block)
            .arg(memodatei);
    QByteArray daten;
    if (stufe_ == 3) {
        // Ends with the marker 0x1A.
        for (;;) {
            const QByteArray teil = memo_.read(512);
            // The file ended before the marker: the part read so far is dropped and `text` stays
            // empty.
            if (teil.isEmpty())
                return beschaedigt(abgeschnitten);
            const int ende = teil.indexOf('\x1A');
            if (ende >= 0) {
                daten += teil.left(ende);
                break;
            }
            daten += teil;
        }
    } else {
        const QByteArray kopf = memo_.read(8);
        if (kopf.size() < 8)
            return beschaedigt(abgeschnitten);
        const quint32 laenge = qFromLittleEndian<quint32>(kopf.constData() + 4);
        // The stored length includes the 8 bytes of its own header: 108 means 100 bytes of text,
        // and less than 8 means none.
        const qint64 n = laenge >= 8 ? qint64(laenge) - 8 : 0;
        // Checked before reading, so a damaged length does not request more than the file holds.
        if (anfang + 8 + n > memo_.size())
            return beschaedigt(abgeschnitten);
        daten = memo_.read(n);
    }
    text = QString(decoder_->decode(daten));
    return true;
}

QVariant TDbfLeser::Wert(int i) const {
    const TDbfFeld& f = felder_.at(i);
    const char* p = satz_ + f.offset;
    switch (f.typ) {
    case 'N':
    case 'F': {
        double d = 0;
        bool ok = true;
        if (Zahl(i, d, ok))
            return d;
        // A blank or overflowed number becomes null; anything else that cannot be parsed is passed
        // on as its text.
        return ok ? QVariant() : QVariant(Text(i));
    }
    case 'I': return qFromLittleEndian<qint32>(p);
    case 'D': {
        const QString t = QString::fromLatin1(p, f.laenge).trimmed();
        if (t.isEmpty())
            return QVariant(QMetaType(QMetaType::QDate));
        return QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    }
    case 'L': {
        const char c = *p;
        if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
            return true;
        if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
            return false;
        return QVariant(QMetaType(QMetaType::Bool));
    }
    case 'M':
    case 'B':
    case 'G': {
        quint32 block = 0;
        // Four bytes hold the block number in binary; other widths hold it as digits, such as "
        // 12" for block 12.
        if (f.laenge == 4) {
            block = qFromLittleEndian<quint32>(p);
        } else {
            // Blanks (or nothing) for no memo, else the block number as digits.
            const QByteArray t = QByteArray(p, f.laenge).replace('\0', ' ').trimmed();
            bool ok = t.isEmpty();
            if (!ok)
                block = t.toUInt(&ok);
            if (!ok) {
                schaden(QStringLiteral("Der Datensatz %1 der Tabelle \"%2\" ist beschädigt: Das Feld %3 hat den "
                                       "Memoverweis \"%4\", der keine Blocknummer ist.")
                            .arg(gelesen_)
                            .arg(QDir::toNativeSeparators(datei_.fileName()), f.name, Text(i)));
                return QString();
            }
        }
        QString text;
        // The result can be ignored: on damage the text is empty and fehler_ is set, which makes
        // the next Naechster return false.
        memoLesen(block, f, text);
        return text;
    }
    // Unlike Text, this keeps blanks on the left.
    default: return QString(decoder_->decode(QByteArrayView(p, rechtsOhneBlanks(p, f.laenge))));
    }
}
