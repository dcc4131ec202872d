// The transfer of the updater and of the extra list download: short text answers to GET requests
// with query fields, and downloads into a file of an announced size, all through the suite's HTTP
// layer (TLS 1.2 or newer, certificates verified). It works on its own copy of the proxy settings,
// so that switching the proxy off for one transfer leaves the program's settings as they are.
#pragma once
#include "common/settings/settings.h"
#include "platform/net/httptypes.h"
#include "platform/net/urlcoding.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class THttpClient;

class TUpDownLoad {
public:
    TUpDownLoad(); // the proxy in its reset state

    TProxyInfo Proxy; // proxy of every request
    int ConnectTimeoutMs = 15000;
    int InactivityTimeoutMs = 60000;
    QStringList loged; // transfer log

    // Puts the proxy into its reset state (off, no host, port "1081", no authentication), then
    // applies key=value lines: useproxy, proxyname, proxyport, authneeded, authname, authpw (keys
    // without regard to case; a value is everything behind the first "=").
    void ProxyConfig(const QStringList& lines);

    // url + "?" + the fields joined by "&": each line "name;value" (a third ";"-item is dropped)
    // gives name=value with the value percent-coded, a line with an empty name an empty pair. An
    // empty list leaves the URL as it is.
    static QString MakeUrlStr(const QString& url, const QStringList& fields);

    // GET MakeUrlStr(url, fields); the answer's text (decoded by the character set it declares)
    // split into lines and joined again with CR LF. Empty on any failure (LastError() tells).
    QString GetInfo(const QString& url, const QStringList& fields);

    // Downloads `url` into `target`: the body goes into "temp.fil" in the target's folder first and
    // takes the target's name when it arrived whole. True when that worked and, for an expected
    // size above 0, the file holds exactly that many bytes (the file stays either way). A body
    // longer than the expected size, or without one longer than `maxBytes`, is refused when it
    // goes beyond and leaves nothing. A URL of fewer than 8 characters fails at once.
    // `serverKind` is 1: the body is stored whole.
    bool DownLoadHTTP(const QString& url, const QString& target, int serverKind, qint64 expectedSize,
                      qint64 maxBytes = kFileReplyBytes);
    // Size of the file of the last DownLoadHTTP (0 when none arrived).
    qint64 Kopiert() const { return kopiert_; }
    // Bytes of the running download received so far; safe to read while it runs.
    qint64 Empfangen() const { return empfangen_->load(); }
    qint64 Erwartet() const { return bytes2copy_; }

    // The extra list download: GET url + fields; a reply that begins with "ERROR:" or is empty
    // leaves `target` as it was, any other reply (at most kListReplyBytes) replaces it whole. True
    // when the reply was saved.
    bool DownloadToFile(const QString& target, const QString& url, const TQueryFields& fields);

    QString LastError() const { return lastError_; }

    // "Übertragen: <n> von <m>" with the numbers grouped in the German way, each 10 wide.
    static QString FortschrittText(qint64 uebertragen, qint64 gesamt);
    // Referer of a download: the URL up to and including the first "/" from its 8th character on.
    static QString RefererVon(const QString& url);

private:
    bool proxyPort(quint16& port);
    // The proxy of a request through the proxy settings with `port`.
    THttpProxy proxyMit(quint16 port) const;
    // Sets the client's proxy when one is in use; false (LastError) for a port that is no number.
    bool proxySetzen(THttpClient& client);

    QString lastError_;
    qint64 kopiert_ = 0;
    qint64 bytes2copy_ = 0;
    std::shared_ptr<std::atomic<qint64>> empfangen_ = std::make_shared<std::atomic<qint64>>(0);
};
