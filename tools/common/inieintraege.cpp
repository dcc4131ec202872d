// Reading and writing the main settings file's entries.
#include "tools/common/inieintraege.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Keeps the ini file in memory and splits each value at its first "*" into value and comment.
// WriteIniEntry changes the memory and adds to the log, and Speichern then brings the changes to
// disk. Neither NeuLaden nor Speichern clears the log; that is left to the caller.
TIniEintraege::TIniEintraege(const QString& file) : ini_(file) {}

void TIniEintraege::NeuLaden() {
    ini_.reload();
}

QString TIniEintraege::ReadIniEntry(const QString& section, const QString& key) const {
    QString value = ini_.readString(section, key);
    const qsizetype star = value.indexOf(QLatin1Char('*'));
    // "80 * Port" reads as "80"; a value that begins with "*" reads as empty.
    if (star >= 0)
        value.truncate(star);
    return value.trimmed();
}

bool TIniEintraege::HatEintrag(const QString& section, const QString& key) const {
    return ini_.valueExists(section, key);
}

void TIniEintraege::WriteIniEntry(const QString& section, const QString& key, const QString& value) {
    const QString old = ini_.readString(section, key);
    const qsizetype star = old.indexOf(QLatin1Char('*'));
    // Old "0 * aus" and new "1" give "1* aus": the blank before the star belongs to the old value
    // and goes with it.
    ini_.writeString(section, key, star >= 0 ? value + old.mid(star) : value);
    // Compared without regard to case, so "Password" is kept out of the log too; its line still
    // appears, with nothing after "=".
    const bool geheim = key.compare(QLatin1String("interviewPassword"), Qt::CaseInsensitive) == 0 ||
                        key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
    protokoll_ << QStringLiteral("INI-Eintrag: [%1] %2=%3").arg(section, key, geheim ? QString() : value);
}

bool TIniEintraege::Speichern(QString* fehler) {
    const QString datei = QDir::toNativeSeparators(ini_.fileName());
    const QFileInfo info(ini_.fileName());
    // A file the user made read-only stays as it is, also for a user whom the system would let
    // replace it.
    if (info.exists() && !(QFile::permissions(info.filePath()) & QFileDevice::WriteOwner)) {
        if (fehler)
            *fehler = QStringLiteral("Die Einstellungsdatei %1 ist schreibgeschützt.\r\nEs wurde nichts geändert.")
                          .arg(datei);
        return false;
    }
    QString grund;
    if (!ini_.updateFile(&grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden.\r\n%2\r\nEs wurde "
                                     "nichts geändert.")
                          .arg(datei, grund);
        return false;
    }
    return true;
}
