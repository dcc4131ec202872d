// The main program's start lock.
#include "common/launch/hauptprogrammsperre.h"

#include "common/base/pathutils.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

QString HauptprogrammTitel() {
    return QStringLiteral("Orvanto4");
}

QString HauptprogrammSperrDatei() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(HauptprogrammTitel() + QLatin1Char('-') + GetWindowsUserName() + QStringLiteral(".lock"));
}

bool HauptprogrammLaeuft() {
    QLockFile lock(HauptprogrammSperrDatei());
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}
