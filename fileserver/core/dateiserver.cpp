// The survey file server.
#include "fileserver/core/dateiserver.h"

#include "common/base/begleitdateien.h"
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/fileserver/dateiserverprotokoll.h"
#include "common/fileserver/leitung.h"
#include "common/base/surveylock.h"
#include "fileserver/core/dateiliste.h"
#include "platform/file/atomicfile.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Dateiserver;

namespace {

// Connections accepted beyond this wait in the system's queue, not in ours.
constexpr int kWartendHoechstens = 1024;

QString nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

QString fehlerText(int errnum) {
    return SystemFehlerText(errnum);
}

// The folder of `pfad` flushed to the disk, so that a name made, replaced or removed there lasts.
bool ordnerSichern(const QString& pfad) {
    const int fd =
        ::open(QFile::encodeName(QFileInfo(pfad).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The file whose content a change of `pfad` changes: for a database's journal, log or log index,
// which SQLite replays into the database, the database; `pfad` itself otherwise.
QString geaenderteDatei(const QString& pfad) {
    const QString datenbank = BegleiteteDatenbank(pfad);
    return datenbank.isEmpty() ? pfad : datenbank;
}

// The files of a survey, which a program that has the survey open may be writing into.
bool befragungsDatei(const QString& pfad) {
    static const QStringList endungen = {QStringLiteral("qdf"), QStringLiteral("qda"), QStringLiteral("stv"),
                                         QStringLiteral("stw"), QStringLiteral("fre")};
    return endungen.contains(QFileInfo(pfad).suffix().toLower());
}

// Reads and drops what a client still sends, until it ends, pauses for `pauseMs` or (when given)
// `hoechstensMs` have passed.
void abwarten(TLeitung& l, int pauseMs, int hoechstensMs = -1) {
    if (hoechstensMs >= 0)
        l.setFrist(QDeadlineTimer(hoechstensMs));
    char puffer[65536];
    qint64 n = 0;
    while (l.lesen(puffer, sizeof puffer, n, pauseMs) == TLeitung::Status::Ok) {
    }
}

} // namespace

// What a request came to: carried out, or not, with the reply line for a client that asked for a
// confirmation.
struct TDateiServer::Ergebnis {
    bool getan = true;
    QByteArray zeile;
    static Ergebnis nicht(const QString& grund) { return {false, FehlerNichtGetan + grund.toUtf8()}; }
};

TDateiServer::TDateiServer(QObject* parent)
    : QTcpServer(parent), vorzimmer_([this](TVorzimmer::Angemeldet a) { zurArbeit(std::move(a)); },
                                     [this](const QString& zeile) { log(zeile); },
                                     [this] { return schluessel(); }, [this] { entlassen(); }) {
    pool_.setMaxThreadCount(grenze_);
    pool_.setExpiryTimeout(30000);
    setMaxPendingConnections(kWartendHoechstens);
    // A burst of clients waits in the kernel's queue instead of having its connection attempts
    // dropped (and retried after seconds) while the accepting thread is busy.
    setListenBacklogSize(kWartendHoechstens);
    connect(this, &QTcpServer::acceptError, this,
            [this](QAbstractSocket::SocketError) { emit ausgefallen(errorString()); });
}

TDateiServer::~TDateiServer() {
    anhalten();
}

void TDateiServer::setWurzel(const QString& wurzel) {
    QMutexLocker lock(&wurzelSperre_);
    wurzel_ = wurzel;
}

QString TDateiServer::wurzel() const {
    QMutexLocker lock(&wurzelSperre_);
    return wurzel_;
}

void TDateiServer::setSchluessel(const QString& schluessel) {
    QMutexLocker lock(&wurzelSperre_);
    schluessel_ = schluessel.trimmed().toUtf8();
}

QByteArray TDateiServer::schluessel() const {
    QMutexLocker lock(&wurzelSperre_);
    return schluessel_;
}

void TDateiServer::setGrenze(int grenze) {
    grenze_ = qMax(1, grenze);
    pool_.setMaxThreadCount(grenze_);
}

void TDateiServer::setZeitlimits(int anmeldungMs, int pauseMs, int anfrageMs) {
    vorzimmer_.setZeitlimit(anmeldungMs);
    pauseMs_ = pauseMs;
    anfrageMs_ = anfrageMs;
}

bool TDateiServer::starten(quint16 port, QString* fehler) {
    halt_ = false;
    vorzimmer_.starten();
    if (isListening())
        return true;
    if (!listen(QHostAddress::Any, port)) {
        if (fehler)
            *fehler = errorString();
        return false;
    }
    return true;
}

void TDateiServer::anhalten(int wartenMs) {
    close();
    halt_ = true;
    vorzimmer_.anhalten();
    pool_.waitForDone(wartenMs);
}

void TDateiServer::incomingConnection(qintptr fd) {
    if (++wartend_ >= kWartendHoechstens)
        pauseAccepting();
    log(QStringLiteral("Server connected"));
    vorzimmer_.aufnehmen(int(fd));
}

void TDateiServer::zurArbeit(TVorzimmer::Angemeldet a) {
    pool_.start([this, a = std::move(a)] {
        entlassen();
        bedienen(a);
    });
}

void TDateiServer::entlassen() {
    if (wartend_-- == kWartendHoechstens)
        QMetaObject::invokeMethod(
            this, [this] { resumeAccepting(); }, Qt::QueuedConnection);
}

void TDateiServer::bedienen(const TVorzimmer::Angemeldet& a) {
    const int jetzt = ++imDienst_;
    for (int alt = spitze_.load(); jetzt > alt && !spitze_.compare_exchange_weak(alt, jetzt);) {
    }
    {
        TLeitung l(a.fd, a.rest);
        l.setAbbruch([this] { return halt_.load(); });
        l.setFrist(QDeadlineTimer(anfrageMs_));
        if (halt_) {
            // Stopped before its turn came: not served, and its client must not take it for done.
            l.zuruecksetzen();
            log(QStringLiteral("Dis-Connected"));
        } else if (eineAnfrage(l, a.zeile, a.gegenstelle, a.kennung)) {
            // The next request of the connection proves the key again, in the antechamber.
            QByteArray vorrat;
            const int fd = l.loesen(&vorrat);
            ++wartend_;
            vorzimmer_.aufnehmen(fd, vorrat);
        } else {
            log(QStringLiteral("Dis-Connected"));
        }
    }
    --imDienst_;
}

// The absolute path of a request's path argument, empty (the refusal logged) when it leaves the
// root or names the server's own book.
QString TDateiServer::pfadFuer(const QString& wurzel, const QString& argument) {
    QString grund;
    QString pfad = PfadUnterWurzel(wurzel, argument, &grund);
    if (!pfad.isEmpty() && RelativerPfad(argument).compare(TQuittungsbuch::Dateiname, Qt::CaseInsensitive) == 0) {
        grund = QStringLiteral("Datei des Servers");
        pfad.clear();
    }
    if (pfad.isEmpty())
        log(QStringLiteral("ERR: Pfad verweigert (%1) - %2").arg(grund, argument));
    return pfad;
}

// A survey file (a database's journal, log and log index with it) is replaced or removed only while
// the server holds the survey's lock: a program that has the survey open keeps it. `sperre` holds
// the lock when the result is done.
TDateiServer::Ergebnis TDateiServer::befragungSperren(const QString& pfad, std::unique_ptr<TSurveyLock>& sperre) {
    const QString datei = geaenderteDatei(pfad);
    if (!befragungsDatei(datei))
        return {};
    sperre = std::make_unique<TSurveyLock>(ChangeExtension(datei, QStringLiteral("qdf")) + QStringLiteral(".lock"));
    switch (sperre->tryLock()) {
    case TSurveyLock::Result::Locked:
        return {};
    case TSurveyLock::Result::HeldByOther: {
        const QString wer = sperre->Holder().isEmpty() ? QStringLiteral("ein anderes Programm") : sperre->Holder();
        log(QStringLiteral("ERR: Befragung ist geöffnet (%1), nicht geändert - %2").arg(wer, nativ(pfad)));
        return {false, FehlerBelegt + wer.toUtf8()};
    }
    case TSurveyLock::Result::NotPossible:
        break;
    }
    log(QStringLiteral("ERR: ") + sperre->errorString());
    return Ergebnis::nicht(sperre->errorString());
}

TDateiServer::Ergebnis TDateiServer::hochladen(TLeitung& l, const QString& wurzel, const QString& argument) {
    const QString pfad = pfadFuer(wurzel, argument);
    if (pfad.isEmpty())
        return Ergebnis::nicht(QStringLiteral("Ungültiger Pfad"));
    if (QFileInfo(pfad).isDir()) {
        log(QStringLiteral("ERR: Ein Ordner kann nicht überschrieben werden - ") + nativ(pfad));
        return Ergebnis::nicht(QStringLiteral("Ein Ordner kann nicht überschrieben werden"));
    }
    const QString ordner = QFileInfo(pfad).absolutePath();
    if (!QDir().mkpath(ordner)) {
        log(QStringLiteral("ERR: Ordner kann nicht angelegt werden - ") + nativ(ordner));
        return Ergebnis::nicht(QStringLiteral("Der Ordner kann nicht angelegt werden"));
    }
    std::unique_ptr<TSurveyLock> sperre;
    if (Ergebnis e = befragungSperren(pfad, sperre); !e.getan)
        return e;
    log(QStringLiteral("Loading: ") + nativ(pfad));
    // The bytes go beside the file; the old file stays until all have come and the client closed.
    TAtomicFile datei(pfad);
    if (!datei.open()) {
        log(QStringLiteral("ERR: ") + datei.errorString());
        return Ergebnis::nicht(datei.errorString());
    }
    std::unique_ptr<char[]> puffer(new char[1 << 20]);
    for (;;) {
        qint64 n = 0;
        TLeitung::Status r = l.lesen(puffer.get(), 1 << 20, n, pauseMs_);
        if (r == TLeitung::Status::Ende)
            break;
        if (r == TLeitung::Status::Ok && l.fristAbgelaufen())
            r = TLeitung::Status::Zeitablauf; // bytes keep coming, but the request's time is up
        if (r != TLeitung::Status::Ok) {
            const QString grund = r == TLeitung::Status::Abgebrochen ? QStringLiteral("Der Server wird angehalten")
                                  : r != TLeitung::Status::Zeitablauf ? l.fehlerText()
                                  : l.fristAbgelaufen()               ? QStringLiteral("Zeitlimit der Anfrage")
                                                                      : QStringLiteral("Zeitüberschreitung");
            log(QStringLiteral("ERR: Übertragung von %1 unvollständig, die alte Datei bleibt (%2)")
                    .arg(nativ(pfad), grund));
            datei.cancel();
            return Ergebnis::nicht(grund);
        }
        if (!datei.write(puffer.get(), n)) {
            log(QStringLiteral("ERR: ") + datei.errorString());
            return Ergebnis::nicht(datei.errorString());
        }
    }
    // The journal of a database the upload replaces would be replayed into the new file: it goes
    // with the old one, and stays when the old one stays.
    TBegleiterBeiseite alte(pfad);
    if (!alte.ok()) {
        log(QStringLiteral("ERR: ") + alte.Fehler());
        datei.cancel();
        return Ergebnis::nicht(alte.Fehler());
    }
    if (!datei.commit()) {
        const QString fehler = datei.errorString().isEmpty() ? fehlerText(errno) : datei.errorString();
        log(QStringLiteral("ERR: ") + fehler);
        return Ergebnis::nicht(fehler);
    }
    alte.Verwerfen();
    if (!ordnerSichern(pfad)) {
        const QString fehler = fehlerText(errno);
        log(QStringLiteral("ERR: ") + fehler);
        return Ergebnis::nicht(fehler);
    }
    log(QStringLiteral("File stored"));
    return {};
}

TDateiServer::Ergebnis TDateiServer::loeschen(const QString& wurzel, const QString& argument) {
    const QString pfad = pfadFuer(wurzel, argument);
    if (pfad.isEmpty())
        return Ergebnis::nicht(QStringLiteral("Ungültiger Pfad"));
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return {}; // nothing to delete
    if (S_ISDIR(st.st_mode)) {
        log(QStringLiteral("ERR: Ordner werden nicht gelöscht - ") + nativ(pfad));
        return Ergebnis::nicht(QStringLiteral("Ordner werden nicht gelöscht"));
    }
    std::unique_ptr<TSurveyLock> sperre;
    if (Ergebnis e = befragungSperren(pfad, sperre); !e.getan)
        return e;
    log(QStringLiteral("Deleting: ") + nativ(pfad));
    if (::unlink(QFile::encodeName(pfad).constData()) != 0) {
        const QString fehler = fehlerText(errno);
        log(QStringLiteral("ERR: %1 kann nicht gelöscht werden: %2").arg(nativ(pfad), fehler));
        return Ergebnis::nicht(fehler);
    }
    // A database's journal goes with it: left, it would be replayed into the next file of its name.
    QString begleiter;
    if (!BegleitdateienEntfernen(pfad, &begleiter)) {
        log(QStringLiteral("ERR: ") + begleiter);
        return Ergebnis::nicht(begleiter);
    }
    if (!ordnerSichern(pfad)) {
        const QString fehler = fehlerText(errno);
        log(QStringLiteral("ERR: %1 kann nicht gelöscht werden: %2").arg(nativ(pfad), fehler));
        return Ergebnis::nicht(fehler);
    }
    return {};
}

TDateiServer::Ergebnis TDateiServer::anhaengen(const QString& wurzel, const QString& argument,
                                               const QByteArray& kennung, bool& eingetragen) {
    const qsizetype komma = argument.indexOf(QLatin1Char(','));
    const QString datei = komma < 0 ? argument : argument.left(komma);
    const QString text = komma < 0 ? QString() : argument.mid(komma + 1);
    QString grund;
    const QString pfad = PfadUnterWurzel(wurzel, datei, &grund);
    if (pfad.isEmpty() || RelativerPfad(datei).compare(TQuittungsbuch::Dateiname, Qt::CaseInsensitive) == 0) {
        log(QStringLiteral("ERR: File not found - ") + argument);
        return Ergebnis::nicht(QStringLiteral("Ungültiger Pfad"));
    }
    int fd = -1;
    bool neu = false;
    {
        // Appends and take-overs of a collection one at a time: no two lines interleave, and a
        // take-over never cuts a line in two.
        QMutexLocker lock(&anhangSperre_);
        neu = !QFileInfo::exists(pfad);
        if (neu) {
            log(QStringLiteral("File create: ") + nativ(pfad));
            QDir().mkpath(QFileInfo(pfad).absolutePath());
        }
        fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            log(QStringLiteral("ERR: File not found - ") + nativ(pfad));
            return Ergebnis::nicht(fehlerText(errno));
        }
        log(QStringLiteral("Add data: ") + nativ(pfad));
        const QByteArray zeileDaten = text.toUtf8() + "\r\n";
        // Announced in the book before it is written and recorded right behind it: a server killed
        // in between finds the line on its next start and does not store it again when its client
        // tries once more.
        QString fehler;
        struct stat st {};
        if (!kennung.isEmpty() &&
            (::fstat(fd, &st) != 0 || !buch_.ankuendigen(kennung, pfad, qint64(st.st_size), zeileDaten, &fehler)))
            log(QStringLiteral("ERR: ") + (fehler.isEmpty() ? fehlerText(errno) : fehler));
        if (::write(fd, zeileDaten.constData(), size_t(zeileDaten.size())) != zeileDaten.size()) {
            fehler = fehlerText(errno);
            ::close(fd);
            log(QStringLiteral("ERR: %1: %2").arg(nativ(pfad), fehler));
            return Ergebnis::nicht(fehler);
        }
        if (!kennung.isEmpty() && !(eingetragen = buch_.eintragen(kennung, &fehler)))
            log(QStringLiteral("ERR: ") + fehler);
    }
    // Flushed outside the lock: lines sent at the same time share the disk's time.
    const bool ok = ::fdatasync(fd) == 0 && (!neu || ordnerSichern(pfad));
    const QString fehler = fehlerText(errno);
    ::close(fd);
    if (!ok) {
        log(QStringLiteral("ERR: %1: %2").arg(nativ(pfad), fehler));
        return Ergebnis::nicht(fehler);
    }
    return {};
}

TDateiServer::Ergebnis TDateiServer::kuerzen(const QString& wurzel, const QString& argument) {
    // path "," bytes "," SHA-256 of those bytes; the path may hold commas itself.
    const qsizetype k2 = argument.lastIndexOf(QLatin1Char(','));
    const qsizetype k1 = k2 > 0 ? argument.lastIndexOf(QLatin1Char(','), k2 - 1) : -1;
    bool zahl = false;
    const qint64 bytes = k1 < 0 ? -1 : argument.mid(k1 + 1, k2 - k1 - 1).toLongLong(&zahl);
    const QByteArray soll = argument.mid(k2 + 1).toLatin1();
    if (k1 < 0 || !zahl || bytes < 0 || !SiehtWieAntwortAus(soll)) {
        log(QStringLiteral("ERR: Ungültige Übernahme - ") + argument);
        return Ergebnis::nicht(QStringLiteral("Ungültige Anfrage"));
    }
    const QString pfad = pfadFuer(wurzel, argument.left(k1));
    if (pfad.isEmpty())
        return Ergebnis::nicht(QStringLiteral("Ungültiger Pfad"));
    const auto geaendert = [&] {
        log(QStringLiteral("ERR: Die Datei hat sich seit dem Abholen geändert, nichts übernommen - ") +
            nativ(pfad));
        return Ergebnis::nicht(QStringLiteral("Die Datei hat sich seit dem Abholen geändert"));
    };
    QMutexLocker lock(&anhangSperre_);
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return geaendert();
    }
    const auto schliessen = qScopeGuard([fd] { ::close(fd); });
    if (st.st_size < bytes)
        return geaendert();
    QCryptographicHash pruefsumme(QCryptographicHash::Sha256);
    std::unique_ptr<char[]> puffer(new char[1 << 20]);
    for (qint64 gelesen = 0; gelesen < bytes;) {
        const ssize_t n = ::read(fd, puffer.get(), size_t(qMin<qint64>(1 << 20, bytes - gelesen)));
        if (n <= 0)
            return geaendert();
        pruefsumme.addData(QByteArrayView(puffer.get(), n));
        gelesen += n;
    }
    if (pruefsumme.result().toHex() != soll)
        return geaendert();
    log(QStringLiteral("Taking over: %1 (%2 Bytes)").arg(nativ(pfad)).arg(bytes));
    if (st.st_size == bytes) {
        if (::unlink(QFile::encodeName(pfad).constData()) != 0 || !ordnerSichern(pfad)) {
            const QString fehler = fehlerText(errno);
            log(QStringLiteral("ERR: %1 kann nicht gelöscht werden: %2").arg(nativ(pfad), fehler));
            return Ergebnis::nicht(fehler);
        }
        return {};
    }
    // What came after the bytes taken over stays, in a file that replaces the old one whole.
    TAtomicFile rest(pfad);
    bool ok = rest.open();
    for (ssize_t n = 0; ok && (n = ::read(fd, puffer.get(), 1 << 20)) != 0;)
        ok = n > 0 && rest.write(puffer.get(), n);
    if (!ok || !rest.commit() || !ordnerSichern(pfad)) {
        const QString fehler = rest.errorString().isEmpty() ? fehlerText(errno) : rest.errorString();
        rest.cancel();
        log(QStringLiteral("ERR: ") + fehler);
        return Ergebnis::nicht(fehler);
    }
    return {};
}

// Serves one request whose key was proved; true when the connection carries another one (CPY).
bool TDateiServer::eineAnfrage(TLeitung& l, const QByteArray& zeile, const QString& gegenstelle,
                               const QByteArray& kennung) {
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(zeile);
    if (decoder.hasError() || zeile.contains('\0') || text.size() > MaxZeichen) {
        log(QStringLiteral("ERR: Ungültige Anfragezeile von %1").arg(gegenstelle));
        l.zuruecksetzen();
        return false;
    }
    const QString befehl = text.left(3).toUpper();
    const QString argument = text.mid(4);
    const QString wurzel = RemoveBackslash(this->wurzel());
    const bool quittieren = !kennung.isEmpty();

    if (befehl == QLatin1String("UPL") || befehl == QLatin1String("DEL") || befehl == QLatin1String("DAT") ||
        befehl == QLatin1String("CUT")) {
        Ergebnis e;
        bool eingetragen = false;
        // The book is read (and what a killed server left in it judged) before anything changes.
        buch_.oeffnenFuer(wurzel);
        const TQuittungsbuch::Stand stand =
            quittieren ? buch_.beginnen(wurzel, kennung) : TQuittungsbuch::Stand::Neu;
        if (stand == TQuittungsbuch::Stand::Erledigt) {
            // Tried again: it was done, and is confirmed once more without being done twice.
            log(QStringLiteral("Already done: ") + befehl + QLatin1Char(':') + argument.left(200));
            if (befehl == QLatin1String("UPL"))
                abwarten(l, pauseMs_);
            eingetragen = true;
        } else if (stand == TQuittungsbuch::Stand::InArbeit) {
            e = Ergebnis::nicht(QStringLiteral("Die Anfrage wird noch bearbeitet"));
        } else if (befehl == QLatin1String("UPL")) {
            e = hochladen(l, wurzel, argument);
        } else if (befehl == QLatin1String("DEL")) {
            e = loeschen(wurzel, argument);
        } else if (befehl == QLatin1String("DAT")) {
            e = anhaengen(wurzel, argument, kennung, eingetragen);
        } else {
            e = kuerzen(wurzel, argument);
        }
        if (!e.getan) {
            if (quittieren && stand == TQuittungsbuch::Stand::Neu && !eingetragen)
                buch_.freigeben(kennung);
            // A client that asked reads why; then (or at once) the connection is reset.
            if (quittieren && l.schreiben(e.zeile + "\r\n", pauseMs_) == TLeitung::Status::Ok) {
                l.schreibEnde();
                abwarten(l, TVorzimmer::AbweisenMs, TVorzimmer::AbweisenMs);
            }
            l.zuruecksetzen();
            return false;
        }
        if (quittieren) {
            QString fehler;
            if ((!eingetragen && !buch_.eintragen(kennung, &fehler)) || !buch_.sichern(&fehler))
                log(QStringLiteral("ERR: ") + fehler);
            // Done and on the disk: only now the client hears so.
            if (l.schreiben(Bestaetigt + "\r\n", pauseMs_) != TLeitung::Status::Ok)
                log(QStringLiteral("ERR: Bestätigung an %1 nicht gesendet").arg(gegenstelle));
        }
    } else if (befehl == QLatin1String("LST")) {
        log(QStringLiteral("List: ") + argument);
        QString antwortZeile;
        {
            QMutexLocker lock(&listenSperre_);
            const TDateiListe liste = DateiListeErstellen(wurzel, argument);
            for (const QString& weg : liste.ausgelassen)
                log(QStringLiteral("ERR: Name mit \";\", \",\" oder \"\\\" nicht gelistet - ") + nativ(weg));
            QByteArray datei;
            for (const QString& z :
                 liste.zeilen.isEmpty() ? QStringList{QString::fromLatin1(LeereListe)} : liste.zeilen)
                datei += z.toUtf8() + "\r\n";
            QString fehler;
            if (!WriteFileAtomically(wurzel + QStringLiteral("/files.lst"), datei, &fehler))
                log(QStringLiteral("ERR: ") + fehler);
            antwortZeile = ListenAntwort(liste);
        }
        if (l.schreiben(antwortZeile.toUtf8() + "\r\n", pauseMs_) != TLeitung::Status::Ok) {
            log(QStringLiteral("ERR: Liste an %1 nicht gesendet").arg(gegenstelle));
            l.zuruecksetzen();
            return false;
        }
    } else if (befehl == QLatin1String("DBT")) {
        const QString pfad = pfadFuer(wurzel, argument);
        int fd = -1;
        struct stat st {};
        if (!pfad.isEmpty()) {
            // Opened and measured between two appends: a collection is sent up to a line's end.
            QMutexLocker lock(&anhangSperre_);
            fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
                ::close(fd);
                fd = -1;
            }
        }
        if (fd < 0) {
            l.schreiben(FehlerFehlt + "\r\n", pauseMs_);
        } else {
            log(QStringLiteral("Sending: ") + nativ(pfad));
            qint64 gesendet = 0;
            TLeitung::Status g = quittieren
                                     ? l.schreiben(Laenge + QByteArray::number(qint64(st.st_size)) + "\r\n", pauseMs_)
                                     : TLeitung::Status::Ok;
            if (g == TLeitung::Status::Ok)
                g = l.dateiSenden(fd, st.st_size, pauseMs_, &gesendet);
            ::close(fd);
            if (g != TLeitung::Status::Ok) {
                // A reset, so the client never takes the cut file as complete.
                log(QStringLiteral("ERR: Übertragung von %1 nach %2 Bytes abgebrochen (%3)")
                        .arg(nativ(pfad))
                        .arg(gesendet)
                        .arg(l.fehlerText()));
                l.zuruecksetzen();
                return false;
            }
            log(QStringLiteral("File transfer completed"));
        }
    } else if (befehl == QLatin1String("CPY")) {
        emit verzeichnisseGeaendert();
        return true;
    } else {
        l.schreiben(FehlerUnbekannt + "\r\n", pauseMs_);
    }
    l.schliessen();
    emit verzeichnisseGeaendert();
    return false;
}
