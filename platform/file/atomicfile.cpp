// The one writer of whole files (temporary file beside the target, checked writes, one rename).
#include "platform/file/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsDiskFullErrno(int errnum) {
    return errnum == ENOSPC || errnum == EDQUOT || errnum == EFBIG;
}

QString WriteErrorText(const QString& path, int errnum) {
    const QString datei = QDir::toNativeSeparators(path);
    if (IsDiskFullErrno(errnum))
        return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: Der Datenträger ist voll!")
            .arg(datei);
    return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
        .arg(datei, QString::fromLocal8Bit(std::strerror(errnum)));
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    TAtomicFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

TAtomicFile::TAtomicFile(const QString& path) : path_(path) {}

TAtomicFile::~TAtomicFile() {
    cancel();
}

bool TAtomicFile::fail(int errnum) {
    error_ = WriteErrorText(path_, errnum);
    diskFull_ = IsDiskFullErrno(errnum);
    cancel();
    return false;
}

bool TAtomicFile::open() {
    cancel();
    error_.clear();
    diskFull_ = false;
    const QFileInfo target(path_);
    // The new file takes the permissions of the file it replaces (not of a link's target).
    mode_t mode = 0666;
    struct stat st {};
    if (::lstat(QFile::encodeName(path_).constData(), &st) == 0 && S_ISREG(st.st_mode))
        mode = st.st_mode & 07777;
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray name = QFile::encodeName(target.fileName());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = folder + "/." + name + '.' +
                                     QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd_ = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            tempPath_ = candidate;
            if (mode != 0666)
                ::fchmod(fd_, mode); // the umask does not narrow a kept mode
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
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0)
            return fail(ENOSPC);
        data += n;
        size -= n;
    }
    return true;
}

bool TAtomicFile::finish() {
    if (fd_ < 0)
        return !tempPath_.isEmpty();
    if (::fsync(fd_) != 0)
        return fail(errno);
    const int fd = fd_;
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
        const int err = errno;
        ::unlink(tempPath_.constData());
        tempPath_.clear();
        error_ = WriteErrorText(path_, err);
        diskFull_ = IsDiskFullErrno(err);
        return false;
    }
    tempPath_.clear();
    return true;
}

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
