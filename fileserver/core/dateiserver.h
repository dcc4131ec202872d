// TDateiServer: the survey file server without windows. It listens on one port of all interfaces.
// A connection first waits in the antechamber (TVorzimmer) until it has proved that it knows the
// shared key, within a few seconds of its challenge and without holding a service slot; then its
// request is served on a worker thread, at most `Grenze` at a time, further ones wait their turn.
// A connection carries one request (LST, DBT, UPL, DEL, DAT, CUT, CPY; see
// common/fileserver/dateiserverprotokoll.h); after CPY it goes back to the antechamber for the
// next one. A request runs within a deadline of its own. A failing request ends its own connection
// with a log line; the server goes on. A client that asks for a confirmation gets "OK" only once
// its request is carried out and flushed to the disk, and never for a request that was not done
// (stopped, refused, failed); the book of confirmed requests (TQuittungsbuch) keeps a request
// that is tried again from being done twice. A survey file is replaced or deleted only under the
// survey's lock, never while a program has the survey open. Log lines and folder changes are
// reported by signals from the worker threads; connect them queued to windows.
#pragma once
#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QTcpServer>
#include <QThreadPool>

#include "fileserver/core/quittungsbuch.h"
#include "fileserver/core/vorzimmer.h"

#include <atomic>
#include <memory>

class TLeitung;
class TSurveyLock;

class TDateiServer : public QTcpServer {
    Q_OBJECT
public:
    explicit TDateiServer(QObject* parent = nullptr);
    ~TDateiServer() override;

    // The root folder every request path is relative to; read once per request.
    void setWurzel(const QString& wurzel);
    QString wurzel() const;
    // The shared key (empty: every request is refused).
    void setSchluessel(const QString& schluessel);
    // Connections served at the same time (default 32).
    void setGrenze(int grenze);
    int grenze() const { return grenze_; }
    // Time from the challenge until the request line has come with the right answer; longest
    // pause while a request is served; time for a whole request from its start.
    void setZeitlimits(int anmeldungMs, int pauseMs, int anfrageMs = 3600 * 1000);

    // Starts listening on `port` of all interfaces; false with *fehler when the port cannot be bound.
    bool starten(quint16 port, QString* fehler = nullptr);
    // Stops listening and ends the connections, waiting at most `wartenMs` for them. Requests
    // not yet served are reset, never confirmed.
    void anhalten(int wartenMs = 10000);

    int imDienst() const { return imDienst_.load(); }         // connections being served now
    int hoechstensImDienst() const { return spitze_.load(); } // the most served at once so far
    int wartend() const { return wartend_.load(); }           // accepted, not being served
    int imVorzimmer() const { return vorzimmer_.anzahl(); }   // of those, not yet through the key

signals:
    void protokoll(const QString& zeile);
    // A request ended without failure: the folders may have changed.
    void verzeichnisseGeaendert();
    // The listening socket was lost; the server no longer accepts connections.
    void ausgefallen(const QString& fehler);

protected:
    void incomingConnection(qintptr fd) override;

private:
    QByteArray schluessel() const;
    // A connection that proved the key waits for a service slot.
    void zurArbeit(TVorzimmer::Angemeldet a);
    void bedienen(const TVorzimmer::Angemeldet& a);
    bool eineAnfrage(TLeitung& l, const QByteArray& zeile, const QString& gegenstelle,
                     const QByteArray& kennung);
    struct Ergebnis;
    QString pfadFuer(const QString& wurzel, const QString& argument);
    Ergebnis befragungSperren(const QString& pfad, std::unique_ptr<TSurveyLock>& sperre);
    Ergebnis hochladen(TLeitung& l, const QString& wurzel, const QString& argument);
    Ergebnis loeschen(const QString& wurzel, const QString& argument);
    Ergebnis anhaengen(const QString& wurzel, const QString& argument, const QByteArray& kennung,
                       bool& eingetragen);
    Ergebnis kuerzen(const QString& wurzel, const QString& argument);
    // A connection that waited leaves the count of waiting ones.
    void entlassen();
    void log(const QString& zeile) { emit protokoll(zeile); }

    mutable QMutex wurzelSperre_;
    QString wurzel_;
    QByteArray schluessel_;
    QMutex listenSperre_;
    QMutex anhangSperre_;
    TQuittungsbuch buch_;
    QThreadPool pool_;
    int grenze_ = 32;
    int pauseMs_ = 60000;
    int anfrageMs_ = 3600 * 1000;
    std::atomic<int> imDienst_{0};
    std::atomic<int> spitze_{0};
    std::atomic<int> wartend_{0};
    std::atomic<bool> halt_{false};
    TVorzimmer vorzimmer_; // last: its thread ends before the rest goes
};
