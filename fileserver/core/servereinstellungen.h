// The file server's settings file: the program's own path with the extension "ini", beside the
// program. [PATH] ROOTDIR is the root folder (a path macro allowed), [RESTARTS] COUNTER how many
// automatic restarts are allowed, [SECURITY] KEY the shared key (stored scrambled), [SERVER]
// MAXCONNECTIONS how many connections are served at the same time. A key that cannot be written
// beside the program (a program folder the user may not write) is kept in the user's own settings
// of the file server (BenutzerSchluesselDatei), and read from there when the file beside the program
// has none.
#pragma once
#include <QString>

// The user's own settings file of the file server: "orvanto/OVFileServer.ini" in the user's
// configuration folder.
QString BenutzerSchluesselDatei();

struct TServerEinstellungen {
    QString datei;          // the settings file
    bool vorhanden = false; // it existed when read
    bool wurzelGelesen = false;
    QString wurzel; // ROOTDIR as read, macro expanded, no trailing "/"
    int restarts = 99;
    QString schluessel;
    int grenze = 32;

    // Reads the file when it exists; ROOTDIR defaults to `vorgabeWurzel`. The key from the file, or
    // from the user's settings when the file has none.
    void laden(const QString& datei, const QString& vorgabeWurzel);
    // Writes ROOTDIR; false with *fehler when the file cannot be written.
    bool wurzelSpeichern(const QString& wurzel, QString* fehler = nullptr);
    // Takes the key for this run and writes it (scrambled) into the file, created when needed, else
    // into the user's settings. False with *fehler when it could be written in neither.
    bool schluesselSpeichern(const QString& schluessel, QString* fehler = nullptr);
};
