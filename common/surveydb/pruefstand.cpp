// The remembered states of answers files known whole, one small file per answers file in the
// user's cache folder, named by a hash of the answers file's path.
#include "common/surveydb/pruefstand.h"

#include "platform/file/cacheordner.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString zeit(const struct timespec& t) {
    return QString::number(qint64(t.tv_sec)) + QLatin1Char('.') + QString::number(qint64(t.tv_nsec));
}

bool gibtEs(const QByteArray& name) {
    struct stat st {};
    return ::stat(name.constData(), &st) == 0;
}

} // namespace

QString TPruefstand::Stand(const QString& path) {
    const QString voll = QFileInfo(path).absoluteFilePath();
    const QByteArray name = QFile::encodeName(voll);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    if (gibtEs(name + "-journal") || gibtEs(name + "-wal"))
        return {};
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(voll, QString::number(quint64(st.st_dev)), QString::number(quint64(st.st_ino)),
             QString::number(qint64(st.st_size)), zeit(st.st_mtim), zeit(st.st_ctim));
}

QString TPruefstand::Eintrag(const QString& path) {
    const QByteArray schluessel =
        QCryptographicHash::hash(QFile::encodeName(QFileInfo(path).absoluteFilePath()), QCryptographicHash::Sha1)
            .toHex();
    const QString cache = SuitenCacheordnerPfad();
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/geprueft/") + QString::fromLatin1(schluessel);
}

bool TPruefstand::Bekannt(const QString& path) {
    const QString stand = Stand(path);
    if (stand.isEmpty())
        return false;
    QFile f(Eintrag(path));
    return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.read(4096)) == stand;
}

void TPruefstand::Festhalten(const QString& path, bool sync) {
    if (sync) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!synced) {
            Vergessen(path);
            return;
        }
    }
    const QString stand = Stand(path);
    if (stand.isEmpty()) {
        Vergessen(path);
        return;
    }
    // The records name the user's surveys: they are kept only in a folder of the user alone. A
    // record cut short by a full disk only fails to match: the file is then checked whole again.
    const QString eintrag = Eintrag(path);
    if (EigenerCacheordner(QStringLiteral("geprueft")).isEmpty())
        return;
    QFile f(eintrag);
    const QByteArray inhalt = stand.toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size() || !f.flush()) {
        f.close();
        QFile::remove(eintrag);
    }
    Aufraeumen(QFileInfo(eintrag).fileName());
}

void TPruefstand::Aufraeumen(const QString& ausser) {
    const QDir ordner(QFileInfo(Eintrag(QStringLiteral("/"))).absolutePath());
    for (const QFileInfo& e : ordner.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (e.fileName() == ausser)
            continue;
        // A record names its file before the five numbers of the state; one that names no file
        // that exists goes, and so does one that cannot be read, unless another program may just
        // be writing it.
        QFile f(e.absoluteFilePath());
        QString stand = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.read(4096)) : QString();
        f.close();
        qsizetype ende = stand.size();
        for (int i = 0; i < 5 && ende > 0; ++i)
            ende = stand.lastIndexOf(QLatin1Char('|'), ende - 1);
        const QString datei = ende > 0 ? stand.left(ende) : QString();
        const bool unlesbarUndAlt =
            datei.isEmpty() && e.lastModified().secsTo(QDateTime::currentDateTime()) > 60;
        if (unlesbarUndAlt || (!datei.isEmpty() && !gibtEs(QFile::encodeName(datei))))
            QFile::remove(e.absoluteFilePath());
    }
}

void TPruefstand::Vergessen(const QString& path) { QFile::remove(Eintrag(path)); }
