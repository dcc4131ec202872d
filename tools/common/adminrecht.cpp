// The install permission of the updater.
#include "tools/common/adminrecht.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

bool IsAdminGroupMember(const QString& programFolder) {
    if (::geteuid() == 0)
        return true;
    if (programFolder.isEmpty() || !QFileInfo(programFolder).isDir())
        return false;
    // The effective user's rights, as the installer started from here will have them.
    return ::faccessat(AT_FDCWD, QFile::encodeName(programFolder).constData(), W_OK, AT_EACCESS) == 0;
}
