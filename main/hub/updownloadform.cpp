// The extra list download.
#include "main/hub/updownloadform.h"

#include "common/base/textfile.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Fetches a text list over HTTP and stores it as a file, with proxy settings held in the form.
// ProxyAusZeilen sets them and has to run before DownloadToFile if the defaults, set here by the
// call without lines, are not wanted. Every outcome of DownloadToFile adds a line to Log, and a
// failure also leaves its text in lastError_.
TUpDownLoadForm::TUpDownLoadForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Download"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("--"), this);
    ProgressBar1 = new QProgressBar(this);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(AbbrechenBtn);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QWidget::hide);
    ProxyAusZeilen({});
}

// Starts from fresh values, so a key missing from the lines gets its default and not what an
// earlier call set. Unknown keys are skipped, and of a repeated key the last line wins.
void TUpDownLoadForm::ProxyAusZeilen(const QStringList& lines) {
    Proxy = TProxyInfo{};
    Proxy.proxyPort = QStringLiteral("1081");
    for (const QString& line : lines) {
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        // Takes everything after the first "=", so "authpw=a=b" gives "a=b". Unlike the key, the
        // value is not trimmed: "useproxy= 1" leaves the proxy off.
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("useproxy"))
            Proxy.useproxy = value == QLatin1String("1");
        else if (key == QLatin1String("proxyname"))
            Proxy.proxyname = value;
        else if (key == QLatin1String("proxyport"))
            Proxy.proxyPort = value;
        else if (key == QLatin1String("authneeded"))
            Proxy.proxyAuthNeeded = value == QLatin1String("1");
        else if (key == QLatin1String("authname"))
            Proxy.proxyAuthName = value;
        else if (key == QLatin1String("authpw"))
            Proxy.proxyAuthPw = value;
    }
}

bool TUpDownLoadForm::DownloadToFile(const QString& target, const QString& url, const TDspFields& fields) {
    // A new client for each call, so changes to Proxy or the timeouts take effect with the next
    // download.
    THttpClient client;
    client.Accept = "text/plain, text/html; ISO-8859-1; q=0.5, */*";
    client.AcceptCharset = "ISO-8859-1";
    client.ConnectTimeoutMs = ConnectTimeoutMs;
    client.InactivityTimeoutMs = InactivityTimeoutMs;
    client.Retries = 2;
    if (Proxy.useproxy) {
        bool ok = false;
        const int port = Proxy.proxyPort.toInt(&ok);
        // Name and password are handed over only when the proxy asks for a login; values left over
        // in the settings are otherwise not passed on.
        client.Proxy = {true, Proxy.proxyname, quint16(ok ? port : 1028), Proxy.proxyAuthNeeded,
                        Proxy.proxyAuthNeeded ? Proxy.proxyAuthName : QString(),
                        Proxy.proxyAuthNeeded ? Proxy.proxyAuthPw : QString()};
    }
    const THttpResult r = client.Get(ParamsEncode(url) + BuildQuery(fields), true);
    if (!r.ok()) {
        lastError_ = r.errorText;
        Log << r.errorText;
        return false;
    }
    const QString reply = DecodeText(r.body);
    // The server can report an error in the body of a successful HTTP reply, so r.ok() alone is
    // not enough. The test is exact: "ERROR:" must be in capitals and at the very start. It has to
    // come before the writing, which replaces the target.
    if (reply.startsWith(QLatin1String("ERROR:")) || reply.trimmed().isEmpty()) {
        lastError_ = reply.isEmpty() ? QStringLiteral("Leere Antwort des Servers.") : reply;
        Log << lastError_;
        return false;
    }
    if (!WriteTextLines(target, SplitLines(reply), {}, &lastError_)) {
        Log << lastError_;
        return false;
    }
    Log << QStringLiteral("heruntergeladen: ") + QFileInfo(target).fileName();
    return true;
}
