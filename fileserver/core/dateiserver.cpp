// The survey file server.
#include "fileserver/core/dateiserver.h"

#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/fileserver/dateiserverprotokoll.h"
#include "common/fileserver/leitung.h"
#include "fileserver/core/dateiliste.h"
#include "platform/file/atomicfile.h"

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
    return QString::fromLocal8Bit(std::strerror(errnum));
}

} // namespace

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
        if (!halt_ && eineAnfrage(l, a.zeile, a.gegenstelle)) {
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

// Serves one request whose key was proved; true when the connection carries another one (CPY).
bool TDateiServer::eineAnfrage(TLeitung& l, const QByteArray& zeile, const QString& gegenstelle) {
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
    const auto verweigert = [&](const QString& grund) {
        log(QStringLiteral("ERR: Pfad verweigert (%1) - %2").arg(grund, argument));
    };
    QString grund;

    if (befehl == QLatin1String("LST")) {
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
        const QString pfad = PfadUnterWurzel(wurzel, argument, &grund);
        if (pfad.isEmpty())
            verweigert(grund);
        const int fd =
            pfad.isEmpty() ? -1 : ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            l.schreiben(FehlerFehlt + "\r\n", pauseMs_);
        } else {
            log(QStringLiteral("Sending: ") + nativ(pfad));
            qint64 gesendet = 0;
            const TLeitung::Status g = l.dateiSenden(fd, st.st_size, pauseMs_, &gesendet);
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
    } else if (befehl == QLatin1String("UPL")) {
        const QString pfad = PfadUnterWurzel(wurzel, argument, &grund);
        if (pfad.isEmpty()) {
            verweigert(grund);
            l.zuruecksetzen();
            return false;
        }
        if (QFileInfo(pfad).isDir()) {
            log(QStringLiteral("ERR: Ein Ordner kann nicht überschrieben werden - ") + nativ(pfad));
            l.zuruecksetzen();
            return false;
        }
        if (!QDir().mkpath(QFileInfo(pfad).absolutePath())) {
            log(QStringLiteral("ERR: Ordner kann nicht angelegt werden - ") +
                nativ(QFileInfo(pfad).absolutePath()));
            l.zuruecksetzen();
            return false;
        }
        log(QStringLiteral("Loading: ") + nativ(pfad));
        // The bytes go beside the file; the old file stays until all have come and the client closed.
        TAtomicFile datei(pfad);
        if (!datei.open()) {
            log(QStringLiteral("ERR: ") + datei.errorString());
            l.zuruecksetzen();
            return false;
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
                log(QStringLiteral("ERR: Übertragung von %1 unvollständig, die alte Datei bleibt (%2)")
                        .arg(nativ(pfad), r != TLeitung::Status::Zeitablauf ? l.fehlerText()
                                          : l.fristAbgelaufen() ? QStringLiteral("Zeitlimit der Anfrage")
                                                                : QStringLiteral("Zeitüberschreitung")));
                datei.cancel();
                l.zuruecksetzen();
                return false;
            }
            if (!datei.write(puffer.get(), n)) {
                log(QStringLiteral("ERR: ") + datei.errorString());
                l.zuruecksetzen();
                return false;
            }
        }
        if (!datei.commit()) {
            log(QStringLiteral("ERR: ") + datei.errorString());
            l.zuruecksetzen();
            return false;
        }
        log(QStringLiteral("File stored"));
    } else if (befehl == QLatin1String("DEL")) {
        const QString pfad = PfadUnterWurzel(wurzel, argument, &grund);
        if (pfad.isEmpty()) {
            verweigert(grund);
            l.zuruecksetzen();
            return false;
        }
        struct stat st {};
        if (::lstat(QFile::encodeName(pfad).constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) {
                log(QStringLiteral("ERR: Ordner werden nicht gelöscht - ") + nativ(pfad));
                l.zuruecksetzen();
                return false;
            }
            log(QStringLiteral("Deleting: ") + nativ(pfad));
            if (::unlink(QFile::encodeName(pfad).constData()) != 0) {
                log(QStringLiteral("ERR: %1 kann nicht gelöscht werden: %2")
                        .arg(nativ(pfad), fehlerText(errno)));
                l.zuruecksetzen();
                return false;
            }
        }
    } else if (befehl == QLatin1String("DAT")) {
        const qsizetype komma = argument.indexOf(QLatin1Char(','));
        const QString datei = komma < 0 ? argument : argument.left(komma);
        const QString text = komma < 0 ? QString() : argument.mid(komma + 1);
        const QString pfad = PfadUnterWurzel(wurzel, datei, &grund);
        if (pfad.isEmpty()) {
            log(QStringLiteral("ERR: File not found - ") + argument);
            l.zuruecksetzen();
            return false;
        }
        QMutexLocker lock(&anhangSperre_);
        if (!QFileInfo::exists(pfad)) {
            log(QStringLiteral("File create: ") + nativ(pfad));
            QDir().mkpath(QFileInfo(pfad).absolutePath());
        }
        const int fd =
            ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            log(QStringLiteral("ERR: File not found - ") + nativ(pfad));
            l.zuruecksetzen();
            return false;
        }
        log(QStringLiteral("Add data: ") + nativ(pfad));
        const QByteArray zeileDaten = text.toUtf8() + "\r\n";
        const bool ok = ::write(fd, zeileDaten.constData(), size_t(zeileDaten.size())) == zeileDaten.size();
        const int err = errno;
        ::close(fd);
        if (!ok) {
            log(QStringLiteral("ERR: %1: %2").arg(nativ(pfad), fehlerText(err)));
            l.zuruecksetzen();
            return false;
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
