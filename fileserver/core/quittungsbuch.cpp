// The file server's book of confirmed requests.
#include "fileserver/core/quittungsbuch.h"

#include "platform/file/atomicfile.h"

#include <QDateTime>
#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

const QString TQuittungsbuch::Dateiname = QStringLiteral(".orvanto-quittungen");

namespace {

QString fehlerText(const QString& pfad, int errnum) {
    return QStringLiteral("Das Quittungsbuch %1 kann nicht geschrieben werden: %2")
        .arg(pfad, QString::fromLocal8Bit(std::strerror(errnum)));
}

} // namespace

TQuittungsbuch::~TQuittungsbuch() {
    if (fd_ >= 0)
        ::close(fd_);
}

void TQuittungsbuch::oeffnen(const QString& wurzel) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    fehler_.clear();
    erledigt_.clear();
    wurzel_ = wurzel;
    const QString pfad = wurzel + QLatin1Char('/') + Dateiname;
    const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
    QFile f(pfad);
    const bool vorhanden = f.exists();
    bool veraltet = false;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& zeile : f.readAll().split('\n')) {
            const QList<QByteArray> teile = zeile.trimmed().split(' ');
            bool ok = false;
            const qint64 wann = teile.value(1).toLongLong(&ok);
            if (teile.size() == 2 && ok && teile.at(0).size() == 32 && jetzt - wann < HaltenSekunden)
                erledigt_.insert(teile.at(0), wann);
            else if (!zeile.isEmpty())
                veraltet = true;
        }
        f.close();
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
    WriteFileAtomically(pfad, rest);
}

TQuittungsbuch::Stand TQuittungsbuch::beginnen(const QString& wurzel, const QByteArray& kennung) {
    QMutexLocker lock(&sperre_);
    if (wurzel != wurzel_ || fd_ < 0)
        oeffnen(wurzel);
    if (erledigt_.contains(kennung))
        return Stand::Erledigt;
    if (inArbeit_.contains(kennung))
        return Stand::InArbeit;
    inArbeit_.insert(kennung);
    return Stand::Neu;
}

bool TQuittungsbuch::eintragen(const QByteArray& kennung, QString* fehler) {
    QMutexLocker lock(&sperre_);
    inArbeit_.remove(kennung);
    const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
    erledigt_.insert(kennung, jetzt);
    if (fd_ < 0) {
        *fehler = fehler_;
        return false;
    }
    const QString pfad = wurzel_ + QLatin1Char('/') + Dateiname;
    const QByteArray zeile = kennung + ' ' + QByteArray::number(jetzt) + '\n';
    if (::write(fd_, zeile.constData(), size_t(zeile.size())) != zeile.size()) {
        *fehler = fehlerText(pfad, errno);
        return false;
    }
    if (erledigt_.size() >= Aufraeumen && ++seitAufraeumen_ >= Aufraeumen / 10) {
        // The old ids go; the file written anew takes the place of the one appended to.
        seitAufraeumen_ = 0;
        if (::fdatasync(fd_) != 0) {
            *fehler = fehlerText(pfad, errno);
            return false;
        }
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
