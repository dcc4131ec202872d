// The designer's transfers against the loopback collection point double: the registration query
// as the DSP receives it, its replies, the uploads after it, the deletion with the local answers,
// the form upload and the TAN lists; no password in any file written.
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/dsp/dspconnect.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "designertest.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/fixtures/dsp/dspsurveyfiles.h"
#include "tooltest.h"
#include "webform/core/anmeldung.h"
#include "webform/core/dspuebertragung.h"
#include "webform/core/rueckmeldung.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// Both passwords hold a character that is reserved in a URL: "#" starts the fragment and "&"
// separates fields. They only arrive whole if the client encodes them, so comparing a recorded
// field with kSpw also checks the encoding.
const QString kPw = QStringLiteral("befrag#1");
const QString kSpw = QStringLiteral("server&2");

// Collects the names of the query fields first and of the multipart parts after them, each in
// recorded order. A request without one of the two lists adds nothing for it, so GET and form
// uploads go through the same helper.
QStringList feldNamen(const QJsonObject& r) {
    QStringList n;
    for (const QJsonValue& f : r["fields"].toArray())
        n << f.toArray().at(0).toString();
    for (const QJsonValue& p : r["parts"].toArray())
        n << p.toObject()["name"].toString();
    return n;
}

// Keeps the order and the duplicates of the recorded requests. Comparing the result with a list
// therefore checks which scripts were called, in what sequence, and that no further request was
// sent.
QStringList skripte(const QJsonArray& requests) {
    QStringList s;
    for (const QJsonValue& r : requests)
        s << r.toObject()["script"].toString();
    return s;
}

// One double serves the whole suite, while each test gets its own folder with a survey of two
// records, its forms and its TAN lists. Tests script the replies of the double and then read its
// recorded requests.
class Uebertragung : public TempDirTest {
protected:
    static void SetUpTestSuite() { dsp_ = &SharedDspDouble(); }
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests never talk to a
        // double that did not start.
        ASSERT_TRUE(dsp_->started()) << dsp_->error().toStdString();
        // The double lives longer than a single test. Without the reset, the requests of the
        // previous test would stand at the front of the list that the comparisons read.
        dsp_->control({{"cmd", "reset"}});
        // A proxy left in the settings would come between the client and the loopback address, so
        // the default one is put in.
        Settings().proxy = TProxyInfo{};
        SetDataFolder(path() + "/");
        qdf = path("Umfrage.qdf");
        SurveyBuilder b(tf);
        b.createTyped(qdf, "asf", 3);
        // The null QVariant leaves the third question unanswered. The number of these records, 2,
        // is what the deletion test counts before and after.
        b.addRecord({1, 2, QVariant()});
        b.addRecord({2, 1, QVariant()});
        writeFile("Umfrage.htm", "<html><form action=\"x\"></form></html>");
        writeFile("Umfrage.htf", "<html><form action=\"x\">{--tan--}</form></html>");
        writeFile("tofill.htm", "<html>ausfüllen</html>");
        writeFile("Umfrage.tan", "T1\r\nT2\r\n");
        // The .ta0 starts with the same content as the .tan. The deletion test shortens only the
        // .tan and expects these two lines back.
        writeFile("Umfrage.ta0", "T1\r\nT2\r\n");
        base = dsp_->url("http", "/dsp/");
    }
    // A registration of the survey in mode `modus` on a DSP of type `typ`.
    std::unique_ptr<TAnmeldung> anmeldung(QChar modus, int typ = 30) {
        auto a = std::make_unique<TAnmeldung>(dsp, qdf, &tf);
        a->Info.ServerAdresse = base;
        a->Info.ServerClass = QString(modus);
        // The mode is held twice in Info and twice in the registration object itself. All four
        // must agree, or a test would describe two modes at once.
        a->Info.selserverclass = QString(modus);
        a->Info.FbgName = "Umfrage";
        a->Info.DspFbgName = "Umfrage_DSP";
        a->Info.neuDsp = typ;
        // Modes z and e are the non-classic ones; v and p, the others used here, give true.
        a->Info.classicDSP = !(modus == u'z' || modus == u'e');
        a->ServerClass = QString(modus);
        a->selServerClass = QString(modus);
        a->PHPUrl = base;
        // The temporary folder lies inside the test folder, so that the search for passwords over
        // path() also covers what is written there.
        a->TempOrdner = path("temp");
        QDir().mkpath(path("temp"));
        return a;
    }
    // Returned by value: a test can spoil one password in its copy without touching the data of
    // the next call.
    TAnmeldeDaten daten() const { return {"Jo", "Meier", "jo.meier@example.org", kPw, kSpw}; }

    // Points to the shared double and does not own it. It is static because SetUpTestSuite sets it
    // before the first fixture object exists.
    static inline TDspDouble* dsp_ = nullptr;
    TestPrompt prompt{true};
    TTableForm tf;
    TDSPConnect dsp{TSettingsProgram::Satellite};
    QString qdf, base;
};

} // namespace

TEST_F(Uebertragung, RegistrationQueriesArriveKeyByKey) {
    // The expected keys are put together from blocks in sending order. The row for type 5 is
    // written out in full because it lacks TPasswortw and THttps, which sit inside the common
    // block.
    const QStringList basis = {"TVorname", "TName", "TEmail", "TBefragung", "TPasswortb", "TPasswortw", "TPassworts",
                               "THttps"};
    const QStringList voll = {"TAnonymus", "TEditable", "TPages", "TQuote", "TStarttime", "TEndtime", "TTanRepNr"};
    const QStringList ende = {"TNoreplay", "TMobilehtml", "Abschicken", "TSource"};
    const struct {
        char modus;
        int typ;
        bool tans, abschnitte;
        QStringList keys;
    } faelle[] = {
        {'v', 5, false, false, {"TVorname", "TName", "TEmail", "TBefragung", "TPasswortb", "TPassworts", "Abschicken", "TSource"}},
        {'v', 30, true, false, basis + ende},
        {'z', 30, false, true,
         basis + QStringList{"TNotifyemail", "TConfirmform", "TNotifysubject"} + voll +
             QStringList{"TEmailsend", "TEmailfeldname"} + ende},
        {'e', 30, false, false,
         basis + QStringList{"TNotifyemail", "TConfirmform", "TNotifysubject"} + voll +
             QStringList{"TEmailsend", "TEmailfeldname"} + ende},
    };
    // Each row is a registration of its own against a reset double, so nothing registered or
    // recorded by the previous row can influence it.
    for (const auto& f : faelle) {
        dsp_->control({{"cmd", "reset"}});
        auto a = anmeldung(QLatin1Char(f.modus), f.typ);
        a->Info.useTan = f.tans;
        a->Info.abschnittbildung = f.abschnitte;
        a->Info.editable = f.modus == 'z';
        a->MitTans = f.tans;
        EXPECT_TRUE(a->AnmeldungSenden(daten())) << a->Log.join('\n').toStdString();
        // The registration is the first request; in the row with TANs, uploads follow it, so the
        // last request would be the wrong one.
        const QJsonObject r = dsp_->requests().first().toObject();
        EXPECT_EQ(r["script"].toString(), QString("ovanmeld.php"));
        EXPECT_EQ(feldNamen(r), f.keys) << f.modus << f.typ;
        // Checks the raw text of the query, because the key comparison above says nothing about
        // the values true and u.
        EXPECT_TRUE(r["query"].toString().endsWith("&Abschicken=true&TSource=u"));
        EXPECT_EQ(RecordedField(r, "TPassworts"), kSpw);
        // Below type 8 the survey goes under its own name, otherwise under its DSP name: the row
        // with type 5 gives Umfrage, those with type 30 give Umfrage_DSP.
        EXPECT_EQ(RecordedField(r, "TBefragung"), f.typ < 8 ? QString("Umfrage") : QString("Umfrage_DSP"));
        if (f.modus == 'z') {
            // The ticked editable option travels as 3, not as 1, while the unticked options travel
            // as 0.
            EXPECT_EQ(RecordedField(r, "TEditable"), QString("3"));
            EXPECT_EQ(RecordedField(r, "TAnonymus"), QString("0"));
            EXPECT_EQ(RecordedField(r, "TNoreplay"), QString("0"));
        }
        EXPECT_TRUE(a->Info.FbgRegistered);
        // After a successful registration the server password just used becomes the current one in
        // Info.
        EXPECT_EQ(a->Info.aktServerPW, kSpw);
    }
}

TEST_F(Uebertragung, RepliesAreJudgedAndExistingSurveysOffered) {
    // "200 OK" within a reply is not enough: the full status line counts as success, the same
    // words followed by "angemeldet" do not. "Ersetzen" is neither success nor plain failure but
    // offers to replace a survey that is already there.
    const struct {
        const char* antwort;
        bool erfolg, ersetzen;
        const char* status;
    } faelle[] = {
        {"OK: angemeldet", true, false, "Anmeldung war erfolgreich!"},
        {"HTTP/1.1 200 OK", true, false, "Anmeldung war erfolgreich!"},
        {"200 OK angemeldet", false, false, "Fehler: Anmeldung ist nicht gelungen!"},
        {"Ersetzen 17;1700000000", false, true, "Neu anmelden"},
    };
    for (const auto& f : faelle) {
        dsp_->script("ovanmeld.php", {{"body", f.antwort}});
        auto a = anmeldung('p');
        EXPECT_EQ(a->AnmeldungSenden(daten()), f.erfolg) << f.antwort;
        EXPECT_EQ(a->Ersetzen(), f.ersetzen) << f.antwort;
        EXPECT_EQ(a->Status, QString::fromUtf8(f.status)) << f.antwort;
        // The survey also counts as registered when replacing is offered, although AnmeldungSenden
        // returns false. A caller must therefore look at Ersetzen() too and not take false for
        // "not on the DSP".
        EXPECT_EQ(a->Info.FbgRegistered, f.erfolg || f.ersetzen) << f.antwort;
        if (f.ersetzen) {
            // The reply carries two values split by a semicolon: 17 answers, kept as text, and the
            // time of the last one in Unix seconds.
            EXPECT_EQ(a->Bestand.Anzahl, QString("17"));
            EXPECT_EQ(a->Bestand.Letzter, UnixToDateTime("1700000000"));
        }
    }
    // A closed port.
    auto a = anmeldung('p');
    // Nobody listens on this port, so the connection itself fails and there is no reply to judge.
    a->Info.ServerAdresse = QStringLiteral("http://127.0.0.1:%1/dsp/").arg(TDspDouble::closedPort());
    EXPECT_FALSE(a->AnmeldungSenden(daten()));
    EXPECT_EQ(a->Status, QString("Fehler beim Verbindungsversuch!"));
    EXPECT_TRUE(a->Log.contains("- Fehler beim Verbindungsversuch!"));
    EXPECT_TRUE(a->Fehlgeschlagen);
}

TEST_F(Uebertragung, ServerTemplateWithTansUploadsTemplateFormAndList) {
    auto a = anmeldung('v');
    a->Info.useTan = true;
    a->Info.usePIN = false;
    a->MitTans = true;
    ASSERT_TRUE(a->AnmeldungSenden(daten())) << a->Log.join('\n').toStdString();
    // The registration comes first, because the uploads need a survey on the DSP; the TAN list
    // then goes before the template.
    EXPECT_EQ(skripte(dsp_->requests()), QStringList({"ovanmeld.php", "ovupload_tan.php", "ovupload_htf.php"}));
    // The template is uploaded from a local copy that bears the DSP name, and httyp remembers
    // which kind of file went up.
    EXPECT_TRUE(QFile::exists(path("Umfrage_DSP.htf")));
    EXPECT_EQ(a->Info.httyp, QString("htf"));
    EXPECT_TRUE(a->Log.contains("- TAN-Listen hochgeladen"));
    EXPECT_TRUE(a->Info.DSPEditUrl.startsWith("https://dsp.example/edit/"));
    EXPECT_TRUE(a->FehlendeSchritte.isEmpty());
    // The DSP knows the TANs now.
    EXPECT_EQ(dsp_->control({{"cmd", "state"}})["surveys"].toObject()["Umfrage_DSP"].toObject()["tans"].toArray().size(), 2);

    // Access code and form to fill in in mode z.
    dsp_->control({{"cmd", "reset"}});
    // This registration leaves useTan and MitTans unset, so no TAN list is sent. The access code
    // and the form to fill in take its place before the template.
    auto z = anmeldung('z');
    z->Info.usePIN = true;
    z->Info.PINtext = "Code-7";
    z->Info.confirmform = true;
    ASSERT_TRUE(z->AnmeldungSenden(daten()));
    EXPECT_EQ(skripte(dsp_->requests()),
              QStringList({"ovanmeld.php", "ovsetpin.php", "ovupload_tofill.php", "ovupload_htf.php"}));
    EXPECT_TRUE(z->Log.contains("- Zugangskennwort gesetzt"));
}

TEST_F(Uebertragung, FailedUploadsAfterARegistrationAreNamed) {
    // Only the template is refused. The TAN list still goes through, which is why the list of
    // failed steps holds a single entry.
    dsp_->script("ovupload_htf.php", {{"status", 500}, {"body", "kaputt"}});
    auto a = anmeldung('v');
    a->Info.useTan = true;
    a->MitTans = true;
    // The return value speaks for the registration alone. Upload failures show up in
    // FehlendeSchritte, Status and Log, so a caller who needs the complete result has to read
    // those as well.
    EXPECT_TRUE(a->AnmeldungSenden(daten()));
    EXPECT_TRUE(a->Info.FbgRegistered);
    EXPECT_EQ(a->FehlendeSchritte, QStringList{"Formular"});
    EXPECT_EQ(a->Status, UebertragungFehlgeschlagen);
    EXPECT_TRUE(a->Log.contains("- fehlgeschlagen: Formular"));
}

TEST_F(Uebertragung, OnlyAConfirmedDeletionRemovesTheLocalAnswers) {
    // Reads the count from the .qda file on every call, so it shows what is really stored. The
    // result is text, hence the comparison with "2".
    const auto anzahl = [&] { return sqlite(path("Umfrage.qda"), "SELECT count(*) FROM answers"); };
    ASSERT_EQ(anzahl(), QString("2"));
    // T1 is taken out as if it had been used; otherwise restoring the list would leave no visible
    // trace.
    writeFile("Umfrage.tan", "T2\r\n");
    // The double gets the survey with its passwords, so the refusal below comes from its own check
    // and not from a scripted reply.
    dsp_->survey("Umfrage_DSP", kPw, kSpw, {"1;2"});

    // Refused (wrong password): nothing local changes, the DSP's text is named.
    auto a = anmeldung('v');
    QString meldung;
    TAnmeldeDaten falsch = daten();
    falsch.BefragungsPw = "verkehrt9";
    EXPECT_FALSE(a->DatenLoeschen(falsch, &meldung));
    EXPECT_TRUE(meldung.contains("Kennwort falsch")) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains("Die lokalen Daten bleiben erhalten."));
    EXPECT_EQ(anzahl(), QString("2"));
    EXPECT_EQ(readFile(path("Umfrage.tan")), QByteArray("T2\r\n"));
    // A reply the client cannot judge as done: the same.
    dsp_->script("ovloesch.php", {{"body", "Irgendwas"}});
    // The passwords are right this time; the unclear reply alone must be enough to keep the
    // answers.
    EXPECT_FALSE(a->DatenLoeschen(daten(), &meldung));
    EXPECT_EQ(anzahl(), QString("2"));
    // Hands the script back to the built-in behaviour of the double, which can then confirm the
    // deletion.
    dsp_->unscript("ovloesch.php");

    // Confirmed: the answers go, the TAN list is whole again.
    EXPECT_TRUE(a->DatenLoeschen(daten(), &meldung)) << meldung.toStdString();
    EXPECT_EQ(anzahl(), QString("0"));
    EXPECT_EQ(readFile(path("Umfrage.tan")), QByteArray("T1\r\nT2\r\n"));
    const QJsonObject r = dsp_->requests().last().toObject();
    EXPECT_EQ(r["script"].toString(), QString("ovloesch.php"));
    EXPECT_EQ(feldNamen(r), QStringList({"TBefragung", "TPasswortb", "TPassworts", "TSource", "Abschicken"}));
}

TEST_F(Uebertragung, FormUploadGivesItsAddressOnlyWhenConfirmed) {
    TFormularUpload u;
    u.PHPUrl = base;
    u.FormularName = path("Umfrage.htm");
    u.DspName = "Umfrage_DSP";
    u.Modus = "z";
    u.BefragungsPw = kPw;
    u.ServerPw = kSpw;
    TDspInfo info;
    info.httyp = "htm";
    info.ServerAdresse = base;
    // FormularHochladen receives no TDspInfo, so the connection has to know the server and the
    // file type beforehand.
    dsp.SetDSPInfo4(info);
    TUploadErgebnis e = FormularHochladen(dsp, u);
    EXPECT_TRUE(e.ok) << e.Log.toStdString();
    EXPECT_TRUE(e.FormUrl.startsWith("https://dsp.example/edit/"));
    EXPECT_EQ(skripte(dsp_->requests()), QStringList({"ovupload.php", "ovupload_tofill.php"}));

    // Without tofill.htm only the form; a refused form gives no address.
    dsp_->clear();
    QFile::remove(path("tofill.htm"));
    dsp_->script("ovupload.php", {{"status", 500}, {"body", "Fehler"}});
    e = FormularHochladen(dsp, u);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.FormUrl.isEmpty());
    EXPECT_EQ(e.Fehlend, QStringList{"Formular"});
    EXPECT_EQ(skripte(dsp_->requests()), QStringList({"ovupload.php"}));
}

TEST_F(Uebertragung, TanListsGoUpAndComeBackWhole) {
    // The TANs on the double differ from the local ones. Neither local file can pass the
    // comparison below by holding the old list of the DSP.
    dsp_->survey("Umfrage_DSP", kPw, kSpw, {}, {"A1", "A2", "A3"});
    TDspInfo info;
    info.ServerAdresse = base;
    info.DspFbgName = "Umfrage_DSP";
    writeFile("Umfrage.tan", "N1\r\nN2\r\n");
    TTanErgebnis e = TansUebertragen(dsp, info, qdf, kPw, kSpw);
    EXPECT_TRUE(e.ok) << e.Meldung.toStdString();
    EXPECT_EQ(e.Meldung, QString("Die Dateien wurden auf den DSP übertragen."));
    EXPECT_EQ(readFile(path("Umfrage.tan")), QByteArray("N1\r\nN2\r\n"));
    // The .ta0 still held T1 and T2 from SetUp, so this shows that the transfer rewrites it along
    // with the .tan.
    EXPECT_EQ(readFile(path("Umfrage.ta0")), QByteArray("N1\r\nN2\r\n"));

    // A refused upload and a missing list leave the files alone.
    dsp_->script("ovupload_tan.php", {{"status", 500}, {"body", "nein"}});
    writeFile("Umfrage.tan", "X1\r\n");
    e = TansUebertragen(dsp, info, qdf, kPw, kSpw);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.Meldung.startsWith(UebertragungFehlgeschlagen));
    // The new X1 stays in the .tan only: a refused upload must not carry it into the .ta0.
    EXPECT_EQ(readFile(path("Umfrage.ta0")), QByteArray("N1\r\nN2\r\n"));
    // This refusal comes as plain text in the body, without an error status being scripted. It
    // must not be written into the .tan as if it were a list.
    dsp_->script("ovholen_tans.php", {{"body", "Fehler"}});
    e = TansVomDspHolen(dsp, info, qdf, kPw, kSpw);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(readFile(path("Umfrage.tan")), QByteArray("X1\r\n"));
}

TEST_F(Uebertragung, NoPasswordReachesAnyFileOrLog) {
    auto a = anmeldung('v');
    // Turns on the log file, whose existence is checked below; without it the search would have
    // nothing to find and prove little.
    a->ErrorLog = true;
    a->Info.useTan = true;
    a->MitTans = true;
    ASSERT_TRUE(a->AnmeldungSenden(daten()));
    // Here the DSP itself quotes the password in its reply, so leaving it out of the client's own
    // messages is not sufficient.
    dsp_->script("ovanmeld.php", {{"body", "Fehler: das Kennwort " + kPw + " ist falsch"}});
    a->AnmeldungSenden(daten());
    // A connection failure is the third way into the log, after a success and a refusal.
    a->Info.ServerAdresse = QStringLiteral("http://127.0.0.1:%1/dsp/").arg(TDspDouble::closedPort());
    a->AnmeldungSenden(daten());
    EXPECT_TRUE(QFile::exists(path("temp/error.log")));
    EXPECT_EQ(FilesContaining(path(), {kPw, kSpw}), QStringList());
    for (const QString& z : a->Log) {
        EXPECT_FALSE(z.contains(kPw)) << z.toStdString();
        EXPECT_FALSE(z.contains(kSpw)) << z.toStdString();
    }
}

TEST(Rueckmeldung, TextLinesAndPicturePaths) {
    // Both kinds of line end become one <br>, and line ends at the close of the text are dropped,
    // so no empty lines trail behind.
    EXPECT_EQ(RueckmeldeTextZeile("Danke\r\nfür alles\nbis bald\r\n\r\n"), QString("Danke<br>für alles<br>bis bald"));
    EXPECT_EQ(RueckmeldeTextMemo("Danke<br>bis bald<br>"), QString("Danke\r\nbis bald"));
    // An empty text goes up as "-" and not as an empty value.
    EXPECT_EQ(RueckmeldeTextHochladen(""), QString("-"));
    EXPECT_EQ(RueckmeldeTextHochladen("x"), QString("x"));
    const struct {
        const char* src;
        // Relative means staying within the folder of the page. The path bilder/../../a.png goes
        // one level down and two up, ending one above the start, so it is refused although it does
        // not begin with "..".
        bool relativ;
    } pfade[] = {{"bilder/a.png", true}, {"a.png", true},      {"../a.png", false},       {"bilder/../../a.png", false},
                 {"/etc/a.png", false},  {"C:\\a.png", false}, {"http://x.de/a.png", false}, {"data:image/png;base64,AA", false}};
    for (const auto& p : pfade)
        EXPECT_EQ(RelativerBildpfad(p.src), p.relativ) << p.src;
    // The marker goes in front of relative sources only, whatever the case of the tag and the kind
    // of quotes, and the rest of the tag stays as it was written.
    EXPECT_EQ(BildpfadeMarkieren("<p><img src=\"bilder/a.png\" alt=\"x\"><IMG width=3 SRC='b.gif'>"
                                 "<img src=\"https://x.de/c.png\"></p>"),
              QString("<p><img src=\"[--formfolder--]bilder/a.png\" alt=\"x\"><IMG width=3 SRC='[--formfolder--]b.gif'>"
                      "<img src=\"https://x.de/c.png\"></p>"));
}

TEST_F(Uebertragung, ReplyPageArrivesWithItsPicturesAndMarkedPaths) {
    writeFile("quelle/seite.htm", "<html><img src=\"bilder/Logo.png\"><img src=\"fehlt.png\">"
                                  "<img src=\"../geheim.png\"><img src=\"http://x.de/c.png\"></html>");
    writeFile("quelle/bilder/Logo.png", "PNG");
    // This file really exists next to the source folder. Its absence from the copy is therefore
    // due to its path and not to a file that could not be found.
    writeFile("geheim.png", "geheim");
    const QString ziel = RueckmeldeOrdner(qdf) + "reply.htm";
    QStringList bilder;
    ASSERT_TRUE(RueckmeldeSeiteKopieren(path("quelle/seite.htm"), ziel, &bilder, nullptr));
    // All four sources are listed, including the three that are not copied.
    EXPECT_EQ(bilder.size(), 4);
    EXPECT_EQ(readFile(path("reply/bilder/Logo.png")), QByteArray("PNG"));
    // The listing does not descend into subfolders, so the copied logo in bilder does not appear
    // in it.
    EXPECT_EQ(QDir(path("reply")).entryList(QDir::Files), QStringList({"reply.htm"})); // nothing from outside
    EXPECT_FALSE(QFile::exists(path("reply/fehlt.png")));

    TDspInfo info;
    info.ServerAdresse = base;
    info.DspFbgName = "Umfrage_DSP";
    TRueckmeldeUpload u{ziel, true, kPw, kSpw};
    QStringList fehlend;
    ASSERT_TRUE(RueckmeldungHochladen(dsp, info, u, &fehlend));
    EXPECT_TRUE(fehlend.isEmpty());
    const QJsonArray r = dsp_->requests();
    // The picture goes up before the page that refers to it. The other three sources cause no
    // request, and the absent fehlt.png is not reported as a failed upload either.
    EXPECT_EQ(skripte(r), QStringList({"ovupload_pic.php", "ovupload-reply.php"}));
    const QJsonObject seite = r.last().toObject();
    EXPECT_EQ(RecordedField(seite, "TBefragung"), QString("Umfrage_DSP"));
    EXPECT_EQ(RecordedField(seite, "TSource"), QString("u"));
    EXPECT_EQ(RecordedField(seite, "THtmlname"), QDir::toNativeSeparators(ziel));
    QString html;
    // The part with a file name is the page itself; the ordinary form fields have none and are
    // passed over.
    for (const QJsonValue& p : seite["parts"].toArray())
        if (!p.toObject()["filename"].isNull())
            html = p.toObject()["value"].toString();
    EXPECT_TRUE(html.contains("src=\"[--formfolder--]bilder/Logo.png\"")) << html.toStdString();
    EXPECT_TRUE(html.contains("src=\"../geheim.png\"")) << html.toStdString();
    EXPECT_TRUE(html.contains("src=\"http://x.de/c.png\"")) << html.toStdString();

    // A refused picture is named; a refused page fails the upload.
    dsp_->clear();
    dsp_->script("ovupload_pic.php", {{"status", 500}, {"body", "nein"}});
    dsp_->script("ovupload-reply.php", {{"status", 500}, {"body", "nein"}});
    EXPECT_FALSE(RueckmeldungHochladen(dsp, info, u, &fehlend));
    // The list holds pictures only. That the page was refused is told by the return value.
    EXPECT_EQ(fehlend, QStringList{"bilder/Logo.png"});
}
