// Folders of one user alone.
#include "platform/file/eigenerordner.h"
#include "platform/file/gruppenordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Judges owner, type and rights from one lstat() result, against the effective user.
// EigenenOrdnerSichern() has EigenenOrdnerAnlegen() make the folder but then looks for itself,
// since that method only tells whether a folder is there, not whose it is.
bool IstEigenerOrdner(const QString& folder) {
    struct stat st {};
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool EigenenOrdnerAnlegen(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    const QByteArray path = QFile::encodeName(clean);
    // Only ENOENT, a missing parent, leads to a second try; for an existing entry isDir() below
    // decides.
    if (::mkdir(path.constData(), 0700) != 0 && errno == ENOENT) {
        OrdnerAnlegen(QFileInfo(clean).absolutePath());
        ::mkdir(path.constData(), 0700);
    }
    return QFileInfo(clean).isDir();
}

bool EigenenOrdnerSichern(const QString& folder) {
    EigenenOrdnerAnlegen(folder);
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // The mask 07777 takes in the setgid bit too, so a folder with 02700 is also set to 0700.
    return (st.st_mode & 07777) == 0700 || ::chmod(path.constData(), 0700) == 0;
}

QString EigenerLaufzeitordner() {
    // Without a closing "/", which would make lstat follow a link of that name.
    const QString folder = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    // An unset variable gives an empty path, which is not absolute and ends here.
    if (!QDir::isAbsolutePath(folder))
        return {};
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700)
        return {};
    return folder;
}

bool OrdnerOderObenVorhanden(const QString& folder) {
    const QFileInfo info(QDir::cleanPath(folder));
    return info.isDir() || QFileInfo(info.absolutePath()).isDir();
}
