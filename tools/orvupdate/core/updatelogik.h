// What the updater reads from the update service and decides without a window: the update
// information (version line "u:" and text), the comparison of versions, the update file's name and
// size, the updater's settings, the check of a downloaded file's signature, keeping a verified
// update where the user chooses, and readying its installer, which runs only with a signature of
// its own.
#pragma once
#include <QString>
#include <QStringList>

// The update information answer.
struct TUpdateInfo {
    bool versionszeile = false; // the answer began with a "u:" line
    QString updateVersion;      // field 4: the update for the installed version
    QString neueVersion;        // field 6: the newer version offered ("-" when none)
    QString text;               // the information text, %XX codes decoded, lines joined by CR LF
};

// Reads the answer: "<br>" counts as a line break; an empty first line is dropped; a first line
// beginning with "u:" is the version line (its characters 2 to 101 split at ";", field 1 beginning
// with ":") and is removed; the remaining lines are the text.
TUpdateInfo UpdateInfoLesen(const QString& antwort);

// True when the update's version is newer than the installed one. Both are split at "." and
// compared part by part as numbers (the digits a part begins with; none read as 0), missing parts
// counting 0.
bool CompareVersions(const QString& installiert, const QString& update);

// The update file answer: "name;size;...".
struct TUpdateDatei {
    QString name;
    qint64 groesse = -1;
    bool ok() const { return groesse >= 0 && !name.isEmpty(); }
};
// Field 1 (line breaks removed) and field 2. A name that is not a plain file name
// (IstEinfacherDateiname: folders, "..", control characters) or a size that is not a whole number
// gives a result that is not ok().
TUpdateDatei UpdateDateiLesen(const QString& antwort);

// The updater's settings: section "update" of the main settings file, keys server, password,
// token and publickey; each missing key keeps its neutral default.
struct TUpdateEinstellungen {
    QString ServerAdresse = QStringLiteral("https://update.orvanto.example/updating/php/");
    QString Passwort = QStringLiteral("orvupd");
    QString Token = QStringLiteral("OV0000000000");
    QString Schluessel = QStringLiteral("orvupdate.pub"); // public key (PEM); relative: program folder

    // Reads the section from `iniFile`; a relative key path is taken in `programFolder`.
    static TUpdateEinstellungen Lesen(const QString& iniFile, const QString& programFolder);
};

// Checks the Ed25519 signature `signaturDatei` (64 bytes, or their base64 text) of `datei` against
// the public key in the PEM file `schluesselDatei`. False with a German reason otherwise.
bool SignaturPruefen(const QString& datei, const QString& signaturDatei, const QString& schluesselDatei,
                     QString* fehler);

// Keeps the verified update `datei` at the user's choice `gewaehlt`: a zip archive is unpacked into
// the folder of `gewaehlt` (refused whole, with nothing written, when an entry would leave that
// folder), any other file is copied there, replacing a file of that name. `arbeitsOrdner` is a
// private folder for the check of an archive. False with a German reason.
bool UpdateSichern(const QString& datei, const QString& gewaehlt, const QString& arbeitsOrdner, QString* fehler);

// The arguments the installer runs with: it installs without asking.
inline const QStringList InstallerArgumente = {QStringLiteral("--silent")};

// Readies the verified update `datei` for installing. A zip archive is unpacked into the folder
// "installation" below `ordner` (refused whole when an entry would leave it); its installer is the
// archive's name with the extension "sh" ("update.zip" gives "update.sh"), and it must come with
// the signature "<installer>.sig" beside it, checked as SignaturPruefen does against
// `schluesselDatei`. Any other file is the installer itself (its signature was checked when it was
// downloaded). Returns the installer's path, made executable for its owner; empty with a German
// reason when there is none, it is unsigned or its signature fails (nothing is then made
// executable).
QString InstallerBereitstellen(const QString& datei, const QString& ordner, const QString& schluesselDatei,
                               QString* fehler);
