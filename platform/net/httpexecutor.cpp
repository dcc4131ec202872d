// One HTTP request on a worker thread: an HTTP/1.1 exchange on a connection of its own (TCP or
// TLS, directly or through the proxy), its event loop, timers for the connect and inactivity
// time-outs, a poll for cancelling, manual redirects and a download that goes to a save file
// beside the target. The response is read by its own framing (httpresponsereader.h), so that a
// body cut off by the server is never taken for a whole one.
#include "platform/net/httpexecutor.h"

#include "platform/file/atomicfile.h"
#include "platform/net/httpresponsereader.h"
#include "platform/net/netwait.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Runs each try of a request in a Worker on a new thread while the calling thread waits, and joins
// that thread before the result is read. The worker goes from redirect to redirect, and each hop
// is one exchange on a new socket, driven by signal handlers in a local event loop. Those handlers
// share a phase variable, and the result is built only after the loop has ended. Requests share
// nothing here but the list of extra CA certificates, which this mutex guards.
QMutex g_caMutex;
// Copied into the TLS configuration of each new connection, so an added certificate counts from
// the next connection on, not for one already set up.
QList<QSslCertificate> g_extraCa;

// The most of a reply the connection takes in at once.
constexpr qint64 kReadPiece = qint64(1) << 20;

QString serverName(const QUrl& url) {
    QString name = url.host();
    if (url.port() > 0)
        name += QLatin1Char(':') + QString::number(url.port());
    return name;
}

QString certificateReason(const QList<QSslError>& errors) {
    // Two passes, so that the order of the errors does not matter: a certificate that is both
    // expired and from an unknown issuer is reported as expired, even when the issuer error comes
    // first.
    for (const QSslError& e : errors) {
        switch (e.error()) {
        case QSslError::CertificateExpired:
            return QStringLiteral("das Zertifikat ist abgelaufen");
        case QSslError::CertificateNotYetValid:
            return QStringLiteral("das Zertifikat ist noch nicht gültig");
        case QSslError::HostNameMismatch:
            return QStringLiteral("das Zertifikat ist für einen anderen Servernamen ausgestellt");
        default:
            break;
        }
    }
    for (const QSslError& e : errors) {
        switch (e.error()) {
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::CertificateUntrusted:
        case QSslError::UnableToVerifyFirstCertificate:
            return QStringLiteral("der Aussteller des Zertifikats ist unbekannt oder nicht vertrauenswürdig");
        case QSslError::CertificateRevoked:
            return QStringLiteral("das Zertifikat wurde zurückgezogen");
        default:
            break;
        }
    }
    return QStringLiteral("das Zertifikat ist ungültig");
}

// What a redirect may not do, or an empty text when it may be followed.
QString redirectRefusal(const QUrl& from, const QUrl& to, int hops, const THttpRequest& request) {
    // `hops` counts the redirect now asked for, from 1: with maxRedirects 5 the fifth is followed
    // and the sixth refused.
    if (hops > request.maxRedirects)
        return QStringLiteral("zu viele Weiterleitungen");
    if (!to.isValid() || (to.scheme() != QLatin1String("http") && to.scheme() != QLatin1String("https")))
        return QStringLiteral("ungültiges Ziel");
    if (from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http"))
        return QStringLiteral("von einer gesicherten auf eine ungesicherte Verbindung");
    if (request.carriesSecret &&
        (from.host().compare(to.host(), Qt::CaseInsensitive) != 0 ||
         from.port(from.scheme() == QLatin1String("https") ? 443 : 80) !=
             to.port(to.scheme() == QLatin1String("https") ? 443 : 80)))
        return QStringLiteral("zu einem anderen Server");
    return QString();
}

// The body of a multipart POST: the text fields in order, then the file part; the file is read
// piece by piece as the connection takes it.
class MultipartBody {
public:
    // False with the German reason when the file cannot be read.
    bool prepare(const THttpRequest& request, QString* reason) {
        // The contents are not searched for the boundary; 128 random bits make it practically
        // impossible that a file contains it.
        const quint64 a = QRandomGenerator::global()->generate64(),
                      b = QRandomGenerator::global()->generate64();
        boundary_ = "boundary_" + QByteArray::number(a, 16) + QByteArray::number(b, 16);
        for (const THttpFormField& f : request.formFields)
            head_ += "--" + boundary_ + "\r\nContent-Disposition: form-data; name=\"" + f.name +
                     "\"\r\n\r\n" + f.value + "\r\n";
        if (!request.filePath.isEmpty()) {
            file_.setFileName(request.filePath);
            if (!file_.open(QIODevice::ReadOnly)) {
                *reason = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(fileName());
                return false;
            }
            // The size is fixed here because Content-Length is sent before the file is read. Bytes
            // added to the file later are not sent, and a file that has become shorter makes
            // next() fail.
            fileSize_ = file_.size();
            head_ += "--" + boundary_ + "\r\nContent-Disposition: form-data; name=\"" + request.filePartName +
                     "\"; filename=\"" + fileName().toUtf8() +
                     "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
            // The line break after the file's bytes belongs to the delimiter that follows. Without
            // a file it is not needed, as each field already ends with one.
            tail_ = "\r\n";
        }
        tail_ += "--" + boundary_ + "--\r\n";
        return true;
    }
    QByteArray contentType() const { return "multipart/form-data; boundary=" + boundary_; }
    // Goes out as Content-Length, so it must equal the sum of all pieces next() gives; a change to
    // the head or tail after prepare() would break that.
    qint64 size() const { return head_.size() + fileSize_ + tail_.size(); }
    QString fileName() const { return QFileInfo(file_.fileName()).fileName(); }

    // The next piece of the body (empty once all is given); false when the file cannot be read
    // or ends before its size.
    bool next(QByteArray& piece) {
        piece.clear();
        // Step 0 gives the head, step 1 the file, step 2 nothing more. A file of 150000 bytes
        // comes as 65536, 65536 and 18928 bytes; an empty or absent one goes straight from head to
        // tail.
        if (step_ == 0) {
            piece = head_;
            step_ = 1;
        } else if (step_ == 1 && sent_ < fileSize_) {
            piece = file_.read(qMin<qint64>(64 * 1024, fileSize_ - sent_));
            // Nothing read before `sent_` has reached the size: the announced length can no longer
            // be kept, so the upload has to fail.
            if (piece.isEmpty())
                return false;
            sent_ += piece.size();
        } else if (step_ == 1) {
            piece = tail_;
            step_ = 2;
        }
        return true;
    }

private:
    QByteArray boundary_, head_, tail_;
    QFile file_;
    qint64 fileSize_ = 0;
    qint64 sent_ = 0;
    int step_ = 0;
};

// A header line for the request; CR and LF never reach the request.
QByteArray headerLine(const QByteArray& name, const QByteArray& value) {
    QByteArray line = name + ": " + value;
    // A line break inside a value would start a header line of its own; each CR and LF becomes one
    // space.
    line.replace('\r', ' ').replace('\n', ' ');
    return line + "\r\n";
}

// Keeps references to the request and the pending state, so both must outlive it; executeOnce sees
// to that by joining the thread before they go.
class Worker {
public:
    Worker(const THttpRequest& request, TNetPending& pending) : request_(request), pending_(pending) {}

    THttpResult run() {
        // Server authentication is never answered: no script of the suite asks for it.
        QUrl url = QUrl::fromEncoded(request_.url, QUrl::StrictMode);
        // Each pass is one exchange. An empty `next` means that the response is the final one, and
        // a refused redirect returns with the status and body of the redirecting response.
        for (int hops = 0;; ++hops) {
            QUrl next;
            THttpResult result = once(url, next);
            if (result.error != TNetError::None || next.isEmpty())
                return result;
            const QString refusal = redirectRefusal(url, next, hops + 1, request_);
            // A limit of zero gets a text of its own, since redirectRefusal would report too many
            // redirects where none are allowed.
            if (!refusal.isEmpty() || request_.maxRedirects <= 0) {
                result.error = TNetError::Redirect;
                result.errorText = NetErrorText(
                    TNetError::Redirect, serverName(url), result.status,
                    request_.maxRedirects <= 0 ? QStringLiteral("diese Anfrage wird nicht weitergeleitet") : refusal);
                return result;
            }
            url = next;
        }
    }

private:
    THttpResult fail(TNetError error, const QUrl& url, int status = 0, const QString& detail = QString()) {
        THttpResult r;
        r.error = error;
        r.status = status;
        // Proxy errors name the proxy with its port, all others the server of the current hop,
        // which after a redirect need not be the one first asked.
        r.errorText = NetErrorText(error, error == TNetError::Proxy || error == TNetError::ProxyAuth
                                              ? request_.proxy.host + QLatin1Char(':') + QString::number(request_.proxy.port)
                                              : serverName(url),
                                   status, detail);
        return r;
    }

    QByteArray proxyAuthorization() const {
        const QByteArray credentials =
            (request_.proxy.user + QLatin1Char(':') + request_.proxy.password).toUtf8();
        // A complete line with its line break, so it fits both the request head and the CONNECT
        // request, as long as it comes before the blank line.
        return headerLine("Proxy-Authorization", "Basic " + credentials.toBase64());
    }

    // One request on a connection of its own, read to the end of its response. A redirect that
    // may be followed leaves its target in `next`.
    THttpResult once(const QUrl& url, QUrl& next) {
        // Catches a cancel that came between two hops, before another connection is opened.
        if (pending_.cancelRequested())
            return fail(TNetError::Cancelled, url);
        const bool tls = url.scheme() == QLatin1String("https");
        const QString host = url.host();
        const int port = url.port(tls ? 443 : 80);
        if (host.isEmpty() || (!tls && url.scheme() != QLatin1String("http")))
            return fail(TNetError::Other, url);
        const bool viaProxy = request_.proxy.use;
        // Plain HTTP is handed to the proxy as a request with the full URL; only https needs a
        // CONNECT tunnel, so that TLS runs between this program and the server.
        const bool tunnel = viaProxy && tls;
        const bool post = request_.method == THttpMethod::Post;

        MultipartBody upload;
        if (post) {
            QString reason;
            if (!upload.prepare(request_, &reason))
                return fail(TNetError::File, url, 0, reason);
        }

        // The request head: the target as the server (or, for plain HTTP, the proxy) wants it.
        QUrl u = url;
        QUrl::FormattingOptions format = QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::FullyEncoded;
        // A request line needs a target, so an empty path becomes "/".
        if (u.path().isEmpty())
            u.setPath(QStringLiteral("/"));
        else
            format |= QUrl::NormalizePathSegments;
        if (!(viaProxy && !tls))
            format |= QUrl::RemoveScheme | QUrl::RemoveAuthority;
        QByteArray authority = url.host(QUrl::FullyEncoded).toUtf8();
        // A colon in the host means an IPv6 address, which needs brackets before a port can
        // follow: "::1" with port 8080 gives "[::1]:8080".
        if (authority.contains(':'))
            authority = '[' + authority + ']';
        // CONNECT wants the port in every case, while the Host header names it only when it is not
        // the scheme's default.
        const QByteArray hostAndPort = authority + ':' + QByteArray::number(port);
        if (port != (tls ? 443 : 80))
            authority = hostAndPort;
        QByteArray head = QByteArray(post ? "POST " : "GET ") + u.toEncoded(format) + " HTTP/1.1\r\n";
        head += headerLine("Host", authority);
        for (const auto& h : request_.headers) {
            // These headers are settled here and not by the caller. A second Content-Length or a
            // Transfer-Encoding would contradict the body's framing, and a caller's Content-Type
            // would lack the boundary of the POST.
            const QByteArray name = h.first.toLower();
            if (name == "host" || name == "content-length" || name == "connection" ||
                name == "transfer-encoding" || (post && name == "content-type"))
                continue;
            head += headerLine(h.first, h.second);
        }
        // For a tunnel the credentials go into the CONNECT request instead, so the server behind
        // the proxy does not get them.
        if (viaProxy && !tls && request_.proxy.auth)
            head += proxyAuthorization();
        if (post) {
            head += headerLine("Content-Type", upload.contentType());
            head += headerLine("Content-Length", QByteArray::number(upload.size()));
        }
        // One connection serves one exchange, so the server is asked to close it after the
        // response; a body without a stated length can then end with the connection.
        head += "Connection: close\r\n\r\n";

        QSslSocket socket;
        // The proxy protocol is spoken by hand below; without this line Qt could put the
        // application's own proxy in between.
        socket.setProxy(QNetworkProxy::NoProxy);
        // A reply is taken in pieces, however much of it the system has gathered while this thread
        // waited for its turn on a busy computer: a long reply never lies in memory in one lump.
        socket.setReadBufferSize(kReadPiece);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setProtocol(QSsl::TlsV1_2OrLater);
        conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
        {
            QMutexLocker lock(&g_caMutex);
            if (!g_extraCa.isEmpty())
                conf.addCaCertificates(g_extraCa);
        }
        socket.setSslConfiguration(conf);
        // Through a tunnel the socket is connected to the proxy's host, but the certificate must
        // match the server's name.
        socket.setPeerVerifyName(host);

        // Plain HTTP goes from Connecting to Exchange, direct https through Handshake, https by
        // proxy through Tunnel and then Handshake. Finished can follow any phase and is final.
        enum class Phase { Connecting, Tunnel, Handshake, Exchange, Finished };
        Phase phase = Phase::Connecting;
        THttpResponseReader reader, tunnelReader;
        std::unique_ptr<TAtomicFile> target;
        QByteArray body;
        bool requestSent = false;
        TNetError abortReason = TNetError::None;
        QString abortDetail;
        QList<QSslError> sslErrors;

        QEventLoop loop;
        QTimer connectTimer, idleTimer, poll;
        connectTimer.setSingleShot(true);
        idleTimer.setSingleShot(true);
        const auto abortWith = [&](TNetError why, const QString& detail = QString()) {
            if (phase == Phase::Finished)
                return;
            // Set before the abort, because socket.abort() can emit disconnected at once, and
            // closed() would then run inside this call. The check above also makes the first
            // reason win over later ones.
            phase = Phase::Finished;
            abortReason = why;
            abortDetail = detail;
            socket.abort();
            loop.quit();
        };
        const auto finish = [&] {
            phase = Phase::Finished;
            loop.quit();
        };
        // Restarts the timer, so the limit is for a gap and not for the whole transfer: at 60000
        // ms an hour-long download passes if no pause between bytes reaches a minute.
        const auto activity = [&] { idleTimer.start(request_.inactivityTimeoutMs); };
        const auto cannotWrite = [&] {
            abortWith(TNetError::File, QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                                           .arg(QFileInfo(request_.targetFile).fileName()));
        };
        const auto sendMore = [&] {
            // Adds a piece only while less than 64 KB waits in the socket, and bytesWritten calls
            // this again. A large file is thus read at the speed of the connection instead of
            // gathering in memory.
            while (!requestSent && phase == Phase::Exchange && socket.bytesToWrite() < 64 * 1024) {
                QByteArray piece;
                if (!upload.next(piece)) {
                    abortWith(
                        TNetError::File,
                        QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(upload.fileName()));
                    return;
                }
                if (piece.isEmpty())
                    requestSent = true;
                else
                    socket.write(piece);
            }
        };
        const auto startRequest = [&] {
            phase = Phase::Exchange;
            // Stopped only here, so the connect time-out covers the TCP connection, the proxy's
            // answer and the TLS handshake together.
            connectTimer.stop();
            activity();
            socket.write(head);
            // A GET has no body: true from the start keeps sendMore from asking `upload`, which
            // was not prepared.
            requestSent = !post;
            sendMore();
        };
        // Where the body of this response goes: the download's save file or the sink (success
        // statuses only), else the reply in memory; and how much of it is taken.
        const auto success = [&] { return reader.status() >= 200 && reader.status() < 300; };
        const auto outsideMemory = [&] {
            return success() && (!request_.targetFile.isEmpty() || request_.bodySink);
        };
        // The caller's limit holds for a success body. The body of any other status goes to memory
        // and may not exceed kStatusReplyBytes either, so a download limit in the gigabytes does
        // not admit an error page of that size.
        const auto bodyBound = [&] {
            return outsideMemory() ? request_.maxBodyBytes
                                   : qMin(request_.maxBodyBytes, success() ? request_.maxBodyBytes
                                                                           : kStatusReplyBytes);
        };
        qint64 taken = 0;
        const auto tooLarge = [&] { abortWith(TNetError::TooLarge, ByteSizeText(bodyBound())); };
        const auto takeBody = [&](const QByteArray& bytes) {
            if (bytes.isEmpty())
                return true;
            taken += bytes.size();
            // Counted before it is stored: with a bound of 1000 and two pieces of 600 bytes, a
            // sink has already got the first when the second fails the request.
            if (taken > bodyBound()) {
                tooLarge();
                return false;
            }
            // Only ever added to here, and bodies of redirects and error statuses count as well.
            if (request_.received)
                request_.received->fetch_add(bytes.size());
            if (!outsideMemory()) {
                body += bytes;
                return true;
            }
            if (request_.bodySink) {
                // Called on the worker thread, not on the thread that asked for the request.
                request_.bodySink(bytes);
                return true;
            }
            // Opened with the first byte of a success body, so an error page or a redirect does
            // not touch the file.
            if (!target) {
                target = std::make_unique<TAtomicFile>(request_.targetFile);
                if (!target->open()) {
                    cannotWrite();
                    return false;
                }
            }
            if (!target->write(bytes)) {
                cannotWrite();
                return false;
            }
            return true;
        };
        const auto received = [&](const QByteArray& bytes) {
            QByteArray part;
            const THttpResponseReader::State state = reader.feed(bytes, part);
            // A body announced beyond the bound is refused before any of it is taken.
            if (state != THttpResponseReader::State::Head && reader.contentLength() > bodyBound()) {
                tooLarge();
                return;
            }
            // The body bytes are taken before the state is judged, because one feed can bring both
            // the last bytes and the end of the response.
            if (!takeBody(part))
                return;
            if (state == THttpResponseReader::State::Malformed)
                abortWith(TNetError::Other);
            else if (state == THttpResponseReader::State::Complete)
                finish();
        };
        // The connection ended (by the server, or broken): the response is whole only when its
        // framing says so.
        const auto closed = [&] {
            // A close by the server is reported by errorOccurred and by disconnected; the second
            // report ends here.
            if (phase == Phase::Finished)
                return;
            if (phase != Phase::Exchange) {
                abortWith(phase == Phase::Tunnel ? TNetError::Proxy : TNetError::ConnectionClosed);
                return;
            }
            // Bytes may still lie in the socket's buffer when the close is reported, and they may
            // complete the response.
            received(socket.readAll());
            if (phase == Phase::Finished)
                return;
            if (reader.end() == THttpResponseReader::State::Complete)
                finish();
            else
                abortWith(reader.status() > 0 ? TNetError::Incomplete : TNetError::ConnectionClosed);
        };

        QObject::connect(&connectTimer, &QTimer::timeout, [&] { abortWith(TNetError::ConnectTimeout); });
        QObject::connect(&idleTimer, &QTimer::timeout, [&] { abortWith(TNetError::InactivityTimeout); });
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (pending_.cancelRequested())
                abortWith(TNetError::Cancelled);
        });
        // For direct https this comes before the handshake is done, so the request must wait for
        // `encrypted`.
        QObject::connect(&socket, &QAbstractSocket::connected, [&] {
            if (tunnel) {
                phase = Phase::Tunnel;
                QByteArray connect =
                    "CONNECT " + hostAndPort + " HTTP/1.1\r\n" + headerLine("Host", hostAndPort);
                if (request_.proxy.auth)
                    connect += proxyAuthorization();
                socket.write(connect + "\r\n");
            } else if (tls) {
                phase = Phase::Handshake; // connectToHostEncrypted goes on by itself
            } else {
                startRequest();
            }
        });
        // Both ways to TLS end here, the direct one and the one through the tunnel; plain HTTP
        // starts its request from `connected`.
        QObject::connect(&socket, &QSslSocket::encrypted, startRequest);
        // The errors are only kept, not ignored, so Qt lets the handshake fail; errorOccurred then
        // takes the reason from this list.
        QObject::connect(&socket, &QSslSocket::sslErrors,
                         [&](const QList<QSslError>& errors) { sslErrors = errors; });
        QObject::connect(&socket, &QAbstractSocket::bytesWritten, [&](qint64) {
            // The CONNECT request raises this signal too, at a time when the inactivity timer must
            // not run yet.
            if (phase != Phase::Exchange)
                return;
            activity();
            sendMore();
        });
        QObject::connect(&socket, &QIODevice::readyRead, [&] {
            if (phase == Phase::Tunnel) {
                QByteArray ignored;
                const THttpResponseReader::State state = tunnelReader.feed(socket.readAll(), ignored);
                if (state == THttpResponseReader::State::Malformed) {
                    // The proxy's answer has a reader of its own, so its status and headers never
                    // mix with those of the server's response.
                    abortWith(TNetError::Proxy);
                } else if (state != THttpResponseReader::State::Head) {
                    // Past the head the status is enough: a 2xx answer to CONNECT has no body, and
                    // what follows on the connection belongs to the TLS handshake.
                    const int status = tunnelReader.status();
                    if (status == 407) {
                        abortWith(TNetError::ProxyAuth);
                    } else if (status < 200 || status >= 300) {
                        abortWith(TNetError::Proxy);
                    } else {
                        phase = Phase::Handshake;
                        socket.startClientEncryption();
                    }
                }
                return;
            }
            if (phase != Phase::Exchange)
                return;
            activity();
            received(socket.readAll());
        });
        QObject::connect(&socket, &QAbstractSocket::disconnected, closed);
        QObject::connect(&socket, &QAbstractSocket::errorOccurred, [&](QAbstractSocket::SocketError e) {
            switch (e) {
            case QAbstractSocket::RemoteHostClosedError:
                closed();
                return;
            case QAbstractSocket::ConnectionRefusedError:
                // With a proxy in use the socket connects to the proxy only, so a refused
                // connection or an unknown host is the proxy's.
                abortWith(viaProxy ? TNetError::Proxy : TNetError::ConnectionRefused);
                return;
            case QAbstractSocket::HostNotFoundError:
                abortWith(viaProxy ? TNetError::Proxy : TNetError::HostNotFound);
                return;
            case QAbstractSocket::SslHandshakeFailedError:
                // With certificate errors noted the user gets their reason; a handshake that
                // failed for another cause is reported as a plain TLS error.
                if (!sslErrors.isEmpty())
                    abortWith(TNetError::Certificate, certificateReason(sslErrors));
                else
                    abortWith(TNetError::Tls);
                return;
            case QAbstractSocket::SslInternalError:
            case QAbstractSocket::SslInvalidUserDataError:
                abortWith(TNetError::Tls);
                return;
            default:
                if (phase == Phase::Exchange)
                    abortWith(reader.status() > 0 ? TNetError::Incomplete : TNetError::ConnectionClosed);
                else
                    abortWith(viaProxy ? TNetError::Proxy : TNetError::Other);
                return;
            }
        });

        connectTimer.start(request_.connectTimeoutMs);
        // The cancel request is only a flag on the pending state, so the loop looks at it every 50
        // ms.
        poll.start(50);
        if (viaProxy)
            socket.connectToHost(request_.proxy.host, request_.proxy.port);
        else if (tls)
            socket.connectToHostEncrypted(host, quint16(port));
        else
            socket.connectToHost(host, quint16(port));
        // A connection attempt may fail while it is being started. A quit() before exec() has no
        // effect, so entering the loop then would wait with nothing left to end it.
        if (phase != Phase::Finished)
            loop.exec();
        poll.stop();
        connectTimer.stop();
        idleTimer.stop();
        // The phase is Finished by now, so closed() and abortWith() ignore the signals this abort
        // may raise.
        socket.abort();

        const int status = reader.status();
        if (abortReason != TNetError::None)
            return fail(abortReason, url, status, abortDetail);
        // For plain HTTP the proxy answers in the server's place, so its demand for a login
        // arrives as an ordinary status. In a tunnel the CONNECT handler has dealt with it.
        if (viaProxy && !tls && status == 407)
            return fail(TNetError::ProxyAuth, url);

        THttpResult result;
        result.status = status;
        result.contentType = reader.header("Content-Type");
        if (status >= 300 && status < 400) {
            const QByteArray location = reader.header("Location");
            if (!location.isEmpty()) {
                next = url.resolved(QUrl::fromEncoded(location));
                result.body = body;
                return result;
            }
        }
        if (status < 200 || status >= 300)
            return fail(TNetError::HttpStatus, url, status);
        if (!request_.targetFile.isEmpty()) {
            if (!target) { // an empty body still makes an (empty) file
                target = std::make_unique<TAtomicFile>(request_.targetFile);
                if (!target->open())
                    return fail(TNetError::File, url, status,
                                QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                                    .arg(QFileInfo(request_.targetFile).fileName()));
            }
            // Reached only after a complete success response. The earlier returns leave the save
            // file uncommitted, so a broken transfer does not replace the target.
            if (!target->commit())
                return fail(TNetError::File, url, status,
                            QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                                .arg(QFileInfo(request_.targetFile).fileName()));
        }
        result.body = body;
        return result;
    }

    const THttpRequest& request_;
    TNetPending& pending_;
};

THttpResult executeOnce(const THttpRequest& request) {
    TNetPending pending(request.caption);
    THttpResult result;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        result = Worker(request, pending).run();
        // Marked after the result is stored, so that the end of the wait below means the exchange
        // is over.
        pending.markFinished();
    }));
    thread->start();
    // A thread without a TNetWait skips this and simply blocks in the join below.
    if (TNetWait* wait = CurrentNetWait()) {
        wait->wait(pending);
    }
    // The join comes before `result` is read and before `pending` and the lambda's other
    // references go out of scope.
    thread->wait();
    return result;
}

} // namespace

THttpResult HttpExecute(const THttpRequest& request) {
    THttpResult result;
    for (int attempt = 0;; ++attempt) {
        result = executeOnce(request);
        // Only connect failures are tried again, at once and from the original URL: with retries 2
        // there are at most three runs. Other errors return after the run in which they occur.
        if (!result.connectFailure() || attempt >= request.retries)
            return result;
    }
}

void AddTrustedCaCertificates(const QList<QSslCertificate>& certificates) {
    QMutexLocker lock(&g_caMutex);
    g_extraCa.append(certificates);
}
