// The file server's settings file: the program's own path with the extension "ini", beside the
// program. [PATH] ROOTDIR is the root folder (a path macro allowed), [RESTARTS] COUNTER how many
// automatic restarts are allowed, [SECURITY] KEY the shared key (stored scrambled), [SERVER]
// MAXCONNECTIONS how many connections are served at the same time.
#pragma once
#include <QString>

struct TServerEinstellungen {
    QString datei;          // the settings file
    bool vorhanden = false; // it existed when read
    bool wurzelGelesen = false;
    QString wurzel; // ROOTDIR as read, macro expanded, no trailing "/"
    int restarts = 99;
    QString schluessel;
    int grenze = 32;

    // Reads the file when it exists; ROOTDIR defaults to `vorgabeWurzel`.
    void laden(const QString& datei, const QString& vorgabeWurzel);
    // Writes ROOTDIR; false with *fehler when the file cannot be written.
    bool wurzelSpeichern(const QString& wurzel, QString* fehler = nullptr);
    // Writes the key (scrambled); creates the file when needed.
    bool schluesselSpeichern(const QString& schluessel, QString* fehler = nullptr);
};
