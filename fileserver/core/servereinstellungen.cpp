// The file server's settings file.
#include "fileserver/core/servereinstellungen.h"

#include "common/base/pathutils.h"
#include "common/base/scramble.h"
#include "common/settings/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The key as a settings file keeps it, scrambled.
QString schluesselAus(const TIniFile& ini) {
    // Blanks around the stored value and its letter case make no difference.
    return UnscrambleText(
        ini.readString(QStringLiteral("SECURITY"), QStringLiteral("KEY")).trimmed().toUpper());
}

QString schluesselLesen(const QString& datei) {
    if (!QFileInfo::exists(datei))
        return {};
    return schluesselAus(TIniFile(datei));
}

bool schluesselSchreiben(const QString& datei, const QString& schluessel, QString* fehler) {
    TIniFile ini(datei);
    ini.writeString(QStringLiteral("SECURITY"), QStringLiteral("KEY"), ScrambleText(schluessel));
    return ini.updateFile(fehler);
}
} // namespace

QString BenutzerSchluesselDatei() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/orvanto/OVFileServer.ini");
}

void TServerEinstellungen::laden(const QString& pfad, const QString& vorgabeWurzel) {
    // The fields are set back first, so a second call keeps nothing of the file read before.
    datei = pfad;
    vorhanden = QFileInfo::exists(pfad);
    wurzel = RemoveBackslash(vorgabeWurzel);
    wurzelGelesen = false;
    restarts = 99;
    grenze = 32;
    schluessel.clear();
    if (!vorhanden) {
        schluessel = schluesselLesen(BenutzerSchluesselDatei());
        return;
    }
    const TIniFile ini(pfad);
    if (ini.valueExists(QStringLiteral("PATH"), QStringLiteral("ROOTDIR"))) {
        const QString wert = ini.readString(QStringLiteral("PATH"), QStringLiteral("ROOTDIR"));
        // A ROOTDIR that is there but blank gives an empty root, not the default; wurzelGelesen
        // tells that case from a missing entry, which leaves `vorgabeWurzel`.
        wurzel = wert.trimmed().isEmpty() ? QString() : RemoveBackslash(ResolvePathPlaceholders(wert));
        wurzelGelesen = true;
    }
    restarts = qMax(0, ini.readInteger(QStringLiteral("RESTARTS"), QStringLiteral("COUNTER"), 99));
    // Numbers out of range are pulled to the nearest end: 0 becomes 1, 5000 becomes 1024.
    grenze = qBound(1, ini.readInteger(QStringLiteral("SERVER"), QStringLiteral("MAXCONNECTIONS"), 32), 1024);
    schluessel = schluesselAus(ini);
    if (schluessel.isEmpty())
        schluessel = schluesselLesen(BenutzerSchluesselDatei());
}

bool TServerEinstellungen::wurzelSpeichern(const QString& neu, QString* fehler) {
    // The text is stored as given and `wurzel` stays as it was; macros are expanded when laden()
    // reads the file.
    TIniFile ini(datei);
    ini.writeString(QStringLiteral("PATH"), QStringLiteral("ROOTDIR"), neu);
    return ini.updateFile(fehler);
}

bool TServerEinstellungen::schluesselSpeichern(const QString& neu, QString* fehler) {
    // Taken before the writing, so the key holds for this run even when neither file can be
    // written.
    schluessel = neu;
    QString hier;
    if (schluesselSchreiben(datei, neu, &hier))
        return true;
    // The program folder may not be written: the user's own settings take the key.
    const QString benutzer = BenutzerSchluesselDatei();
    QString dort;
    // The folder may not exist yet, and without it the second write is not tried; `dort` then
    // stays empty and the message gives the first reason alone.
    if (QDir().mkpath(QFileInfo(benutzer).absolutePath()) && schluesselSchreiben(benutzer, neu, &dort))
        return true;
    if (fehler)
        *fehler = hier + (dort.isEmpty() ? QString() : QStringLiteral("\r\n") + dort);
    return false;
}
