// The data collection point client: request mechanics and the requests of the main program.
#include "common/dsp/dspconnect.h"

#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"

#include <QDateTime>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

// Talks to a data collection point over HTTP: it checks a survey's registration, fetches edit
// address and version, uploads and downloads files and deletes surveys or their data. Most
// requests pass through get(), which encodes the address, asks before a password goes out
// unencrypted and sends with a new client from clientFor(). The outcome is kept in last_, which
// each request overwrites, so it must be examined before the next one. Server state such as
// address and registration lives in info_, and replies to uploads and deletions collect in loged.
// The main program and the satellites differ in headers, address handling and the words they
// accept.
TDSPConnect* DSPConnect = nullptr;

namespace {

const QByteArray kAccept = "text/plain, text/html; q=0.5, */*";
const QByteArray kAcceptLanguage = "de,en-US;q=0.7,en;q=0.3";
const QByteArray kIndyAgent = "Mozilla/3.0 (compatible; Indy Library)";
const QByteArray kDownloadAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; en; rv:1.8.1.11) Gecko/20071127 Firefox/2.0.0.11";
const QString kNoAddress = QStringLiteral("#1 Fehler - Keine DSP-Adresse gespeichert!");
const QString kUnknown = QStringLiteral("#4 Fehler - Befragung unbekannt!");

// These field names count as passwords, whatever their case. A new password field has to be added
// here, or it is sent without the question about unencrypted connections.
bool isSecretName(const QString& name) {
    static const QStringList names = {"TPasswortb", "TPassworts", "TPasswort", "TPasswortsel", "TSpw",
                                      "TPwneu1",    "TPwneu2"};
    return names.contains(name, Qt::CaseInsensitive);
}

// Does for a finished address what carriesSecret does for a field list: an empty password does not
// count, since nothing would be disclosed.
bool urlCarriesSecret(const QString& url) {
    const QUrlQuery query(QUrl(url).query());
    for (const auto& item : query.queryItems())
        if (isSecretName(item.first) && !item.second.isEmpty())
            return true;
    return false;
}

} // namespace

// Opens and closes the file for every line. If it cannot be opened the line is dropped without a
// message, so that logging never disturbs a request.
void TDspTraceLog::append(const QString& line) const {
    if (!Active || FileName.isEmpty())
        return;
    QFile f(FileName);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + line + QStringLiteral("\r\n"))
                    .toUtf8());
}

TDSPConnect::TDSPConnect(TSettingsProgram program) : program_(program) {
    HTTP.UserAgent = kIndyAgent;
}

bool IsHttpUrl(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Cuts everything from a "<" to the next ">", so "a<b>c" becomes "ac".
QString StripAngleSpans(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('<')) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), i + 1);
            // A "<" that is never closed is taken as text, and the rest is kept unchanged.
            if (close < 0) {
                out += text.mid(i);
                break;
            }
            i = close + 1;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// A bare "OK", with at most two characters more, counts as version "6.0.?". Otherwise the version
// is read from behind the "OK": found at the start, p is 1 and the text from index 7 on is
// returned. The empty reply of a failed request gives an empty version.
QString DspVersionFromReply(const QString& reply) {
    const qsizetype p = reply.indexOf(QLatin1String("OK")) + 1; // 1-based, 0 when absent
    if (p == 1 && reply.size() <= 4)
        return QStringLiteral("6.0.?");
    return reply.mid(p + 6, 100);
}

// The first line must contain "tans", otherwise "-error-" is returned. An accepted reply without
// entries gives an empty text instead, so the two cases can be told apart. From a line such as
// "ab12;;;;" only "ab12" is kept.
QString TanListFromReply(const QString& reply) {
    const QStringList lines = SplitLines(QString(reply).replace(QLatin1Char('+'), QLatin1Char(' ')));
    if (lines.isEmpty() || !lines.first().contains(QLatin1String("tans")))
        return QStringLiteral("-error-");
    QString tans;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].contains(QLatin1String(";;;;")))
            tans += lines[i].section(QLatin1Char(';'), 0, 0) + QStringLiteral("\r\n");
    return tans;
}

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

// Receives the decoded characters one at a time and counts line ends, where CR, LF and the pair CR
// LF each count once. `rawLength` is the number of bytes the character took in the undecoded
// reply: 1 as it stands, 3 as a percent code.
void TReplyLineCounter::decoded(char c, int rawLength) {
    if (c == '\n' && afterCr_) { // the LF of a CR LF
        afterCr_ = false;
        return;
    }
    afterCr_ = c == '\r';
    if (c != '\r' && c != '\n') {
        // Notes that characters have arrived since the last line end, so a last line without a
        // line end can be recognised.
        open_ = true;
        return;
    }
    ++lines_;
    open_ = false;
    if (!firstDone_) {
        firstDone_ = true;
        // take() has already added the line end to first_ in its raw form, so as many bytes are
        // removed as it was written with, for example 3 for "%0A".
        first_.chop(rawLength);
    }
}

// Decodes percent codes while the reply arrives in blocks. code_ is -1 outside a code, 0 after the
// "%" and 1 after the first digit. It is a member together with hex_, so a code split between two
// blocks is still recognised.
void TReplyLineCounter::take(const QByteArray& bytes) {
    for (const char c : bytes) {
        // The first line is collected undecoded and up to a fixed size; a very long line cannot
        // fill the memory.
        if (!firstDone_ && first_.size() < kStatusReplyBytes)
            first_ += c;
        if (code_ >= 0) {
            const int v = hexValue(c);
            if (v >= 0 && code_ == 0) {
                hex_ = v;
                code_ = 1;
                continue;
            }
            if (v >= 0) {
                code_ = -1;
                // For "%0A" hex_ is 0 and v is 10, which gives character 10, a line feed.
                decoded(char(hex_ * 16 + v), 3);
                continue;
            }
            // no code: the "%" (and a digit behind it) stay as they are
            code_ = -1;
            // Only line ends matter to the count, so reporting the "%" is enough. The current
            // character is then handled normally below, which lets the second "%" of "%%0A" start
            // a code of its own.
            decoded('%', 0);
        }
        if (c == '%')
            code_ = 0;
        else
            decoded(c, 1);
    }
}

QString TDSPConnect::replyText(const QByteArray& body) {
    return DecodeText(body);
}

bool TDSPConnect::carriesSecret(const TDspFields& fields) {
    for (const TQueryField& f : fields)
        if (isSecretName(f.name) && !f.value.isEmpty())
            return true;
    return false;
}

// Raises "http:" to "https:" when the stored server address uses https and SSL is not switched
// off. It reads info_.ServerAdresse, so that must be set before the call.
void TDSPConnect::SetPHPUrl(const QString& url) {
    QString value = url;
    if (info_.ServerAdresse.contains(QLatin1String("https")) && !info_.notSSLconnect)
        value.replace(QLatin1String("http:"), QLatin1String("https:"));
    phpUrl_ = value;
}

// Stores the address in info_ as a side effect, even when it is returned unchanged. Only with "no
// SSL" set is an https address turned into http.
QString TDSPConnect::getConnectUrl(const QString& url) {
    info_.ServerAdresse = url;
    if (!info_.notSSLconnect)
        return url;
    const qsizetype colon = url.indexOf(QLatin1String(":/"));
    if (colon < 1 || url[colon - 1] != QLatin1Char('s'))
        return url;
    const QString plain = url.left(colon - 1) + url.mid(colon, 100);
    const QString host = QUrl(plain).host();
    if (!host.isEmpty())
        downgraded_.insert(host.toLower());
    return plain;
}

// Builds a new client for each request, so settings such as retries or size limits do not carry
// over. The proxy settings are read anew each time, and a change applies from the next request on.
THttpClient TDSPConnect::clientFor(const QString& url, bool withoutProxy, const QByteArray& contentType) const {
    Q_UNUSED(url);
    THttpClient c;
    if (program_ == TSettingsProgram::MainProgram) {
        // the long-lived client of the main program keeps what a download set
        c.UserAgent = HTTP.UserAgent;
        c.Referer = HTTP.Referer;
    } else {
        c.UserAgent = kIndyAgent;
        c.AcceptCharset = "utf-8";
    }
    c.Accept = kAccept;
    c.AcceptLanguage = kAcceptLanguage;
    c.ContentType = contentType;
    const TProxyInfo& p = Settings().proxy;
    if (p.useproxy && !withoutProxy) {
        bool ok = false;
        const int port = p.proxyPort.trimmed().toInt(&ok);
        c.Proxy.use = true;
        c.Proxy.host = p.proxyname;
        // A port that is not a number from 1 to 65535 is replaced by 1028.
        c.Proxy.port = quint16(ok && port > 0 && port < 65536 ? port : 1028);
        c.Proxy.auth = p.proxyAuthNeeded;
        if (p.proxyAuthNeeded) {
            c.Proxy.user = p.proxyAuthName;
            c.Proxy.password = p.proxyAuthPw;
        }
    }
    c.ConnectTimeoutMs = ConnectTimeoutMs;
    c.InactivityTimeoutMs = InactivityTimeoutMs;
    c.Caption = QStringLiteral("Verbindung zum Datensammelpunkt ...");
    return c;
}

// Sets up the shared HTTP client for HttpGet and returns the encoded address to pass to it. In the
// main program the referer and user agent of an earlier download stay in force.
QByteArray TDSPConnect::PrepHttp(const QString& url) {
    const QByteArray referer = HTTP.Referer;
    const QByteArray agent = HTTP.UserAgent;
    HTTP = clientFor(url, false, "text/plain");
    if (program_ == TSettingsProgram::MainProgram) {
        HTTP.Referer = referer;
        HTTP.UserAgent = agent;
    }
    return ParamsEncode(url);
}

// Expects an address that is already encoded and sends it with HTTP as PrepHttp left it, not with
// a new client.
THttpResult TDSPConnect::HttpGet(const QByteArray& encodedUrl) {
    if (!allowUnprotected(encodedUrl, urlCarriesSecret(QString::fromLatin1(encodedUrl))))
        return last_;
    last_ = HTTP.Get(encodedUrl, urlCarriesSecret(QString::fromLatin1(encodedUrl)));
    // Only the address without its query is logged, as the query may hold passwords.
    IdLogFile1.append(QStringLiteral("GET %1 %2").arg(UrlWithoutQuery(encodedUrl)).arg(last_.status));
    return last_;
}

// Asks only when four things hold: the request carries a password, the address is http,
// getConnectUrl turned this host's address from https to http, and the user has not yet agreed for
// this host.
bool TDSPConnect::allowUnprotected(const QByteArray& url, bool secret) {
    if (!secret)
        return true;
    const QUrl u = QUrl::fromEncoded(url);
    const QString host = u.host().toLower();
    if (u.scheme() != QLatin1String("http") || !downgraded_.contains(host) || confirmed_.contains(host))
        return true;
    const int answer = AskUser(QStringLiteral("Die Verbindung zum Datensammelpunkt %1 ist auf \"ohne SSL\" gestellt: "
                                              "Kennwörter würden unverschlüsselt übertragen.\r\n\r\n"
                                              "Trotzdem ohne Verschlüsselung senden?")
                                   .arg(u.host()),
                               mtWarning, mbYesNo);
    if (answer == mrYes) {
        // A yes holds for the host as long as this object lives. A no is not remembered, so the
        // next such request asks again.
        confirmed_.insert(host);
        return true;
    }
    // Replaces the result of the previous request, so callers that go on to read last_ see the
    // refusal and not an old success.
    last_ = THttpResult{};
    last_.error = TNetError::Refused;
    last_.errorText = QStringLiteral("Nichts gesendet: die unverschlüsselte Verbindung zu %1 wurde nicht bestätigt.")
                          .arg(u.host());
    return false;
}

THttpResult TDSPConnect::get(const QString& url, const TDspFields& fields, bool repeatable, bool withoutProxy,
                             const QByteArray& contentType, qint64 maxBytes, const THttpBodySink& sink) {
    const QByteArray full = ParamsEncode(url) + BuildQuery(fields);
    const bool secret = carriesSecret(fields);
    if (!allowUnprotected(full, secret))
        return last_;
    THttpClient c = clientFor(url, withoutProxy, contentType);
    // Only requests that may safely reach the server twice are marked repeatable; these get up to
    // two further attempts.
    c.Retries = repeatable ? 2 : 0;
    c.MaxReplyBytes = maxBytes;
    // With a sink the body is handed over as it arrives, which suits replies too large to be worth
    // keeping.
    last_ = sink ? c.GetInto(full, sink, maxBytes, secret) : c.Get(full, secret);
    return last_;
}

// A failed request gives an empty text, and so does an empty reply. Callers that must tell them
// apart have to look at last_.
QString TDSPConnect::Kontaktieren(const QString& url, const TDspFields& fields, bool repeatable) {
    const THttpResult r = get(url, fields, repeatable);
    return r.ok() ? UrlDecodePlus(replyText(r.body)) : QString();
}

QString TDSPConnect::SetDSPValue(const QString& url, const TDspFields& fields, bool repeatable) {
    return Kontaktieren(url, fields, repeatable);
}

bool TDSPConnect::SetDSPValue(const QString& url, const TDspFields& fields, QStringList& replyLines,
                              bool repeatable) {
    const QString reply = Kontaktieren(url, fields, repeatable);
    // On failure `replyLines` keeps its former content.
    if (Failed())
        return false;
    replyLines = SplitLines(reply);
    return true;
}

QString TDSPConnect::MakeUrlStr2(const QString& url, const TDspFields& fields) {
    return url + QString::fromLatin1(BuildQuery(fields));
}

bool TDSPConnect::DownLoadHTTPsilent(const QString& url, const QString& fname, qint64 maxBytes) {
    if (url.size() < 8) {
        last_ = THttpResult{};
        last_.error = TNetError::Other;
        last_.errorText = QStringLiteral("Keine gültige Adresse für den Download.");
        return false;
    }
    // the referer names the server only: scheme, "//", host and the "/" behind it
    const QString withoutQuery = url.section(QLatin1Char('?'), 0, 0);
    const qsizetype scheme = withoutQuery.indexOf(QLatin1String("://"));
    const qsizetype slash = withoutQuery.indexOf(QLatin1Char('/'), scheme < 0 ? 7 : scheme + 3);
    const QByteArray referer = (slash >= 0 ? withoutQuery.left(slash + 1) : withoutQuery).toUtf8();
    THttpClient c = clientFor(url, false, "text/plain");
    c.UserAgent = kDownloadAgent;
    c.Referer = referer;
    c.MaxRedirects = 5;
    c.Retries = 2;
    if (program_ == TSettingsProgram::MainProgram) {
        // the long-lived client keeps the download's referer and user agent for later requests
        HTTP.UserAgent = kDownloadAgent;
        HTTP.Referer = referer;
    }
    const QByteArray encoded = ParamsEncode(url);
    const bool secret = urlCarriesSecret(url);
    if (!allowUnprotected(encoded, secret))
        return false;
    last_ = c.Download(encoded, fname, maxBytes, secret);
    return last_.ok();
}

QString TDSPConnect::dataFolder() {
    // When no data folder is set, the temporary folder is used and also stored as the data folder,
    // so later calls get the same one.
    QString folder = DataFolder();
    if (folder.isEmpty()) {
        folder = GetTempFolder();
        SetDataFolder(folder);
    }
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Splits the reply into log entries at "<br>" and removes line breaks inside them, both real ones
// and those written as a backslash and an "n".
void TDSPConnect::AppendReplyToLog(const QString& reply) {
    for (QString piece : reply.split(QStringLiteral("<br>"))) {
        piece.remove(QStringLiteral("\\n"));
        piece.remove(QStringLiteral("\r\n"));
        loged << piece;
    }
    // The tags are removed from the joined log and not from each piece, so a tag that reaches over
    // several entries disappears as well. Earlier entries are run through again each time.
    loged = StripAngleSpans(LogText()).split(QStringLiteral("\r\n"));
}

bool TDSPConnect::uploadOneFile(const QString& fname, const QString& url, const TDspFields& fields,
                                const QString& meldung, TDspUploadForm form) {
    // The log starts afresh, so after the call it describes this upload only.
    loged.clear();
    // The default depends on the program: the main program sends field values as plain UTF-8, a
    // satellite passes them through ParamsEncode first.
    if (form == TDspUploadForm::ByProgram)
        form = program_ == TSettingsProgram::MainProgram ? TDspUploadForm::Plain : TDspUploadForm::ParamsEncoded;
    QList<THttpFormField> parts;
    for (const TQueryField& f : fields)
        parts.append({f.name.toUtf8(), form == TDspUploadForm::ParamsEncoded ? ParamsEncode(f.value) : f.value.toUtf8()});
    const QString folder = dataFolder();
    loged << meldung;
    const QByteArray encoded = ParamsEncode(url);
    const bool secret = carriesSecret(fields);
    if (!allowUnprotected(encoded, secret)) {
        loged << LastError();
        return false;
    }
    const THttpClient c = clientFor(url, false, "text/plain");
    last_ = c.PostMultipart(encoded, parts, "datei", fname, secret);
    if (!last_.ok()) {
        loged << QStringLiteral("Fehler beim Verbindungsversuch.") << last_.errorText;
        return false;
    }
    const QString reply = replyText(last_.body);
    QString error;
    // A copy of the undecoded reply is kept in the data folder. If it cannot be written this is
    // only logged, and the upload result is not affected.
    if (!WriteTextFile(folder + QStringLiteral("temp.txt"), reply, {}, &error))
        loged << error;
    QString decoded = UrlDecodePlus(reply);
    // Cleared first, so that the edit address of an earlier upload does not remain when this reply
    // brings none. Only a complete http or https link is taken over.
    info_.DSPEditUrl.clear();
    if (!decoded.contains(QLatin1String("reply."))) {
        const QString link = ExtractLinkText(decoded);
        if (IsHttpUrl(link))
            info_.DSPEditUrl = link.trimmed();
    }
    // A successful HTTP request is not enough: the server reports its own errors as ordinary text,
    // so one of these words must appear in the reply.
    const bool ok = decoded.contains(QLatin1String("hochgeladen")) || decoded.contains(QLatin1String("uploaded"));
    AppendReplyToLog(decoded);
    if (program_ == TSettingsProgram::Satellite && Settings().proxy.useproxy)
        QThread::msleep(250); // uploads in a row reach the proxy spaced out
    return ok;
}

// Asks for the survey's data and derives the state from the first line and the number of lines. An
// empty result means the request failed and last_ holds the reason; texts beginning with "#" are
// errors of their own.
QString TDSPConnect::CheckIfAngemeldet(const QString& befragung, const QString& pw, const QString& serverpw) {
    last_ = THttpResult{};
    if (program_ == TSettingsProgram::MainProgram)
        SetPHPUrl(getConnectUrl(info_.ServerAdresse));
    else
        SetPHPUrl(info_.ServerAdresse);
    if (phpUrl_.isEmpty())
        return kNoAddress;
    // Counts the lines as they arrive, so the records never have to be held in memory as a whole.
    TReplyLineCounter reply;
    const TDspFields fields{
        {"TBefragung", befragung}, {"TPasswortb", pw}, {"TPassworts", serverpw}, {"TSource", "u"}};
    get(phpUrl_ + QStringLiteral("ovholen.php"), fields, true, false, "text/plain", kDataReplyBytes,
        [&reply](const QByteArray& bytes) { reply.take(bytes); });
    if (Failed())
        return QString();
    if (reply.lines() == 0) {
        // The request itself succeeded, so the error is set by hand; otherwise the caller would
        // see an empty text without a reason.
        last_.error = TNetError::Incomplete;
        last_.errorText = QStringLiteral("Der Datensammelpunkt hat eine leere Antwort gesendet.");
        return QString();
    }
    const QString firstLine = UrlDecodePlus(replyText(reply.firstLine()));
    const QString first = firstLine.toLower();
    QString result;
    // The first line is a heading and no record, hence the 1 taken off: 11 lines mean 10 records.
    if (first.contains(QLatin1String("speichern")) ||
        (program_ == TSettingsProgram::MainProgram && first.contains(QLatin1String("save"))))
        result = QStringLiteral("OK %1 Datensätze liegen dort bereit.").arg(reply.lines() - 1);
    else
        result = firstLine;
    // The main program also takes the English word; the satellites know only the German one.
    if (result.contains(QLatin1String("existiert nicht")) ||
        (program_ == TSettingsProgram::MainProgram && result.contains(QLatin1String("exist"))))
        result = kUnknown;
    return result;
}

QString TDSPConnect::getediturl(const QString& befragung) {
    last_ = THttpResult{};
    SetPHPUrl(info_.ServerAdresse);
    if (phpUrl_.isEmpty())
        return kNoAddress;
    QString reply = Kontaktieren(phpUrl_ + QStringLiteral("ovgetediturl.php"), {{"TBefragung", befragung}});
    // Removes a single line feed at the end, so that the address can be used as it is.
    if (reply.endsWith(QLatin1Char('\n')))
        reply.chop(1);
    return reply;
}

QString TDSPConnect::GetDSPversion(const QString& phpPath) {
    return DspVersionFromReply(Kontaktieren(phpPath + QStringLiteral("check.php"), {{"TSource", "u"}}));
}

// Resets both places that hold the registration, the stored state of the survey file and the
// current info_, so the two do not contradict each other.
void TDSPConnect::unregister(const QString& filename) {
    ResetDspFetch(filename);
    SetAngemeldet(filename, false, QString());
    info_.FbgRegistered = false;
    info_.DSPUrl.clear();
    info_.serverpw.clear();
    info_.useTan = false;
}

// Deletes the collected data only, or the whole survey, and then brings the local state into line
// with what the server's reply confirms. True with an empty `filename` means only that the request
// went through.
bool TDSPConnect::AufDSPloeschen(bool nurDaten, const QString& theUrl, const QString& datenPw, const QString& serverPw,
                                 const QString& serverFbgName, const QString& filename) {
    const QString base = program_ == TSettingsProgram::MainProgram ? getConnectUrl(theUrl) : theUrl;
    QString script = nurDaten ? QStringLiteral("ovholen_leeren.php") : QStringLiteral("ovloesch.php");
    const bool classX = info_.ServerClass == QLatin1String("x");
    if (classX)
        script.replace(QLatin1String(".php"), QLatin1String(".cgi"));
    // Sent as not repeatable: after a lost reply it is unknown whether the deletion has already
    // taken place.
    const THttpResult r = get(base + script,
                              {{"TBefragung", UrlEncode(serverFbgName), true},
                               {"TPasswortb", UrlEncode(datenPw), true},
                               {"TPassworts", serverPw},
                               {"TSource", "u"},
                               {"Abschicken", "true"}},
                              false);
    if (!r.ok()) {
        loged << QStringLiteral("Fehler beim Verbindungsversuch.") << r.errorText;
        return false;
    }
    AppendReplyToLog(UrlDecodePlus(replyText(r.body)));
    if (filename.isEmpty())
        return true;
    // The whole log is examined, not just this reply. As loged is not cleared here, it must be
    // empty before the call for the tests on its beginning to apply to the reply.
    const QString log = LogText();
    if (nurDaten) {
        if (log.startsWith(QLatin1String("! Speichern Sie"))) {
            // After a deletion of data only, the survey stays registered; just its fetch state is
            // reset.
            ResetDspFetch(filename);
            return true;
        }
        // The server no longer knows the survey, so the registration kept here is dropped as well,
        // and this counts as success.
        if (log.contains(QLatin1String("existiert nicht"))) {
            unregister(filename);
            return true;
        }
        return false;
    }
    // Without a clear confirmation the registration is kept, so the deletion can be tried again.
    if (!DspLoeschungBestaetigt(log, classX))
        return false;
    unregister(filename);
    return true;
}

// Servers of class x confirm with a sentence that begins "Die Befragung". For the others a survey
// that does not exist also counts as deleted, because the wanted state is already reached.
bool DspLoeschungBestaetigt(const QString& log, bool klasseX) {
    if (klasseX)
        return log.startsWith(QLatin1String("Die Befragung"));
    return log.startsWith(QLatin1String("OK: ")) || log.contains(QLatin1String("200 OK")) ||
           log.contains(QLatin1String("existiert nicht"));
}
