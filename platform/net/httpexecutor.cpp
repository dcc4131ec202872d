// One HTTP request on a worker thread: its own network access manager and event loop, timers for
// the connect and inactivity time-outs, a poll for cancelling, manual redirects and a download
// that goes to a save file beside the target.
#include "platform/net/httpexecutor.h"

#include "platform/net/netwait.h"
#include "platform/net/urlcoding.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

QMutex g_caMutex;
QList<QSslCertificate> g_extraCa;

QString serverName(const QUrl& url) {
    QString name = url.host();
    if (url.port() > 0)
        name += QLatin1Char(':') + QString::number(url.port());
    return name;
}

QString certificateReason(const QList<QSslError>& errors) {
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

class Worker {
public:
    Worker(const THttpRequest& request, TNetPending& pending) : request_(request), pending_(pending) {}

    THttpResult run() {
        QNetworkAccessManager nam;
        if (request_.proxy.use) {
            nam.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, request_.proxy.host, request_.proxy.port));
        } else {
            nam.setProxy(QNetworkProxy::NoProxy);
        }
        QObject::connect(&nam, &QNetworkAccessManager::proxyAuthenticationRequired,
                         [this](const QNetworkProxy&, QAuthenticator* authenticator) {
                             if (request_.proxy.auth && !proxyAuthSent_) {
                                 proxyAuthSent_ = true;
                                 authenticator->setUser(request_.proxy.user);
                                 authenticator->setPassword(request_.proxy.password);
                             }
                         });
        // Server authentication is never answered: no script of the suite asks for it.
        QUrl url = QUrl::fromEncoded(request_.url, QUrl::StrictMode);
        for (int hops = 0;; ++hops) {
            QUrl next;
            THttpResult result = once(nam, url, next);
            if (result.error != TNetError::None || next.isEmpty())
                return result;
            const QString refusal = redirectRefusal(url, next, hops + 1, request_);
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
        r.errorText = NetErrorText(error, error == TNetError::Proxy || error == TNetError::ProxyAuth
                                              ? request_.proxy.host + QLatin1Char(':') + QString::number(request_.proxy.port)
                                              : serverName(url),
                                   status, detail);
        return r;
    }

    // One hop. A redirect that may be followed leaves its target in `next`.
    THttpResult once(QNetworkAccessManager& nam, const QUrl& url, QUrl& next) {
        if (pending_.cancelRequested())
            return fail(TNetError::Cancelled, url);
        QNetworkRequest nr(url);
        nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        nr.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        nr.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        for (const auto& h : request_.headers) {
            if (request_.method == THttpMethod::Post && h.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
                continue;
            nr.setRawHeader(h.first, h.second);
        }
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        {
            QMutexLocker lock(&g_caMutex);
            if (!g_extraCa.isEmpty())
                tls.addCaCertificates(g_extraCa);
        }
        nr.setSslConfiguration(tls);

        std::unique_ptr<QHttpMultiPart> multipart;
        QNetworkReply* reply = nullptr;
        if (request_.method == THttpMethod::Post) {
            multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
            for (const THttpFormField& f : request_.formFields) {
                QHttpPart part;
                part.setRawHeader("Content-Disposition", "form-data; name=\"" + f.name + "\"");
                part.setBody(f.value);
                multipart->append(part);
            }
            if (!request_.filePath.isEmpty()) {
                auto* file = new QFile(request_.filePath, multipart.get());
                if (!file->open(QIODevice::ReadOnly))
                    return fail(TNetError::File, url, 0,
                                QStringLiteral("Die Datei %1 kann nicht gelesen werden.")
                                    .arg(QFileInfo(request_.filePath).fileName()));
                QHttpPart part;
                part.setRawHeader("Content-Disposition", "form-data; name=\"" + request_.filePartName +
                                                             "\"; filename=\"" +
                                                             QFileInfo(request_.filePath).fileName().toUtf8() + "\"");
                part.setRawHeader("Content-Type", "application/octet-stream");
                part.setBodyDevice(file);
                multipart->append(part);
            }
            reply = nam.post(nr, multipart.get());
        } else {
            reply = nam.get(nr);
        }
        std::unique_ptr<QNetworkReply> owner(reply);

        std::unique_ptr<QSaveFile> target;
        QByteArray body;
        qint64 received = 0;
        TNetError abortReason = TNetError::None;
        QString abortDetail;
        QList<QSslError> sslErrors;
        bool connected = false;

        QEventLoop loop;
        QTimer connectTimer, idleTimer, poll;
        connectTimer.setSingleShot(true);
        idleTimer.setSingleShot(true);
        const auto abortWith = [&](TNetError why) {
            if (abortReason == TNetError::None)
                abortReason = why;
            reply->abort();
        };
        const auto activity = [&] {
            if (!connected) {
                connected = true;
                connectTimer.stop();
            }
            idleTimer.start(request_.inactivityTimeoutMs);
        };
        QObject::connect(&connectTimer, &QTimer::timeout, [&] { abortWith(TNetError::ConnectTimeout); });
        QObject::connect(&idleTimer, &QTimer::timeout, [&] { abortWith(TNetError::InactivityTimeout); });
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (pending_.cancelRequested())
                abortWith(TNetError::Cancelled);
        });
        QObject::connect(reply, &QNetworkReply::requestSent, activity);
        QObject::connect(reply, &QNetworkReply::encrypted, activity);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, activity);
        QObject::connect(reply, &QNetworkReply::uploadProgress, [&](qint64 sent, qint64) {
            if (sent > 0)
                activity();
        });
        QObject::connect(reply, &QNetworkReply::sslErrors, [&](const QList<QSslError>& errors) { sslErrors = errors; });
        QObject::connect(reply, &QNetworkReply::readyRead, [&] {
            activity();
            const QByteArray chunk = reply->readAll();
            received += chunk.size();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (!request_.targetFile.isEmpty() && status >= 200 && status < 300) {
                if (!target) {
                    target = std::make_unique<QSaveFile>(request_.targetFile);
                    if (!target->open(QIODevice::WriteOnly)) {
                        abortDetail = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                                          .arg(QFileInfo(request_.targetFile).fileName());
                        abortWith(TNetError::File);
                        return;
                    }
                }
                if (target->write(chunk) != chunk.size()) {
                    abortDetail = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                                      .arg(QFileInfo(request_.targetFile).fileName());
                    abortWith(TNetError::File);
                }
            } else {
                body.append(chunk);
            }
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        connectTimer.start(request_.connectTimeoutMs);
        poll.start(50);
        if (!reply->isFinished())
            loop.exec();
        poll.stop();
        connectTimer.stop();
        idleTimer.stop();

        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (abortReason != TNetError::None)
            return fail(abortReason, url, status, abortDetail);

        THttpResult result;
        result.status = status;
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        const QNetworkReply::NetworkError e = reply->error();
        switch (e) {
        case QNetworkReply::NoError:
            break;
        case QNetworkReply::ConnectionRefusedError:
            return fail(TNetError::ConnectionRefused, url);
        case QNetworkReply::HostNotFoundError:
            return fail(TNetError::HostNotFound, url);
        case QNetworkReply::TimeoutError:
            return fail(connected ? TNetError::InactivityTimeout : TNetError::ConnectTimeout, url);
        case QNetworkReply::RemoteHostClosedError:
            return fail(status > 0 ? TNetError::Incomplete : TNetError::ConnectionClosed, url, status);
        case QNetworkReply::SslHandshakeFailedError:
            if (!sslErrors.isEmpty())
                return fail(TNetError::Certificate, url, 0, certificateReason(sslErrors));
            return fail(TNetError::Tls, url);
        case QNetworkReply::ProxyAuthenticationRequiredError:
            return fail(TNetError::ProxyAuth, url);
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
            return fail(TNetError::Proxy, url);
        case QNetworkReply::OperationCanceledError:
            return fail(TNetError::Cancelled, url);
        default:
            if (status >= 300 && status < 400)
                break;
            if (status >= 400)
                return fail(TNetError::HttpStatus, url, status);
            if (e == QNetworkReply::UnknownNetworkError && !sslErrors.isEmpty())
                return fail(TNetError::Certificate, url, 0, certificateReason(sslErrors));
            return fail(status > 0 ? TNetError::Incomplete : TNetError::Other, url, status);
        }
        // A body shorter than its announced length is incomplete.
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > received)
            return fail(TNetError::Incomplete, url, status);
        if (status >= 300 && status < 400) {
            const QByteArray location = reply->rawHeader("Location");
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
                target = std::make_unique<QSaveFile>(request_.targetFile);
                if (!target->open(QIODevice::WriteOnly))
                    return fail(TNetError::File, url, status,
                                QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                                    .arg(QFileInfo(request_.targetFile).fileName()));
            }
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
    bool proxyAuthSent_ = false;
};

THttpResult executeOnce(const THttpRequest& request) {
    TNetPending pending(request.caption);
    THttpResult result;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        result = Worker(request, pending).run();
        pending.markFinished();
    }));
    thread->start();
    if (TNetWait* wait = CurrentNetWait()) {
        wait->wait(pending);
    }
    thread->wait();
    return result;
}

} // namespace

THttpResult HttpExecute(const THttpRequest& request) {
    THttpResult result;
    for (int attempt = 0;; ++attempt) {
        result = executeOnce(request);
        if (!result.connectFailure() || attempt >= request.retries)
            return result;
    }
}

void AddTrustedCaCertificates(const QList<QSslCertificate>& certificates) {
    QMutexLocker lock(&g_caMutex);
    g_extraCa.append(certificates);
}
