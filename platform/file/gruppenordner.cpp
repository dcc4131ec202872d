// Folders a group shares: the group's rights on what the suite makes in them.
#include "platform/file/gruppenordner.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool gruppenordner(const struct stat& st) {
    return S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID) && (st.st_mode & S_IWGRP);
}

// The rights the rule gives an entry of these rights (its own when it asks for nothing more).
mode_t gruppenrechte(const struct stat& st) {
    const mode_t mode = st.st_mode & 07777;
    if (S_ISDIR(st.st_mode))
        return mode | S_ISGID | S_IRWXG;
    if (S_ISREG(st.st_mode))
        return mode | S_IRGRP | S_IWGRP | ((mode & S_IXUSR) ? S_IXGRP : 0);
    return mode;
}

// Whether the rule applies to the entry `st` in the folder `ordner`: an entry of the user's own
// in a folder shared with its group. `gruppeSetzen` hands the entry the folder's group (true when
// it then has it).
template <typename GruppeSetzen>
bool gilt(const struct stat& st, const QString& ordner, GruppeSetzen gruppeSetzen) {
    struct stat o {};
    if (st.st_uid != ::geteuid() || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) ||
        ::stat(QFile::encodeName(ordner).constData(), &o) != 0 || !gruppenordner(o))
        return false;
    return st.st_gid == o.st_gid || gruppeSetzen(o.st_gid);
}

} // namespace

bool IstGruppenordner(const QString& folder) {
    struct stat st {};
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 && gruppenordner(st);
}

bool GruppenrechteGeben(int fd, const QString& folder) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    if (!gilt(st, folder, [fd](gid_t g) { return ::fchown(fd, uid_t(-1), g) == 0; }))
        return true;
    const mode_t mode = gruppenrechte(st);
    return mode == (st.st_mode & 07777) || ::fchmod(fd, mode) == 0;
}

bool GruppenrechteGeben(const QString& path) {
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The entry itself, held while it is looked at and changed: a link under the name is opened
    // as the link, and another entry put under the name meanwhile is not the one changed.
    const int fd = ::open(QFile::encodeName(clean).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && gilt(st, QFileInfo(clean).absolutePath(),
                   [fd](gid_t g) { return ::fchownat(fd, "", uid_t(-1), g, AT_EMPTY_PATH) == 0; })) {
        const mode_t mode = gruppenrechte(st);
        ok = mode == (st.st_mode & 07777) ||
             ::chmod(("/proc/self/fd/" + QByteArray::number(fd)).constData(), mode) == 0;
    }
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

bool OrdnerAnlegen(const QString& folder) {
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The missing folders, the deepest first.
    QStringList fehlend;
    struct stat st {};
    for (QString p = clean; ::stat(QFile::encodeName(p).constData(), &st) != 0;
         p = QFileInfo(p).absolutePath()) {
        if (errno != ENOENT || p == QLatin1String("/"))
            return false;
        fehlend.prepend(p);
    }
    for (const QString& p : std::as_const(fehlend)) {
        if (::mkdir(QFile::encodeName(p).constData(), 0777) == 0)
            GruppenrechteGeben(p);
        else if (errno != EEXIST)
            return false;
    }
    if (::stat(QFile::encodeName(clean).constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}
