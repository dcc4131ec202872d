// A long-lived HTTP client over HttpExecute.
#include "platform/net/httpclient.h"

#include "platform/net/httpexecutor.h"

// Turns the client's settings into one THttpRequest and hands it to HttpExecute. MakeRequest fills
// the part common to all calls, and each call then adds or replaces only what differs, such as its
// own size bound or the place for the body. The methods are const and leave the settings as they
// are for the next call.
THttpRequest THttpClient::MakeRequest(const QByteArray& url, bool carriesSecret) const {
    THttpRequest r;
    r.url = url;
    const auto add = [&r](const char* name, const QByteArray& value) {
        // An empty setting sends no header at all, not one with an empty value.
        if (!value.isEmpty())
            r.headers.append({QByteArray(name), value});
    };
    add("User-Agent", UserAgent);
    add("Accept", Accept);
    add("Accept-Language", AcceptLanguage);
    add("Accept-Charset", AcceptCharset);
    // The executor drops this one for a POST and writes the multipart type with its boundary
    // instead.
    add("Content-Type", ContentType);
    add("Referer", Referer);
    r.proxy = Proxy;
    r.connectTimeoutMs = ConnectTimeoutMs;
    r.inactivityTimeoutMs = InactivityTimeoutMs;
    r.carriesSecret = carriesSecret;
    r.caption = Caption;
    r.received = Received;
    r.maxBodyBytes = MaxReplyBytes;
    return r;
}

THttpResult THttpClient::Get(const QByteArray& url, bool carriesSecret) const {
    THttpRequest r = MakeRequest(url, carriesSecret);
    // Set in the GET calls and not in MakeRequest, so that PostMultipart does not take the setting
    // over.
    r.retries = Retries;
    return HttpExecute(r);
}

THttpResult THttpClient::GetInto(const QByteArray& url, const THttpBodySink& sink, qint64 maxBytes,
                                 bool carriesSecret) const {
    THttpRequest r = MakeRequest(url, carriesSecret);
    r.retries = Retries;
    r.bodySink = sink;
    // Replaces MaxReplyBytes from MakeRequest, which is meant for replies held in memory.
    r.maxBodyBytes = maxBytes;
    return HttpExecute(r);
}

THttpResult THttpClient::PostMultipart(const QByteArray& url, const QList<THttpFormField>& fields,
                                       const QByteArray& filePartName, const QString& filePath,
                                       bool carriesSecret) const {
    THttpRequest r = MakeRequest(url, carriesSecret);
    r.method = THttpMethod::Post;
    r.formFields = fields;
    r.filePartName = filePartName;
    r.filePath = filePath;
    return HttpExecute(r);
}

THttpResult THttpClient::Download(const QByteArray& url, const QString& targetFile, qint64 maxBytes,
                                  bool carriesSecret) const {
    THttpRequest r = MakeRequest(url, carriesSecret);
    r.targetFile = targetFile;
    r.maxBodyBytes = maxBytes;
    r.maxRedirects = MaxRedirects;
    r.retries = Retries;
    return HttpExecute(r);
}
