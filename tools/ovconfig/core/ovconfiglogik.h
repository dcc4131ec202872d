// The set-up wizard's work without windows: the values of its pages read from and written to the
// main settings file orvanto4.ini in the program folder (all keys of one "Fertig" in one atomic
// rewrite), the check of a folder, the check of IP addresses, copying the example surveys into the
// survey folder and preparing the kiosk folder.
#pragma once
#include "tools/common/inieintraege.h"
#include "tools/common/proxyeintraege.h"

#include <QString>
#include <QStringList>

// The survey folder the wizard proposes beside "[user]orvanto4/": daten/orvanto4/ in the home folder.
QString DatenOrdnerVorschlag();

// The roles of a computer in the network with the suite's file server (mode 2).
enum class TNetzRolle { Client, Master, Server, Automatik };

struct TOvConfigWerte {
    QString pfad = QStringLiteral("[user]orvanto4/");            // PfadEd
    QString docPfad = QStringLiteral("[user]orvanto4/doc/");     // docPfadEd
    QString scanPfad = QStringLiteral("[shared]orvanto4/scan/"); // ScanPfadEd
    QString sharedFolder = QStringLiteral("[user]orvanto4/");     // SharedFolderEd
    int runmodus = 0; // 0 single computer, 1 shared folders, 2 the suite's file server
    TNetzRolle rolle = TNetzRolle::Client;
    QString masterIP;
    QString serverIP;
    bool intranet = false;
    bool touchscreen = false;
    bool interviewlock = false;
    bool asShell = false;
    QString interviewPassword;
    bool beispieleKopieren = true; // "alle Beispiele kopieren"
    TProxyEintraege proxy;
};

class TOvConfig {
public:
    // `programmOrdner` holds orvanto4.ini, the examples folder beispiele/, scanlist.txt and
    // tablet.fls.
    explicit TOvConfig(const QString& programmOrdner);

    QString iniName;
    TOvConfigWerte w;
    bool validpath = false;
    QString internerBeispielePfad; // the survey folder as a real folder (target of the examples)

    // Fill the values from the ini file (keys without regard to case; missing keys as the Part's
    // table says). ReadPaths leaves the start texts when the file does not exist.
    void ReadPaths();
    void ReadNetMode();
    void ReadProxy();

    // Resolves every folder macro of `folder`; a "[user]" folder is created without asking, any
    // other missing folder after the question "Der gewählte Ordner existiert nicht. ..." (through
    // AskUser). The resolved folder becomes internerBeispielePfad. True when it exists now.
    bool CheckFolder(const QString& folder);
    // The folder shown as the examples' target.
    QString ZielText() const;

    // Four "."-separated whole numbers 0..255 (parts behind a fourth "." not looked at); the empty
    // text is valid too.
    static bool CheckIpAddress(const QString& text);
    // 0 when both are valid, else 1 (MasterIP) or 2 (ServerIP), the first that fails.
    int CheckIpAddresses() const;

    // "Fertig": writes every key of the pages in one rewrite, then copies the examples (when
    // chosen), scanlist.txt and the folder _scan into the survey folder, and prepares the kiosk
    // folder when asked. The log lines go into `log`. False with a German message when the ini file
    // cannot be written; nothing was changed then.
    bool Fertig(QStringList& log, QString* fehler);
    // The survey folder as it is written to the ini file.
    QString DatenPfadZumSchreiben();

    // Copies every file below beispiele/ that the target lacks ("kopiert: " + path), leaves the
    // user's files ("vorhanden: " + path) and never the examples' iphist.dat. False when the examples
    // folder is missing (the message has been shown).
    bool CopyExamples(const QString& ziel, QStringList& log);
    // Copies the files that tablet.fls names (relative paths inside the program folder) into the
    // kiosk folder; names that would leave the program folder are logged and skipped. Where a
    // program is among them, the program folder's lib/ (the suite's shared libraries) goes along.
    void PrepareKiosk(QStringList& log);
    // The kiosk folder: key kioskpath of section Start, default orvkiosk/ in the home folder.
    QString KioskOrdner() const;

    // "Abbrechen": the data folder to check before closing (step 9 of the wizard).
    QString AbbruchOrdner() const;

    // True when orvscan lies in the program folder (the scan folder is shown).
    bool ScanVorhanden() const;
    // This computer's own IPv4 address (the first one that is not loopback).
    static QString EigeneIpAdresse();

private:
    void writeNetModeAndProxy();

    QString programmOrdner_;
    TIniEintraege ini_;
};

// The characters a folder edit takes: letters, digits, "-", "_", blank, ":", "\\", "/", ".", "[",
// "]" and the umlauts. Editing keys (Backspace, Delete, cursor keys) are never refused.
bool PfadZeichenErlaubt(QChar c);
