// One TCP connection of the file server protocol, driven by plain socket calls so that both sides
// can tell a clean end of the stream from a reset, end their own direction while still reading,
// and reset a connection on purpose. Every call waits at most its time limit (measured from the
// last byte that moved) and gives up early when its cancel flag is set.
#pragma once
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <functional>

class TLeitung {
public:
    enum class Status {
        Ok,
        Ende,        // the peer ended its direction (clean close)
        Reset,       // the peer reset the connection
        Zeitablauf,  // nothing moved within the time limit
        ZuLang,      // a line longer than allowed
        Abgebrochen, // the cancel flag was set
        Fehler,      // any other failure (see fehlerText())
    };

    TLeitung() = default;
    // Takes over a connected socket (as a server accepted it); `vorrat` holds bytes already read
    // from it, which the next reads give first.
    explicit TLeitung(int fd, QByteArray vorrat = {});
    ~TLeitung(); // closes (a clean close when nothing else was asked for)
    TLeitung(const TLeitung&) = delete;
    TLeitung& operator=(const TLeitung&) = delete;

    // Connects to host (name or address) and port within `timeoutMs`. False with fehlerText().
    bool verbinden(const QString& host, quint16 port, int timeoutMs);
    bool offen() const { return fd_ >= 0; }
    // Asked while waiting; true ends the wait with Abgebrochen.
    void setAbbruch(std::function<bool()> abbruch) { abbruch_ = std::move(abbruch); }
    // No call waits past this point (Zeitablauf); the default never expires.
    void setFrist(QDeadlineTimer frist) { frist_ = frist; }
    bool fristAbgelaufen() const { return frist_.hasExpired(); }
    // Gives the socket up without closing it: returns it and, in *vorrat, the bytes read from it
    // that no call has given yet. The connection is closed afterwards (offen() false).
    int loesen(QByteArray* vorrat);

    // Reads one line up to LF (a CR before it is dropped) of at most `maxBytes` bytes;
    // `timeoutMs` is the longest pause between its pieces, the deadline (setFrist) bounds the whole.
    Status zeileLesen(QByteArray& zeile, int maxBytes, int timeoutMs);
    // Reads what arrives, at most `max` bytes, into `puffer`; `n` the count (0 with Ende).
    Status lesen(char* puffer, qint64 max, qint64& n, int timeoutMs);
    // Writes all bytes.
    Status schreiben(const char* daten, qint64 n, int timeoutMs);
    Status schreiben(const QByteArray& b, int timeoutMs) {
        return schreiben(b.constData(), b.size(), timeoutMs);
    }
    // Sends `groesse` bytes of the open file `dateiFd` from its current position.
    Status dateiSenden(int dateiFd, qint64 groesse, int timeoutMs, qint64* gesendet = nullptr);
    // True when the peer already sent something (or ended) that has not been read.
    bool datenDa();

    // Ends the own direction; the peer reads the end of the stream, reading goes on.
    void schreibEnde();
    // Closes with a reset: the peer learns that the request was not done.
    void zuruecksetzen();
    // Closes cleanly.
    void schliessen();

    QString gegenstelle() const; // the peer's address
    // The address of the peer of a connected socket ("?" when unknown); an IPv4 peer of a server
    // listening on both protocols shows as its IPv4 address.
    static QString gegenstelleVon(int fd);
    QString fehlerText() const { return fehler_; }

private:
    bool warten(short ereignis, int timeoutMs, Status& status);
    Status rohLesen(char* puffer, qint64 max, qint64& n, int timeoutMs);
    Status fehler(int errnum);

    int fd_ = -1;
    QByteArray vorrat_; // bytes read past the last line
    std::function<bool()> abbruch_;
    QDeadlineTimer frist_{QDeadlineTimer::Forever};
    QString fehler_;
};
