// Streamed file copy through a temporary file and rename.
#include "common/base/streamcopy.h"

#include "platform/file/atomicfile.h"
#include "platform/file/gruppenordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Bytes moved between two progress reports: small enough for a smooth bar, large enough that the
// reports cost nothing beside the copy.
constexpr qint64 kChunk = 16 * 1024 * 1024;
constexpr qint64 kBuffer = 1024 * 1024;

// Writes all `n` bytes of `data` to `fd`.
bool writeAll(int fd, const char* data, qint64 n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, size_t(n));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        data += w;
        n -= w;
    }
    return true;
}

// Reads up to `n` bytes from `in` and writes them to `out`; the number moved (0 at the end of
// `in`), or -1 on an error.
qint64 bufferedChunk(int in, int out, QByteArray& buffer, qint64 n) {
    qint64 moved = 0;
    while (moved < n) {
        const ssize_t r = ::read(in, buffer.data(), size_t(qMin<qint64>(buffer.size(), n - moved)));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 || (r > 0 && !writeAll(out, buffer.constData(), r)))
            return -1;
        if (r == 0)
            break;
        moved += r;
    }
    return moved;
}

// Copies from `in` to `out` until the end of `in`. Kernel copy first; when the file systems do not
// support it the rest goes through a buffer.
bool copyBytes(int in, int out, const StreamCopyProgress& progress, bool& cancelled) {
    qint64 copied = 0;
    bool kernel = true;
    QByteArray buffer;
    for (;;) {
        qint64 n = 0;
        if (kernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, size_t(kChunk), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                          errno == EBADF || errno == EPERM)) {
                kernel = false;
                buffer.resize(kBuffer);
                continue;
            }
        } else {
            n = bufferedChunk(in, out, buffer, kChunk);
        }
        if (n < 0)
            return false;
        copied += n;
        if (progress && !progress(copied)) {
            cancelled = true;
            return false;
        }
        if (n == 0)
            return true;
    }
}

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

bool StreamCopyFile(const QString& source, const QString& target, const StreamCopyProgress& progress,
                    QString* error) {
    const QString shownSource = QDir::toNativeSeparators(source);
    const QString shownTarget = QDir::toNativeSeparators(target);
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(error, QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(shownSource));

    const QFileInfo targetInfo(target);
    QTemporaryFile out(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
                       QStringLiteral(".XXXXXX"));
    if (!out.open())
        return fail(error, QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(shownTarget));

    bool cancelled = false;
    const bool copied = copyBytes(in.handle(), out.handle(), progress, cancelled);
    if (cancelled)
        return fail(error, QStringLiteral("Das Kopieren von %1 wurde abgebrochen.").arg(shownSource));
    if (!copied)
        return fail(error, QStringLiteral("Die Datei %1 kann nicht vollständig geschrieben werden.").arg(shownTarget));
    out.setPermissions(in.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::ReadOwner |
                       QFileDevice::ReadUser);
    if (!GruppenrechteGeben(out.handle(), targetInfo.absolutePath()))
        return fail(error, WriteErrorText(target, errno));
    // Renamed into place only now: the old target stays whole until the copy is complete.
    if (std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(error, QStringLiteral("Die Datei %1 kann nicht ersetzt werden.").arg(shownTarget));
    out.setAutoRemove(false);
    return true;
}
