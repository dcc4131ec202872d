// The one writer of whole files (temporary file beside the target, checked writes, one rename).
#include "platform/file/atomicfile.h"

#include "platform/file/gruppenordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Replaces a file as a whole: the bytes go to a temporary file in the target's folder, which is
// synced, closed and then renamed over the target. The order is open, write, commit; a failing
// step stores its error text and the disk-full flag and removes the temporary file, so the old
// file stays as it was until the rename.
bool IsDiskFullErrno(int errnum) {
    return errnum == ENOSPC || errnum == EDQUOT || errnum == EFBIG;
}

QString SystemFehlerText(int errnum) {
    switch (errnum) {
    case EACCES: return QStringLiteral("Zugriff verweigert");
    case EPERM: return QStringLiteral("Keine Berechtigung");
    case ENOENT: return QStringLiteral("Datei oder Ordner nicht gefunden");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case EISDIR: return QStringLiteral("Das Ziel ist ein Ordner");
    case EEXIST: return QStringLiteral("Die Datei ist bereits vorhanden");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang");
    case ELOOP: return QStringLiteral("Zu viele Verknüpfungen im Pfad");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Die Datei wird gerade benutzt");
    case EMFILE:
    case ENFILE: return QStringLiteral("Zu viele geöffnete Dateien");
    case EIO: return QStringLiteral("Ein- oder Ausgabefehler des Datenträgers");
    case EXDEV: return QStringLiteral("Das Ziel liegt auf einem anderen Datenträger");
    // The same three codes that IsDiskFullErrno accepts; keep both lists in step.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("Der Datenträger ist voll!");
    case ENOTEMPTY: return QStringLiteral("Der Ordner ist nicht leer");
    case EINVAL: return QStringLiteral("Ungültiges Argument");
    case ENOMEM: return QStringLiteral("Nicht genügend Speicher");
    default: break;
    }
    return QStringLiteral("Systemfehler %1").arg(errnum);
}

QString WriteErrorText(const QString& path, int errnum) {
    return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
        .arg(QDir::toNativeSeparators(path), SystemFehlerText(errnum));
}

namespace {

// The first failing step skips the later ones; the error text is written only on failure and only
// when the caller passed a place for it.
bool schreiben(TAtomicFile& file, const QByteArray& bytes, QString* error) {
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    TAtomicFile file(path);
    return schreiben(file, bytes, error);
}

bool WriteOwnFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    TAtomicFile file(path);
    // Has to come before open, which reads the flag when it chooses the mode.
    file.setOwnerOnly(true);
    return schreiben(file, bytes, error);
}

TAtomicFile::TAtomicFile(const QString& path) : path_(path) {}

// A file that was not committed leaves no temporary file behind; after a commit there is nothing
// left to remove.
TAtomicFile::~TAtomicFile() {
    cancel();
}

// Takes the error number by value, so the close and unlink in cancel cannot change what is
// reported. Returning false lets callers pass the failure on in one statement.
bool TAtomicFile::fail(int errnum) {
    error_ = WriteErrorText(path_, errnum);
    diskFull_ = IsDiskFullErrno(errnum);
    cancel();
    return false;
}

// Opening again drops an unfinished temporary file and the earlier error.
bool TAtomicFile::open() {
    cancel();
    error_.clear();
    diskFull_ = false;
    const QFileInfo target(path_);
    // The new file takes the permissions of the file it replaces (not of a link's target).
    mode_t mode = ownerOnly_ ? 0600 : 0666;
    struct stat st {};
    // lstat looks at the name itself, so a link does not count as a regular file and the new file
    // starts from 0666, narrowed by the umask.
    if (!ownerOnly_ && ::lstat(QFile::encodeName(path_).constData(), &st) == 0 && S_ISREG(st.st_mode))
        mode = st.st_mode & 07777;
    // The same folder keeps both names on one file system, which rename needs.
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray name = QFile::encodeName(target.fileName());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A target a.txt gets a hidden neighbour .a.txt.(random).tmp.
        const QByteArray candidate = folder + "/." + name + '.' +
                                     QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        // O_EXCL refuses a name already in use, so no other file is overwritten; the loop then
        // tries another random name.
        fd_ = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            // Remembered before the rights are set, so that a failure there still removes the
            // file.
            tempPath_ = candidate;
            // The umask does not narrow a kept mode (a file system without rights, a memory
            // stick's, keeps its own); a file of the user's alone stays so wherever it lies, any
            // other gets the rights of a folder its group shares.
            if (mode != 0666)
                ::fchmod(fd_, mode);
            if (!ownerOnly_ && !GruppenrechteGeben(fd_, target.absolutePath()))
                return fail(errno);
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool TAtomicFile::write(const char* data, qint64 size) {
    if (fd_ < 0)
        return false;
    // The system may take fewer bytes than offered: if 4 of 10 are written, the next round offers
    // the other 6. A size of 0 succeeds at once.
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // offered again.
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        // No progress counts as a full disk; otherwise the loop might never end.
        if (n == 0)
            return fail(ENOSPC);
        data += n;
        size -= n;
    }
    return true;
}

bool TAtomicFile::finish() {
    // Without a descriptor, a remaining temporary path means the file was already finished, so a
    // second call succeeds; no path means there is nothing to commit.
    if (fd_ < 0)
        return !tempPath_.isEmpty();
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (::fsync(fd_) != 0)
        return fail(errno);
    const int fd = fd_;
    // Cleared before closing, so that cancel does not close the same number again when close
    // reports an error.
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errno);
    return true;
}

bool TAtomicFile::commit() {
    if (!finish())
        return false;
    // rename() puts the new file under the name itself: a link there is replaced, not followed.
    if (::rename(tempPath_.constData(), QFile::encodeName(path_).constData()) != 0) {
        // Saved first, because unlink may overwrite errno.
        const int err = errno;
        ::unlink(tempPath_.constData());
        tempPath_.clear();
        error_ = WriteErrorText(path_, err);
        diskFull_ = IsDiskFullErrno(err);
        return false;
    }
    // Forgotten after the rename, so that cancel does not try to remove a name that is gone.
    tempPath_.clear();
    return true;
}

// Can be called repeatedly and in any state; it leaves the error text alone, which fail relies on.
void TAtomicFile::cancel() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.isEmpty()) {
        ::unlink(tempPath_.constData());
        tempPath_.clear();
    }
}
