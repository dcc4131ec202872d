// Operating-system questions.
#include "common/base/systemutils.h"

#include "common/base/fileutils.h"
#include "common/base/pathutils.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

// Answers questions about paths and drives by looking at mounted file systems and by trying things
// out. DriveWritable first asks GetDriveTypeOf, which maps the path, climbs to an existing folder
// and lets typeOfFileSystem classify it; for the types that may be writable, FolderWritable then
// decides with a real temporary file.
QString TextAfterFirstLine(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral("\r\n"));
    // The 2 skips the CR LF itself. Later breaks stay, so "a\r\nb\r\nc" gives "b\r\nc"; a lone LF
    // does not count as a line end.
    return at < 0 ? QString() : text.mid(at + 2);
}

int WindowsPlatform() { return 2; }

namespace {

// Tests just the colon; the caller checks that a letter stands before it.
bool isDriveLetterPath(const QString& path) {
    return path.size() >= 2 && path.at(1) == QLatin1Char(':');
}

int typeOfFileSystem(const QString& existingPath) {
    const QStorageInfo info(existingPath);
    if (!info.isValid())  // a mount table without the root (container, chroot): a plain disk
        return QFileInfo(existingPath).exists() ? dtFixed : dtNoRootDir;
    if (!info.isReady())
        return dtNoRootDir;
    const QByteArray fs = info.fileSystemType().toLower();
    if (fs == "iso9660" || fs == "udf")
        return dtCdRom;
    if (fs == "tmpfs" || fs == "ramfs")
        return dtRamDisk;
    if (fs.startsWith("nfs") || fs == "cifs" || fs == "smbfs" || fs == "smb3" || fs.startsWith("fuse.sshfs"))
        return dtRemote;
    const QByteArray dev = info.device();
    if (dev.startsWith("/dev/")) {
        // Removable block devices (USB sticks, card readers) say so in sysfs.
        QString name = QString::fromLocal8Bit(dev.mid(5));
        // Partition digits are cut until a whole disk is found: sdb1 becomes sdb. The exists()
        // test stops the cutting for disks whose own name ends in a digit.
        while (!name.isEmpty() && name.back().isDigit() && !QFileInfo::exists(QStringLiteral("/sys/block/") + name))
            name.chop(1);
        QFile removable(QStringLiteral("/sys/block/%1/removable").arg(name));
        if (removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1")
            return dtRemovable;
    }
    return dtFixed;
}

}  // namespace

int GetDriveTypeOf(const QString& path) {
    // Decided by the spelling alone, before any file system is asked, so a share that cannot be
    // reached is still dtRemote.
    if (path.startsWith(QStringLiteral("\\\\")) || path.startsWith(QStringLiteral("//")))
        return dtRemote;
    if (path.isEmpty())
        return typeOfFileSystem(QDir::currentPath());
    // Comes before the test for a leading slash, so "/" alone is dtInvalid too.
    if (path.size() == 1)
        return dtInvalid;
    QString local = path;
    if (isDriveLetterPath(path)) {
        const QChar c = path.at(0).toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return dtInvalid;
        local = ToLinuxPath(path);
    } else if (!path.startsWith(QLatin1Char('/'))) {
        return dtInvalid;
    }
    // The nearest existing folder decides the file system.
    QFileInfo fi(local);
    // A file yet to be created gets the type of the place it would go to: for /a/b/c with just /a
    // present, /a is asked. At the root both paths are equal, which ends the loop.
    while (!fi.exists() && fi.absolutePath() != fi.absoluteFilePath())
        fi = QFileInfo(fi.absolutePath());
    return typeOfFileSystem(fi.absoluteFilePath());
}

bool FolderWritable(const QString& path, QString* tempName) {
    if (tempName)
        tempName->clear();
    QString folder = path.isEmpty() ? QDir::currentPath() : ToLinuxPath(path);
    const QFileInfo fi(folder);
    if (fi.exists() && !fi.isDir())
        folder = fi.absolutePath();
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("~xxXXXXXX")));
    probe.setAutoRemove(true);
    // Nothing is climbed here, unlike in GetDriveTypeOf: a folder that does not exist fails at
    // this point.
    if (!probe.open())
        return false;
    const QString name = probe.fileName();
    probe.close();
    // Deleting must work as well as creating, otherwise the folder does not count as writable.
    if (!QFile::remove(name))
        return false;
    if (tempName)
        *tempName = name;
    return true;
}

bool DriveWritable(const QString& path) {
    switch (GetDriveTypeOf(path)) {
    case dtRemovable:
    case dtFixed:
    case dtRemote:
    case dtRamDisk:
    case dtNoRootDir: return FolderWritable(path);
    default: return false;
    }
}

bool SystemFileCopy(const QString& source, const QString& target) { return CopyFileBlockwise(source, target); }
