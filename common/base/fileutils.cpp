// File copy with report and progress, folder-tree copy and file search.
#include "common/base/fileutils.h"
#include "platform/file/gruppenordner.h"

#include "platform/file/atomicfile.h"
#include "common/base/pathutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace {

TCopyProgress* g_progress = nullptr;

constexpr qint64 kBlock = 64 * 1024;

bool failed(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Copies the bytes of an open source into the target through an atomic file.
bool copyContents(QFile& source, const QString& target, qint64 size, QString* error) {
    TAtomicFile out(target);
    if (!out.open())
        return failed(error, out.errorString());
    QByteArray buffer(kBlock, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 n = source.read(buffer.data(), kBlock);
        if (n < 0)
            return failed(error, source.errorString());
        if (n == 0)
            break;
        if (!out.write(buffer.constData(), n))
            return failed(error, out.errorString());
        copied += n;
        if (g_progress) {
            const double share = size > 0 ? double(copied) / double(size) * 100.0 : double(copied);
            g_progress->setPercent(int(qMin(100.0, std::round(share))));
        }
    }
    return out.commit() || failed(error, out.errorString());
}

bool copyFile(const QString& source, const QString& target, bool& sourceMissing, QString* error = nullptr) {
    sourceMissing = !QFileInfo(source).isFile();
    if (sourceMissing)
        return failed(error, QStringLiteral("Die Datei %1 ist nicht vorhanden!").arg(source));
    const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    QFile in;
    if (fd < 0 || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        return failed(error, QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                                 .arg(QDir::toNativeSeparators(source), SystemFehlerText(err)));
    }
    if (g_progress) {
        g_progress->showFile(FileNameOnly(source));
        g_progress->setPercent(0);
    }
    if (!OrdnerAnlegen(QFileInfo(target).absolutePath()))
        return failed(error, QStringLiteral("Der Ordner %1 kann nicht angelegt werden: %2")
                                 .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()),
                                      SystemFehlerText(errno)));
    return copyContents(in, target, in.size(), error);
}

bool search(const QString& folder, const QString& suffix, bool everyFile, QStringList& list, int depth,
            QString* error) {
    QDir dir(folder);
    if (!dir.exists())
        return true;
    if (!QFileInfo(folder).isReadable()) {
        if (error)
            *error = QStringLiteral("Ordner kann nicht gelesen werden: ") + folder;
        return false;
    }
    bool ok = true;
    if (depth >= 2) {
        const QFileInfoList subs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        for (const QFileInfo& sub : subs)
            if (!sub.fileName().startsWith(u'.'))
                ok = search(sub.absoluteFilePath(), suffix, everyFile, list, depth - 1, error) && ok;
    }
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : files)
        if (everyFile || f.fileName().endsWith(suffix))
            list.append(f.absoluteFilePath());
    return ok;
}

} // namespace

void SetCopyProgress(TCopyProgress* progress) {
    g_progress = progress;
}

TCopyProgress* CurrentCopyProgress() {
    return g_progress;
}

bool CopyFileWithReport(const QString& source, const QString& target, QString& report) {
    bool missing = false;
    if (copyFile(source, target, missing)) {
        report = QStringLiteral("Erfolgreich kopiert: ") + target;
        return true;
    }
    report = missing
                 ? QStringLiteral("Fehler beim Kopieren: ") + source + QStringLiteral(" nicht vorhanden!")
                 : QStringLiteral("Fehler beim Kopieren von ") + source + QStringLiteral("  nach: ") + target;
    return false;
}

bool CopyFileBlockwise(const QString& source, const QString& target, QString* error) {
    bool missing = false;
    return copyFile(source, target, missing, error);
}

int CopyFolderTree(const QString& sourceFolder, const QString& targetFolder, int* failed) {
    QStringList files;
    FindFiles(sourceFolder, QStringLiteral("*.*"), files, 5);
    const QDir source(sourceFolder);
    int failures = 0;
    QString report;
    for (const QString& file : files) {
        const QString target = AddBackslash(targetFolder) + source.relativeFilePath(file);
        if (!CopyFileWithReport(file, target, report))
            ++failures;
    }
    if (failed)
        *failed = failures;
    return int(files.size());
}

qint64 FileSizeOf(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

bool FindFiles(const QString& folder, const QString& mask, QStringList& list, int depth, QString* error) {
    const bool everyFile = mask.endsWith(QLatin1String(".*"));
    const qsizetype dot = mask.lastIndexOf(u'.');
    const QString suffix = dot < 0 ? QString(u'.') + mask : mask.mid(dot);
    const bool ok = search(RemoveBackslash(folder), suffix, everyFile, list, depth, error);
    list.sort();
    list.removeDuplicates();
    return ok;
}

bool FindAllFiles(const QString& folder, QStringList& list, int depth, QString* error) {
    return FindFiles(folder, QStringLiteral("*.*"), list, depth, error);
}
