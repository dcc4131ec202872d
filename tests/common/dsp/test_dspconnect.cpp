// Every request of the client against the loopback double: method, script, field order, raw query
// bytes, multipart parts, headers, and the result, log and local-file effects.
#include "common/base/htmlurl.h"
#include "common/base/textfile.h"
#include "common/settings/inifile.h"
#include "dsptestbase.h"

#include <QFile>
#include <QJsonArray>
#include <functional>

namespace {

using Program = TSettingsProgram;

// Lists the names in the order they were sent: first the recorded "fields", which are [name,
// value] pairs, then the multipart "parts", which are objects. One list can therefore describe a
// GET as well as an upload, where the file part "datei" comes last.
QStringList fieldNames(const QJsonObject& request) {
    QStringList names;
    for (const QJsonValue& f : request["fields"].toArray())
        names << f.toArray().at(0).toString();
    for (const QJsonValue& p : request["parts"].toArray())
        names << p.toObject()["name"].toString();
    return names;
}

// Opens the settings file anew for every call, so it sees what the client wrote to disk and not
// what it holds in memory. The default "<fehlt>" keeps a missing key apart from an empty value.
QString edqValue(const TDspSurveyFiles& files, const QString& section, const QString& key) {
    return TIniFile(files.edq()).readString(section, key, "<fehlt>");
}

// A file that cannot be opened gives "<fehlt>", so a missing file does not pass for an empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Raw query parts of the test values: encoded once as typed, or with UrlEncode (Windows-1252).
const QByteArray qName = "Umfrage%20%C3%A4%261";
// The q values carry UTF-8 bytes and the u values Windows-1252: the euro sign is %E2%82%AC here
// but %80 in uPw, and ä is %C3%A4 here but %E4 there.
const QByteArray qPw = "pw%26%3D%2B%25%3B%23%20%C3%A4%E2%82%AC";
// Has no Windows-1252 twin: the request that empties the collected data sends name and survey
// password as uName and uPw, but the server password in this form.
const QByteArray qSpw = "s%E2%82%ACrver%3Bpw%231";
const QByteArray uName = "Umfrage%20%E4%261";
const QByteArray uPw = "pw%26%3D%2B%25%3B%23%20%E4%80";

} // namespace

class DspRequests : public DspTestBase {};

// Runs a table of client calls. Every row gets a reset double, fresh survey files and its own
// client; then the return value and the last recorded request are compared, and the row's check
// looks at headers, log, settings and files.
TEST_F(DspRequests, EveryRequestAsSentAndItsEffects) {
    struct Row {
        const char* name;
        Program program;
        std::function<void()> prepare; // scripted replies, files
        // Returns text for every kind of call; calls with a bool result go through yes(), so
        // result then holds "true" or "false".
        std::function<QString(TDSPConnect&)> call;
        QString method;
        QString path;
        QStringList fields;
        QByteArray query; // empty: not compared
        QString result;
        // Gets the client after the call and the request that was last at that moment. The client
        // is not const, so a check may send further requests.
        std::function<void(TDSPConnect&, const QJsonObject&)> check;
    };
    // The root of the double, for the services outside /dsp/; base_ already ends in /dsp/.
    const QString svc = dsp_->url("https", "");
    const auto yes = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto nothing = [] {};
    const auto noCheck = [](const TDSPConnect&, const QJsonObject&) {};
    const auto part = [](const QJsonObject& r, int i) { return r["parts"].toArray().at(i).toObject(); };
    const QString tanFile = writeFile("liste.tan", "TAN1\r\nTAN2\r\n");
    const QString formFolder = path() + "/form/";
    QDir().mkpath(formFolder);
    writeFile("form/bild.jpg", "JPEGDATA");
    // bild.jpg exists and fehlt.jpg is never written. The publication row still expects success,
    // so a picture that is missing on disk must not stop the form.
    writeFile("form/Online.htm", "<html><img src=\"bild.jpg\"><img src=\"fehlt.jpg\"></html>");
    // The value of fgbname has to become the published name up to the brace: "alt{x}" is sent as
    // "Online{x}".
    writeFile("form/Online.htf", "<form><input name=fgbname value=\"alt{x}\"><img src=\"bild.jpg\"></form>");

    // The lambdas run later, in the loop below, and many capture by reference, so the locals above
    // must stay alive and unchanged until the last row is done.
    const Row rows[] = {
        {"registration check", Program::MainProgram, nothing,
         [](TDSPConnect& c) { return c.CheckIfAngemeldet(kName, kPw, kSpw); }, "GET", "/dsp/ovholen.php",
         {"TBefragung", "TPasswortb", "TPassworts", "TSource"},
         "TBefragung=" + qName + "&TPasswortb=" + qPw + "&TPassworts=" + qSpw + "&TSource=u",
         "OK 2 Datensätze liegen dort bereit.",
         [](const TDSPConnect& c, const QJsonObject& r) {
             EXPECT_EQ(RecordedHeader(r, "Accept"), QString("text/plain, text/html; q=0.5, */*"));
             EXPECT_EQ(RecordedHeader(r, "Accept-Language"), QString("de,en-US;q=0.7,en;q=0.3"));
             EXPECT_EQ(RecordedHeader(r, "Content-Type"), QString("text/plain"));
             // The check leaves the collection point's address in the client. Many satellite rows
             // below make no such check first and therefore call SetPHPUrl themselves.
             EXPECT_EQ(c.PHPUrl(), dsp_->url("https", "/dsp/"));
         }},
        {"registration check, twelve data lines", Program::Satellite,
         [] { dsp_->script("ovholen.php", {{"body", "Bitte Speichern%0A" + QString("1\n").repeated(12)}}); },
         [](TDSPConnect& c) { return c.CheckIfAngemeldet(kName, kPw, kSpw); }, "GET", "/dsp/ovholen.php",
         {"TBefragung", "TPasswortb", "TPassworts", "TSource"}, {}, "OK 12 Datensätze liegen dort bereit.", noCheck},
        {"registration check, unknown survey", Program::MainProgram,
         [] { dsp_->control({{"cmd", "reset"}}); }, [](TDSPConnect& c) { return c.CheckIfAngemeldet(kName, kPw, kSpw); },
         "GET", "/dsp/ovholen.php", {"TBefragung", "TPasswortb", "TPassworts", "TSource"}, {},
         "#4 Fehler - Befragung unbekannt!", noCheck},
        {"registration check, a reply with 'exist' is an unknown survey", Program::MainProgram,
         [] { dsp_->script("ovholen.php", {{"body", "Fehler: Survey exists, wrong password"}}); },
         [](TDSPConnect& c) { return c.CheckIfAngemeldet(kName, kPw, kSpw); }, "GET", "/dsp/ovholen.php",
         {"TBefragung", "TPasswortb", "TPassworts", "TSource"}, {}, "#4 Fehler - Befragung unbekannt!", noCheck},
        {"edit URL", Program::MainProgram, nothing, [](TDSPConnect& c) { return c.getediturl(kName); }, "GET",
         "/dsp/ovgetediturl.php", {"TBefragung"}, "TBefragung=" + qName,
         QString::fromUtf8("https://dsp.example/edit/Umfrage ä%261"), noCheck},
        {"version", Program::MainProgram, nothing, [](TDSPConnect& c) { return c.GetDSPversion(c.DSPInfo4().ServerAdresse); },
         "GET", "/dsp/check.php", {"TSource"}, "TSource=u", "6.5.2", noCheck},
        {"version from a bare OK", Program::Satellite, [] { dsp_->set("version", "OK"); },
         [](TDSPConnect& c) { return c.GetDSPversion(c.DSPInfo4().ServerAdresse); }, "GET", "/dsp/check.php",
         {"TSource"}, {}, "6.0.?", noCheck},
        {"empty the collected data", Program::MainProgram, nothing,
         [&](TDSPConnect& c) { return yes(c.AufDSPloeschen(true, base_, kPw, kSpw, kName, files_.qdf())); }, "GET",
         "/dsp/ovholen_leeren.php", {"TBefragung", "TPasswortb", "TPassworts", "TSource", "Abschicken"},
         "TBefragung=" + uName + "&TPasswortb=" + uPw + "&TPassworts=" + qSpw + "&TSource=u&Abschicken=true", "true",
         [&](const TDSPConnect& c, const QJsonObject&) {
             EXPECT_EQ(c.loged.value(0), QString("! Speichern Sie die Daten vorher: die Daten wurden gelöscht."));
             // Emptying also replaces the local TAN list by the new TANs; the survey itself stays
             // registered, unlike after a deletion.
             EXPECT_EQ(fileBytes(files_.tan()), QByteArray("T-NEU-1\r\nT-NEU-2\r\n"));
             EXPECT_EQ(edqValue(files_, "DSPInfo", "lastdata"), QString());
             EXPECT_EQ(edqValue(files_, "DSPInfo", "fbgregistered"), QString("1"));
         }},
        {"'! Speichern Sie' at position 10 does not count as emptied", Program::MainProgram,
         [] { dsp_->script("ovholen_leeren.php", {{"body", "Hinweis: ! Speichern Sie"}}); },
         [&](TDSPConnect& c) { return yes(c.AufDSPloeschen(true, base_, kPw, kSpw, kName, files_.qdf())); }, "GET",
         "/dsp/ovholen_leeren.php", {"TBefragung", "TPasswortb", "TPassworts", "TSource", "Abschicken"}, {}, "false",
         [&](const TDSPConnect&, const QJsonObject&) {
             // The phrase has to open the reply. Here it starts at character 10, after "Hinweis:
             // ", so the call gives false and the date of the last data is kept.
             EXPECT_EQ(edqValue(files_, "DSPInfo", "lastdata"), QString("20240101"));
         }},
        {"delete the survey", Program::MainProgram, nothing,
         [&](TDSPConnect& c) { return yes(c.AufDSPloeschen(false, base_, kPw, kSpw, kName, files_.qdf())); }, "GET",
         "/dsp/ovloesch.php", {"TBefragung", "TPasswortb", "TPassworts", "TSource", "Abschicken"}, {}, "true",
         [&](const TDSPConnect& c, const QJsonObject&) {
             EXPECT_EQ(c.LogText(), QString("OK: Die Befragung wurde gelöscht.\r\n"));
             // Deletion takes back the registration in the settings file: the flag goes to 0, and
             // address and server password are emptied, while the survey password under "fpw"
             // stays.
             EXPECT_EQ(edqValue(files_, "DSPInfo", "fbgregistered"), QString("0"));
             EXPECT_EQ(edqValue(files_, "DSPInfo", "ServerAdress"), QString());
             EXPECT_EQ(edqValue(files_, "kws", "spw"), QString());
             EXPECT_NE(edqValue(files_, "kws", "fpw"), QString());
             // The client's own copy must follow the file, or later calls of the same client would
             // still work with the old registration.
             EXPECT_FALSE(c.DSPInfo4().FbgRegistered);
             EXPECT_TRUE(c.DSPInfo4().serverpw.isEmpty());
         }},
        {"delete on a class x DSP", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             // Server class "x" changes the script's ending: the same call goes to ovloesch.cgi
             // instead of ovloesch.php.
             c.DSPInfo4().ServerClass = "x";
             return yes(c.AufDSPloeschen(false, base_, kPw, kSpw, kName, files_.qdf()));
         },
         "GET", "/dsp/ovloesch.cgi", {"TBefragung", "TPasswortb", "TPassworts", "TSource", "Abschicken"}, {}, "true",
         noCheck},
        {"delete without survey file changes nothing local", Program::MainProgram,
         [] { dsp_->script("ovloesch.php", {{"body", "irgendwas"}}); },
         [&](TDSPConnect& c) { return yes(c.AufDSPloeschen(false, base_, kPw, kSpw, kName, QString())); }, "GET",
         "/dsp/ovloesch.php", {"TBefragung", "TPasswortb", "TPassworts", "TSource", "Abschicken"}, {}, "true",
         [&](const TDSPConnect&, const QJsonObject&) {
             // With an empty survey file name there is nothing to update, so the settings written
             // by SetUp keep their flag 1, although the call gives true. The reply "irgendwas"
             // shows that the wording does not decide the result here.
             EXPECT_EQ(edqValue(files_, "DSPInfo", "fbgregistered"), QString("1"));
         }},
        {"change the survey password", Program::MainProgram, nothing,
         [&](TDSPConnect& c) {
             // The order of this list is the order on the wire: TPassworts comes before
             // TPasswortb, the reverse of the registration check. The reply comes back with its
             // <br> unchanged.
             return c.SetDSPValue(base_ + "ovchangepw.php", {{"TBefragung", kName},
                                                              {"TPassworts", kSpw},
                                                              {"TPasswortb", kPw},
                                                              {"TPwneu1", "neu;1#"},
                                                              {"TPwneu2", "neu;1#"},
                                                              {"TSource", "u"}});
         },
         "GET", "/dsp/ovchangepw.php", {"TBefragung", "TPassworts", "TPasswortb", "TPwneu1", "TPwneu2", "TSource"},
         {}, "Das Kennwort wurde geändert.<br>Bitte notieren Sie es.",
         [](const TDSPConnect&, const QJsonObject& r) { EXPECT_EQ(RecordedField(r, "TPwneu1"), QString("neu;1#")); }},
        {"message to the administrator", Program::MainProgram, nothing,
         [&](TDSPConnect& c) {
             // The third value of TMessage, true, marks text that is already encoded and goes out
             // as it stands. The line break has to become <br> before UrlEncode, since the
             // encoding then turns the tag into %3Cbr%3E.
             return c.SetDSPValue(base_ + "nachrichtanadmin.php",
                                  {{"TAnrede", "Frau"},
                                   {"TVorname", "Jö"},
                                   {"TName", "A&B"},
                                   {"TEmail", "a@b.de"},
                                   {"TBefragung", kName},
                                   {"TMessage", UrlEncode(CrLfToBr("Zeile 1\r\n50% €")), true},
                                   {"TSource", "u"}});
         },
         "GET", "/dsp/nachrichtanadmin.php", {"TAnrede", "TVorname", "TName", "TEmail", "TBefragung", "TMessage", "TSource"},
         {}, "OK, die Nachricht wurde gesendet.<br>Danke!",
         [](const TDSPConnect&, const QJsonObject& r) {
             // Encoding twice would show here: the percent sign of the text must arrive as %25 and
             // the euro sign as %80, not as %2525 and %2580.
             EXPECT_TRUE(r["query"].toString().contains("TMessage=Zeile%201%3Cbr%3E50%25%20%80"));
             EXPECT_EQ(RecordedField(r, "TMessage"), QString::fromUtf8("Zeile 1<br>50% €"));
             EXPECT_EQ(RecordedField(r, "TName"), QString("A&B"));
         }},
        {"service upload", Program::MainProgram, nothing,
         [&](TDSPConnect& c) {
             // The last argument is the caption that becomes the first line of the log; the values
             // in the list are sent as form parts ahead of the file.
             return yes(c.uploadOneFile(tanFile, svc + "/anfragen/upload.php",
                                        {{"TTicket", "ABCDE-12345"},
                                         {"TName", "Mueller_Jo"},
                                         {"TPassworts", "kv_molt-83"},
                                         {"TZiel", "liste.tan"},
                                         {"TSource", "u"}},
                                        "Datei hochladen"));
         },
         "POST", "/anfragen/upload.php", {"TTicket", "TName", "TPassworts", "TZiel", "TSource", "datei"}, "", "true",
         [&](const TDSPConnect& c, const QJsonObject& r) {
             EXPECT_EQ(c.loged, QStringList({"Datei hochladen", "Datei liste.tan hochgeladen.", ""}));
             // The raw reply with its <br> is kept in temp.txt, while the log above holds it split
             // into lines; that explains the empty last entry.
             EXPECT_EQ(fileBytes(path("temp.txt")), QByteArray("Datei liste.tan hochgeladen.<br>"));
             // Parts count from 0: five form values take 0 to 4, so the file is part 5.
             EXPECT_EQ(part(r, 5)["filename"].toString(), QString("liste.tan"));
             EXPECT_EQ(part(r, 5)["value"].toString(), QString("TAN1\r\nTAN2\r\n"));
         }},
        {"server list download", Program::MainProgram,
         [] { dsp_->file("/ovwinwww-c.txt", "DSP A;https://a.example/;16;p;\r\n"); },
         [&](TDSPConnect& c) {
             // Builds the address without sending anything. An empty value keeps its name, so the
             // query ends in "TFolder=".
             const QString url = TDSPConnect::MakeUrlStr2(svc + "/_www/get_wwwfile.php",
                                                          {{"TFname", "ovwinwww-c.txt"}, {"TFolder", ""}});
             EXPECT_EQ(url, svc + "/_www/get_wwwfile.php?TFname=ovwinwww-c.txt&TFolder=");
             return yes(c.DownLoadHTTPsilent(url, path("ovwinwww-c.txt")));
         },
         "GET", "/_www/get_wwwfile.php", {"TFname", "TFolder"}, "TFname=ovwinwww-c.txt&TFolder=", "true",
         [&](TDSPConnect& c, const QJsonObject& r) {
             EXPECT_EQ(fileBytes(path("ovwinwww-c.txt")), QByteArray("DSP A;https://a.example/;16;p;\r\n"));
             EXPECT_EQ(RecordedHeader(r, "Referer"), svc + "/");
             EXPECT_TRUE(RecordedHeader(r, "User-Agent").contains("Firefox/2.0.0.11"));
             // the main program's long-lived client keeps the download's user agent
             c.GetDSPversion(c.DSPInfo4().ServerAdresse);
             // This second request is newer than r, so it has to be fetched from the double again.
             EXPECT_TRUE(RecordedHeader(dsp_->requests().last().toObject(), "User-Agent").contains("Firefox"));
         }},
        {"TAN list upload (values through the parameter encoder)", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             // The upload takes its address from PHPUrl, which has to be set before the call.
             c.SetPHPUrl(base_);
             return yes(c.Tanshochladen(path() + "/", "liste.tan", kPw, kSpw));
         },
         "POST", "/dsp/ovupload_tan.php", {"TBefragung", "TPasswortb", "TPassworts", "TSource", "datei"}, "", "true",
         [](const TDSPConnect& c, const QJsonObject& r) {
             EXPECT_EQ(c.loged.value(0), QString("Verbindungsversuch für TAN-Datei: "));
             // The value arrives still percent-encoded, because multipart values are not decoded
             // on receipt; the & stays literal, unlike the %26 of a query.
             EXPECT_EQ(RecordedField(r, "TBefragung"), QString("Umfrage%20%C3%A4&1"));
             EXPECT_EQ(RecordedHeader(r, "Accept-Charset"), QString("utf-8"));
         }},
        {"TAN list refresh sends twice", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             c.SetPHPUrl(base_);
             // One call sends the list twice, first with TListentyp "tan" and then with "ta0". The
             // row's request is the second one, so the first is read from index 0.
             return yes(c.Tanserneuern("U", path() + "/", "liste.tan", "p", "s"));
         },
         "POST", "/dsp/ovupdate_tan.php", {"TBefragung", "TListentyp", "TPasswortb", "TPassworts", "TSource", "datei"},
         "", "true",
         [](const TDSPConnect&, const QJsonObject& r) {
             EXPECT_EQ(RecordedField(r, "TListentyp"), QString("ta0"));
             EXPECT_EQ(RecordedField(dsp_->requests().at(0).toObject(), "TListentyp"), QString("tan"));
             // The refresh reports its source as "p", where the registration check sends "u".
             EXPECT_EQ(RecordedField(r, "TSource"), QString("p"));
         }},
        {"list upload", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             c.SetPHPUrl(base_);
             return yes(c.dtaHochladen("U", path() + "/", "liste.tan", "p", "s"));
         },
         "POST", "/dsp/ovupload_list.php", {"TBefragung", "TPasswortb", "TPassworts", "TListname", "TSource", "datei"},
         "", "true", noCheck},
        {"zip upload", Program::Satellite, nothing,
         [&](TDSPConnect& c) { return yes(c.ZIPhochladen(tanFile, base_, "s")); }, "POST", "/dsp/ovupload_zip.php",
         {"TPassworts", "TName", "datei"}, "", "true", noCheck},
        {"report upload", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             c.SetPHPUrl(base_);
             return yes(c.Berichthochladen("2024", path() + "/", "liste.tan", "U", "p", "s"));
         },
         "POST", "/dsp/ovupload_berichtsdatei.php",
         {"TBefragung", "TPasswortb", "TPassworts", "TSource", "TDatei", "TJahr", "datei"}, "", "true", noCheck},
        {"reply form upload", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             c.SetPHPUrl(base_);
             return yes(c.FillformHochladen(path() + "/", "liste.tan", "U", "p", "s"));
         },
         "POST", "/dsp/ovupload_tofill.php",
         {"TBefragung", "TFillformname", "TPasswortb", "TPassworts", "TConfirmform", "TSource", "datei"}, "", "true",
         noCheck},
        {"text for the course platform", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             // This call reads its address from DSPUrl in the survey's settings, not from PHPUrl
             // as the neighbouring uploads do.
             c.DSPInfo4().DSPUrl = base_;
             return c.TextBereitstellen("Anmeldung", "anm.txt", "U", "p", "s");
         },
         "POST", "/dsp/upload-moodle-anm.php", {"TBefragung", "TPasswortb", "TPassworts", "TZname", "TSource", "datei"},
         "", "",
         [&](const TDSPConnect&, const QJsonObject& r) {
             // The text itself is the content of the file part; no local file is read for it. It
             // follows five form values, hence index 5.
             EXPECT_EQ(part(r, 5)["value"].toString(), QString("Anmeldung"));
         }},
        {"TAN list download", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             c.SetPHPUrl(base_);
             // Returns the list as text, one TAN per line with CR LF: the two TANs that SetUp gave
             // the survey.
             return c.Tansrunterladen(kName, kPw, kSpw, "tan");
         },
         "GET", "/dsp/ovholen_tans.php", {"TBefragung", "TPasswortb", "TPassworts", "TListentyp", "TSource"}, {},
         "TAN1\r\nTAN2\r\n", noCheck},
        {"TAN deletion", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             c.SetPHPUrl(base_);
             return yes(c.Tansloeschen(kName, kPw, kSpw));
         },
         "GET", "/dsp/ovloesch-tans.php", {"TBefragung", "TPasswortb", "TPassworts", "TSource"}, {}, "true",
         [](const TDSPConnect&, const QJsonObject& r) { EXPECT_EQ(RecordedField(r, "TSource"), QString("p")); }},
        {"PIN text", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             c.SetPHPUrl(base_);
             return yes(c.pinhochladen("Ihre PIN; bitte", kPw, kSpw));
         },
         "GET", "/dsp/ovsetpin.php", {"TBefragung", "TPasswortb", "TPassworts", "TPintext"}, {}, "true",
         [](const TDSPConnect&, const QJsonObject& r) {
             EXPECT_EQ(RecordedField(r, "TPintext"), QString("Ihre PIN; bitte"));
         }},
        {"info", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             // Here PHPUrl has to name the script as well, not just the folder. The query is
             // closed with an "&", which is why the expected field list ends with an empty name.
             c.SetPHPUrl(base_ + "ovinfo.php");
             // InfoHolen has no parameters, so the passwords come from the client's settings; the
             // survey password is filled in here for that.
             c.DSPInfo4().befragungspw = kPw;
             return c.InfoHolen();
         },
         "GET", "/dsp/ovinfo.php", {"TBefragung", "TPasswortb", "TPassworts", "TSource", ""},
         "TBefragung=" + qName + "&TPasswortb=" + qPw + "&TPassworts=" + qSpw + "&TSource=u&",
         "Befragung Umfrage ä&1: 2 Datensätze", noCheck},
        {"structure check", Program::Satellite,
         [] {
             dsp_->survey(kName, kPw, kSpw);
             // Registers the survey with a structure, which the check then fetches by name.
             dsp_->control({{"cmd", "survey"}, {"name", kName}, {"pw", kPw}, {"spw", kSpw}, {"structure", "S1|S2"}});
         },
         [&](TDSPConnect& c) {
             // The call compares the structure held by the client with the fetched one. Both are
             // "S1|S2" here, so it gives true, and the fetched text also goes to the log.
             c.strukturstr = "S1|S2";
             return yes(c.CheckStructure());
         },
         "GET", "/dsp/ovgetstructure.php", {"TBefragung"}, {}, "true",
         [](const TDSPConnect& c, const QJsonObject&) {
             EXPECT_EQ(c.loged, QStringList({"- Prüfung der Struktur", "S1|S2", "--------------------", ""}));
         }},
        {"form publication: picture, then the server form", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             c.SetPHPUrl(base_);
             // Generation and form type choose the way of publication: 24 with "htf" sends the
             // picture first and then the server form, while 23 with "htm" in the next row sends a
             // single static page.
             c.DSPInfo4().neuDsp = 24;
             c.DSPInfo4().httyp = "htf";
             c.DSPInfo4().pages = 2;
             c.DSPInfo4().struktstr = "S1";
             c.DSPInfo4().DspFbgName = "Online";
             return c.FormularBereitstellen2(formFolder + "Online.htm", "Online", "p", "s");
         },
         "POST", "/dsp/ovupload_htf.php",
         {"TBefragung", "THTFname", "TPasswortb", "TPassworts", "TPages", "TStructure", "TSource", "datei"}, "",
         "Formular bereitstellen - Vorbereitung\r\nDatei Online.htf hochgeladen.\r\nFormular: "
         "https://dsp.example/edit/Online",
         [&](const TDSPConnect& c, const QJsonObject& r) {
             // The picture comes first, so it is request 0, and r is the form that followed it.
             const QJsonObject picture = dsp_->requests().at(0).toObject();
             EXPECT_EQ(picture["script"].toString(), QString("ovupload_pic.php"));
             EXPECT_EQ(RecordedField(picture, "TZiel"), QString("web"));
             // Seven form values come before the file, so it is part 7. The picture's name in the
             // form is unchanged.
             EXPECT_EQ(part(r, 7)["value"].toString(),
                       QString("<form><input name=fgbname value=\"Online{x}\"><img src=\"bild.jpg\"></form>"));
             // The edit address is taken from the server's reply and kept in the client's
             // settings.
             EXPECT_EQ(c.DSPInfo4().DSPEditUrl, QString("https://dsp.example/edit/Online"));
         }},
        {"static form with reload lock", Program::Satellite, nothing,
         [&](TDSPConnect& c) {
             c.SetPHPUrl(base_);
             c.DSPInfo4().neuDsp = 23;
             c.DSPInfo4().httyp = "htm";
             c.DSPInfo4().replayprotect = 2;
             // Replaces the Online.htm written at the start, which had pictures; a row added after
             // this one would find this text.
             writeFile("form/Online.htm", "<html>Form</html>");
             // Just the first line of the returned log is compared; the rest is left open.
             return c.FormularBereitstellen2(formFolder + "Online.htm", "Online", "p", "s").section("\r\n", 0, 0);
         },
         "POST", "/dsp/ovupload.php",
         {"TBefragung", "TPasswortb", "TPassworts", "THtmlname", "TZiel", "TSource", "datei"}, "", "Formular hochladen",
         [&](const TDSPConnect&, const QJsonObject& r) {
             EXPECT_EQ(dsp_->requests().size(), 1); // no pictures for a DSP of generation 23
             // The reload lock needs PHP, so the page is to be stored as index.php, although the
             // file part itself is still named index.htm.
             EXPECT_EQ(RecordedField(r, "THtmlname"), QString("index.php"));
             EXPECT_EQ(part(r, 6)["filename"].toString(), QString("index.htm"));
             // With replayprotect 2 a PHP block is put in front of the page. The second condition
             // shows that the original HTML follows it unchanged.
             EXPECT_TRUE(part(r, 6)["value"].toString().startsWith("<?php\r\nsession_start();"));
             EXPECT_TRUE(part(r, 6)["value"].toString().endsWith("?>\r\n<html>Form</html>"));
         }},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework has already called this once for the test; calling it again for every row
        // resets the double and rewrites the survey files, so that a deletion in one row does not
        // reach the next.
        SetUp();
        row.prepare();
        // Drops the requests recorded so far, so that index 0 and the request count belong to this
        // row's call. Scripted replies must survive this, which is why prepare may come first.
        dsp_->clear();
        // Created after prepare and with the files just rewritten, because the client's settings
        // are read from them at this point.
        TDSPConnect c = client(row.program);
        const QString result = row.call(c);
        // Holds for every row, also where the result is "false" or an unknown survey: an unwelcome
        // answer from the server is not a failed request.
        EXPECT_FALSE(c.Failed()) << c.LastError().toStdString();
        EXPECT_EQ(result, row.result);
        // Taken before check runs, since a check may send another request and would otherwise
        // change what is the last one.
        const QJsonObject r = lastRequest();
        EXPECT_EQ(r["method"].toString(), row.method);
        EXPECT_EQ(r["path"].toString(), row.path);
        EXPECT_EQ(fieldNames(r), row.fields);
        // Rows with an empty query are checked by field names alone, as are the uploads, whose
        // values travel in the body.
        if (!row.query.isEmpty()) {
            EXPECT_EQ(r["query"].toString().toLatin1(), row.query);
        }
        row.check(c, r);
    }
}
