// The client of the survey file server: lists the files below the server's root, fetches one file,
// sends one and deletes one, each over a connection of its own. A request runs on a worker thread
// and the caller waits through the network waiter (platform/net/netwait.h), so windows keep
// painting and the user can cancel; every connect and read has its time limit.
//
// Files land complete or not at all: a download goes beside its target and takes its name only when
// the server closed cleanly, the server's "file does not exist" line is never stored as a file, and
// a questions or answers database must pass SQLite's check first. After sending or deleting the
// client ends its direction and waits for the server's close: a reset means it was not done.
#pragma once
#include "common/fileserver/dateiserverprotokoll.h"

#include <QString>

class TDateiserverClient {
public:
    enum class Fehlerart {
        Keiner,
        KeinSchluessel,
        Abgelehnt,
        Verbindung,
        FehltAufServer,
        Datei,
        Abgebrochen
    };

    QString Host = QStringLiteral("127.0.0.1");
    quint16 Port = Dateiserver::Port;
    QString Schluessel;      // the shared key of the file server
    int VerbindenMs = 10000; // connect time-out
    int LesenMs = 30000;     // longest pause while reading or writing

    // LST: the reply line of a listing for `maske` (empty rows when nothing matched).
    bool ListeHolen(const QString& maske, QString& antwort);
    // DBT: fetches `entfernt` into the local file `lokal`, replacing it only with a complete file.
    bool DateiHolen(const QString& entfernt, const QString& lokal);
    // The same, creating the local file's folder with all missing parents first.
    bool DateiHolenNach(const QString& entfernt, const QString& lokal);
    // UPL: sends the local file as `entfernt`; true once the server has stored it.
    bool DateiSenden(const QString& lokal, const QString& entfernt);
    // DEL: deletes `entfernt` on the server; true once the server has done it.
    bool DateiLoeschen(const QString& entfernt);

    // What went wrong with the last request, in German (names the setting for a key problem).
    QString Fehler() const { return fehler_; }
    Fehlerart Art() const { return art_; }

private:
    struct Auftrag;
    bool ausfuehren(Auftrag& a);

    QString fehler_;
    Fehlerart art_ = Fehlerart::Keiner;
};

// The message for a missing and for a refused key.
QString SchluesselFehltText();
QString SchluesselAbgelehntText();
