// A long-lived HTTP client: the request settings it keeps (headers, proxy, time-outs, redirects)
// and blocking-style GET, multipart POST and download built on them. Each call runs as one
// request of httpexecutor.h.
#pragma once
#include "platform/net/httptypes.h"

#include <QByteArray>
#include <QString>

class THttpClient {
public:
    QByteArray UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    QByteArray Accept;
    QByteArray AcceptLanguage;
    QByteArray AcceptCharset;
    QByteArray ContentType;
    QByteArray Referer;
    THttpProxy Proxy;
    int ConnectTimeoutMs = 15000;
    int InactivityTimeoutMs = 60000;
    int MaxRedirects = 0; // applies to downloads only
    int Retries = 0;      // further tries of a GET after a failure to connect
    QString Caption = QStringLiteral("Verbindung zum Server ...");
    // Receives the count of body bytes while a request runs (see THttpRequest::received).
    std::shared_ptr<std::atomic<qint64>> Received;
    // The largest reply body a GET or POST takes into memory (a longer one fails as TooLarge).
    qint64 MaxReplyBytes = kStatusReplyBytes;

    // The request as these settings make it (no body).
    THttpRequest MakeRequest(const QByteArray& url, bool carriesSecret) const;

    // GET; the body is the reply text.
    THttpResult Get(const QByteArray& url, bool carriesSecret = false) const;
    // GET whose success body goes to `sink` as it comes, at most `maxBytes` of it; the result's
    // body stays empty.
    THttpResult GetInto(const QByteArray& url, const THttpBodySink& sink, qint64 maxBytes,
                        bool carriesSecret = false) const;
    // Multipart POST of the fields in order and the file as the part `filePartName` (no file part
    // when `filePath` is empty). Never repeated.
    THttpResult PostMultipart(const QByteArray& url, const QList<THttpFormField>& fields,
                              const QByteArray& filePartName, const QString& filePath,
                              bool carriesSecret = false) const;
    // GET into `targetFile`: the file is replaced only when the whole body arrived and it is not
    // longer than `maxBytes`; a longer one leaves nothing.
    THttpResult Download(const QByteArray& url, const QString& targetFile, qint64 maxBytes,
                         bool carriesSecret = false) const;
};
