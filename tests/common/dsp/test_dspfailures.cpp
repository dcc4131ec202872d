// Every failure of the client ends within its time-out with a German message, leaves every local
// file as it was and lets no password into a file or a message.
#include "dsptestbase.h"

#include <QJsonArray>
#include <functional>

namespace {

// Crosses a table of ways a server or proxy can fail with a table of client operations. For each
// failure the fixture is set up again, the settings are written and the folder is hashed; then
// every operation runs on a new client, whose LastError() must start with the expected text.
// Afterwards the folder is hashed again and searched for the passwords. A second test covers the
// question asked before passwords travel without TLS.
struct Mode {
    const char* name;
    QJsonObject answer; // scripted answer for every script (empty: none)
    QString base;       // DSP address
    QString message;    // start of the German message
    int inactivityMs = 0; // the client's time-out for a silent server (0: its own)
};

} // namespace

class DspFailures : public DspTestBase {};

TEST_F(DspFailures, EachEndsInTimeWithItsMessageAndChangesNoFile) {
    const int closed = TDspDouble::closedPort();
    // Addresses and ports are read once here, before the loop calls SetUp() again, so the double
    // has to keep them across those calls. The broken replies contain words such as "hochgeladen"
    // and "OK:", so a client that went by the text alone could report success.
    const Mode modes[] = {
        {"refused port", {}, QStringLiteral("http://127.0.0.1:%1/dsp/").arg(closed),
         "Keine Verbindung: der Server 127.0.0.1:" + QString::number(closed) + " hat die Verbindung abgelehnt."},
        {"slow reply", {{"mode", "hang"}, {"delay", 60}}, base_, "Zeitüberschreitung: der Server localhost:", 1500},
        {"cut body", {{"mode", "cut"}, {"body", "OK: hochgeladen existiert nicht ! Speichern Sie"}}, base_,
         "Die Antwort des Servers localhost:"},
        {"false length", {{"mode", "falselength"}, {"body", "! Speichern Sie hochgeladen"}}, base_,
         "Die Antwort des Servers localhost:"},
        {"500 containing hochgeladen",
         {{"status", 500}, {"body", "<html>Datei hochgeladen, existiert nicht, OK: ! Speichern Sie</html>"}}, base_,
         "Der Server localhost:" + QString::number(dsp_->port("https")) + " meldet einen Fehler (HTTP-Status 500)."},
        {"redirect to http", {{"mode", "redirect"}, {"location", dsp_->url("http", "/dsp/ovloesch.php")}}, base_,
         "Die Weiterleitung des Servers localhost:" + QString::number(dsp_->port("https")) +
             " wurde nicht befolgt: von einer gesicherten auf eine ungesicherte Verbindung."},
        {"redirect to another host", {{"mode", "redirect"}, {"location", dsp_->url("https", "/x.php", "127.0.0.1")}},
         base_, "Die Weiterleitung des Servers "},
        {"redirect loop", {{"mode", "redirect"}, {"location", "/dsp/schleife.php"}}, base_,
         "Die Weiterleitung des Servers localhost:" + QString::number(dsp_->port("https")) +
             " wurde nicht befolgt: zu viele Weiterleitungen."},
        {"expired certificate", {}, dsp_->url("https_expired", "/dsp/"),
         "Das Zertifikat des Servers localhost:" + QString::number(dsp_->port("https_expired")) +
             " wurde abgelehnt: das Zertifikat ist abgelaufen."},
        {"misnamed certificate", {}, dsp_->url("https_wrongname", "/dsp/"), "Das Zertifikat des Servers localhost:"},
        {"unknown certificate", {}, dsp_->url("https_unknown", "/dsp/"), "Das Zertifikat des Servers localhost:"},
        {"proxy refusing credentials", {}, dsp_->url("http", "/dsp/"),
         "Der Proxy 127.0.0.1:" + QString::number(dsp_->port("proxy")) + " hat die Anmeldung abgelehnt."},
    };
    const QString upload = writeFile("liste.tan", "TAN1\r\n");
    // The download's target already has content, so a download that emptied it before failing
    // would change the folder hash.
    const QString listFile = writeFile("ovwinwww-c.txt", "alte Liste\r\n");
    writeFile("temp.txt", "alte Antwort");

    using Op = std::function<void(TDSPConnect&)>;
    // Failure comes back in three shapes: an empty string, false, or "-error-" for the TAN list,
    // where an empty string stands for a list without entries.
    const std::pair<const char*, Op> ops[] = {
        {"registration check", [](TDSPConnect& c) { EXPECT_EQ(c.CheckIfAngemeldet(kName, kPw, kSpw), QString()); }},
        {"edit URL", [](TDSPConnect& c) { EXPECT_EQ(c.getediturl(kName), QString()); }},
        {"empty", [&](TDSPConnect& c) { EXPECT_FALSE(c.AufDSPloeschen(true, c.DSPInfo4().ServerAdresse, kPw, kSpw, kName, files_.qdf())); }},
        {"delete", [&](TDSPConnect& c) {
             EXPECT_FALSE(c.AufDSPloeschen(false, c.DSPInfo4().ServerAdresse, kPw, kSpw, kName, files_.qdf()));
             EXPECT_TRUE(c.DSPInfo4().FbgRegistered);
         }},
        {"upload", [&](TDSPConnect& c) {
             EXPECT_FALSE(c.uploadOneFile(upload, c.DSPInfo4().ServerAdresse + "upload.php",
                                          {{"TPassworts", kSpw}, {"TZiel", "liste.tan"}}, "Datei hochladen"));
         }},
        {"download", [&](TDSPConnect& c) {
             EXPECT_FALSE(c.DownLoadHTTPsilent(c.DSPInfo4().ServerAdresse + "getfile.php?TFname=ovwinwww-c.txt&TFolder=",
                                               listFile));
         }},
        {"TAN list", [&](TDSPConnect& c) {
             c.SetPHPUrl(c.DSPInfo4().ServerAdresse);
             EXPECT_EQ(c.Tansrunterladen(kName, kPw, kSpw, "tan"), QString("-error-"));
         }},
    };

    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        // gtest has already run SetUp() once, and these extra calls have no matching TearDown(),
        // so SetUp() has to bear repetition.
        SetUp();
        files_.write(mode.base, kName, kSpw, kPw);
        // Hashed only after files_.write, so that the settings written for this mode do not count
        // as a change.
        const auto before = FolderHashes(path() + "/");
        if (!mode.answer.isEmpty())
            dsp_->script("*", mode.answer);
        // The names steer the test: the prefix "proxy" switches the proxy on here and "redirect"
        // selects the looser message check below, so renaming a mode can change what is tested.
        const bool proxy = QByteArray(mode.name).startsWith("proxy");
        Settings().proxy = TProxyInfo{proxy, "127.0.0.1", QString::number(dsp_->port("proxy")), proxy,
                                      dsp_->proxyUser(), "falsch"};
        for (const auto& [opName, op] : ops) {
            SCOPED_TRACE(opName);
            // A new client for each operation keeps the error and log of one from satisfying the
            // checks of the next.
            TDSPConnect c = client();
            if (mode.inactivityMs > 0)
                c.InactivityTimeoutMs = mode.inactivityMs;
            // A failure that went unnoticed would end with the client's time-out, not with its own message.
            op(c);
            // The QByteArray around opName makes this a comparison of text; on the bare const
            // char* it would compare addresses.
            if (QByteArray(mode.name).startsWith("redirect") && QByteArray(opName) != "download") {
                // only downloads follow redirects; every other request refuses them at once
                EXPECT_TRUE(c.LastError().startsWith("Die Weiterleitung des Servers")) << c.LastError().toStdString();
            } else {
                EXPECT_TRUE(c.LastError().startsWith(mode.message)) << c.LastError().toStdString();
            }
            for (const QString& secret : {kPw, kSpw, QString("falsch")}) {
                EXPECT_FALSE(c.LastError().contains(secret));
                EXPECT_FALSE(c.LogText().contains(secret));
            }
        }
        // Compared once after all operations, so a mismatch names the mode but not the operation
        // that caused it.
        EXPECT_EQ(FolderHashes(path() + "/"), before);
        EXPECT_EQ(FilesContaining(path() + "/", {kPw, kSpw, "falsch"}), QStringList());
    }
    // The last mode leaves the proxy switched on with a wrong password, and Settings() outlives
    // the loop. An ASSERT added above would return early and skip this reset.
    Settings().proxy = TProxyInfo{};
}

TEST_F(DspFailures, PasswordsGoOverAConnectionWithoutTlsOnlyAfterConfirmation) {
    const QString address = dsp_->url("https", "/dsp/");
    const QString plain = address; // the double answers http on another port; the host is what counts
    TDSPConnect c = client();
    // True means without TLS: the client then turns https addresses into http ones, as the table
    // in test_dspreplies.cpp shows.
    c.setSSLconnect(true);
    c.DSPInfo4().ServerAdresse = address;
    prompt_.answer = mrNo;
    EXPECT_EQ(c.CheckIfAngemeldet(kName, kPw, kSpw), QString());
    EXPECT_TRUE(c.Failed());
    EXPECT_TRUE(c.LastError().startsWith("Nichts gesendet: die unverschlüsselte Verbindung zu localhost"));
    // ASSERT, because the next check reads element 0.
    ASSERT_EQ(prompt_.asked.size(), 1);
    EXPECT_TRUE(prompt_.asked[0].contains("ohne SSL"));
    // No request at all has arrived, so the question comes before anything is sent.
    EXPECT_TRUE(dsp_->requests().isEmpty());

    // confirmed once, the request goes out over http (here to the https port, which fails), and
    // the question is not asked again in this run
    prompt_.answer = mrYes;
    c.CheckIfAngemeldet(kName, kPw, kSpw);
    c.CheckIfAngemeldet(kName, kPw, kSpw);
    // One question from the refused call and one from the first confirmed call; the last call adds
    // none. A refusal is therefore not remembered, a confirmation is.
    EXPECT_EQ(prompt_.asked.size(), 2);
    Q_UNUSED(plain);
}
