// What one HTTP request asks for and what came back: the request (URL, method, headers, form
// fields and file of a multipart POST, download target, proxy, time-outs, redirect and retry
// rules, the largest body it takes) and the result (status, body, error kind and a German error
// text that names the server but never the query of the URL).
#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// The largest reply bodies the suite takes, by what a reply carries. A body beyond its bound ends
// the request with TNetError::TooLarge and nothing of it is kept.
constexpr qint64 kStatusReplyBytes = qint64(1) << 20; // status lines, short texts, upload replies
constexpr qint64 kListReplyBytes = qint64(16) << 20;  // lists (TANs, lists of collection points)
constexpr qint64 kDataReplyBytes = qint64(256) << 20; // a survey's collected answers
constexpr qint64 kFileReplyBytes = qint64(1) << 30;   // a file fetched to disk, unless bounded tighter

// Takes the body bytes of a success reply as they come, in place of THttpResult::body.
using THttpBodySink = std::function<void(const QByteArray& bytes)>;

enum class THttpMethod { Get, Post };

struct THttpProxy {
    bool use = false;
    QString host;
    quint16 port = 0;
    bool auth = false; // basic authentication with user and password
    QString user;
    QString password;
};

// A text field of a multipart form.
struct THttpFormField {
    QByteArray name;
    QByteArray value;
};

using THttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct THttpRequest {
    QByteArray url; // fully percent-coded
    THttpMethod method = THttpMethod::Get;
    THttpHeaders headers; // sent in this order (Content-Type of a multipart POST is set for it)
    // Multipart POST: the text fields in order, then the file as the part `filePartName`.
    QList<THttpFormField> formFields;
    QByteArray filePartName;
    QString filePath;
    // Download: the body goes into this file, written beside it and moved into place only when
    // the whole body arrived with a success status; an earlier file stays whole otherwise.
    QString targetFile;
    THttpProxy proxy;
    int connectTimeoutMs = 15000;    // until the request is on its way
    int inactivityTimeoutMs = 60000; // longest pause while sending or receiving
    int maxRedirects = 0;            // redirects followed (never https to http)
    bool carriesSecret = false;      // never redirected to another host
    int retries = 0;                 // further tries after a failure to connect
    QString caption;                 // what the waiting window says
    // Counts the body bytes received so far while the request runs (read by the waiting thread
    // to show the progress of a download); none when empty.
    std::shared_ptr<std::atomic<qint64>> received;
    // The most body bytes taken: in memory, in the download file or by the sink. The body of a
    // failure status, which is kept in memory, is never taken beyond kStatusReplyBytes.
    qint64 maxBodyBytes = kStatusReplyBytes;
    // When set, a success body goes here as it comes and THttpResult::body stays empty.
    THttpBodySink bodySink;
};

enum class TNetError {
    None,
    Cancelled,
    HostNotFound,
    ConnectionRefused,
    ConnectTimeout,
    InactivityTimeout,
    ConnectionClosed,
    Incomplete,
    Certificate,
    Tls,
    ProxyAuth,
    Proxy,
    HttpStatus,
    Redirect,
    File,
    Refused,  // the suite refused to send (e.g. the user declined an unprotected connection)
    TooLarge, // the body went beyond the request's bound; nothing of it was kept
    Other,
};

struct THttpResult {
    TNetError error = TNetError::None;
    int status = 0;
    QByteArray body; // empty for a download
    QByteArray contentType;
    QString errorText; // German, for the user
    bool ok() const { return error == TNetError::None; }
    // True for failures before the server could take the request (a repeat cannot do harm).
    bool connectFailure() const;
};

// German texts of the failures; `server` is the host (and port) the request went to. For TooLarge
// the detail is the bound as ByteSizeText gives it.
QString NetErrorText(TNetError error, const QString& server, int status = 0, const QString& detail = QString());
// A size for messages: "16 KB", "1 MB", "1,5 GB" (binary units, German decimal comma).
QString ByteSizeText(qint64 bytes);
