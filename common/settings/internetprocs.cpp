// Network checks: connect test, reachability, system proxy; see internetprocs.h.
#include "common/settings/internetprocs.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString g_reachabilityAddress = QStringLiteral("1.1.1.1");

void setError(QString* errorText, const char* step, int err) {
    if (errorText)
        *errorText = (QLatin1String(step) + QLatin1String(" - Error no.") + QString::number(err)).left(255);
}

// Keeps the first (mode - 1) octets of `host` and draws the others from 1 to 254.
QString randomizeAddressTail(const QString& host, int mode) {
    const QStringList parts = host.split(u'.');
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        if (i < mode - 1 && i < parts.size())
            out << parts[i];
        else
            out << QString::number(QRandomGenerator::global()->bounded(1, 255));
    }
    return out.join(u'.');
}

class SocketCloser {
public:
    explicit SocketCloser(int fd) : fd_(fd) {}
    ~SocketCloser() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SocketCloser(const SocketCloser&) = delete;
    SocketCloser& operator=(const SocketCloser&) = delete;

private:
    int fd_;
};

} // namespace

bool VerbindungTesten(const QString& host, int port, int timeoutMs, QString* errorText, int addressMode) {
    if (errorText)
        errorText->clear();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        setError(errorText, "Socket", errno);
        return false;
    }
    SocketCloser closer(fd);

    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        setError(errorText, "Bind", errno);
        return false;
    }

    const QString target = addressMode >= 1 && addressMode <= 4 ? randomizeAddressTail(host, addressMode) : host;
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    if (port < 0 || port > 65535 || ::inet_pton(AF_INET, target.toLatin1().constData(), &remote.sin_addr) != 1) {
        setError(errorText, "Connect", EINVAL);
        return false;
    }

    int err = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        err = errno;
        if (err == EINPROGRESS) {
            QDeadlineTimer deadline(qMax(0, timeoutMs));
            pollfd p{fd, POLLOUT, 0};
            int n;
            do {
                n = ::poll(&p, 1, int(deadline.remainingTime()));
            } while (n < 0 && errno == EINTR);
            if (n == 0) {
                // The time limit passed: the connect is given up, and that counts as an answer.
                setError(errorText, "Connect", ETIMEDOUT);
                return true;
            }
            if (n < 0) {
                setError(errorText, "Connect", errno);
                return false;
            }
            socklen_t len = sizeof err;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
                err = errno;
        }
    }
    if (err != 0) {
        setError(errorText, "Connect", err);
        return err == ECONNREFUSED || err == ETIMEDOUT;
    }
    sockaddr_in peer{};
    socklen_t peerLen = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) {
        setError(errorText, "GetPeerName", errno);
        return false;
    }
    return true;
}

QString ReachabilityAddress() { return g_reachabilityAddress; }

void SetReachabilityAddress(const QString& address) { g_reachabilityAddress = address; }

bool InternetErreichbar(bool skip) {
    if (skip)
        return true;
    return VerbindungTesten(g_reachabilityAddress, 80, 750, nullptr, 3);
}

bool QuerySystemProxy(QString& proxy, QStringList& bypass) {
    proxy.clear();
    bypass.clear();
    QString value;
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY"}) {
        value = qEnvironmentVariable(name).trimmed();
        if (!value.isEmpty())
            break;
    }
    if (value.isEmpty())
        return false;
    QString noProxy = qEnvironmentVariable("no_proxy");
    if (noProxy.isEmpty())
        noProxy = qEnvironmentVariable("NO_PROXY");
    for (const QString& entry : noProxy.split(u',', Qt::SkipEmptyParts))
        if (!entry.trimmed().isEmpty())
            bypass << entry.trimmed();
    // "scheme://user:password@host:port/" or plain "host:port": keep host and port only.
    const QUrl url = QUrl::fromUserInput(value.contains(QLatin1String("://")) ? value
                                                                               : QLatin1String("http://") + value);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    proxy = url.host();
    if (url.port() > 0)
        proxy += u':' + QString::number(url.port());
    return true;
}
