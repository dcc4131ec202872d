// A TCP connection on plain socket calls.
#include "common/fileserver/leitung.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <csignal>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Runs one TCP connection with time limits and cancelling on a non-blocking socket. The read and
// write methods try the system call first and go to warten() when it would block; warten() polls
// in slices of this length and looks at the cancel callback and the overall deadline in between.
// Bytes received beyond a line stay in vorrat_, which zeileLesen() and lesen() use up before they
// touch the socket. Transfers report a Status, with the text of a system error in fehler_.
constexpr int kScheibe = 100; // ms between looks at the cancel flag

void nichtBlockierend(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    // Short lines such as answer and request go out at once instead of being held back to fill a
    // packet.
    int eins = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &eins, sizeof eins);
#ifdef SO_NOSIGPIPE
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &eins, sizeof eins);
#endif
}

// sendfile() has no MSG_NOSIGNAL: sent to a peer that has gone, it raises SIGPIPE, which ends the
// program (the server when a client leaves a download, a client when the server goes during an
// upload). While a file is sent, SIGPIPE is held back for this thread; one the send raised is taken
// back before the thread's mask is restored, so that a gone peer is only the error EPIPE.
class TSigpipeGehalten {
public:
    TSigpipeGehalten() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        // Blocking comes before the look at pending signals: one that arrives in between is
        // already held and counts as an earlier one.
        gehalten_ = ::pthread_sigmask(SIG_BLOCK, &pipe_, &alt_) == 0;
        schonDa_ = wartet();
    }
    ~TSigpipeGehalten() {
        if (!gehalten_)
            return;
        if (!schonDa_ && wartet()) {
            // A zero time-out takes the pending signal without waiting; left pending, it would be
            // delivered as soon as the old mask returns.
            const timespec sofort{0, 0};
            while (::sigtimedwait(&pipe_, nullptr, &sofort) == -1 && errno == EINTR) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &alt_, nullptr);
    }
    TSigpipeGehalten(const TSigpipeGehalten&) = delete;
    TSigpipeGehalten& operator=(const TSigpipeGehalten&) = delete;

private:
    static bool wartet() {
        sigset_t da;
        sigemptyset(&da);
        return ::sigpending(&da) == 0 && sigismember(&da, SIGPIPE) == 1;
    }
    sigset_t pipe_{};
    sigset_t alt_{};
    bool gehalten_ = false;
    bool schonDa_ = false; // a SIGPIPE held back before this send is not this send's to take
};

} // namespace

TLeitung::TLeitung(int fd, QByteArray vorrat) : fd_(fd), vorrat_(std::move(vorrat)) {
    if (fd_ >= 0)
        nichtBlockierend(fd_);
}

// Gives up ownership: with fd_ at -1 the destructor no longer closes the descriptor. The caller
// gets the bytes read but not yet consumed; with a null pointer they are dropped.
int TLeitung::loesen(QByteArray* vorrat) {
    const int fd = fd_;
    fd_ = -1;
    if (vorrat)
        *vorrat = vorrat_;
    vorrat_.clear();
    return fd;
}

TLeitung::~TLeitung() {
    schliessen();
}

TLeitung::Status TLeitung::fehler(int errnum) {
    fehler_ = QString::fromLocal8Bit(::strerror(errnum));
    // EPIPE is how a write meets a peer that has gone, so it counts as a reset like ECONNRESET.
    if (errnum == ECONNRESET || errnum == EPIPE || errnum == ECONNABORTED)
        return Status::Reset;
    if (errnum == ETIMEDOUT)
        return Status::Zeitablauf;
    return Status::Fehler;
}

// On false the reason is in status. timeoutMs counts from this call, so for the transfer loops it
// bounds one pause without progress, not the whole transfer. A limit of 250 ms is polled in slices
// of about 100, 100 and 50 ms.
bool TLeitung::warten(short ereignis, int timeoutMs, Status& status) {
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        if (abbruch_ && abbruch_()) {
            status = Status::Abgebrochen;
            return false;
        }
        qint64 rest = timeoutMs - uhr.elapsed();
        // An unlimited deadline reports -1 as its remaining time, which qMin would turn into an
        // expired limit.
        if (!frist_.isForever())
            rest = qMin<qint64>(rest, frist_.remainingTime());
        if (rest <= 0 || frist_.hasExpired()) {
            fehler_ = frist_.hasExpired() ? QStringLiteral("Zeitlimit überschritten")
                                          : QStringLiteral("Zeitüberschreitung");
            status = Status::Zeitablauf;
            return false;
        }
        pollfd p{fd_, ereignis, 0};
        const int r = ::poll(&p, 1, int(qMin<qint64>(rest, kScheibe)));
        if (r > 0)
            return true; // errors and hang-ups show in the call that follows
        if (r < 0 && errno != EINTR) {
            status = fehler(errno);
            return false;
        }
    }
}

// Closes an earlier connection, then tries the addresses of the host in turn until one connects.
// Each address gets its own timeoutMs, and after failures fehler_ keeps the text set last.
bool TLeitung::verbinden(const QString& host, quint16 port, int timeoutMs) {
    schliessen();
    fehler_.clear();
    addrinfo hinweis{};
    hinweis.ai_family = AF_UNSPEC;
    hinweis.ai_socktype = SOCK_STREAM;
    addrinfo* liste = nullptr;
    const QByteArray portText = QByteArray::number(port);
    const int rc = ::getaddrinfo(host.trimmed().toUtf8().constData(), portText.constData(), &hinweis, &liste);
    if (rc != 0) {
        fehler_ = QStringLiteral("Der Rechner \"%1\" ist nicht bekannt (%2).")
                      .arg(host, QString::fromLocal8Bit(::gai_strerror(rc)));
        return false;
    }
    for (addrinfo* a = liste; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        nichtBlockierend(fd);
        // Set before the connection stands, because warten() polls fd_.
        fd_ = fd;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            ::freeaddrinfo(liste);
            return true;
        }
        if (errno == EINPROGRESS) {
            Status s = Status::Ok;
            if (warten(POLLOUT, timeoutMs, s)) {
                // A writable socket only says that the attempt is over; SO_ERROR tells whether it
                // succeeded.
                int err = 0;
                socklen_t len = sizeof err;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                if (err == 0) {
                    ::freeaddrinfo(liste);
                    return true;
                }
                fehler_ = QString::fromLocal8Bit(::strerror(err));
            }
        } else {
            fehler_ = QString::fromLocal8Bit(::strerror(errno));
        }
        ::close(fd);
        fd_ = -1;
    }
    ::freeaddrinfo(liste);
    if (fehler_.isEmpty())
        fehler_ = QStringLiteral("keine Verbindung");
    return false;
}

TLeitung::Status TLeitung::zeileLesen(QByteArray& zeile, int maxBytes, int timeoutMs) {
    zeile.clear();
    for (;;) {
        const qsizetype lf = vorrat_.indexOf('\n');
        if (lf >= 0) {
            // The one extra byte leaves room for the CR, which maxBytes does not count.
            if (lf > maxBytes + 1)
                return Status::ZuLang;
            zeile = vorrat_.left(lf);
            vorrat_.remove(0, lf + 1);
            if (zeile.endsWith('\r'))
                zeile.chop(1);
            return Status::Ok;
        }
        if (vorrat_.size() > maxBytes + 1)
            return Status::ZuLang;
        char puffer[4096];
        qint64 n = 0;
        // Reads no further than a line of full length with CR and LF: for maxBytes 256 the buffer
        // is filled to 258 bytes at most.
        const qint64 frei = qMin<qint64>(sizeof puffer, maxBytes + 2 - vorrat_.size());
        const Status s = rohLesen(puffer, qMax<qint64>(frei, 1), n, timeoutMs);
        if (s != Status::Ok)
            return s;
        vorrat_.append(puffer, n);
    }
}

TLeitung::Status TLeitung::lesen(char* puffer, qint64 max, qint64& n, int timeoutMs) {
    n = 0;
    // Buffered bytes came before those still in the socket, so they go out first and alone; n can
    // be smaller than max, and a caller that needs more has to loop.
    if (!vorrat_.isEmpty()) {
        n = qMin<qint64>(max, vorrat_.size());
        std::memcpy(puffer, vorrat_.constData(), size_t(n));
        vorrat_.remove(0, n);
        return Status::Ok;
    }
    return rohLesen(puffer, max, n, timeoutMs);
}

TLeitung::Status TLeitung::rohLesen(char* puffer, qint64 max, qint64& n, int timeoutMs) {
    n = 0;
    for (;;) {
        const ssize_t r = ::recv(fd_, puffer, size_t(max), 0);
        if (r > 0) {
            n = r;
            return Status::Ok;
        }
        // Zero means that the peer has ended its sending side, which is reported apart from
        // errors.
        if (r == 0)
            return Status::Ende;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return fehler(errno);
        Status s = Status::Ok;
        if (!warten(POLLIN, timeoutMs, s))
            return s;
    }
}

TLeitung::Status TLeitung::schreiben(const char* daten, qint64 n, int timeoutMs) {
    while (n > 0) {
        // send() may take only part of the data, so pointer and remainder move along. MSG_NOSIGNAL
        // makes a gone peer the error EPIPE instead of a signal.
        const ssize_t r = ::send(fd_, daten, size_t(n), MSG_NOSIGNAL);
        if (r > 0) {
            daten += r;
            n -= r;
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return fehler(errno);
        Status s = Status::Ok;
        if (!warten(POLLOUT, timeoutMs, s))
            return s;
    }
    return Status::Ok;
}

TLeitung::Status TLeitung::dateiSenden(int dateiFd, qint64 groesse, int timeoutMs, qint64* gesendet) {
    qint64 fertig = 0;
    const TSigpipeGehalten sigpipe;
    while (fertig < groesse) {
        // The null offset makes sendfile() use and advance the file's own position, so the next
        // piece continues where this one stopped.
        const ssize_t r = ::sendfile(fd_, dateiFd, nullptr, size_t(qMin<qint64>(groesse - fertig, 1 << 30)));
        if (r > 0) {
            fertig += r;
            if (gesendet)
                *gesendet = fertig;
            continue;
        }
        if (r == 0) {
            fehler_ = QStringLiteral("Die Datei ist kürzer geworden.");
            return Status::Fehler; // the file shrank while it was sent
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return fehler(errno);
        Status s = Status::Ok;
        if (!warten(POLLOUT, timeoutMs, s))
            return s;
    }
    return Status::Ok;
}

// Looks without waiting. A hang-up or an error counts as well, so that the caller's next read
// finds out which it is.
bool TLeitung::datenDa() {
    if (!vorrat_.isEmpty())
        return true;
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
}

void TLeitung::schreibEnde() {
    // The peer sees the end of the data, while its reply can still be received.
    if (fd_ >= 0)
        ::shutdown(fd_, SHUT_WR);
}

void TLeitung::zuruecksetzen() {
    if (fd_ < 0)
        return;
    // Lingering for zero seconds makes close() drop unsent data and send a reset, so the peer does
    // not take this for a regular end.
    linger l{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(fd_);
    fd_ = -1;
}

void TLeitung::schliessen() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    // With -1 a second call, such as the destructor's, does nothing.
    fd_ = -1;
    vorrat_.clear();
}

QString TLeitung::gegenstelle() const {
    return fd_ < 0 ? QStringLiteral("?") : gegenstelleVon(fd_);
}

QString TLeitung::gegenstelleVon(int fd) {
    sockaddr_storage adr{};
    socklen_t len = sizeof adr;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&adr), &len) != 0)
        return QStringLiteral("?");
    char text[INET6_ADDRSTRLEN] = {};
    if (adr.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&adr)->sin_addr, text, sizeof text);
    else if (adr.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&adr)->sin6_addr, text, sizeof text);
    const QString adresse = QString::fromLatin1(text);
    // An IPv4 peer on an IPv6 socket appears behind the prefix "::ffff:", whose seven characters
    // are cut off; the dot confirms that the IPv4 notation follows.
    return adresse.startsWith(QLatin1String("::ffff:")) && adresse.contains(QLatin1Char('.')) ? adresse.mid(7)
                                                                                              : adresse;
}
