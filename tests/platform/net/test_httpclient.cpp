// The HTTP layer against the loopback double: requests as sent, downloads that replace a file only
// when complete, and every failure ending within its time-out with its German message.
#include "platform/net/httpclient.h"
#include "platform/net/httpexecutor.h"
#include "platform/net/netwait.h"
#include "platform/net/urlcoding.h"
#include "filesizelimit.h"
#include "tempdir.h"
#include "tests/fixtures/dsp/dspdouble.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh client with its default settings and a reset server double, so scripted
// answers, recorded requests and changed time-outs do not carry over from one test to the next.
class HttpTest : public TempDirTest {
protected:
    // The suite only borrows the shared double: dsp_ is null until this has run, and nothing here
    // deletes it.
    static void SetUpTestSuite() { dsp_ = &SharedDspDouble(); }
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test talks to a
        // double that did not start.
        ASSERT_TRUE(dsp_->started()) << dsp_->error().toStdString();
        // Tests that count requests or expect none at all depend on this reset.
        dsp_->control({{"cmd", "reset"}});
    }
    QByteArray url(const QString& kind, const QString& path, const QString& host = {}) const {
        return dsp_->url(kind, path, host).toUtf8();
    }

    static TDspDouble* dsp_;
    THttpClient client_;
};
TDspDouble* HttpTest::dsp_ = nullptr;

// An unreadable file gives the seven bytes "missing", which cannot equal a 32-byte SHA-256 digest,
// so a file that disappears after the first hash shows up as a change.
QByteArray sha(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "missing";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST_F(HttpTest, GetSendsRawQueryAndHeadersOverHttpAndHttps) {
    // The value mixes query separators, a percent sign, a plus, a space and two characters outside
    // ASCII: ä takes two bytes in UTF-8 (C3 A4), € three (E2 82 AC).
    const QString typed = QString::fromUtf8("a&b=c+d%e#f;g hä€");
    client_.Accept = "text/plain, text/html; q=0.5, */*";
    for (const QString kind : {"http", "https"}) {
        // SetUp resets only once per test; without this the second pass would find the request of
        // the first pass too and the count of 1 would fail.
        dsp_->clear();
        const THttpResult r = client_.Get(url(kind, "/dsp/check.php") + BuildQuery({{"TSource", "u"}, {"TWert", typed}}));
        ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, QByteArray("OK Ver:6.5.2"));
        const QJsonArray reqs = dsp_->requests();
        ASSERT_EQ(reqs.size(), 1);
        const QJsonObject q = reqs[0].toObject();
        EXPECT_EQ(q["path"].toString(), QString("/dsp/check.php"));
        // This is the query before decoding: the typed + must arrive as %2B and the space as %20,
        // since many form decoders read a bare + as a space. The next check decodes it back to the
        // typed text.
        EXPECT_EQ(q["query"].toString(), QString("TSource=u&TWert=a%26b%3Dc%2Bd%25e%23f%3Bg%20h%C3%A4%E2%82%AC"));
        EXPECT_EQ(RecordedField(q, "TWert"), typed);
        EXPECT_EQ(RecordedHeader(q, "User-Agent"), QString("Mozilla/3.0 (compatible; Indy Library)"));
        EXPECT_EQ(RecordedHeader(q, "Accept"), QString("text/plain, text/html; q=0.5, */*"));
    }
}

TEST_F(HttpTest, MultipartPostSendsFieldsInOrderThenTheFile) {
    const QString file = writeFile("liste.tan", "T1\r\nT2\r\n");
    const THttpResult r = client_.PostMultipart(url("https", "/dsp/ovupload_tan.php"),
                                                {{"TBefragung", "Umfrage"}, {"TPasswortb", "p w&"}, {"TSource", "u"}},
                                                "datei", file, true);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_TRUE(r.body.contains("hochgeladen"));
    const QJsonObject q = dsp_->requests()[0].toObject();
    EXPECT_EQ(q["method"].toString(), QString("POST"));
    EXPECT_TRUE(RecordedHeader(q, "Content-Type").startsWith("multipart/form-data; boundary="));
    const QJsonArray parts = q["parts"].toArray();
    ASSERT_EQ(parts.size(), 4);
    const QStringList names = {"TBefragung", "TPasswortb", "TSource", "datei"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parts[i].toObject()["name"].toString(), names[i]);
    // Form parts carry their value unencoded: the space and the & arrive as they are, unlike in a
    // query.
    EXPECT_EQ(parts[1].toObject()["value"].toString(), QString("p w&"));
    EXPECT_EQ(parts[3].toObject()["filename"].toString(), QString("liste.tan"));
    // The upload keeps CR LF, so the file must reach the script byte for byte.
    EXPECT_EQ(parts[3].toObject()["value"].toString(), QString("T1\r\nT2\r\n"));
}

TEST_F(HttpTest, MissingUploadFileSendsNothing) {
    const THttpResult r = client_.PostMultipart(url("http", "/ovupload.php"), {}, "datei", path("fehlt.htm"));
    // The unreadable file is reported as a file error before any request goes out, and the message
    // names only the file, not its directory.
    EXPECT_EQ(r.error, TNetError::File);
    EXPECT_EQ(r.errorText, QString("Die Datei fehlt.htm kann nicht gelesen werden."));
    EXPECT_TRUE(dsp_->requests().isEmpty());
}

TEST_F(HttpTest, DownloadReplacesTheFileOnlyWhenComplete) {
    // The old text is 30 bytes long and the new one 5, so writing over the old file without
    // cutting it off would leave a visible tail.
    const QString target = writeFile("liste.txt", "alte Liste mit langem Inhalt\r\n");
    dsp_->file("_www/liste.txt", "neu\r\n");
    client_.MaxRedirects = 5;
    THttpResult r = client_.Download(url("https", "/_www/get_wwwfile.php?TFname=liste.txt&TFolder=_www"), target,
                                     kFileReplyBytes);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(readFile(target), QByteArray("neu\r\n"));

    // followed redirect (same host, https)
    dsp_->script("weiter.php", {{"mode", "redirect"},
                                {"location", "/_www/get_wwwfile.php?TFname=liste.txt&TFolder=_www"}});
    // Put the old text back, or the check after the redirect would already pass on the result of
    // the first download.
    writeFile("liste.txt", "alt");
    r = client_.Download(url("https", "/weiter.php"), target, kFileReplyBytes);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(readFile(target), QByteArray("neu\r\n"));
}

TEST_F(HttpTest, DownloadOnAFullDiskFailsAndKeepsTheOldFile) {
    const QString target = writeFile("liste.txt", "alte Liste\r\n");
    // 20000 bytes exceed the 4096 allowed below, so writing fails partway through the body and not
    // at its start.
    dsp_->file("_www/liste.txt", QByteArray(20000, 'x'));
    // Hidden files are listed too, so a partial or temporary file left behind by the failed
    // download changes the list.
    const QStringList before = QDir(path()).entryList(QDir::Files | QDir::Hidden);
    THttpResult r;
    {
        FileSizeLimit disk(4096);
        // Without a limit in force the download would simply succeed, so stop here with a clear
        // cause.
        ASSERT_TRUE(disk.active());
        r = client_.Download(url("http", "/_www/get_wwwfile.php?TFname=liste.txt&TFolder=_www"), target,
                             kFileReplyBytes);
    }
    EXPECT_EQ(r.error, TNetError::File);
    EXPECT_EQ(r.errorText, QStringLiteral("Die Datei liste.txt kann nicht geschrieben werden."));
    EXPECT_EQ(readFile(target), QByteArray("alte Liste\r\n"));
    EXPECT_EQ(QDir(path()).entryList(QDir::Files | QDir::Hidden), before);
}

// Every failure ends within its time-out, says what happened in German and leaves the old file.
TEST_F(HttpTest, FailuresEndInTimeWithGermanMessagesAndKeepTheOldFile) {
    // One failure with the error and the exact message expected for it. Names that start with
    // "redirect" have a meaning: the loop below checks GET differently for them.
    struct Case {
        const char* name;
        QJsonObject answer; // scripted answer of "ziel.php" (empty: none)
        QByteArray url;
        TNetError error;
        QString message;
        bool secret = false;
        int inactivityMs = THttpClient().InactivityTimeoutMs; // the client's time-out for this case
    };
    const QString server = QStringLiteral("127.0.0.1:%1").arg(dsp_->port("http"));
    const QString tlsServer = QStringLiteral("localhost:%1").arg(dsp_->port("https"));
    const int closed = TDspDouble::closedPort();
    const QByteArray httpsTarget = url("https", "/ziel.php");
    // Some cases depend on their numbers or texts. The slow reply waits 60 seconds against a
    // time-out of 1500 ms, so the time-out has to end it. The status 500 answer carries the text
    // of a successful upload, which must not hide the status. The loop redirects to its own
    // address until the redirect limit is used up.
    const Case cases[] = {
        {"refused port", {}, QByteArray("http://127.0.0.1:") + QByteArray::number(closed) + "/ziel.php",
         TNetError::ConnectionRefused,
         QStringLiteral("Keine Verbindung: der Server 127.0.0.1:%1 hat die Verbindung abgelehnt.").arg(closed)},
        {"slow reply", {{"mode", "hang"}, {"delay", 60}}, url("http", "/ziel.php"), TNetError::InactivityTimeout,
         QStringLiteral("Zeitüberschreitung: der Server %1 antwortet nicht mehr.").arg(server), false, 1500},
        {"cut body", {{"mode", "cut"}, {"body", "abgeschnitten"}}, url("http", "/ziel.php"), TNetError::Incomplete,
         QStringLiteral("Die Antwort des Servers %1 ist unvollständig.").arg(server)},
        {"false length", {{"mode", "falselength"}, {"body", "zu kurz"}}, url("http", "/ziel.php"),
         TNetError::Incomplete, QStringLiteral("Die Antwort des Servers %1 ist unvollständig.").arg(server)},
        {"status 500", {{"status", 500}, {"body", "Datei hochgeladen"}}, url("http", "/ziel.php"),
         TNetError::HttpStatus, QStringLiteral("Der Server %1 meldet einen Fehler (HTTP-Status 500).").arg(server)},
        {"redirect to http", {{"mode", "redirect"}, {"location", dsp_->url("http", "/check.php")}}, httpsTarget,
         TNetError::Redirect,
         QStringLiteral("Die Weiterleitung des Servers %1 wurde nicht befolgt: von einer gesicherten auf eine "
                        "ungesicherte Verbindung.")
             .arg(tlsServer)},
        {"redirect to another host", {{"mode", "redirect"}, {"location", dsp_->url("https", "/check.php", "127.0.0.1")}},
         httpsTarget, TNetError::Redirect,
         QStringLiteral("Die Weiterleitung des Servers %1 wurde nicht befolgt: zu einem anderen Server.").arg(tlsServer),
         true},
        {"redirect loop", {{"mode", "redirect"}, {"location", "/ziel.php"}}, httpsTarget, TNetError::Redirect,
         QStringLiteral("Die Weiterleitung des Servers %1 wurde nicht befolgt: zu viele Weiterleitungen.").arg(tlsServer)},
        {"expired certificate", {}, url("https_expired", "/check.php"), TNetError::Certificate,
         QStringLiteral("Das Zertifikat des Servers localhost:%1 wurde abgelehnt: das Zertifikat ist abgelaufen.")
             .arg(dsp_->port("https_expired"))},
        {"misnamed certificate", {}, url("https_wrongname", "/check.php"), TNetError::Certificate,
         QStringLiteral("Das Zertifikat des Servers localhost:%1 wurde abgelehnt: das Zertifikat ist für einen "
                        "anderen Servernamen ausgestellt.")
             .arg(dsp_->port("https_wrongname"))},
        {"unknown certificate", {}, url("https_unknown", "/check.php"), TNetError::Certificate,
         QStringLiteral("Das Zertifikat des Servers localhost:%1 wurde abgelehnt: der Aussteller des Zertifikats ist "
                        "unbekannt oder nicht vertrauenswürdig.")
             .arg(dsp_->port("https_unknown"))},
    };
    // Redirects must be allowed here; otherwise the three redirect downloads could not reach their
    // own reasons for refusal.
    client_.MaxRedirects = 5;
    const QString target = writeFile("ziel.txt", "bisheriger Inhalt");
    const QByteArray before = sha(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset drops the script of the previous case, since most cases answer under the same
        // name, ziel.php.
        dsp_->control({{"cmd", "reset"}});
        // A refused port or a rejected certificate fails before any HTTP answer, so those cases
        // need no script.
        if (!c.answer.isEmpty())
            dsp_->script("ziel.php", c.answer);
        // The client is shared by all cases, so the time-out is set each time; otherwise the 1500
        // ms of the slow reply would stay for the later ones.
        client_.InactivityTimeoutMs = c.inactivityMs;
        for (const bool download : {false, true}) {
            // A failure that went unnoticed would end with the client's time-out, not with its own error.
            const THttpResult r = download ? client_.Download(c.url, target, kFileReplyBytes, c.secret)
                                           : client_.Get(c.url, c.secret);
            // Get stops at the first redirect whatever its target, so the reasons in the table
            // (insecure, other host, too many) apply to Download alone.
            if (!download && QByteArray(c.name).startsWith("redirect")) {
                EXPECT_EQ(r.error, TNetError::Redirect); // a GET is never redirected
                continue;
            }
            EXPECT_EQ(r.error, c.error) << r.errorText.toStdString();
            EXPECT_EQ(r.errorText, c.message);
            // None of the expected messages has a question mark; one would point to an umlaut lost
            // in a character conversion.
            EXPECT_FALSE(r.errorText.contains("?"));
        }
        // Compared after both calls, so neither the GET nor the failed download may have touched
        // the target.
        EXPECT_EQ(sha(target), before);
    }
}

TEST_F(HttpTest, ProxyWithBasicAuthentication) {
    client_.Proxy = {true, "127.0.0.1", quint16(dsp_->port("proxy")), true, dsp_->proxyUser(), dsp_->proxyPassword()};
    THttpResult r = client_.Get(url("http", "/check.php"));
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, QByteArray("OK Ver:6.5.2"));
    const QJsonArray reqs = dsp_->requests();
    ASSERT_FALSE(reqs.isEmpty());
    // The double notes the port a request came in on; "proxy" shows that the client did not go to
    // the server directly.
    EXPECT_EQ(reqs.last().toObject()["port"].toString(), QString("proxy"));

    // Only the password changes, so the refusal comes from the login and not from the proxy
    // address.
    client_.Proxy.password = "falsch";
    r = client_.Get(url("http", "/check.php"));
    EXPECT_EQ(r.error, TNetError::ProxyAuth);
    EXPECT_EQ(r.errorText, QStringLiteral("Der Proxy 127.0.0.1:%1 hat die Anmeldung abgelehnt.").arg(dsp_->port("proxy")));
}

TEST_F(HttpTest, RetriesOnlyAfterAFailureToConnect) {
    // A 503 is a complete answer from a reached server, so the two allowed retries stay unused:
    // one request is recorded, where retrying on the status would give three.
    client_.Retries = 2;
    dsp_->script("ziel.php", {{"status", 503}});
    EXPECT_EQ(client_.Get(url("http", "/ziel.php")).error, TNetError::HttpStatus);
    EXPECT_EQ(dsp_->requests().size(), 1);
}

namespace {
// A waiter that presses "Abbrechen" once the double holds the request, and returns when the
// request is over.
class CancellingWait : public TNetWait {
public:
    explicit CancellingWait(TDspDouble& dsp) : dsp_(dsp) {}
    // Runs an event loop until the request reports that it is done, while a timer polls the double
    // and cancels as soon as the request has arrived there. Cancelling earlier would only test a
    // request that was never sent.
    void wait(TNetPending& pending) override {
        QEventLoop loop;
        QObject::connect(&pending, &TNetPending::done, &loop, &QEventLoop::quit);
        QTimer arrived;
        QObject::connect(&arrived, &QTimer::timeout, &loop, [&] {
            if (dsp_.requests().isEmpty())
                return;
            // Stop polling before the cancel, so that it is given only once even if the loop keeps
            // running for a while.
            arrived.stop();
            pending.cancel();
        });
        arrived.start(10);
        // A request that is already over does not signal again, and the loop would then never
        // quit.
        if (!pending.finished())
            loop.exec();
    }

private:
    TDspDouble& dsp_;
};
} // namespace

TEST_F(HttpTest, CancelEndsAHangingRequest) {
    CancellingWait wait(*dsp_);
    // The waiter is handed over as a plain pointer and must outlive the request.
    SetNetWait(&wait);
    // The request would hang for two minutes: the cancel ends it long before, however busy the machine.
    dsp_->script("ziel.php", {{"mode", "hang"}, {"delay", 120}});
    // As long as the double's delay, so the time-out cannot end the request first and pass for the
    // cancel.
    client_.InactivityTimeoutMs = 120000;
    QElapsedTimer clock;
    clock.start();
    const THttpResult r = client_.Get(url("http", "/ziel.php"));
    // The waiter lives on this test's stack; left installed, it would dangle for the requests of
    // later tests.
    SetNetWait(nullptr);
    EXPECT_EQ(r.error, TNetError::Cancelled);
    EXPECT_EQ(r.errorText, QString("Die Übertragung wurde abgebrochen."));
    // Half of the 120 seconds that the delay and the time-out would take, which leaves room for a
    // slow machine.
    EXPECT_LT(clock.elapsed(), 60000);
}
