/*
 * Carries saved evaluations from one computer to another over TCP. The receiver speaks first with
 * its computer name, plus a nonce when it has a key; the sender then sends five header lines, the
 * evaluation lines, a NUL and, if a nonce came, a proof over all of it. The receiver checks and
 * merges the lines, answers with one result line and closes. Each connection's progress lives in a
 * Verbindung, which Lesen moves forward step by step, Abschliessen answers and Beenden frees.
 * TTeamSender handles one transmission at a time and reports its end through Fertig.
 */
#include "present/core/teamprotokoll.h"

#include "common/base/textfile.h"
#include "main/eval/core/auswertzeile.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace TeamErgebnis {
// These texts travel as the result line; the sender shows them as received.
QString Erfolg() { return QStringLiteral("Übertragung war erfolgreich"); }
QString PasstNicht() { return QStringLiteral("Die Daten passen nicht!"); }
QString FalscherSchluessel() { return QStringLiteral("Das Teamkennwort passt nicht!"); }
QString Nur(int neu) {
    return neu == 1 ? QStringLiteral("Nur 1 neue Auswertung übernommen!")
                    : QStringLiteral("Nur die %1 neuen Auswertungen übernommen!").arg(neu);
}
QString Keine() { return QStringLiteral("Keine Auswertungen übernommen, alle bereits vorhanden!"); }
} // namespace TeamErgebnis

// The name becomes part of the origin "name|address;", so a separator inside it would shift the
// fields: "A;B|C" becomes "A_B_C".
QString SenderNameBereinigen(const QString& name) {
    QString n = name;
    for (QChar& c : n)
        if (c == QLatin1Char(';') || c == QLatin1Char('|') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return n;
}

// Both sides must pass the same bytes: the nonce as hex text, then the message from the first
// header line to the CR LF after the NUL. The result is 64 lower-case hex digits.
QByteArray TeamBeweis(const QByteArray& schluessel, const QByteArray& daten) {
    return QMessageAuthenticationCode::hash(daten, schluessel, QCryptographicHash::Sha256).toHex();
}

namespace {
const QByteArray kSchluesselMarke = " key:";

// Looks at every byte even after a difference, so the time taken does not tell how much of a proof
// was right.
bool GleichInKonstanterZeit(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

// The peer's address as people write it: an IPv4 peer of a listener on all addresses is reported
// as an IPv4-mapped IPv6 address.
QString PeerAdresse(const QTcpSocket* s) {
    const QHostAddress a = s->peerAddress();
    bool v4 = false;
    const quint32 ip4 = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : a.toString();
}

QByteArray OhneCr(QByteArray zeile) {
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    return zeile;
}
} // namespace

// --- receiver

struct TTeamEmpfaenger::Verbindung {
    QTcpSocket* socket = nullptr;
    // Received bytes that no step has consumed yet.
    QByteArray puffer;
    QByteArray gesendet; // messages 2 to 8 as received, for the proof
    QByteArray block;    // the evaluation lines up to the NUL
    // Hex text as sent in the greeting; empty without a key.
    QByteArray nonce;
    // In order: file name, sender's name, sender's address, types, counts.
    QStringList kopf;
    int schritt = 0;     // 0..4 header lines, 5 the block, 6 the proof, 7 done
    // Counts all bytes read, including those already taken out of puffer.
    qint64 gesamt = 0;
    // Starts as true because without a key step 6 is skipped and nothing else sets it.
    bool beweisOk = true;
    // lesen starts anew whenever data arrives; gesamtZeit runs on and so also ends a peer that
    // sends in tiny portions.
    QTimer lesen, gesamtZeit;
};

TTeamEmpfaenger::TTeamEmpfaenger(const QString& rechnerName, QObject* parent)
    : QObject(parent), rechnerName_(rechnerName) {}

TTeamEmpfaenger::~TTeamEmpfaenger() { Anhalten(); }

// Abschliessen compares both strings with the sender's header as exact text.
void TTeamEmpfaenger::SetUmfrage(const QString& typen, const QString& anzahlen) {
    typen_ = typen;
    anzahlen_ = anzahlen;
}

// f runs in the thread of ziel and returns how many of the lines were new.
void TTeamEmpfaenger::SetZusammenfuehren(QObject* ziel, std::function<int(const QStringList&)> f) {
    ziel_ = ziel;
    zusammenfuehren_ = std::move(f);
}

// Without a key only this computer can connect, with one every address is open. The choice is made
// here, so the key has to be set before the call. Port 0 lets the system pick a port, which Port()
// then reports.
bool TTeamEmpfaenger::Starten(quint16 port, QString* fehler) {
    Anhalten();
    server_ = new QTcpServer(this);
    const QHostAddress adresse = schluessel_.isEmpty() ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::Any);
    if (!server_->listen(adresse, port)) {
        if (fehler)
            *fehler = QStringLiteral("Der Empfang auf Port %1 ist nicht möglich: %2").arg(port).arg(server_->errorString());
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QTcpServer::newConnection, this, &TTeamEmpfaenger::Annehmen);
    return true;
}

void TTeamEmpfaenger::Anhalten() {
    if (server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    const QList<Verbindung*> alle = aktiv_ + QList<Verbindung*>(wartend_.begin(), wartend_.end());
    aktiv_.clear();
    wartend_.clear();
    // Signals are cut before abort, or disconnected would call Beenden for a connection being
    // deleted here.
    for (Verbindung* v : alle) {
        v->socket->disconnect(this);
        v->socket->abort();
        v->socket->deleteLater();
        delete v;
    }
}

bool TTeamEmpfaenger::Laeuft() const { return server_ && server_->isListening(); }
quint16 TTeamEmpfaenger::Port() const { return server_ ? server_->serverPort() : 0; }
// An answered connection still counts until its socket has disconnected.
int TTeamEmpfaenger::Offen() const { return int(aktiv_.size() + wartend_.size()); }

void TTeamEmpfaenger::Annehmen() {
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket* s = server_->nextPendingConnection();
        // Far more waiting connections than anyone sends at once: refused.
        if (wartend_.size() >= 1000) {
            s->abort();
            s->deleteLater();
            continue;
        }
        auto* v = new Verbindung;
        v->socket = s;
        // Connected before the place is decided, so a peer that gives up while waiting leaves the
        // queue too. A waiting peer gets no greeting and has no timers running yet.
        connect(s, &QTcpSocket::disconnected, this, [this, v] { Beenden(v); });
        if (aktiv_.size() < grenzen_.gleichzeitig)
            Beginnen(v);
        else
            wartend_.enqueue(v);
    }
}

// Fills free places in order of arrival.
void TTeamEmpfaenger::NaechsteBeginnen() {
    while (!wartend_.isEmpty() && aktiv_.size() < grenzen_.gleichzeitig) {
        Verbindung* v = wartend_.dequeue();
        if (v->socket->state() == QAbstractSocket::ConnectedState)
            Beginnen(v);
        else
            Beenden(v);
    }
}

void TTeamEmpfaenger::Beginnen(Verbindung* v) {
    aktiv_.append(v);
    QByteArray gruss = ToCp1252(rechnerName_);
    if (!schluessel_.isEmpty()) {
        // 16 random bytes, filled as four 32-bit numbers, give 32 hex digits. A new nonce for each
        // connection keeps a proof from fitting another one.
        QByteArray roh(16, Qt::Uninitialized);
        QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(roh.data()),
                                             reinterpret_cast<quint32*>(roh.data() + roh.size()));
        v->nonce = roh.toHex();
        gruss += kSchluesselMarke + v->nonce;
    }
    v->socket->write(gruss + "\r\n");
    v->lesen.setSingleShot(true);
    v->gesamtZeit.setSingleShot(true);
    connect(&v->lesen, &QTimer::timeout, this, [this, v] {
        // No proof in time: refused like a wrong one.
        if (v->schritt == 6) {
            v->beweisOk = false;
            v->schritt = 7;
            Abschliessen(v);
        } else {
            Beenden(v);
        }
    });
    connect(&v->gesamtZeit, &QTimer::timeout, this, [this, v] { Beenden(v); });
    v->lesen.start(grenzen_.leseMs);
    v->gesamtZeit.start(grenzen_.verbindungMs);
    connect(v->socket, &QTcpSocket::readyRead, this, [this, v] { Lesen(v); });
    // Bytes that came while the peer waited may not raise readyRead again, so they are read here.
    // Lesen may delete v, so this stays the last step.
    if (v->socket->bytesAvailable() > 0)
        Lesen(v);
}

// Takes as many steps as the buffered bytes allow, since one chunk can hold several messages or
// part of one. Beenden deletes v, so each call to it must be followed by a return.
void TTeamEmpfaenger::Lesen(Verbindung* v) {
    const QByteArray neu = v->socket->readAll();
    if (v->schritt >= 7)
        return;
    v->gesamt += neu.size();
    // The extra 4096 bytes leave room for the header lines and the proof beside the block.
    if (v->gesamt > grenzen_.uebertragungMax + 4096) {
        Beenden(v);
        return;
    }
    v->puffer += neu;
    if (!neu.isEmpty())
        v->lesen.start(grenzen_.leseMs);
    while (v->schritt < 7) {
        if (v->schritt < 5) {
            const qsizetype lf = v->puffer.indexOf('\n');
            if (lf < 0) {
                if (v->puffer.size() > grenzen_.zeileMax)
                    Beenden(v);
                return;
            }
            const QByteArray zeile = OhneCr(v->puffer.left(lf));
            if (lf > grenzen_.zeileMax || zeile.contains('\0')) {
                Beenden(v);
                return;
            }
            // The raw bytes with their line ends are kept, because the proof covers them exactly
            // as sent.
            v->gesendet += v->puffer.left(lf + 1);
            v->puffer.remove(0, lf + 1);
            v->kopf << FromCp1252(zeile);
            // KopfErhalten goes out before block and proof have arrived, so its receiver must not
            // take the data as confirmed.
            if (++v->schritt == 5) {
                TTeamEmpfang e;
                e.adresse = PeerAdresse(v->socket);
                e.senderAdresse = v->kopf[2];
                e.typen = v->kopf[3];
                e.anzahlen = v->kopf[4];
                emit KopfErhalten(e);
            }
        } else if (v->schritt == 5) {
            // Until the NUL arrives the block stays in puffer and is looked at again with each
            // chunk, so the limits stop an oversized one early. The sender puts an empty line
            // before the NUL, hence zeilenMax + 1: three evaluations bring four line feeds.
            const qsizetype nul = v->puffer.indexOf('\0');
            const QByteArray teil = nul < 0 ? v->puffer : v->puffer.left(nul);
            const qsizetype letzteLf = teil.lastIndexOf('\n');
            if (teil.size() - (letzteLf + 1) > grenzen_.zeileMax || v->block.size() + teil.size() > grenzen_.uebertragungMax ||
                v->block.count('\n') + teil.count('\n') > grenzen_.zeilenMax + 1) {
                Beenden(v);
                return;
            }
            if (nul < 0)
                return;
            // Line lengths across the chunks read so far.
            v->block += teil;
            // The pieces still end in CR, which the + 1 allows for.
            for (const QByteArray& z : v->block.split('\n'))
                if (z.size() > grenzen_.zeileMax + 1) {
                    Beenden(v);
                    return;
                }
            v->gesendet += v->block + QByteArray(1, '\0');
            v->puffer.remove(0, nul + 1);
            if (schluessel_.isEmpty()) {
                v->schritt = 7;
                Abschliessen(v);
                return;
            }
            v->schritt = 6;
        } else if (v->schritt == 6) {
            // CR LF after the NUL, then the proof line.
            qsizetype lf;
            while ((lf = v->puffer.indexOf('\n')) >= 0) {
                const QByteArray zeile = OhneCr(v->puffer.left(lf)).trimmed();
                v->puffer.remove(0, lf + 1);
                if (zeile.isEmpty())
                    continue;
                // gesendet ends at the NUL, so the CR LF the sender puts after it is added to
                // match its message. An empty "mac:" fails on the length.
                v->beweisOk = zeile.startsWith("mac:") &&
                              GleichInKonstanterZeit(zeile.mid(4).toLower(), TeamBeweis(schluessel_, v->nonce + v->gesendet + "\r\n"));
                v->schritt = 7;
                Abschliessen(v);
                return;
            }
            if (v->puffer.size() > 1024) {
                Beenden(v);
            }
            return;
        }
    }
}

// Callers set schritt to 7 first, so later bytes are dropped by Lesen. v is not freed here: that
// happens in Beenden when the socket reports disconnected.
void TTeamEmpfaenger::Abschliessen(Verbindung* v) {
    v->lesen.stop();
    v->gesamtZeit.stop();
    TTeamEmpfang e;
    e.adresse = PeerAdresse(v->socket);
    e.dateiname = v->kopf.value(0);
    e.senderName = SenderNameBereinigen(v->kopf.value(1));
    e.senderAdresse = v->kopf.value(2);
    e.typen = v->kopf.value(3);
    e.anzahlen = v->kopf.value(4);
    if (!v->beweisOk) {
        e.ergebnis = TeamErgebnis::FalscherSchluessel();
        e.status = QStringLiteral("Das Teamkennwort von %1 passt nicht!").arg(e.adresse);
        e.fehler = true;
    } else {
        // Drops the empty line before the NUL, which would otherwise count as an unreadable one.
        QStringList zeilen = SplitLines(FromCp1252(v->block));
        while (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
        TAuswertZeileKontext kontext;
        // Counts "2;3;4" split into three pieces, so the value is 4.
        kontext.fragenEintraege = int(e.anzahlen.split(QLatin1Char(';')).size()) + 1;
        for (const QString& z : zeilen) {
            const qsizetype at = z.indexOf(QLatin1Char(';'));
            TAuswertZeile gelesen;
            if (at < 0 || !AuswertZeileLesen(z.mid(at + 1), kontext, gelesen)) {
                ++e.verworfen;
                continue;
            }
            e.zeilen << e.senderName + QLatin1Char('|') + z;
        }
        // On a mismatch nothing is merged, though e.zeilen stays filled; fehler tells the two
        // cases apart.
        if (e.typen != typen_ || e.anzahlen != anzahlen_) {
            e.ergebnis = TeamErgebnis::PasstNicht();
            e.status = QStringLiteral("Die Auswertungen zu %1 von %2 passen nicht zur Befragung!").arg(e.dateiname, e.senderName);
            e.fehler = true;
        } else {
            if (zusammenfuehren_ && ziel_) {
                // A blocking call into the own thread would wait for itself forever, hence the
                // direct call. Otherwise the thread of ziel_ needs a running event loop and must
                // not be waiting for this one.
                if (ziel_->thread() == QThread::currentThread())
                    e.neu = zusammenfuehren_(e.zeilen);
                else
                    QMetaObject::invokeMethod(ziel_, [&] { e.neu = zusammenfuehren_(e.zeilen); }, Qt::BlockingQueuedConnection);
            }
            const int anzahl = int(e.zeilen.size());
            e.status = QStringLiteral("%1 Auswertungen von %2 erhalten und %3 hinzugefügt!").arg(anzahl).arg(e.senderName).arg(e.neu);
            if (e.verworfen > 0)
                e.status += QStringLiteral(" %1 unlesbare Zeilen verworfen.").arg(e.verworfen);
            // Discarded lines are not in anzahl: of five lines with one unreadable, four new ones
            // still give Erfolg. Ten lines with three new give Nur(3). An empty transmission has 0
            // == 0 and also counts as Erfolg.
            e.ergebnis = e.neu == anzahl ? TeamErgebnis::Erfolg() : e.neu == 0 ? TeamErgebnis::Keine() : TeamErgebnis::Nur(e.neu);
        }
    }
    v->socket->write(ToCp1252(e.ergebnis) + "\r\n");
    // Closes after the answer is written out. v may be gone afterwards, so only the local e is
    // used from here on.
    v->socket->disconnectFromHost();
    emit Empfangen(e);
}

void TTeamEmpfaenger::Beenden(Verbindung* v) {
    // Being in one of the two lists is what marks v as alive; a call for a v in neither does
    // nothing.
    const bool warAktiv = aktiv_.removeOne(v);
    const bool warWartend = wartend_.removeOne(v);
    if (!warAktiv && !warWartend)
        return;
    v->lesen.stop();
    v->gesamtZeit.stop();
    // Without this, closing the socket would emit disconnected and enter Beenden again.
    v->socket->disconnect(this);
    v->socket->disconnectFromHost();
    if (v->socket->state() != QAbstractSocket::UnconnectedState)
        v->socket->abort();
    v->socket->deleteLater();
    delete v;
    // Queued, so the next connection starts only after the running handler has returned.
    if (warAktiv)
        QMetaObject::invokeMethod(this, &TTeamEmpfaenger::NaechsteBeginnen, Qt::QueuedConnection);
}

// --- sender

TTeamSender::TTeamSender(QObject* parent) : QObject(parent) {
    zeitgeber_.setSingleShot(true);
    connect(&zeitgeber_, &QTimer::timeout, this, &TTeamSender::Fehlschlag);
}

// Builds the whole message before connecting, as the proof needs it complete. A call during a
// running transmission is ignored.
void TTeamSender::Senden(const QString& host, quint16 port, const TTeamSendung& sendung) {
    if (socket_)
        return;
    emit Meldung(QStringLiteral("Verbindungsversuch .."));
    emit Meldung(QStringLiteral("Etwas Geduld bitte!"));
    emit Meldung(QString());
    puffer_.clear();
    schritt_ = 0;
    zurueckgehalten_ = 0;
    nachricht_.clear();
    // The receiver finds these fields by position, so their order is fixed. Line ends and NUL are
    // removed because they delimit the messages.
    for (const QString& k : {sendung.dateiname, sendung.rechnerName, sendung.adresse, sendung.typen, sendung.anzahlen}) {
        QString t = k;
        t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QChar(0));
        nachricht_ += ToCp1252(t) + "\r\n";
    }
    for (const QString& z : sendung.zeilen) {
        // An evaluation with such characters would break the framing; it is held back and counted
        // instead of being altered.
        if (z.contains(QChar(0)) || z.contains(QLatin1Char('\r')) || z.contains(QLatin1Char('\n'))) {
            ++zurueckgehalten_;
            continue;
        }
        nachricht_ += ToCp1252(z) + "\r\n";
    }
    nachricht_ += "\r\n";
    nachricht_ += QByteArray(1, '\0') + "\r\n";

    socket_ = new QTcpSocket(this);
    // From here the time limit covers the wait for the greeting, including any time spent in the
    // receiver's queue.
    connect(socket_, &QTcpSocket::connected, this, [this] { zeitgeber_.start(leseMs_); });
    connect(socket_, &QTcpSocket::readyRead, this, &TTeamSender::Gelesen);
    // The receiver closes right after its answer, which also arrives as an error. Gelesen
    // therefore gets the first chance at a buffered result; if it completes, socket_ is null and
    // no failure is reported.
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (socket_)
            Gelesen();
        if (socket_)
            Fehlschlag();
    });
    zeitgeber_.start(verbindenMs_);
    socket_->connectToHost(host, port);
}

void TTeamSender::Gelesen() {
    if (!socket_)
        return;
    puffer_ += socket_->readAll();
    const qsizetype lf = puffer_.indexOf('\n');
    if (lf < 0) {
        if (puffer_.size() > (1 << 16))
            Fehlschlag();
        return;
    }
    const QByteArray zeile = OhneCr(puffer_.left(lf));
    puffer_.remove(0, lf + 1);
    if (schritt_ == 0) {
        QByteArray name = zeile;
        QByteArray nonce;
        // The last marker counts, so a computer name that itself contains " key:" stays whole when
        // a nonce follows.
        const qsizetype at = zeile.lastIndexOf(kSchluesselMarke);
        if (at >= 0) {
            name = zeile.left(at);
            nonce = zeile.mid(at + kSchluesselMarke.size());
        }
        emit Meldung(QStringLiteral("Verbunden mit ") + FromCp1252(name));
        emit Meldung(QStringLiteral("Datenübertragung"));
        QByteArray daten = nachricht_;
        // A receiver with a key waits for the proof: without a key of our own it gets an empty one.
        if (!nonce.isEmpty())
            daten += "mac:" + (schluessel_.isEmpty() ? QByteArray() : TeamBeweis(schluessel_, nonce + nachricht_)) + "\r\n";
        socket_->write(daten);
        schritt_ = 1;
        zeitgeber_.start(leseMs_);
        // The next line may already be in the buffer, and no further readyRead is certain to
        // announce it.
        if (!puffer_.isEmpty())
            Gelesen();
        return;
    }
    const QString ergebnis = FromCp1252(zeile);
    emit Meldung(ergebnis);
    // true means that an answer came, even a refusal; the text tells which.
    Ende(true, ergebnis);
}

void TTeamSender::Fehlschlag() {
    if (!socket_)
        return;
    emit Meldung(QStringLiteral("Fehler: "));
    emit Meldung(QStringLiteral("Keine Verbindung!"));
    Ende(false, QStringLiteral("Keine Verbindung!"));
}

// Needs a socket_ that is not null. It is cleared before Fertig goes out, so a slot may call
// Senden again at once. deleteLater is used because the call can come from the socket's own
// signal.
void TTeamSender::Ende(bool ok, const QString& ergebnis) {
    zeitgeber_.stop();
    QTcpSocket* s = socket_;
    socket_ = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    emit Fertig(ok, ergebnis);
}
