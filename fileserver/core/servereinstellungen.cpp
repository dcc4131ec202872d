// The file server's settings file.
#include "fileserver/core/servereinstellungen.h"

#include "common/base/pathutils.h"
#include "common/base/scramble.h"
#include "common/settings/inifile.h"

#include <QFileInfo>

void TServerEinstellungen::laden(const QString& pfad, const QString& vorgabeWurzel) {
    datei = pfad;
    vorhanden = QFileInfo::exists(pfad);
    wurzel = RemoveBackslash(vorgabeWurzel);
    wurzelGelesen = false;
    restarts = 99;
    grenze = 32;
    schluessel.clear();
    if (!vorhanden)
        return;
    const TIniFile ini(pfad);
    if (ini.valueExists(QStringLiteral("PATH"), QStringLiteral("ROOTDIR"))) {
        const QString wert = ini.readString(QStringLiteral("PATH"), QStringLiteral("ROOTDIR"));
        wurzel = wert.trimmed().isEmpty() ? QString() : RemoveBackslash(ResolvePathPlaceholders(wert));
        wurzelGelesen = true;
    }
    restarts = qMax(0, ini.readInteger(QStringLiteral("RESTARTS"), QStringLiteral("COUNTER"), 99));
    grenze = qBound(1, ini.readInteger(QStringLiteral("SERVER"), QStringLiteral("MAXCONNECTIONS"), 32), 1024);
    schluessel =
        UnscrambleText(ini.readString(QStringLiteral("SECURITY"), QStringLiteral("KEY")).trimmed().toUpper());
}

bool TServerEinstellungen::wurzelSpeichern(const QString& neu, QString* fehler) {
    TIniFile ini(datei);
    ini.writeString(QStringLiteral("PATH"), QStringLiteral("ROOTDIR"), neu);
    return ini.updateFile(fehler);
}

bool TServerEinstellungen::schluesselSpeichern(const QString& neu, QString* fehler) {
    TIniFile ini(datei);
    ini.writeString(QStringLiteral("SECURITY"), QStringLiteral("KEY"), ScrambleText(neu));
    if (!ini.updateFile(fehler))
        return false;
    schluessel = neu;
    return true;
}
