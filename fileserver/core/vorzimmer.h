// TVorzimmer: where the file server's connections wait until they have proved the shared key,
// without holding one of the server's service slots. One thread watches every waiting connection
// at once: it sends each its challenge, collects the answer line and the request line, and hands
// a connection whose answer is right to the server together with its request line. A connection
// that has not come through within the time limit of the handshake (measured from its challenge,
// however the bytes trickle in), sends a line longer than allowed, ends or breaks is closed; one
// whose answer is wrong gets the refusal line, may go on sending for a moment (so that it reads the
// refusal) and is then reset. Memory per waiting connection is bounded by the two lines. When the
// room is stopped, the connections still waiting in it are reset: their requests were not served.
#pragma once
#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class TVorzimmer {
public:
    // A connection that proved the key: its request line, the bytes that followed it and the
    // request id of a client that asks for a confirmation (empty when it asks for none).
    struct Angemeldet {
        int fd = -1;
        QByteArray zeile;
        QByteArray rest;
        QString gegenstelle;
        QByteArray kennung;
    };
    using Weiter = std::function<void(Angemeldet)>;
    using Protokoll = std::function<void(const QString&)>;
    using Schluessel = std::function<QByteArray()>;
    // How long a refused client may go on sending before its connection is reset.
    static constexpr int AbweisenMs = 2000;

    // `weiter`, `protokoll` and `gegangen` (a connection left the room, whichever way) are called on
    // the watching thread; `schluessel` gives the key that is current when an answer is checked.
    TVorzimmer(Weiter weiter, Protokoll protokoll, Schluessel schluessel, std::function<void()> gegangen);
    ~TVorzimmer();
    TVorzimmer(const TVorzimmer&) = delete;
    TVorzimmer& operator=(const TVorzimmer&) = delete;

    // Time from the challenge until the request line must have come with its right answer.
    void setZeitlimit(int ms) { zeitlimitMs_ = ms; }
    int zeitlimit() const { return zeitlimitMs_; }

    void starten();
    // Closes every waiting connection and ends the thread; connections handed in later are closed.
    void anhalten();
    // Takes a connected socket (and the bytes already read from it); it gets a fresh challenge.
    // Safe from any thread.
    void aufnehmen(int fd, const QByteArray& vorrat = {});
    // Connections in the room now.
    int anzahl() const { return anzahl_.load(); }

private:
    struct Gast;
    void laufen();
    void wecken();
    // Reads what the guest sent; false when the guest has left the room.
    bool lesen(Gast& g);
    bool pruefen(Gast& g);
    void abweisen(Gast& g);
    void schicken(Gast& g);
    void gehen(Gast& g, bool reset);

    Weiter weiter_;
    Protokoll protokoll_;
    Schluessel schluessel_;
    std::function<void()> gegangen_;
    std::atomic<int> zeitlimitMs_{5000};
    std::atomic<int> anzahl_{0};
    std::atomic<bool> laeuft_{false};
    int weckFd_ = -1;
    std::thread thread_;
    QMutex sperre_;
    std::vector<std::pair<int, QByteArray>> neu_; // handed in, not yet taken by the thread
};
