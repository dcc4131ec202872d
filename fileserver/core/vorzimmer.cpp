// The room where the file server's connections prove the key.
#include "fileserver/core/vorzimmer.h"

#include "common/fileserver/dateiserverprotokoll.h"
#include "common/fileserver/leitung.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

using namespace Dateiserver;

namespace {

// The answer line: 64 hex digits (and a request id) and CR LF; a first line longer than that is
// no answer.
constexpr qsizetype kAntwortBytes = MaxAntwortBytes + 2;
// What a guest may have sent before both lines are whole: the answer line, the longest request
// line with its CR LF, and what a client may send right behind it.
constexpr qsizetype kEingangBytes = kAntwortBytes + MaxBytes + 2 + 4096;
// The longest wait between two looks at the deadlines.
constexpr int kHoechstensWartenMs = 1000;

// Closes with a reset, so that the client cannot take the end of the connection for a clean one.
void zuruecksetzen(int fd) {
    linger l{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(fd);
}

} // namespace

struct TVorzimmer::Gast {
    int fd = -1;
    QString gegenstelle;
    QByteArray herausforderung;
    QByteArray aus; // still to send
    QByteArray ein; // received, the lines not yet whole
    QDeadlineTimer frist;
    bool abgewiesen = false;
    bool fort = false; // left the room
};

TVorzimmer::TVorzimmer(Weiter weiter, Protokoll protokoll, Schluessel schluessel,
                       std::function<void()> gegangen)
    : weiter_(std::move(weiter)), protokoll_(std::move(protokoll)), schluessel_(std::move(schluessel)),
      gegangen_(std::move(gegangen)) {}

TVorzimmer::~TVorzimmer() {
    anhalten();
}

void TVorzimmer::starten() {
    if (laeuft_.exchange(true))
        return;
    weckFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    thread_ = std::thread([this] { laufen(); });
}

void TVorzimmer::anhalten() {
    if (!laeuft_.exchange(false))
        return;
    wecken();
    thread_.join();
    ::close(weckFd_);
    weckFd_ = -1;
    // Handed in while the thread ended.
    std::vector<std::pair<int, QByteArray>> spaet;
    {
        QMutexLocker lock(&sperre_);
        spaet.swap(neu_);
    }
    for (const auto& [fd, vorrat] : spaet) {
        zuruecksetzen(fd);
        --anzahl_;
        gegangen_();
    }
}

void TVorzimmer::wecken() {
    const quint64 eins = 1;
    if (weckFd_ >= 0) {
        [[maybe_unused]] const auto n = ::write(weckFd_, &eins, sizeof eins);
    }
}

void TVorzimmer::aufnehmen(int fd, const QByteArray& vorrat) {
    {
        QMutexLocker lock(&sperre_);
        if (laeuft_) {
            neu_.emplace_back(fd, vorrat);
            ++anzahl_;
            wecken();
            return;
        }
    }
    zuruecksetzen(fd);
    gegangen_();
}

void TVorzimmer::gehen(Gast& g, bool reset) {
    if (reset)
        zuruecksetzen(g.fd);
    else
        ::close(g.fd);
    g.fd = -1;
    g.fort = true;
    --anzahl_;
    protokoll_(QStringLiteral("Dis-Connected"));
    gegangen_();
}

void TVorzimmer::schicken(Gast& g) {
    while (!g.aus.isEmpty()) {
        const ssize_t n = ::send(g.fd, g.aus.constData(), size_t(g.aus.size()), MSG_NOSIGNAL);
        if (n > 0) {
            g.aus.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        protokoll_(QStringLiteral("ERR: Verbindung zu %1 verloren").arg(g.gegenstelle));
        gehen(g, true);
        return;
    }
    if (g.abgewiesen)
        ::shutdown(g.fd, SHUT_WR); // the refusal is out; the client reads the end behind it
}

void TVorzimmer::abweisen(Gast& g) {
    protokoll_(QStringLiteral("ERR: Anmeldung abgelehnt - %1").arg(g.gegenstelle));
    g.abgewiesen = true;
    g.ein.clear();
    g.aus += FehlerAnmeldung + "\r\n";
    g.frist = QDeadlineTimer(AbweisenMs);
    schicken(g);
}

// Looks at what came so far; false when the guest left the room (handed on, refused for good or
// closed).
bool TVorzimmer::pruefen(Gast& g) {
    const qsizetype lf1 = g.ein.indexOf('\n');
    if (lf1 < 0) {
        if (g.ein.size() > kAntwortBytes)
            abweisen(g);
        return !g.fort;
    }
    QByteArray antwortZeile = g.ein.left(lf1);
    if (antwortZeile.endsWith('\r'))
        antwortZeile.chop(1);
    QByteArray antwort, kennung;
    if (!AntwortZeileZerlegen(antwortZeile, antwort, kennung)) {
        abweisen(g);
        return !g.fort;
    }
    const qsizetype lf2 = g.ein.indexOf('\n', lf1 + 1);
    if ((lf2 < 0 ? g.ein.size() : lf2) - (lf1 + 1) > MaxBytes + 1) {
        protokoll_(QStringLiteral("ERR: Anfragezeile von %1 zu lang").arg(g.gegenstelle));
        gehen(g, true);
        return false;
    }
    if (lf2 < 0)
        return true;
    QByteArray zeile = g.ein.mid(lf1 + 1, lf2 - lf1 - 1);
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    if (!AntwortPasst(schluessel_(), g.herausforderung, zeile, antwort, kennung)) {
        abweisen(g);
        return !g.fort;
    }
    Angemeldet a{g.fd, zeile, g.ein.mid(lf2 + 1), g.gegenstelle, kennung};
    g.fd = -1;
    g.fort = true;
    --anzahl_;
    weiter_(std::move(a));
    return false;
}

bool TVorzimmer::lesen(Gast& g) {
    char puffer[4096];
    // A few rounds at most, so that one busy guest does not keep the others waiting.
    for (int runde = 0; runde < 16; ++runde) {
        const qsizetype platz = g.abgewiesen ? qsizetype(sizeof puffer)
                                             : qMin<qsizetype>(sizeof puffer, kEingangBytes - g.ein.size());
        const ssize_t n = ::recv(g.fd, puffer, size_t(qMax<qsizetype>(platz, 1)), 0);
        if (n > 0) {
            if (g.abgewiesen)
                continue; // what a refused client still sends is read and dropped
            g.ein.append(puffer, qsizetype(n));
            if (!pruefen(g))
                return false;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (g.abgewiesen) {
            gehen(g, true);
        } else if (n == 0) {
            protokoll_(QStringLiteral("ERR: Verbindung von %1 ohne Anfrage beendet").arg(g.gegenstelle));
            gehen(g, false);
        } else {
            protokoll_(QStringLiteral("ERR: Verbindung zu %1 abgebrochen").arg(g.gegenstelle));
            gehen(g, true);
        }
        return false;
    }
    return true;
}

void TVorzimmer::laufen() {
    std::vector<std::unique_ptr<Gast>> gaeste;
    std::vector<pollfd> fds;
    while (laeuft_) {
        std::vector<std::pair<int, QByteArray>> neu;
        {
            QMutexLocker lock(&sperre_);
            neu.swap(neu_);
        }
        for (auto& [fd, vorrat] : neu) {
            auto g = std::make_unique<Gast>();
            g->fd = fd;
            g->gegenstelle = TLeitung::gegenstelleVon(fd);
            g->herausforderung = NeueHerausforderung();
            g->aus = g->herausforderung + "\r\n";
            g->ein = vorrat;
            g->frist = QDeadlineTimer(zeitlimitMs_.load());
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
            schicken(*g);
            if (!g->fort && !g->ein.isEmpty())
                pruefen(*g);
            if (!g->fort)
                gaeste.push_back(std::move(g));
        }

        fds.assign(1, pollfd{weckFd_, POLLIN, 0});
        qint64 warten = kHoechstensWartenMs;
        for (const auto& g : gaeste) {
            fds.push_back(pollfd{g->fd, short(POLLIN | (g->aus.isEmpty() ? 0 : POLLOUT)), 0});
            warten = qMin(warten, g->frist.remainingTime());
        }
        if (::poll(fds.data(), nfds_t(fds.size()), int(qMax<qint64>(warten, 0))) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN) {
            quint64 zaehler = 0;
            [[maybe_unused]] const auto n = ::read(weckFd_, &zaehler, sizeof zaehler);
        }
        for (size_t i = 0; i < gaeste.size(); ++i) {
            Gast& g = *gaeste[i];
            const short ereignis = fds[i + 1].revents;
            if (ereignis & POLLOUT)
                schicken(g);
            if (!g.fort && (ereignis & (POLLIN | POLLHUP | POLLERR)))
                lesen(g);
            if (!g.fort && g.frist.hasExpired()) {
                if (!g.abgewiesen)
                    protokoll_(QStringLiteral("ERR: Keine Anfrage von %1 in %2 s")
                                   .arg(g.gegenstelle)
                                   .arg(zeitlimitMs_.load() / 1000.0));
                gehen(g, g.abgewiesen);
            }
        }
        std::erase_if(gaeste, [](const std::unique_ptr<Gast>& g) { return g->fort; });
    }
    // Stopped: a waiting request was not served, and its client must not take the end for done.
    for (auto& g : gaeste)
        gehen(*g, true);
}
