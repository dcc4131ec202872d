// The file server's book of confirmed requests.
#include "fileserver/core/quittungsbuch.h"

#include "platform/file/atomicfile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Keeps the ids of finished requests in memory and in one text file, so that beginnen() can tell a
// repeated request from a new one. An id goes through beginnen(), for an append ankuendigen()
// before the bytes are written, then eintragen() and sichern(), or freigeben() when the request
// was not done. oeffnen() reads the file back and settles announcements left without a record by
// looking for their bytes. The public methods take sperre_ themselves; oeffnen(), schreiben() and
// neuSchreiben() expect it held.
const QString TQuittungsbuch::Dateiname = QStringLiteral(".orvanto-quittungen");

namespace {

QString fehlerText(const QString& pfad, int errnum) {
    return QStringLiteral("Das Quittungsbuch %1 kann nicht geschrieben werden: %2")
        .arg(pfad, SystemFehlerText(errnum));
}

// Whether the `laenge` bytes at `position` of the file are those whose SHA-256 is `summe`.
bool angehaengt(const QString& pfad, qint64 position, qint64 laenge, const QByteArray& summe) {
    QFile f(pfad);
    // The file may have grown since, so only a least size is asked: offset 120 and length 30 need
    // 150 bytes. A number that cannot be read arrives as 0, and a length of 0 proves nothing.
    if (position < 0 || laenge <= 0 || !f.open(QIODevice::ReadOnly) || f.size() < position + laenge ||
        !f.seek(position))
        return false;
    return QCryptographicHash::hash(f.read(laenge), QCryptographicHash::Sha256).toHex() == summe;
}

} // namespace

TQuittungsbuch::~TQuittungsbuch() {
    if (fd_ >= 0)
        ::close(fd_);
}

void TQuittungsbuch::oeffnen(const QString& wurzel) {
    // What the former book held is dropped, but inArbeit_ stays: requests being served keep their
    // mark across a change of root.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    fehler_.clear();
    erledigt_.clear();
    angekuendigt_.clear();
    wurzel_ = wurzel;
    const QString pfad = wurzel + QLatin1Char('/') + Dateiname;
    const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
    QFile f(pfad);
    const bool vorhanden = f.exists();
    bool veraltet = false;
    QHash<QByteArray, QList<QByteArray>> ankuendigungen; // id -> its last announcement, split
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& zeile : f.readAll().split('\n')) {
            const QList<QByteArray> teile = zeile.trimmed().split(' ');
            bool ok = false;
            const qint64 wann = teile.value(1).toLongLong(&ok);
            // An id has 32 characters and expires after 86400 seconds: a line from second 1000000
            // counts up to second 1086399.
            const bool gueltig = ok && teile.at(0).size() == 32 && jetzt - wann < HaltenSekunden;
            if (gueltig && teile.size() == 2) {
                erledigt_.insert(teile.at(0), wann);
                continue;
            }
            // The empty piece behind the last line feed is no reason to rewrite. Announcements and
            // take-backs are, since this reading settles them.
            if (!zeile.isEmpty())
                veraltet = true; // the file is written anew without it
            // Seven fields make an announcement: id, seconds, +, offset, length, checksum, path.
            // Lines are taken in order, so a later announcement of an id replaces the earlier one
            // and a take-back cancels it.
            if (gueltig && teile.size() == 7 && teile.at(2) == "+")
                ankuendigungen.insert(teile.at(0), teile);
            else if (gueltig && teile.size() == 3 && teile.at(2) == "-")
                ankuendigungen.remove(teile.at(0));
        }
        f.close();
    }
    // An append that was announced and never recorded: done when its bytes are where it wrote them.
    for (auto it = ankuendigungen.cbegin(); it != ankuendigungen.cend(); ++it) {
        const QList<QByteArray>& t = it.value();
        // A plain record wins without a look at the collection. Otherwise the id gets the time of
        // its announcement, so its day runs from there.
        if (!erledigt_.contains(it.key()) &&
            angehaengt(QFile::decodeName(QByteArray::fromBase64(t.at(6))), t.at(3).toLongLong(), t.at(4).toLongLong(),
                       t.at(5)))
            erledigt_.insert(it.key(), t.at(1).toLongLong());
    }
    if (veraltet)
        neuSchreiben(pfad);
    fd_ = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        fehler_ = fehlerText(pfad, errno);
        return;
    }
    if (!vorhanden) {
        // The book's name must last as long as what it records.
        const int ordner = ::open(QFile::encodeName(wurzel).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (ordner >= 0) {
            ::fsync(ordner);
            ::close(ordner);
        }
    }
}

void TQuittungsbuch::neuSchreiben(const QString& pfad) {
    const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
    QByteArray rest;
    for (auto it = erledigt_.begin(); it != erledigt_.end();) {
        if (jetzt - it.value() >= HaltenSekunden) {
            it = erledigt_.erase(it);
            continue;
        }
        rest += it.key() + ' ' + QByteArray::number(it.value()) + '\n';
        ++it;
    }
    // Appends being served now keep their announcement.
    for (const QByteArray& zeile : std::as_const(angekuendigt_))
        rest += zeile;
    WriteFileAtomically(pfad, rest);
}

void TQuittungsbuch::oeffnenFuer(const QString& wurzel) {
    QMutexLocker lock(&sperre_);
    // A root without a book has nothing to judge, and gets none before a request asks for it.
    if ((wurzel != wurzel_ || fd_ < 0) && QFileInfo::exists(wurzel + QLatin1Char('/') + Dateiname))
        oeffnen(wurzel);
}

TQuittungsbuch::Stand TQuittungsbuch::beginnen(const QString& wurzel, const QByteArray& kennung) {
    QMutexLocker lock(&sperre_);
    // After a failed opening fd_ is still -1, so the next request tries again.
    if (wurzel != wurzel_ || fd_ < 0)
        oeffnen(wurzel);
    if (erledigt_.contains(kennung))
        return Stand::Erledigt;
    if (inArbeit_.contains(kennung))
        return Stand::InArbeit;
    inArbeit_.insert(kennung);
    return Stand::Neu;
}

bool TQuittungsbuch::schreiben(const QByteArray& zeile) {
    return fd_ >= 0 && ::write(fd_, zeile.constData(), size_t(zeile.size())) == zeile.size();
}

bool TQuittungsbuch::ankuendigen(const QByteArray& kennung, const QString& pfad, qint64 position,
                                 const QByteArray& daten, QString* fehler) {
    QMutexLocker lock(&sperre_);
    // Base64 has no blanks, so a path with spaces still leaves seven fields. Adding 20 bytes to a
    // file of 500 gives "+ 500 20", and the bytes are later sought from 500 to 519.
    const QByteArray zeile = kennung + ' ' + QByteArray::number(QDateTime::currentSecsSinceEpoch()) + " + " +
                             QByteArray::number(position) + ' ' + QByteArray::number(daten.size()) + ' ' +
                             QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex() + ' ' +
                             QFile::encodeName(pfad).toBase64() + '\n';
    if (fd_ < 0) {
        *fehler = fehler_;
        return false;
    }
    if (!schreiben(zeile)) {
        *fehler = fehlerText(wurzel_ + QLatin1Char('/') + Dateiname, errno);
        return false;
    }
    angekuendigt_.insert(kennung, zeile);
    return true;
}

bool TQuittungsbuch::eintragen(const QByteArray& kennung, QString* fehler) {
    QMutexLocker lock(&sperre_);
    inArbeit_.remove(kennung);
    angekuendigt_.remove(kennung);
    const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
    erledigt_.insert(kennung, jetzt);
    if (fd_ < 0) {
        *fehler = fehler_;
        return false;
    }
    const QString pfad = wurzel_ + QLatin1Char('/') + Dateiname;
    if (!schreiben(kennung + ' ' + QByteArray::number(jetzt) + '\n')) {
        *fehler = fehlerText(pfad, errno);
        return false;
    }
    // The counter moves only while at least 100000 ids are held, and the 10000th record counted
    // brings the rewrite: a book growing from nothing is first rewritten at id 109999.
    if (erledigt_.size() >= Aufraeumen && ++seitAufraeumen_ >= Aufraeumen / 10) {
        // The old ids go; the file written anew takes the place of the one appended to.
        seitAufraeumen_ = 0;
        if (::fdatasync(fd_) != 0) {
            *fehler = fehlerText(pfad, errno);
            return false;
        }
        // The replacement leaves fd_ on the old file, where further lines would be lost to the
        // next reading; hence the new opening.
        neuSchreiben(pfad);
        ::close(fd_);
        fd_ = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            fehler_ = fehlerText(pfad, errno);
            *fehler = fehler_;
            return false;
        }
    }
    return true;
}

void TQuittungsbuch::freigeben(const QByteArray& kennung) {
    QMutexLocker lock(&sperre_);
    inArbeit_.remove(kennung);
    // Without this line the next reading would look for the bytes and could take equal ones,
    // appended at the same offset by another request, for this id's.
    if (angekuendigt_.remove(kennung))
        schreiben(kennung + ' ' + QByteArray::number(QDateTime::currentSecsSinceEpoch()) + " -\n");
}

bool TQuittungsbuch::sichern(QString* fehler) {
    int fd = -1;
    QString pfad;
    {
        QMutexLocker lock(&sperre_);
        if (fd_ < 0) {
            *fehler = fehler_;
            return false;
        }
        // The copy stays valid when another thread closes fd_ in a rewrite or a change of root
        // while the flush runs.
        fd = ::dup(fd_);
        pfad = wurzel_ + QLatin1Char('/') + Dateiname;
    }
    // Outside the lock, so that the flushes of requests served at the same time share the disk's time.
    const bool ok = fd >= 0 && ::fdatasync(fd) == 0;
    if (!ok)
        *fehler = fehlerText(pfad, errno);
    if (fd >= 0)
        ::close(fd);
    return ok;
}
