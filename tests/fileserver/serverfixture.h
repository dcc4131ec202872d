// The real file server for tests: runs on a thread of its own (so a test can talk to it with
// blocking calls) on a free loopback port, with a temporary root, and records its log lines. A raw
// client speaks the protocol byte by byte, so a test can also send what no client would.
#pragma once
#include "fileserver/core/dateiserver.h"

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <functional>

class LaufenderServer {
public:
    // Starts a server for `wurzel` with `schluessel`; `einrichten` may change its settings first.
    LaufenderServer(const QString& wurzel, const QString& schluessel,
                    const std::function<void(TDateiServer&)>& einrichten = {});
    ~LaufenderServer();
    LaufenderServer(const LaufenderServer&) = delete;
    LaufenderServer& operator=(const LaufenderServer&) = delete;

    quint16 port() const { return port_; }
    TDateiServer& server() { return *server_; }
    QStringList log() const;
    // Waits (at most `ms`) until a log line containing `text` appears.
    bool warteAufLog(const QString& text, int ms = 60000) const;

private:
    QThread thread_;
    TDateiServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex sperre_;
    QStringList log_;
};

// What came back on one raw connection.
struct RohAntwort {
    QByteArray daten;   // every byte the server sent after its challenge line
    bool reset = false; // the connection ended with a reset
    bool ende = false;  // the server closed cleanly
    bool zeitablauf = false;
};

struct RohAnfrage {
    QByteArray zeile;               // the request line (without line end)
    QByteArray schluessel;          // answered with this key; empty: no answer line at all
    QByteArray antwortStatt;        // sent as answer line instead of the computed one, when set
    QByteArray kennung;             // a request id: asks for a confirmation
    QByteArray nutzlast;            // bytes after the request line
    bool zeilenende = true;         // end the request line with CR LF
    bool halbSchliessen = true;     // end the own direction after sending
    bool resetNachNutzlast = false; // reset the connection right after the payload
    int wartenMs = 10000;
};

// One request over a raw connection; `herausforderung` receives the server's challenge line.
RohAntwort Roh(quint16 port, const RohAnfrage& a, QByteArray* herausforderung = nullptr);

// The memory this process holds now (VmRSS), in kB.
qint64 SpeicherKb();

// The SHA-256 of every file below `ordner` (relative path -> hash), to show that nothing changed.
QMap<QString, QByteArray> Fingerabdruck(const QString& ordner);

// The file server core in a process of its own (tests/fileserver/dateiserver_prozess.cpp), to be
// stopped or killed in the middle of its work. Its log goes to a file beside the root.
class ServerProzess {
public:
    ServerProzess(const QString& wurzel, const QString& schluessel, int grenze = 32);
    ~ServerProzess(); // kills a process still running
    ServerProzess(const ServerProzess&) = delete;
    ServerProzess& operator=(const ServerProzess&) = delete;

    quint16 port() const { return port_; }
    // SIGTERM, as the program's "Beenden": the server stops; waits until the process ended.
    void stoppen();
    // SIGKILL; waits until the process ended.
    void toeten();
    QString log() const;

private:
    void warten();

    qint64 pid_ = 0;
    quint16 port_ = 0;
    QString logDatei_;
};

// A program with a survey open (dateiserver_prozess schreiber): holds the survey's lock and adds
// answer records until it is stopped.
class SchreiberProzess {
public:
    explicit SchreiberProzess(const QString& qdf);
    ~SchreiberProzess();
    SchreiberProzess(const SchreiberProzess&) = delete;
    SchreiberProzess& operator=(const SchreiberProzess&) = delete;
    bool offen() const { return offen_; }
    // Stops it; the number of records it added (-1 when it failed).
    int stoppen();

private:
    qint64 pid_ = 0;
    QString ausgabe_;
    bool offen_ = false;
};
