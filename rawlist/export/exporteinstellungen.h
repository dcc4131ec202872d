// The export settings: the section "export" of the survey's settings file (".cfg") or of an export
// settings file (".exp"). Every key holds "1"/"0" or a text; a missing key reads as its default.
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

struct TExportEinstellungen {
    // The keys in the order they are written.
    static const QStringList Schluessel;
    // The keys in the order a load applies them (the last chosen button of a group wins).
    static const QStringList LeseReihenfolge;
    // The default of a key ("" for "selection").
    static QString Vorgabe(const QString& key);

    QString wert(const QString& key) const { return werte.value(key.toLower(), Vorgabe(key)); }
    bool an(const QString& key) const { return wert(key) == QLatin1String("1"); }
    void setzen(const QString& key, const QString& v) { werte.insert(key.toLower(), v); }
    void setzen(const QString& key, bool v) { setzen(key, v ? QStringLiteral("1") : QStringLiteral("0")); }
    bool hat(const QString& key) const { return werte.contains(key.toLower()); }

    QMap<QString, QString> werte;
};

// Reads the section "export" of `datei`; keys that are missing keep their defaults (a missing file
// gives all defaults).
TExportEinstellungen ExportEinstellungenLesen(const QString& datei);
// Writes every key (in the written order) into the section "export" of `datei`, keeping the file's
// other sections. False with a German message when it cannot be written.
bool ExportEinstellungenSchreiben(const QString& datei, const TExportEinstellungen& e, QString* fehler = nullptr);
