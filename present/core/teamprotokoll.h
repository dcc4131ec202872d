// The team transfer: a receiver listens (port 8090 by default) and merges the saved evaluations a
// sender sends it. One transfer per connection: greeting; file name, sender name, sender address,
// type letters, item counts (one CR LF line each); the evaluation lines, an empty line, a NUL and
// CR LF; the result line. Text is Windows-1252.
//
// With a team key the greeting carries " key:" and a random nonce, and the sender proves the key
// after the NUL line with "mac:" + hex HMAC-SHA256(key, nonce + everything it sent). Without a key
// the receiver only listens on the loopback address and speaks the plain protocol.
#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QTcpServer;
class QTcpSocket;

inline constexpr quint16 kTeamPort = 8090;

// Result texts (message 9).
namespace TeamErgebnis {
QString Erfolg();
QString PasstNicht();
QString FalscherSchluessel();
QString Nur(int neu);
QString Keine();
} // namespace TeamErgebnis

struct TTeamGrenzen {
    qint64 zeileMax = 1 << 20;         // bytes of one line
    qint64 uebertragungMax = 16 << 20; // bytes of one transfer
    int zeilenMax = 10000;
    int leseMs = 3000;                 // one read (header line, the block up to NUL, the proof)
    int verbindungMs = 30000;          // one connection from greeting to answer
    int gleichzeitig = 8;              // connections served at once; more wait
};

// What one transfer brought, for the receiver's window.
struct TTeamEmpfang {
    QString adresse;        // the peer's address as the connection shows it
    QString dateiname;      // message 2, only shown
    QString senderName;     // message 3, cleaned
    QString senderAdresse;  // message 4
    QString typen, anzahlen;
    QStringList zeilen;     // received lines with "sender|" before their origin
    int verworfen = 0;      // lines that are no saved evaluations
    int neu = 0;
    QString ergebnis;       // the result text sent back
    QString status;         // the status text for the window
    bool fehler = false;    // status in red
};

Q_DECLARE_METATYPE(TTeamEmpfang)

// A sender's computer name as it goes into stored lines: ";", "|" and control characters become "_".
QString SenderNameBereinigen(const QString& name);
// HMAC-SHA256 of the data under the key, as lower-case hexadecimal digits.
QByteArray TeamBeweis(const QByteArray& schluessel, const QByteArray& daten);

class TTeamEmpfaenger : public QObject {
    Q_OBJECT
public:
    explicit TTeamEmpfaenger(const QString& rechnerName, QObject* parent = nullptr);
    ~TTeamEmpfaenger() override;

    // The open survey's type letters and item counts, which every transfer must match.
    void SetUmfrage(const QString& typen, const QString& anzahlen);
    // The team key; empty: none.
    void SetSchluessel(const QByteArray& schluessel) { schluessel_ = schluessel; }
    void SetGrenzen(const TTeamGrenzen& g) { grenzen_ = g; }
    // Merges the received lines and returns the number added. Called on the thread of ziel, one
    // transfer at a time (queued and waited for when the receiver runs on another thread).
    void SetZusammenfuehren(QObject* ziel, std::function<int(const QStringList&)> f);

    // Listens on the port (0: any free one); on all addresses with a key, else on loopback only.
    bool Starten(quint16 port = kTeamPort, QString* fehler = nullptr);
    void Anhalten();
    bool Laeuft() const;
    quint16 Port() const;
    // Connections open now (served or waiting).
    int Offen() const;

signals:
    // Header lines arrived (address, type letters, item counts shown).
    void KopfErhalten(const TTeamEmpfang& e);
    // A transfer was answered (or refused for a wrong key).
    void Empfangen(const TTeamEmpfang& e);

private:
    struct Verbindung;
    void Annehmen();
    void Beginnen(Verbindung* v);
    void Lesen(Verbindung* v);
    void Beenden(Verbindung* v);
    void Abschliessen(Verbindung* v);
    void NaechsteBeginnen();

    QString rechnerName_;
    QString typen_, anzahlen_;
    QByteArray schluessel_;
    TTeamGrenzen grenzen_;
    QPointer<QObject> ziel_;
    std::function<int(const QStringList&)> zusammenfuehren_;
    QTcpServer* server_ = nullptr;
    QList<Verbindung*> aktiv_;
    QQueue<Verbindung*> wartend_;
};

// What a sender sends.
struct TTeamSendung {
    QString dateiname;
    QString rechnerName;
    QString adresse;
    QString typen, anzahlen;
    QStringList zeilen; // with their origin fields
};

class TTeamSender : public QObject {
    Q_OBJECT
public:
    explicit TTeamSender(QObject* parent = nullptr);
    void SetSchluessel(const QByteArray& schluessel) { schluessel_ = schluessel; }
    // Time limits: connecting and each read.
    void SetZeiten(int verbindenMs, int leseMs) {
        verbindenMs_ = verbindenMs;
        leseMs_ = leseMs;
    }
    // Starts one transfer; Fertig follows in every case.
    void Senden(const QString& host, quint16 port, const TTeamSendung& sendung);
    bool Laeuft() const { return socket_ != nullptr; }
    // Lines held back because they hold a NUL.
    int Zurueckgehalten() const { return zurueckgehalten_; }

signals:
    // One line for the dialog's message list.
    void Meldung(const QString& text);
    void Fertig(bool ok, const QString& ergebnis);

private:
    void Gelesen();
    void Fehlschlag();
    void Ende(bool ok, const QString& ergebnis);

    QByteArray schluessel_;
    int verbindenMs_ = 5000, leseMs_ = 10000;
    QTcpSocket* socket_ = nullptr;
    QTimer zeitgeber_;
    QByteArray puffer_;
    QByteArray nachricht_; // messages 2 to 8 as bytes
    int schritt_ = 0;      // 0 greeting, 1 result
    int zurueckgehalten_ = 0;
};
