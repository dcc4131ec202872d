// The wizard's requests against the loopback data collection point: scripts and addresses by server
// class, the fields as the scripts read them, error replies, replies cut at every stage (the earlier
// web data file stays), emptying and deleting on the point, and the point's TAN list.
#include "common/base/pathutils.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "webfetch/core/dspabruf.h"
#include "webfetch/core/dspstatus.h"
#include "webfetchdsptest.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/fixtures/dsp/dspsurveyfiles.h"

namespace {

// Calls the fetch, empty, delete and TAN list routines against a local double of the collection
// point and checks both ends: the request the double recorded and the local files afterwards.
// SetUp registers one survey on the double and writes the matching survey files into the temporary
// folder. Each test then takes an access record from zugang(), alters it where needed and makes
// its call. Replies come from the registered survey unless a test scripts one for a given script
// name first.
const QString kName = QString::fromUtf8("Umfrage ä&1");
// The passwords hold characters with a meaning in form data: unescaped, "&" would end the field
// and "+" would arrive as a blank.
const QString kPw = QString::fromUtf8("pw&=+ ä");
const QString kSpw = QString::fromUtf8("s€rver;pw#1&x");
// The second row is still encoded as a browser sends it, so a fetch has to turn "2+3" into "2 3"
// and %C3%A4 into "ä".
const QStringList kDaten{"1718000001~TAN=T1&F1=1&OK=J", "1718000002~TAN=T2&F1=2+3&F2=%C3%A4&OK=J"};

} // namespace

class DspAbrufTest : public WebfetchDspTest {
protected:
    void SetUp() override {
        WebfetchDspTest::SetUp();
        dsp_->survey(kName, kPw, kSpw, kDaten, {"S1", "S2"});
        SetDataFolder(path() + "/");
        files.folder = path() + "/";
        files.write(dsp_->url("https", "/dsp/"), kName, kSpw, kPw);
    }
    // Without a server the double's https address is used. The record is filled by position, and
    // its first four values are all strings, so a swapped pair would still compile.
    TDspZugang zugang(QChar klasse, const QString& server = {}) const {
        return {kName, server.isEmpty() ? dsp_->url("https", "/dsp/") : server, kPw, kSpw, false, klasse};
    }
    QString dta() const { return path("Umfrage.dta"); }

    TDspSurveyFiles files;
};

TEST_F(DspAbrufTest, AFetchSendsTheFieldsAsTheScriptReadsThemAndKeepsTheData) {
    const TDspAntwort a = DatenVomDSPHolen(client, zugang('p'), dta());
    ASSERT_TRUE(a.ok) << a.meldung.toStdString();
    const QJsonObject r = letzte();
    EXPECT_EQ(r["script"].toString(), "ovholen.php");
    // The double records the protocol of the listener that took the request, not a port number.
    EXPECT_EQ(r["port"].toString(), "https");
    EXPECT_EQ(RecordedField(r, "TBefragung"), kName);
    EXPECT_EQ(RecordedField(r, "TPasswortb"), kPw);
    EXPECT_EQ(RecordedField(r, "TPassworts"), kSpw);
    EXPECT_EQ(RecordedField(r, "TSource"), "u");
    EXPECT_EQ(RecordedField(r, "Abschicken"), "true");
    // written whole, with byte-order mark and CR LF; "+" is a blank and UTF-8 codes are characters
    EXPECT_EQ(readFile(dta()), "\xEF\xBB\xBF" + QString::fromUtf8("! Speichern Sie diese Datei\r\n"
                                                                    "1718000001~TAN=T1&F1=1&OK=J\r\n"
                                                                    "1718000002~TAN=T2&F1=2 3&F2=ä&OK=J\r\n")
                                                       .toUtf8());
    // Neither password may stand as plain text in the folder, although SetUp handed both to the
    // survey files.
    EXPECT_TRUE(FilesContaining(path(), {kPw, kSpw}).isEmpty());
}

TEST_F(DspAbrufTest, TheServerClassChoosesScriptAndAddress) {
    const QString http = dsp_->url("http", "/dsp/");
    // An https address that carries the port of the http listener: the fetch can succeed only if
    // the scheme is really changed to http.
    const QString httpsAufHttpPort = QString("https://127.0.0.1:%1/dsp/").arg(dsp_->port("http"));
    struct Fall {
        QChar klasse;
        QString server;
        bool ohneSsl;
        const char* skript;
        const char* port;
    };
    const Fall faelle[] = {
        {'x', http, true, "ovholen.cgi", "http"},               // the address as typed, no SSL switch
        {'i', http, false, "ovholen.cgi", "http"},
        {'l', http, false, "ovholen.pl", "http"},
        {'w', http, false, "ovholen.pl", "http"},
        {'p', httpsAufHttpPort, true, "ovholen.php", "http"},   // "ohne SSL" turns https into http
        {'u', dsp_->url("https", "/dsp/"), false, "ovholen.php", "https"},
    };
    prompt.answer = mrYes; // passwords over a connection set to "ohne SSL"
    for (const Fall& f : faelle) {
        // Clearing removes the recorded requests but keeps the registered survey, so the next
        // fetch still finds its data.
        dsp_->clear();
        TDspZugang z = zugang(f.klasse, f.server);
        z.ohneSsl = f.ohneSsl;
        EXPECT_TRUE(DatenVomDSPHolen(client, z, dta()).ok) << f.klasse.toLatin1();
        EXPECT_EQ(letzte()["script"].toString(), f.skript);
        EXPECT_EQ(letzte()["port"].toString(), f.port);
    }
    EXPECT_TRUE(prompt.asked.join("\n").contains("ohne SSL"));

    // course mode: the extract with the selector
    dsp_->clear();
    // In course mode the two password fields take on another role: the survey password carries the
    // selector value and the server password the selector's own password. "T2" brings only the
    // second row.
    TDspZugang k = zugang('k');
    k.befragungsKennwort = "T2";
    k.serverKennwort = "geheim";
    ASSERT_TRUE(DatenVomDSPHolen(client, k, dta()).ok);
    EXPECT_EQ(letzte()["script"].toString(), "ovauszugholen.php");
    EXPECT_EQ(RecordedField(letzte(), "TSelektorwert"), "T2");
    EXPECT_EQ(RecordedField(letzte(), "TPasswortsel"), "geheim");
    EXPECT_TRUE(readFile(dta()).contains("[Orvanto Auszug]\r\n1718000002"));

    // the local point: its passwords are settings
    dsp_->clear();
    // The survey is registered again under the passwords from the settings, while the access
    // record still carries the usual ones; the fetch succeeds only if the settings win for this
    // class.
    dsp_->survey(kName, DspSettings().LocalSurveyPassword, DspSettings().LocalAccessValue, kDaten);
    ASSERT_TRUE(DatenVomDSPHolen(client, zugang('o', http), dta()).ok);
    EXPECT_EQ(RecordedField(letzte(), "TPasswortb"), "tumbek");
    EXPECT_EQ(RecordedField(letzte(), "TPassworts"), "kel72tqz");

    // a class without scripts sends nothing
    dsp_->clear();
    EXPECT_FALSE(DatenVomDSPHolen(client, zugang('q'), dta()).ok);
    EXPECT_TRUE(dsp_->requests().isEmpty());
}

TEST_F(DspAbrufTest, AnErrorReplyIsShownCleanAndWritesNothing) {
    writeFile("Umfrage.dta", "alt");
    // The reply mixes tags, a Latin-1 code and entities. The message has them decoded and ends at
    // the first line break tag, so "Zeile 2" is dropped.
    dsp_->script("ovholen.php", {{"body", "<b>Fehler:</b> Kennwort f%FCr &quot;Umfrage&quot; falsch!<br>Zeile 2"}});
    const TDspAntwort a = DatenVomDSPHolen(client, zugang('p'), dta());
    EXPECT_FALSE(a.ok);
    // The point did answer, so a refusal must not be reported as a failed connection.
    EXPECT_FALSE(a.keineVerbindung);
    EXPECT_EQ(a.meldung, QString::fromUtf8("Fehler: Kennwort für \"Umfrage\" falsch!"));
    EXPECT_EQ(readFile(dta()), "alt");
}

TEST_F(DspAbrufTest, AReplyCutAtAnyStageKeepsTheEarlierFile) {
    writeFile("Umfrage.dta", "! Speichern Sie\r\n1718000000~F1=1\r\n");
    // The whole folder is compared, not just the data file, so a change to the survey files would
    // show too.
    const auto vorher = FolderHashes(path() + "/");
    const QString body = "! Speichern Sie diese Datei\r\n" + kDaten.join("\r\n") + "\r\n";
    // The last two cases carry a body that would be valid if complete; good-looking rows alone
    // must not replace the earlier file.
    const QJsonObject faelle[] = {
        {{"mode", "drop"}},
        {{"mode", "cutheader"}},
        {{"mode", "cut"}, {"body", body}},
        {{"mode", "falselength"}, {"missing", 1}, {"body", body}},
    };
    for (const QJsonObject& antwort : faelle) {
        dsp_->script("ovholen.php", antwort);
        const TDspAntwort a = DatenVomDSPHolen(client, zugang('p'), dta());
        EXPECT_FALSE(a.ok) << antwort["mode"].toString().toStdString();
        EXPECT_TRUE(a.keineVerbindung);
        EXPECT_TRUE(a.meldung.startsWith("Fehler beim Verbindungsversuch!")) << a.meldung.toStdString();
        EXPECT_EQ(FolderHashes(path() + "/"), vorher) << antwort["mode"].toString().toStdString();
    }
    // Nothing listens on this port, so the attempt fails before there is any reply.
    const int frei = TDspDouble::closedPort();
    const TDspAntwort a = DatenVomDSPHolen(client, zugang('x', QString("http://127.0.0.1:%1/").arg(frei)), dta());
    EXPECT_TRUE(a.keineVerbindung);
    EXPECT_EQ(FolderHashes(path() + "/"), vorher);
}

TEST_F(DspAbrufTest, EmptyingAndDeletingChangeLocalFilesOnlyWhenThePointConfirms) {
    // a wrong password: the point answers, but does not confirm
    TDspZugang falsch = zugang('p');
    falsch.befragungsKennwort = "falsch";
    const auto vorher = FolderHashes(path() + "/");
    // True empties the data on the point, false deletes the survey's files there; a refusal must
    // leave the local folder alone in both cases.
    for (bool leeren : {true, false}) {
        const TDspAntwort a = DSPDatenLoeschen(client, falsch, leeren, files.qdf());
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.meldung, "Fehler: Kennwort falsch!");
        EXPECT_EQ(FolderHashes(path() + "/"), vorher);
    }

    TDspAntwort a = DSPDatenLoeschen(client, zugang('p'), true, files.qdf());
    ASSERT_TRUE(a.ok) << a.meldung.toStdString();
    EXPECT_EQ(letzte()["script"].toString(), "ovholen_leeren.php");
    EXPECT_EQ(a.meldung, "Serverdatei geleert!");
    // Once emptying is confirmed, the TAN list equals its .ta0 copy and the mark of the last fetch
    // is reset, but the survey stays registered. Only the deletion below sets fbgregistered to 0.
    EXPECT_EQ(readFile(files.tan()), readFile(files.ta0()));
    EXPECT_EQ(DspStatusLesen(files.qdf()).lastdata, KeinLetzterAbruf);
    EXPECT_TRUE(readFile(files.edq()).contains("fbgregistered=1"));

    // Emptying left the survey on the point, so it can still be deleted here, this time through
    // another server class.
    a = DSPDatenLoeschen(client, zugang('x', dsp_->url("http", "/dsp/")), false, files.qdf());
    ASSERT_TRUE(a.ok) << a.meldung.toStdString();
    EXPECT_EQ(letzte()["script"].toString(), "ovloesch.cgi");
    EXPECT_EQ(a.meldung, "Fertig, die Serverdateien sind gelöscht!");
    EXPECT_TRUE(readFile(files.edq()).contains("fbgregistered=0"));
}

TEST_F(DspAbrufTest, ThePointsTanListComesWithItsOwnRequest) {
    // The list is returned as text with CR LF after each TAN.
    EXPECT_EQ(ServerTANsHolen(client, zugang('v')), "S1\r\nS2\r\n");
    EXPECT_EQ(letzte()["script"].toString(), "ovholen_tans.php");
    EXPECT_EQ(RecordedField(letzte(), "TListentyp"), "tan");
    TDspZugang falsch = zugang('v');
    falsch.serverKennwort = "x";
    // Failure is reported in the returned text itself, so a caller has to compare with this word
    // before using the list.
    EXPECT_EQ(ServerTANsHolen(client, falsch), "-error-");
}
