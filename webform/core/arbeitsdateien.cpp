// The designer's scratch files, removed only while they are still as it wrote them.
#include "webform/core/arbeitsdateien.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace Webform {

// Uses lstat, so a symbolic link is seen as the link itself and, like a folder, fails the S_ISREG
// test. On false, `stand` is left untouched.
bool TArbeitsdateien::standLesen(const QString& pfad, TStand& stand) {
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stand.pfad = pfad;
    stand.geraet = st.st_dev;
    stand.knoten = st.st_ino;
    stand.groesse = st.st_size;
    stand.geaendertS = st.st_mtim.tv_sec;
    stand.geaendertNs = st.st_mtim.tv_nsec;
    // The change time is compared too, because a program can set a file's modification time back
    // but not this one.
    stand.statusS = st.st_ctim.tv_sec;
    stand.statusNs = st.st_ctim.tv_nsec;
    return true;
}

void TArbeitsdateien::Geschrieben(const QString& pfad) {
    const QString voll = QFileInfo(pfad).absoluteFilePath();
    // The old entry goes before the file is read: if reading fails, the path is no longer
    // remembered and Entfernen leaves it alone.
    fDateien.removeIf([&](const TStand& s) { return s.pfad == voll; });
    TStand stand;
    if (standLesen(voll, stand))
        fDateien << stand;
}

void TArbeitsdateien::Entfernen() {
    for (const TStand& geschrieben : std::as_const(fDateien)) {
        TStand jetzt;
        if (standLesen(geschrieben.pfad, jetzt) && jetzt == geschrieben)
            ::unlink(QFile::encodeName(geschrieben.pfad).constData());
    }
    fDateien.clear();
}

} // namespace Webform
