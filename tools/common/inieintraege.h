// The one ini-entry routine of the set-up tools for the suite's main settings file: a value is read
// as the text before its first "*", trimmed; a value is written as the new value followed by the
// old value's comment (everything from its first "*" on). The changes of one run are collected in
// memory and stored in one atomic rewrite that keeps comments, order and every other section and
// key; a failed store changes nothing on disk.
#pragma once
#include "common/settings/inifile.h"

#include <QString>
#include <QStringList>

class TIniEintraege {
public:
    // Loads `file` when it exists.
    explicit TIniEintraege(const QString& file);

    QString Datei() const { return ini_.fileName(); }
    bool Existiert() const { return ini_.exists(); }
    // Reads the file again, dropping changes not stored.
    void NeuLaden();

    // The value before its first "*", trimmed; empty when the file or the key is missing.
    QString ReadIniEntry(const QString& section, const QString& key) const;
    bool HatEintrag(const QString& section, const QString& key) const;
    // Sets the value (new value + old comment) in memory and adds the log line
    // "INI-Eintrag: [section] key=value"; for the keys interviewPassword and password the value
    // stays out of the log.
    void WriteIniEntry(const QString& section, const QString& key, const QString& value);

    // Stores every change in one atomic rewrite. A file without write permission is left as it
    // is. False with a German message that names the file; nothing on disk changed then.
    bool Speichern(QString* fehler);
    bool Geaendert() const { return ini_.isModified(); }

    // Log lines of the values written since the start or the last ProtokollLeeren().
    const QStringList& Protokoll() const { return protokoll_; }
    void ProtokollLeeren() { protokoll_.clear(); }

private:
    TIniFile ini_;
    QStringList protokoll_;
};
