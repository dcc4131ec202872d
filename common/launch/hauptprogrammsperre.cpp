// The main program's start lock.
#include "common/launch/hauptprogrammsperre.h"

#include "common/base/pathutils.h"

#include <QDir>
#include <QLockFile>

QString HauptprogrammTitel() {
    return QStringLiteral("Orvanto4");
}

QString HauptprogrammSperrDatei() {
    // Where every program of the user finds it, whatever settings it read. Not through Qt's
    // runtime location: without a runtime folder its fallback lies in the computer's shared
    // temporary folder.
    return QDir(GetUserRuntimeFolder()).filePath(HauptprogrammTitel() + QLatin1Char('-') + GetWindowsUserName() + QStringLiteral(".lock"));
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
