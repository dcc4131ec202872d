// The client of the survey file server: lists the files below the server's root, fetches one file,
// sends one and deletes one, each over a connection of its own. A request runs on a worker thread
// and the caller waits through the network waiter (platform/net/netwait.h), so windows keep
// painting and the user can cancel; every connect and read has its time limit.
//
// Files land complete or not at all: a download goes beside its target and takes its name only when
// every byte the server announced has come, the server's "file does not exist" line is never stored
// as a file, and a questions or answers database must pass SQLite's check first. Every request asks
// the server for a confirmation: sending, deleting, appending and taking over count as done only
// when the server said "OK" (after its disk has the data); an end of the connection without it, a
// reset or a refusal is a failure. A request that failed and is made again by the same client (the
// same command, path and content) carries the same request id, so that the server does not carry
// it out twice when the first try was done after all.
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
        Abgebrochen,
        Belegt, // the survey is open on the server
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
    // DAT: appends the text as a line to `entfernt` (created when missing); true once it is stored.
    bool ZeileAnhaengen(const QString& entfernt, const QString& zeile);
    // CUT: takes the first `bytes` bytes off `entfernt`, when they are still those whose SHA-256
    // is `pruefsumme` (what was fetched of a collection before); lines appended since stay.
    bool AnfangEntfernen(const QString& entfernt, qint64 bytes, const QByteArray& pruefsumme);

    // What went wrong with the last request, in German (names the setting for a key problem).
    QString Fehler() const { return fehler_; }
    Fehlerart Art() const { return art_; }

private:
    struct Auftrag;
    bool ausfuehren(Auftrag& a);

    QString fehler_;
    Fehlerart art_ = Fehlerart::Keiner;
    // The last request that failed, and its id for another try of it.
    QByteArray fehlgeschlagen_;
    QByteArray fehlgeschlagenKennung_;
};

// The message for a missing and for a refused key.
QString SchluesselFehltText();
QString SchluesselAbgelehntText();
