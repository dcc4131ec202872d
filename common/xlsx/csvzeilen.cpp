// Separated-values records read one by one.
#include "common/xlsx/csvzeilen.h"

#include "common/base/textfile.h"

#include <QByteArrayView>

namespace {

// The file is read in blocks of this size; a record longer than the buffer grows it.
constexpr size_t Block = size_t(1) << 20;
constexpr size_t KeinEnde = size_t(-1);

// The index of the line feed that ends the record starting at `a` (a line feed inside a quoted
// field belongs to the field), or KeinEnde when the bytes up to `e` do not tell yet. A quote opens a
// quoted field only as the field's first byte.
size_t satzEnde(const char* p, size_t a, size_t e, char trenner, bool dateiEnde) {
    bool feldAnfang = true;
    bool inAnf = false;
    for (size_t i = a; i < e; ++i) {
        const char c = p[i];
        if (inAnf) {
            if (c == '"') {
                if (i + 1 == e && !dateiEnde)
                    return KeinEnde; // a doubled quote or the closing one: the next block tells
                if (i + 1 < e && p[i + 1] == '"')
                    ++i;
                else
                    inAnf = false;
            }
        } else if (c == '\n') {
            return i;
        } else if (c == trenner) {
            feldAnfang = true;
        } else {
            if (c == '"' && feldAnfang)
                inAnf = true;
            feldAnfang = false;
        }
    }
    return KeinEnde;
}

// Splits the record p[a, e) in place: quotes are removed and doubled quotes made single, each
// field's bytes moved to its start. The byte after each field's bytes is free for the caller.
void teilen(char* p, size_t a, size_t e, char trenner, std::vector<TCsvFeld>& felder) {
    size_t w = a;
    size_t fa = a;
    bool inAnf = false;
    bool warAnf = false;
    for (size_t r = a; r < e; ++r) {
        const char c = p[r];
        if (inAnf) {
            if (c == '"') {
                if (r + 1 < e && p[r + 1] == '"') {
                    p[w++] = '"';
                    ++r;
                } else {
                    inAnf = false;
                }
            } else {
                p[w++] = c;
            }
        } else if (c == trenner) {
            felder.push_back({p + fa, qsizetype(w - fa)});
            fa = w = r + 1;
            warAnf = false;
        } else if (c == '"' && w == fa && !warAnf) {
            inAnf = true;
            warAnf = true;
        } else {
            p[w++] = c;
        }
    }
    felder.push_back({p + fa, qsizetype(w - fa)});
}

// Fields that are not valid UTF-8 (or begin with a byte-order mark) are read as the suite reads any
// text (DecodeText: Windows-1252 then) and kept converted in `umgewandelt`.
void umwandeln(std::vector<TCsvFeld>& felder, std::vector<QByteArray>& umgewandelt) {
    umgewandelt.clear();
    for (TCsvFeld& f : felder) {
        const QByteArrayView b(f.daten, f.laenge);
        if (!b.startsWith("\xEF\xBB\xBF") && b.isValidUtf8())
            continue;
        umgewandelt.push_back(DecodeText(QByteArray(f.daten, f.laenge)).toUtf8());
        f.daten = umgewandelt.back().data();
        f.laenge = umgewandelt.back().size();
    }
}

} // namespace

bool TCsvZeilenLeser::Oeffnen(const QString& pfad) {
    datei_.close();
    datei_.setFileName(pfad);
    gelesen_ = 0;
    erste_ = true;
    dateiEnde_ = false;
    anfang_ = ende_ = 0;
    fehler_.clear();
    if (!datei_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        fehler_ = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(pfad, datei_.errorString());
        return false;
    }
    groesse_ = datei_.size();
    puffer_.assign(Block + 1, 0);
    return true;
}

bool TCsvZeilenLeser::nachfuellen() {
    if (anfang_ > 0) {
        std::memmove(puffer_.data(), puffer_.data() + anfang_, ende_ - anfang_);
        ende_ -= anfang_;
        anfang_ = 0;
    }
    // One byte always stays free behind the data (the last field's terminator).
    if (puffer_.size() < ende_ + Block + 1)
        puffer_.resize(ende_ + Block + 1);
    const qint64 n = datei_.read(puffer_.data() + ende_, qint64(puffer_.size() - 1 - ende_));
    if (n < 0) {
        fehler_ = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                      .arg(datei_.fileName(), datei_.errorString());
        return false;
    }
    if (n == 0)
        dateiEnde_ = true;
    ende_ += size_t(n);
    return true;
}

bool TCsvZeilenLeser::NaechsteFelder(std::vector<TCsvFeld>& felder) {
    felder.clear();
    umgewandelt_.clear();
    if (!datei_.isOpen())
        return false;
    if (erste_) {
        while (ende_ - anfang_ < 3 && !dateiEnde_)
            if (!nachfuellen())
                return false;
        if (ende_ - anfang_ >= 3 && std::memcmp(puffer_.data() + anfang_, "\xEF\xBB\xBF", 3) == 0) {
            anfang_ += 3;
            gelesen_ += 3;
        }
    }
    size_t lf = KeinEnde;
    for (;;) {
        lf = satzEnde(puffer_.data(), anfang_, ende_, trenner_, dateiEnde_);
        if (lf != KeinEnde || dateiEnde_)
            break;
        if (!nachfuellen())
            return false;
    }
    if (lf == KeinEnde && anfang_ == ende_)
        return false;
    erste_ = false;
    const size_t weiter = lf == KeinEnde ? ende_ : lf + 1;
    // The line end goes (an LF, then a CR before it).
    size_t e = weiter;
    char* p = puffer_.data();
    if (e > anfang_ && p[e - 1] == '\n')
        --e;
    if (e > anfang_ && p[e - 1] == '\r')
        --e;
    teilen(p, anfang_, e, trenner_, felder);
    gelesen_ += qint64(weiter - anfang_);
    anfang_ = weiter;
    umwandeln(felder, umgewandelt_);
    return true;
}

bool TCsvZeilenLeser::Naechste(QStringList& felder) {
    felder.clear();
    std::vector<TCsvFeld> f;
    if (!NaechsteFelder(f))
        return false;
    felder.reserve(qsizetype(f.size()));
    for (const TCsvFeld& x : f)
        felder << QString::fromUtf8(x.daten, x.laenge);
    return true;
}

QStringList TCsvZeilenLeser::Felder(const QByteArray& satz, char trenner) {
    std::vector<char> p(satz.constData(), satz.constData() + satz.size());
    p.push_back(0);
    std::vector<TCsvFeld> f;
    teilen(p.data(), 0, size_t(satz.size()), trenner, f);
    std::vector<QByteArray> umgewandelt;
    umwandeln(f, umgewandelt);
    QStringList felder;
    felder.reserve(qsizetype(f.size()));
    for (const TCsvFeld& x : f)
        felder << QString::fromUtf8(x.daten, x.laenge);
    return felder;
}
