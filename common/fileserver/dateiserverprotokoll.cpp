// The shared rules of the file server protocol.
#include "common/fileserver/dateiserverprotokoll.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <sys/stat.h>

namespace Dateiserver {

namespace {
// Builds the values both sides of the protocol must agree on and checks those they receive. Random
// bytes become challenges, request ids and keys in hex; Antwort() turns a challenge and a request
// into the HMAC that AntwortPasst() computes again and compares. The path functions first reduce a
// received path to a plain relative one and then follow it level by level below the root.
QByteArray zufall(int bytes) {
    QByteArray b(bytes, Qt::Uninitialized);
    // The fill works in 32-bit words, 32 bytes being 8 of them; a size that is no multiple of four
    // would leave the last bytes uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), bytes / 4);
    return b;
}
} // namespace

QByteArray NeueHerausforderung() {
    return zufall(32).toHex();
}

QByteArray NeueKennung() {
    return zufall(16).toHex();
}

QByteArray Antwort(const QByteArray& schluessel, const QByteArray& herausforderung,
                   const QByteArray& anfrage, const QByteArray& kennung) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, schluessel);
    mac.addData(herausforderung);
    mac.addData("\n");
    mac.addData(anfrage);
    // The newline keeps the parts apart; a request without an id yields the MAC over challenge and
    // request alone.
    if (!kennung.isEmpty()) {
        mac.addData("\n");
        mac.addData(kennung);
    }
    return mac.result().toHex();
}

bool AntwortPasst(const QByteArray& schluessel, const QByteArray& herausforderung, const QByteArray& anfrage,
                  const QByteArray& antwort, const QByteArray& kennung) {
    // With an empty key everyone could compute the answer, so none is accepted.
    if (schluessel.isEmpty())
        return false;
    const QByteArray soll = Antwort(schluessel, herausforderung, anfrage, kennung);
    if (antwort.size() != soll.size())
        return false;
    unsigned char unterschied = 0;
    // Differences are collected without leaving the loop early, so the time taken does not tell
    // where the first wrong digit is.
    for (qsizetype i = 0; i < soll.size(); ++i)
        unterschied |= static_cast<unsigned char>(soll.at(i) ^ antwort.at(i));
    return unterschied == 0;
}

namespace {
bool hex(const QByteArray& text, qsizetype laenge) {
    if (text.size() != laenge)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}
} // namespace

bool SiehtWieAntwortAus(const QByteArray& zeile) {
    return hex(zeile, 64);
}

bool AntwortZeileZerlegen(const QByteArray& zeile, QByteArray& antwort, QByteArray& kennung) {
    antwort = zeile.left(64);
    // Index 64 is the blank, so a full line has 64 + 1 + 32 = 97 bytes. A lone trailing blank
    // leaves kennung empty, which hex() refuses below.
    kennung = zeile.size() > 64 ? zeile.mid(65) : QByteArray();
    if (!SiehtWieAntwortAus(antwort))
        return false;
    return zeile.size() == 64 || (zeile.at(64) == ' ' && hex(kennung, 32));
}

QString NeuerSchluessel() {
    return QString::fromLatin1(zufall(16).toHex());
}

QList<QStringList> ListeZerlegen(const QString& antwort) {
    QList<QStringList> zeilen;
    // split() would turn an empty text into one row with one empty cell.
    if (antwort.isEmpty())
        return zeilen;
    for (const QString& z : antwort.split(QLatin1Char(',')))
        zeilen << z.split(QLatin1Char(';'));
    return zeilen;
}

QString RelativerPfad(const QString& pfad) {
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || p.startsWith(QLatin1Char('/')) || p.contains(QLatin1Char(':')) || p.contains(QChar(0)))
        return {};
    const QStringList teile = p.split(QLatin1Char('/'));
    // An empty part comes from a doubled or trailing separator, so "a//b" and "a/" are refused as
    // well.
    for (const QString& t : teile)
        if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String(".."))
            return {};
    return p;
}

QString PfadUnterWurzel(const QString& wurzel, const QString& relativ, QString* grund) {
    auto nein = [grund](const QString& text) {
        if (grund)
            *grund = text;
        return QString();
    };
    const QString rel = RelativerPfad(relativ);
    if (rel.isEmpty())
        return nein(QStringLiteral("ungültiger Pfad"));
    const QString basis = QFileInfo(wurzel).canonicalFilePath();
    if (basis.isEmpty())
        return nein(QStringLiteral("das Stammverzeichnis fehlt"));
    // With the slash at its end, /data/root does not match a target in /data/root2.
    const QString basisMitStrich = basis.endsWith(QLatin1Char('/')) ? basis : basis + QLatin1Char('/');
    QString pfad = basis;
    for (const QString& teil : rel.split(QLatin1Char('/'))) {
        pfad += QLatin1Char('/') + teil;
        // lstat() looks at the link itself where stat() would follow it; each level is examined
        // because a folder on the way can be the link.
        struct stat st {};
        if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
            break; // the rest does not exist yet
        if (S_ISLNK(st.st_mode)) {
            const QString ziel = QFileInfo(pfad).canonicalFilePath();
            if (ziel.isEmpty() || !ziel.startsWith(basisMitStrich))
                return nein(QStringLiteral("Verweis aus dem Stammverzeichnis heraus"));
        }
    }
    return basisMitStrich + rel;
}

} // namespace Dateiserver
