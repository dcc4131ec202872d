// The file server client.
#include "common/fileserver/dateiserverclient.h"
#include "platform/file/gruppenordner.h"

#include "platform/file/atomicfile.h"
#include "common/fileserver/leitung.h"
#include "platform/net/netwait.h"
#include "platform/sql/sqldatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <memory>

using namespace Dateiserver;

// Turns each file server request into one run of ausfuehren(): the public methods pack command,
// remote argument and local path into an Auftrag, which is worked off on a worker thread over a
// fresh TLeitung. The conversation has a fixed order: read the challenge, send the signed answer
// line with the request line, then take the branch for the command. The worker reports through
// local variables that go into art_ and fehler_ once the thread is joined. fehlgeschlagen_ and
// fehlgeschlagenKennung_ carry a failed request over to the next call, so an identical retry is
// sent under the same id.
QString SchluesselFehltText() {
    return QStringLiteral(
        "Für den Dateiserver ist kein Schlüssel eingetragen!\r\n\r\nTragen Sie den Schlüssel, den "
        "das Fenster des Dateiservers zeigt, in der Datei orvanto4.ini unter \"serverkey\" ein.");
}

QString SchluesselAbgelehntText() {
    return QStringLiteral(
        "Der Dateiserver hat die Anmeldung abgelehnt!\r\n\r\nDer Schlüssel unter \"serverkey\" in "
        "der Datei orvanto4.ini passt nicht zum Schlüssel des Dateiservers.");
}

namespace {

constexpr qint64 kScheibe = 4 << 20; // bytes sent between looks for an early answer of the server
// The longest listing a server may send: its rows of file names and details for one folder.
constexpr int MaxListenBytes = 16 << 20;

// A questions or answers database must be whole before it replaces anything.
bool datenbankGanz(const QString& pfad, QString& grund) {
    QFile f(pfad);
    // The cheap test comes first: 15 visible characters and the closing zero byte make the 16
    // bytes, hence the explicit length. An empty or shorter file already fails here.
    if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArray("SQLite format 3\0", 16)) {
        grund = QStringLiteral("Die empfangene Datei ist keine Datenbank.");
        return false;
    }
    f.close();
    SqlDatabase db;
    if (!db.open(pfad, SqlDatabase::OpenMode::ReadOnly)) {
        grund = db.lastError();
        return false;
    }
    bool ok = false;
    const QString pruefung = db.scalar(QStringLiteral("PRAGMA quick_check"), {}, &ok).toString();
    // quick_check answers a sound database with the single value "ok", otherwise with a
    // description of the damage, which becomes the reason.
    if (!ok || pruefung != QLatin1String("ok")) {
        grund = ok ? pruefung : db.lastError();
        return false;
    }
    return true;
}

} // namespace

// One request on its way through ausfuehren(). lokal stays empty for commands without a local
// file, and then no file details enter the comparison with the last failed request.
struct TDateiserverClient::Auftrag {
    QByteArray befehl; // LST, DBT, UPL, DEL, DAT, CUT
    QString argument;
    QString lokal;
    QString antwort; // LST: the reply line
};

bool TDateiserverClient::ListeHolen(const QString& maske, QString& antwort) {
    Auftrag a{"LST", maske, {}, {}};
    const bool ok = ausfuehren(a);
    // A failed listing empties antwort, so the caller cannot go on with rows of an earlier one.
    antwort = ok ? a.antwort : QString();
    return ok;
}

bool TDateiserverClient::DateiHolen(const QString& entfernt, const QString& lokal) {
    Auftrag a{"DBT", entfernt, lokal, {}};
    return ausfuehren(a);
}

bool TDateiserverClient::DateiHolenNach(const QString& entfernt, const QString& lokal) {
    // The download opens its temporary file beside the target, so the folder must exist first.
    // ausfuehren() is not reached on failure; without setting kind and text here they would still
    // describe the previous request.
    if (!OrdnerAnlegen(QFileInfo(lokal).absolutePath())) {
        art_ = Fehlerart::Datei;
        fehler_ = QStringLiteral("Der Ordner %1 kann nicht angelegt werden!")
                      .arg(QDir::toNativeSeparators(QFileInfo(lokal).absolutePath()));
        return false;
    }
    return DateiHolen(entfernt, lokal);
}

bool TDateiserverClient::DateiSenden(const QString& lokal, const QString& entfernt) {
    Auftrag a{"UPL", entfernt, lokal, {}};
    return ausfuehren(a);
}

bool TDateiserverClient::DateiLoeschen(const QString& entfernt) {
    Auftrag a{"DEL", entfernt, {}, {}};
    return ausfuehren(a);
}

bool TDateiserverClient::ZeileAnhaengen(const QString& entfernt, const QString& zeile) {
    Auftrag a{"DAT", entfernt + QLatin1Char(',') + zeile, {}, {}};
    return ausfuehren(a);
}

bool TDateiserverClient::AnfangEntfernen(const QString& entfernt, qint64 bytes, const QByteArray& pruefsumme) {
    // Count and checksum come last, so the path can be recovered by dropping the last two comma
    // parts, as the CUT branch does for its message.
    Auftrag a{"CUT", QStringLiteral("%1,%2,%3").arg(entfernt).arg(bytes).arg(QString::fromLatin1(pruefsumme)),
              {}, {}};
    return ausfuehren(a);
}

// Blocks until the request is settled; true means that no error kind was recorded. The worker uses
// this function's locals by reference, so the function must not return between thread->start() and
// the end of thread->wait().
bool TDateiserverClient::ausfuehren(Auftrag& a) {
    fehler_.clear();
    art_ = Fehlerart::Keiner;
    // Trimmed, so that a blank or line end copied along with the key does not change the HMAC. An
    // empty key ends the call before any connection, and the remembered failed request stays as it
    // was.
    const QByteArray schluessel = Schluessel.trimmed().toUtf8();
    if (schluessel.isEmpty()) {
        art_ = Fehlerart::KeinSchluessel;
        fehler_ = SchluesselFehltText();
        return false;
    }
    const QString server = QStringLiteral("%1 (Port %2)").arg(Host).arg(Port);
    // Another try of the request that failed last keeps its id: the server may have done it.
    QByteArray auftrag = a.befehl + '\n' + a.argument.toUtf8();
    if (!a.lokal.isEmpty()) {
        // Path, size and modification time stand for the content: a file edited between two tries
        // gives a different text and so a fresh id, and the server does not take the new data for
        // the old request.
        const QFileInfo fi(a.lokal);
        auftrag += '\n' + QFile::encodeName(fi.absoluteFilePath()) + '\n' + QByteArray::number(fi.size()) + '\n' +
                   QByteArray::number(fi.lastModified().toMSecsSinceEpoch());
    }
    // After a success fehlgeschlagen_ is empty, while auftrag holds at least the command and a
    // newline, so repeating a successful request gets a new id.
    const QByteArray kennung = auftrag == fehlgeschlagen_ ? fehlgeschlagenKennung_ : NeueKennung();
    TNetPending pending(QStringLiteral("Verbindung zum Dateiserver %1 ...").arg(Host));
    Fehlerart art = Fehlerart::Keiner;
    QString fehler;

    auto arbeit = [&] {
        // Writes to the locals of ausfuehren(), not to the members, so Fehler() and Art() are not
        // changed from the worker thread.
        auto scheitern = [&](Fehlerart x, const QString& text) {
            art = x;
            fehler = text;
        };
        // Turns a status into error kind and text; was says what remained undone. A status without
        // a case of its own, such as ZuLang, ends in the last message.
        auto leitungsFehler = [&](TLeitung::Status s, TLeitung& l, const QString& was) {
            if (s == TLeitung::Status::Abgebrochen)
                return scheitern(Fehlerart::Abgebrochen, QStringLiteral("Abbruch durch den Benutzer!"));
            if (s == TLeitung::Status::Zeitablauf)
                return scheitern(
                    Fehlerart::Verbindung,
                    QStringLiteral("Der Dateiserver %1 antwortet nicht (Zeitüberschreitung)!\r\n%2")
                        .arg(server, was));
            if (s == TLeitung::Status::Reset)
                return scheitern(Fehlerart::Verbindung,
                                 QStringLiteral("Der Dateiserver %1 hat die Verbindung abgebrochen!\r\n%2")
                                     .arg(server, was));
            if (s == TLeitung::Status::Ende)
                return scheitern(
                    Fehlerart::Verbindung,
                    QStringLiteral("Der Dateiserver %1 hat die Verbindung vorzeitig beendet!\r\n%2")
                        .arg(server, was));
            scheitern(Fehlerart::Verbindung,
                      QStringLiteral("Fehler der Verbindung zum Dateiserver %1: %2\r\n%3")
                          .arg(server, l.fehlerText(), was));
        };

        TLeitung l;
        // TLeitung asks this between polls of at most 100 ms, which is how a cancel reaches the
        // worker while it waits for the socket.
        l.setAbbruch([&pending] { return pending.cancelRequested(); });
        if (!l.verbinden(Host, Port, VerbindenMs))
            return scheitern(Fehlerart::Verbindung,
                             QStringLiteral("Keine Verbindung zum Dateiserver %1 möglich:\r\n%2")
                                 .arg(server, l.fehlerText()));
        QByteArray herausforderung;
        // The server speaks first. Its challenge has 64 hex digits, so 256 bytes leave room, while
        // a line that does not end is cut off.
        TLeitung::Status s = l.zeileLesen(herausforderung, 256, LesenMs);
        if (s != TLeitung::Status::Ok)
            return leitungsFehler(s, l, QString());
        const QByteArray anfrage = a.befehl + ':' + a.argument.toUtf8();
        // Checked before anything is sent: MaxBytes is 4 * 16384 = 65536 bytes, counted over
        // command, colon and argument.
        if (anfrage.size() > MaxBytes)
            return scheitern(Fehlerart::Datei, QStringLiteral("Der Pfad ist zu lang: %1").arg(a.argument));
        // The HMAC covers the very bytes of anfrage and kennung sent here; changing either after
        // signing would make the server refuse the answer.
        s = l.schreiben(Antwort(schluessel, herausforderung, anfrage, kennung) + ' ' + kennung + "\r\n" + anfrage +
                            "\r\n",
                        LesenMs);
        if (s != TLeitung::Status::Ok)
            return leitungsFehler(s, l, QString());
        // The server answers a refused key with one line and closes.
        auto abgelehnt = [&](const QByteArray& zeile) {
            if (zeile != FehlerAnmeldung)
                return false;
            scheitern(Fehlerart::Abgelehnt, SchluesselAbgelehntText());
            return true;
        };
        // A refusal line of the server: false when the line is none.
        auto verweigert = [&](const QByteArray& zeile, const QString& was) {
            if (abgelehnt(zeile))
                return true;
            if (zeile.startsWith(FehlerBelegt)) {
                scheitern(Fehlerart::Belegt,
                          QStringLiteral("Die Befragung ist auf dem Dateiserver geöffnet (%1).\r\n%2")
                              .arg(QString::fromUtf8(zeile.mid(FehlerBelegt.size())), was));
                return true;
            }
            if (zeile.startsWith(FehlerNichtGetan)) {
                scheitern(Fehlerart::Verbindung, QStringLiteral("%1\r\nDer Dateiserver meldet: %2")
                                                     .arg(was, QString::fromUtf8(zeile.mid(FehlerNichtGetan.size()))));
                return true;
            }
            return false;
        };
        // After sending, deleting, appending or taking over: the own direction ends, and only the
        // server's "OK" confirms.
        auto bestaetigung = [&](const QString& was) {
            // The half-close marks the end of an upload, which announces no length; reading stays
            // possible, so the reply can still arrive.
            l.schreibEnde();
            QByteArray zeile;
            const TLeitung::Status e = l.zeileLesen(zeile, 4096, LesenMs);
            if (e == TLeitung::Status::Ok && zeile == Bestaetigt)
                return true;
            if (e == TLeitung::Status::Ok && verweigert(zeile, was))
                return false;
            if (e == TLeitung::Status::Ok)
                scheitern(Fehlerart::Verbindung, QStringLiteral("Unerwartete Antwort des Dateiservers: %1\r\n%2")
                                                     .arg(QString::fromUtf8(zeile.left(200)), was));
            else if (e == TLeitung::Status::Ende)
                scheitern(Fehlerart::Verbindung,
                          QStringLiteral("Der Dateiserver %1 hat die Verbindung beendet, ohne die Anfrage zu "
                                         "bestätigen!\r\n%2")
                              .arg(server, was));
            else
                leitungsFehler(e, l, was);
            return false;
        };

        if (a.befehl == "LST") {
            QByteArray zeile;
            s = l.zeileLesen(zeile, MaxListenBytes, LesenMs);
            // Caught before the general case to name the limit: 16 << 20 bytes shifted back by 20
            // gives the 16 in the text.
            if (s == TLeitung::Status::ZuLang)
                return scheitern(Fehlerart::Verbindung,
                                 QStringLiteral("Die Antwort des Dateiservers %1 ist zu groß (mehr als %2 MB) und "
                                                "wurde verworfen.")
                                     .arg(server)
                                     .arg(MaxListenBytes >> 20));
            if (s != TLeitung::Status::Ok)
                return leitungsFehler(s, l, QString());
            if (abgelehnt(zeile))
                return;
            a.antwort = QString::fromUtf8(zeile);
            return;
        }
        if (a.befehl == "DEL") {
            bestaetigung(QStringLiteral("Die Datei %1 wurde auf dem Server nicht gelöscht.").arg(a.argument));
            return;
        }
        if (a.befehl == "DAT") {
            bestaetigung(QStringLiteral("Die Zeile für %1 wurde auf dem Server nicht gespeichert.")
                             .arg(a.argument.section(QLatin1Char(','), 0, 0)));
            return;
        }
        if (a.befehl == "CUT") {
            // The path may itself hold commas, so the last two parts are dropped instead of taking
            // the first one: "a,b.dat,120,ff" gives "a,b.dat".
            bestaetigung(QStringLiteral("Die übernommenen Daten wurden aus %1 auf dem Server nicht entfernt.")
                             .arg(a.argument.section(QLatin1Char(','), 0, -3)));
            return;
        }
        if (a.befehl == "UPL") {
            QFile datei(a.lokal);
            if (!datei.open(QIODevice::ReadOnly))
                return scheitern(Fehlerart::Datei,
                                 QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                                     .arg(QDir::toNativeSeparators(a.lokal), datei.errorString()));
            const QString nicht =
                QStringLiteral("Die Datei %1 wurde auf dem Server nicht gespeichert.").arg(a.argument);
            // The size is fixed at the start: bytes appended during the upload are not sent, a
            // file that gets shorter ends in an error from dateiSenden(), and an empty one goes
            // straight to the confirmation.
            const qint64 groesse = datei.size();
            for (qint64 fertig = 0; fertig < groesse;) {
                const qint64 teil = qMin(kScheibe, groesse - fertig);
                qint64 gesendet = 0;
                s = l.dateiSenden(datei.handle(), teil, LesenMs, &gesendet);
                if (s != TLeitung::Status::Ok || l.datenDa()) {
                    // The server answered early: a refused key, or it gave up on the file.
                    QByteArray zeile;
                    // A short wait of one second fetches the server's reason. Without a readable
                    // refusal the send error itself is reported, or Reset when the piece had gone
                    // out.
                    if (l.zeileLesen(zeile, 4096, 1000) == TLeitung::Status::Ok && verweigert(zeile, nicht))
                        return;
                    return leitungsFehler(s == TLeitung::Status::Ok ? TLeitung::Status::Reset : s, l, nicht);
                }
                fertig += teil;
            }
            bestaetigung(nicht);
            return;
        }
        // DBT: the server announces the length; the bytes go beside the target and take its name
        // only when all of them came and the file is sound.
        QByteArray kopf;
        s = l.zeileLesen(kopf, 256, LesenMs);
        if (s != TLeitung::Status::Ok)
            return leitungsFehler(s, l, QString());
        // Tested before verweigert(), which does not know this line; the kind of its own lets
        // callers tell a missing file from a failed transfer.
        if (kopf == FehlerFehlt)
            return scheitern(
                Fehlerart::FehltAufServer,
                QStringLiteral("Die Datei %1 gibt es auf dem Dateiserver nicht!").arg(a.argument));
        const QString unvollstaendig = QStringLiteral("Die Datei %1 wurde nicht vollständig empfangen.").arg(a.argument);
        if (verweigert(kopf, unvollstaendig))
            return;
        // zahl stays false without the prefix and for text that is no number, so "LEN 2048" passes
        // while "LEN x" and "LEN -1" are refused.
        bool zahl = false;
        const qint64 laenge = kopf.startsWith(Laenge) ? kopf.mid(Laenge.size()).toLongLong(&zahl) : -1;
        if (!zahl || laenge < 0)
            return scheitern(Fehlerart::Verbindung, QStringLiteral("Unerwartete Antwort des Dateiservers: %1")
                                                        .arg(QString::fromUtf8(kopf.left(200))));
        TAtomicFile ziel(a.lokal);
        if (!ziel.open())
            return scheitern(Fehlerart::Datei, ziel.errorString());
        std::unique_ptr<char[]> puffer(new char[1 << 20]);
        for (qint64 summe = 0; summe < laenge;) {
            qint64 n = 0;
            // Asking for no more than the remainder keeps summe from passing laenge. File bytes
            // that arrived together with the LEN line are handed out first, and an end of the
            // connection before laenge is reached is an error, not a short file.
            s = l.lesen(puffer.get(), qMin<qint64>(1 << 20, laenge - summe), n, LesenMs);
            if (s != TLeitung::Status::Ok)
                return leitungsFehler(s, l, unvollstaendig);
            summe += n;
            if (!ziel.write(puffer.get(), n))
                return scheitern(Fehlerart::Datei, ziel.errorString());
        }
        if (!ziel.finish())
            return scheitern(Fehlerart::Datei, ziel.errorString());
        // Compared in lower case, so X.QDF is checked too. The check reads the temporary file
        // between finish() and commit(), so a damaged database returns before it can take the
        // target's name.
        const QString endung = QFileInfo(a.lokal).suffix().toLower();
        QString grund;
        if ((endung == QLatin1String("qdf") || endung == QLatin1String("qda")) &&
            !datenbankGanz(ziel.temporaryPath(), grund))
            return scheitern(Fehlerart::Datei,
                             QStringLiteral("Die Datei %1 vom Dateiserver ist beschädigt und wurde "
                                            "nicht übernommen:\r\n%2")
                                 .arg(a.argument, grund));
        if (!ziel.commit())
            return scheitern(Fehlerart::Datei, ziel.errorString());
    };

    std::unique_ptr<QThread> thread(QThread::create([&] {
        arbeit();
        // The early returns in arbeit() leave only that lambda, so the waiter is told after a
        // failure as well as after a success.
        pending.markFinished();
    }));
    thread->start();
    if (TNetWait* warten = CurrentNetWait())
        warten->wait(pending);
    // Needed even when the waiter has returned, and the only wait when there is none: until the
    // thread has ended, art and fehler belong to the worker.
    thread->wait();
    art_ = art;
    fehler_ = fehler;
    // A cancelled or timed-out request is remembered like other failures, because the server may
    // have carried it out; a success clears the memory.
    fehlgeschlagen_ = art == Fehlerart::Keiner ? QByteArray() : auftrag;
    fehlgeschlagenKennung_ = kennung;
    return art == Fehlerart::Keiner;
}
