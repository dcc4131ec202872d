// The scratch files a designer writes into a survey's folder (the preview temp.htm, the form to fill
// in tofill.htm). Their names are fixed, so a second designer on a survey of the same folder writes
// over the first one's; each file is remembered as this designer last wrote it, and at the end only
// those still in that state are removed, never what another designer wrote since.
#pragma once
#include <QList>
#include <QString>

#include <sys/types.h>

namespace Webform {

class TArbeitsdateien {
public:
    // Remembers the file at `pfad` as just written by this designer (in place of what was
    // remembered of that path before).
    void Geschrieben(const QString& pfad);
    // Removes each remembered file that is still the one this designer wrote, unchanged since
    // (same device and inode, size, modification and change time); forgets them all.
    void Entfernen();

private:
    struct TStand {
        QString pfad;
        dev_t geraet = 0;
        ino_t knoten = 0;
        off_t groesse = 0;
        qint64 geaendertS = 0, geaendertNs = 0, statusS = 0, statusNs = 0;
        bool operator==(const TStand&) const = default;
    };
    static bool standLesen(const QString& pfad, TStand& stand);

    QList<TStand> fDateien;
};

} // namespace Webform
