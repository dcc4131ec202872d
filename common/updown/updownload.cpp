// The transfer of the updater and of the extra list download.
#include "common/updown/updownload.h"

#include "common/base/textfile.h"
#include "platform/net/httpclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

#include <cstdio>

namespace {

// The answer's text by the character set its content type declares (UTF-8 with the Windows-1252
// fallback when it declares none).
QString answerText(const THttpResult& r) {
    // Lower case makes both the search and the name comparison below independent of the server's
    // spelling.
    const QByteArray type = r.contentType.toLower();
    const qsizetype at = type.indexOf("charset=");
    if (at >= 0) {
        // The 8 skips "charset=" itself. From text/html; charset="ISO-8859-1"; x=1 this leaves
        // iso-8859-1 once the next parameter is cut off and the quotes are removed.
        QByteArray charset = type.mid(at + 8).trimmed();
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset.truncate(end);
        charset.replace('"', "");
        // The ISO-8859-1 names are read as Windows-1252 too, which differs only in the bytes 0x80
        // to 0x9F, where ISO-8859-1 has control characters.
        if (charset == "iso-8859-1" || charset == "latin1" || charset == "windows-1252" || charset == "cp1252")
            return FromCp1252(r.body);
    }
    // Reached without a charset and also for any name not listed above.
    return DecodeText(r.body);
}

} // namespace

// An empty list runs only the reset part of ProxyConfig, so the starting values are defined in one
// place.
TUpDownLoad::TUpDownLoad() {
    ProxyConfig({});
}

// Starts from the reset state, so a key missing from the lines does not keep its earlier value. If
// a key occurs twice, the later line wins. Unknown keys are ignored.
void TUpDownLoad::ProxyConfig(const QStringList& lines) {
    Proxy = TProxyInfo{};
    Proxy.proxyPort = QStringLiteral("1081");
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
        // Only the first "=" separates, so "authpw=a=b" gives a=b. A line without "=" has an empty
        // value, which switches a flag off.
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (key == QLatin1String("useproxy"))
            Proxy.useproxy = value.trimmed() == QLatin1String("1");
        else if (key == QLatin1String("proxyname"))
            Proxy.proxyname = value;
        else if (key == QLatin1String("proxyport"))
            Proxy.proxyPort = value;
        else if (key == QLatin1String("authneeded"))
            Proxy.proxyAuthNeeded = value.trimmed() == QLatin1String("1");
        else if (key == QLatin1String("authname"))
            Proxy.proxyAuthName = value;
        else if (key == QLatin1String("authpw"))
            Proxy.proxyAuthPw = value;
    }
}

QString TUpDownLoad::MakeUrlStr(const QString& url, const QStringList& fields) {
    if (fields.isEmpty())
        return url;
    TQueryFields query;
    for (const QString& line : fields)
        query.append({line.section(QLatin1Char(';'), 0, 0), line.section(QLatin1Char(';'), 1, 1)});
    return url + QString::fromLatin1(BuildQuery(query));
}

// Writes port only on success. The range check comes before the cast because quint16 would wrap:
// 65537 would become 1.
bool TUpDownLoad::proxyPort(quint16& port) {
    bool ok = false;
    const int p = Proxy.proxyPort.trimmed().toInt(&ok);
    if (!ok || p <= 0 || p > 65535) {
        lastError_ = QStringLiteral("Der Port des Proxys \"%1\" ist keine gültige Zahl.").arg(Proxy.proxyPort);
        return false;
    }
    port = quint16(p);
    return true;
}

// Name and password are passed on only when authentication is switched on, so stored credentials
// stay out of the request otherwise.
THttpProxy TUpDownLoad::proxyMit(quint16 port) const {
    return {true, Proxy.proxyname, port, Proxy.proxyAuthNeeded,
            Proxy.proxyAuthNeeded ? Proxy.proxyAuthName : QString(),
            Proxy.proxyAuthNeeded ? Proxy.proxyAuthPw : QString()};
}

// With the proxy off the port is not looked at, so a bad port setting cannot stop a direct
// transfer.
bool TUpDownLoad::proxySetzen(THttpClient& client) {
    if (!Proxy.useproxy)
        return true;
    quint16 port = 0;
    if (!proxyPort(port))
        return false;
    client.Proxy = proxyMit(port);
    return true;
}

QString TUpDownLoad::GetInfo(const QString& url, const QStringList& fields) {
    // Cleared first because an empty result alone is ambiguous: the server may have sent an empty
    // answer. An empty LastError() marks that case.
    lastError_.clear();
    THttpClient client;
    client.ContentType = "text";
    client.Accept = "text/html, */*";
    client.ConnectTimeoutMs = ConnectTimeoutMs;
    client.InactivityTimeoutMs = InactivityTimeoutMs;
    if (!proxySetzen(client))
        return {};
    const THttpResult r = client.Get(ParamsEncode(MakeUrlStr(url, fields)), !fields.isEmpty());
    if (!r.ok()) {
        lastError_ = r.errorText;
        loged << r.errorText;
        return {};
    }
    return SplitLines(answerText(r)).join(QStringLiteral("\r\n"));
}

QString TUpDownLoad::RefererVon(const QString& url) {
    // From the 8th character on, but never inside the "//" of an https URL.
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    const qsizetype slash = url.indexOf(QLatin1Char('/'), std::max<qsizetype>(7, scheme < 0 ? 0 : scheme + 3));
    return slash < 0 ? url : url.left(slash + 1);
}

// The width of 10 pads on the left with spaces: 1234567 becomes "1.234.567" with one space before
// it. Longer numbers are not cut.
QString TUpDownLoad::FortschrittText(qint64 uebertragen, qint64 gesamt) {
    const QLocale de(QLocale::German, QLocale::Germany);
    return QStringLiteral("Übertragen: %1 von %2").arg(de.toString(uebertragen), 10).arg(de.toString(gesamt), 10);
}

bool TUpDownLoad::DownLoadHTTP(const QString& url, const QString& target, int serverKind, qint64 expectedSize,
                               qint64 maxBytes) {
    Q_UNUSED(serverKind)
    lastError_.clear();
    // The counters are reset before the first possible return, so a failed start does not show the
    // numbers of the previous download.
    kopiert_ = 0;
    bytes2copy_ = expectedSize;
    empfangen_->store(0);
    if (url.size() < 8) {
        lastError_ = QStringLiteral("Ungültige Adresse.");
        return false;
    }
    // Being in the target's folder keeps the later rename within one directory. The name is fixed,
    // so two downloads into the same folder must not run at once.
    const QString tname = QFileInfo(target).absoluteDir().filePath(QStringLiteral("temp.fil"));
    QFile::remove(tname);
    THttpClient client;
    client.UserAgent = "Mozilla/5.0 (Windows; U; Windows NT 5.1; en; rv:1.8.1.11) Gecko/20071127 Firefox/2.0.0.11";
    client.Accept = "text/html, */*";
    client.Referer = RefererVon(url).toUtf8();
    client.MaxRedirects = 5;
    client.ConnectTimeoutMs = ConnectTimeoutMs;
    client.InactivityTimeoutMs = InactivityTimeoutMs;
    client.Caption = QStringLiteral("Download von %1 ...").arg(QFileInfo(target).fileName());
    // The client gets the shared counter itself, which is how Empfangen() can follow the bytes
    // while Download has not yet returned.
    client.Received = empfangen_;
    if (!proxySetzen(client))
        return false;
    // An announced size takes precedence over maxBytes: with 5000 expected, the limit is 5000 even
    // if maxBytes is larger.
    const qint64 bound = expectedSize > 0 ? expectedSize : maxBytes;
    const THttpResult r = client.Download(ParamsEncode(url), tname, bound, true);
    if (!r.ok()) {
        lastError_ = r.errorText;
        loged << r.errorText;
        QFile::remove(tname);
        return false;
    }
    // The whole body is in temp.fil: it takes the target's name in one step.
    if (std::rename(QFile::encodeName(tname).constData(), QFile::encodeName(target).constData()) != 0) {
        lastError_ = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(target));
        QFile::remove(tname);
        return false;
    }
    // Measured on the stored file, not taken from the received counter, so the comparison below
    // checks what is on disk.
    kopiert_ = QFileInfo(target).size();
    if (expectedSize <= 0)
        return true;
    // Catches a body that ended early. With 900 of 1000 bytes the error text is the progress text
    // with both numbers, and the file already has the target's name.
    if (kopiert_ != expectedSize) {
        lastError_ = FortschrittText(kopiert_, expectedSize);
        return false;
    }
    return true;
}

// Writes the target as the last step, after the transfer and the reply's content have been
// checked, so a refused reply does not touch an existing list.
bool TUpDownLoad::DownloadToFile(const QString& target, const QString& url, const TQueryFields& fields) {
    lastError_.clear();
    THttpClient client;
    client.Accept = "text/plain, text/html; ISO-8859-1; q=0.5, */*";
    client.AcceptCharset = "ISO-8859-1";
    client.ConnectTimeoutMs = ConnectTimeoutMs;
    client.InactivityTimeoutMs = InactivityTimeoutMs;
    client.Retries = 2;
    client.MaxReplyBytes = kListReplyBytes;
    if (Proxy.useproxy) {
        bool ok = false;
        const int port = Proxy.proxyPort.toInt(&ok);
        // A port text that does not parse is replaced by 1028 here, whereas proxySetzen ends the
        // request with an error.
        client.Proxy = proxyMit(quint16(ok ? port : 1028));
    }
    // Only the address goes through ParamsEncode; the query is appended behind it as BuildQuery
    // returns it.
    const THttpResult r = client.Get(ParamsEncode(url) + BuildQuery(fields), true);
    if (!r.ok()) {
        lastError_ = r.errorText;
        loged << r.errorText;
        return false;
    }
    const QString reply = DecodeText(r.body);
    // A server can report an error in a reply that counts as a successful transfer, so the text
    // itself has to be tested.
    if (reply.startsWith(QLatin1String("ERROR:")) || reply.trimmed().isEmpty()) {
        lastError_ = reply.isEmpty() ? QStringLiteral("Leere Antwort des Servers.") : reply;
        loged << lastError_;
        return false;
    }
    if (!WriteTextLines(target, SplitLines(reply), {}, &lastError_)) {
        loged << lastError_;
        return false;
    }
    loged << QStringLiteral("heruntergeladen: ") + QFileInfo(target).fileName();
    return true;
}
