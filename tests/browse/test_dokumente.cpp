// The document viewer's lists: the page built from the program list and the shared list, its
// confinement of what a downloaded list may bring, and the document service against the loopback
// double (news, dates, cut and failed downloads, hostile lists, an unknown CA).
#include "browse/core/dokumentdienst.h"
#include "browse/core/dokumentliste.h"
#include "common/base/pathutils.h"
#include "common/dsp/dspconnect.h"
#include "common/settings/settings.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/fixtures/dsp/dspsurveyfiles.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Checks how document lists become an HTML page and how a newer list and its documents are
// fetched. The helpers build list lines of seven fields separated by "|": a heading, a line of
// type 0 carrying the list's date, and lines of type 1 for the documents. The page tests set both
// lists in memory or let a whole run read them from disk. The service tests write the shared list,
// script the replies of a local server double, and then compare the folder and the recorded
// requests.
QString kopf() {
    return QStringLiteral("Nr|Name|Text|Adresse|x|x|Datum");
}
// The last field is the date of the whole list, which the page and the service read from this
// line.
QString listenZeile(const QString& datum) {
    return QStringLiteral("0|Liste|Dokumente|-|-|-|") + datum;
}
// The four values go into one arg() call, so a "%1" inside a name or address would not be replaced
// again. dok("A", "a", "c", "1") gives "1|A|a|c|pdf|-|1".
QString dok(const QString& name, const QString& text, const QString& adresse, const QString& datum) {
    return QStringLiteral("1|%1|%2|%3|pdf|-|%4").arg(name, text, adresse, datum);
}

class DokSeiteTest : public TempDirTest {
protected:
    // Both folders exist before each test, but hold no documents until the test writes them.
    void SetUp() override {
        seite.docPfad = path("gemeinsam") + '/';
        seite.docExePfad = path("programm/doc") + '/';
        QDir().mkpath(seite.docPfad);
        QDir().mkpath(seite.docExePfad);
    }
    // The expected link is encoded in full: a blank becomes %20 and "#" becomes %23. A bare "#"
    // would start a fragment and cut the file name.
    QString url(const QString& datei) { return QUrl::fromLocalFile(datei).toString(QUrl::FullyEncoded); }
    TDokSeite seite;
};

TEST_F(DokSeiteTest, EachDocumentGetsItsNewestCopyOrItsOnlineAddress) {
    // Only these three documents exist locally. The others must become online links or drop out.
    writeFile("programm/doc/anleitung a.pdf", "a");
    writeFile("gemeinsam/nur#gemeinsam.pdf", "g");
    writeFile("programm/doc/lokal.pdf", "l");
    // A stands in both lists, with the later date here. L, M and S stand only in this list, and M
    // has no local file.
    seite.programmListe = {kopf(), listenZeile("20240101"),
                           dok("A", "neuer im Programm", "https://x.example/d/anleitung a.pdf", "20240601"),
                           dok("L", "nur lokal", "https://x.example/d/lokal.pdf", "20240101"),
                           dok("M", "fehlt lokal", "https://x.example/d/fehlt.pdf", "20240101"),
                           dok("S", "eine Seite", "https://x.example/seite.htm", "20240101")};
    seite.gemeinsameListe = {kopf(), listenZeile("20240301"),
                             dok("A", "älter", "https://x.example/d/anleitung a.pdf", "20240301"),
                             dok("G", "liegt da", "https://x.example/d/nur#gemeinsam.pdf", "20240301"),
                             dok("O", "online", "http://x.example/d/online.pdf", "20240301"),
                             dok("Z", "erwähnt L und M", "https://x.example/d/z.pdf", "20240301")};
    seite.gemeinsameListeDa = true;
    seite.Aufbauen();
    // Without a dataline.txt a row has this built-in form.
    auto zeile = [](const QString& adresse, const QString& titel, const QString& text) {
        return QStringLiteral("<tr><td><a href=\"%1\">%2</a></td><td>%3</td></tr>").arg(adresse, titel, text);
    };
    // The rows of the shared list come first, then what only the program list has. A appears once,
    // with the shared list's text but a link to the program's copy. O turns from http to https. L
    // still gets its own row although the text of Z mentions it, and M has none.
    EXPECT_EQ(seite.seite,
              (QStringList{"<b>Aktuelle Dokumente für Orvanto und für alle Zusatzprogramme.</b><br><br>",
                           zeile(url(path("programm/doc/anleitung a.pdf")), "A", "älter"),
                           zeile(url(path("gemeinsam/nur#gemeinsam.pdf")), "G", "liegt da"),
                           zeile("https://x.example/d/online.pdf", "O .. [online]", "online"),
                           zeile("https://x.example/d/z.pdf", "Z .. [online]", "erwähnt L und M"),
                           zeile(url(path("programm/doc/lokal.pdf")), "L", "nur lokal"),
                           zeile("https://x.example/seite.htm", "S .. [online]", "eine Seite")}));
    // Guards the comparison above: both sides would agree even if url() left the "#" as it is.
    EXPECT_TRUE(url(path("gemeinsam/nur#gemeinsam.pdf")).contains("nur%23gemeinsam.pdf"));
    EXPECT_TRUE(seite.log.contains("- nur in gemeinsamer Liste -"));
    EXPECT_EQ(seite.zeitstrloc, "20240101");
    EXPECT_EQ(seite.zeitstrgem, "20240301");

    // The same object is built again without the shared list. Four rows instead of seven show that
    // the page starts afresh and is not appended to.
    seite.onlinesuche = false;
    seite.gemeinsameListe.clear();
    seite.gemeinsameListeDa = false;
    seite.Aufbauen();
    EXPECT_EQ(seite.seite.size(), 4); // heading, A, L, S
    EXPECT_TRUE(seite.seite[3].contains("S .. [ nur online! ]"));
    EXPECT_TRUE(seite.log.contains("--- keine Gemeinsame Liste gefunden ---"));
}

TEST_F(DokSeiteTest, AHostileListIsEscapedAndConfined) {
    // The file really exists, so leaving out the links to it cannot be explained by a missing
    // target.
    writeFile("geheim.txt", "x");
    seite.programmListe = {kopf(), listenZeile("20240101")};
    // The first entry has a harmless address and hostile text, so it must stay, but escaped. The
    // other four have addresses that must not become links: a script, a file outside the document
    // folders, a relative path upwards and a data page.
    seite.gemeinsameListe = {kopf(), listenZeile("20240301"),
                             dok("<script>alert(1)</script>", "\"><img src=x onerror=alert(2)>", "https://x.example/a.pdf", "1"),
                             dok("J", "j", "javascript:alert(3)", "1"),
                             dok("F", "f", url(path("geheim.txt")), "1"),
                             dok("P", "p", "../geheim.txt", "1"),
                             dok("D", "d", "data:text/html,<b>x</b>", "1")};
    seite.gemeinsameListeDa = true;
    seite.Aufbauen();
    // The heading and the one escaped row. The four other entries are counted in the log below.
    ASSERT_EQ(seite.seite.size(), 2);
    EXPECT_FALSE(seite.seite[1].contains("<script>"));
    EXPECT_FALSE(seite.seite[1].contains("<img"));
    EXPECT_TRUE(seite.seite[1].contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(seite.seite[1].contains("&quot;&gt;&lt;img"));
    EXPECT_EQ(seite.log.filter("- ausgelassen").size(), 4);
}

TEST_F(DokSeiteTest, ARunWritesItsLogAndPageLinesAndTakesTheRowTemplate) {
    writeFile("programm/doc/doclist.lst",
              (QStringList{kopf(), listenZeile("20240101"), dok("A", "a", "https://x.example/d/a.pdf", "1")}.join("\r\n"))
                  .toUtf8());
    writeFile("programm/doc/a.pdf", "a");
    // Titel stands twice in the template to show that each occurrence is replaced. The second line
    // of the file must not reach the page.
    writeFile("programm/dataline.txt", "<li>{--Titel--}: {--URL--} {--Text--} {--Titel--}</li>\r\nzweite Zeile");
    // Program folder, shared folder and log folder. This time the run reads the lists itself from
    // these paths.
    TDokSeitenLauf lauf{path("programm"), path("gemeinsam"), path("log"), true};
    QString fehler;
    const TDokSeite s = DokSeiteErstellen(lauf, &fehler);
    EXPECT_TRUE(fehler.isEmpty());
    ASSERT_EQ(s.seite.size(), 2);
    EXPECT_EQ(s.seite[1], "<li>A: " + url(path("programm/doc/a.pdf")) + " a A</li>");
    EXPECT_TRUE(QFileInfo(path("log/orvdocs-logfile.txt")).isFile());
    // The page lines are stored with CRLF, also after the last one.
    EXPECT_EQ(readFile(path("log/verwendete-doclist.txt")), (s.seite.join("\r\n") + "\r\n").toUtf8());
}

TEST(DokListenTest, FormsAndNames) {
    EXPECT_TRUE(IstDokListe({kopf(), listenZeile("20240101"), dok("a", "b", "c", "20240101")}));
    // The date has seven digits, one too few, and that alone makes the list invalid.
    EXPECT_FALSE(IstDokListe({kopf(), listenZeile("2024011")}));
    // An error page sent in place of a list has several lines too, so the form of the lines has to
    // decide.
    EXPECT_FALSE(IstDokListe({"<html>", "<head><title>Fehler 500</title></head>", "<body>kaputt</body>"}));
    EXPECT_FALSE(IstDokListe({kopf(), listenZeile("20240101"), "nur|drei|Felder"}));
    // Refused are the empty name, a path upwards, a leading dot, both kinds of separator and a
    // control character. A backslash counts on every platform.
    for (const char* schlecht : {"", "../x", ".versteckt", "a/b", "a\\b", "a\tb"})
        EXPECT_FALSE(IstEinfacherDateiname(schlecht)) << schlecht;
    EXPECT_TRUE(IstEinfacherDateiname("Anleitung 2 #neu.pdf"));
}

class DokDienstTest : public TempDirTest {
protected:
    // The double is shared by the tests, so scripts, files and records of an earlier test have to
    // go first. The proxy is cleared because the requests must reach the loopback address
    // directly.
    void SetUp() override {
        dsp.control({{"cmd", "reset"}});
        Settings().proxy = TProxyInfo{};
        // The closing slash is needed, since file names are appended to the folder as they are.
        dienst.DocOrdner = path("gemeinsam") + '/';
        dienst.docExeOrdner = path("programm/doc") + '/';
        dienst.DienstAdresse = dsp.url("https", "");
        dienst.UserInfos = "6.5|nutzer|rechner";
        QDir().mkpath(dienst.DocOrdner);
        QDir().mkpath(dienst.docExeOrdner);
    }
    // Sets the list the server will answer with, its lines joined by CRLF.
    void liste(const QStringList& zeilen) { dsp.set("docs", zeilen.join("\r\n")); }
    // A plain http address of the TLS listener: the service must fetch it over https.
    QString adresse(const QString& name) { return dsp.url("https", "/_docs/ordner/").replace("https:", "http:") + name; }
    // Reads the shared list from disk, so the tests see what was stored and not what the service
    // holds in memory.
    QStringList gemeinsam() {
        QStringList l = DokListeLesen(dienst.DocOrdner + "doclist.lst");
        return l;
    }
    // The order of these members matters: dienst is built on client, so client must be declared
    // first, and it is then also destroyed last.
    TDspDouble& dsp = SharedDspDouble();
    TDSPConnect client{TSettingsProgram::Satellite};
    TDokumentDienst dienst{client};
};

TEST_F(DokDienstTest, TheListDateSentIsTheLaterOfTheTwoLists) {
    // With no list at all the service falls back on a fixed date.
    EXPECT_EQ(dienst.GetDocListVersion(), "20241030"); // no program list
    writeFile("programm/doc/doclist.lst", (kopf() + "\r\n" + listenZeile("2024111")).toUtf8());
    EXPECT_EQ(dienst.GetDocListVersion(), "20241030"); // a date of seven characters
    writeFile("programm/doc/doclist.lst", (kopf() + "\r\n" + listenZeile("20250101")).toUtf8());
    writeFile("gemeinsam/doclist.lst", (kopf() + "\r\n" + listenZeile("20250301")).toUtf8());
    // Both lists are valid now, and the shared one is later than the program's 20250101.
    EXPECT_EQ(dienst.GetDocListVersion(), "20250301");
    EXPECT_FALSE(dienst.checkIfNeue());
    const QJsonArray r = dsp.requests();
    // One request in all: asking for the version four times above sent nothing.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].toObject()["path"].toString(), "/_docs/getnewdocsinfo.php");
    EXPECT_EQ(RecordedField(r[0].toObject(), "TAktver"), "20250301");
    EXPECT_EQ(RecordedField(r[0].toObject(), "TInfo"), "6.5|nutzer|rechner");
}

TEST_F(DokDienstTest, NoNewsAndRepliesThatAreNoListChangeNothing) {
    writeFile("gemeinsam/doclist.lst", (kopf() + "\r\n" + listenZeile("20250301")).toUtf8());
    const auto vorher = FolderHashes(path());
    // The bare word, the word inside a sentence and a page of HTML: none of them is a list, so
    // neither the query nor the update may act on them.
    for (const QString& antwort : {QString("no_news"), QString("Es gibt no_news heute"),
                                   QString("<html><body><h1>Wartung</h1></body></html>")}) {
        dsp.set("docs", antwort);
        EXPECT_FALSE(dienst.checkIfNeue()) << antwort.toStdString();
        EXPECT_FALSE(dienst.DocsAktualisieren());
    }
    // A server error is handled like a reply that is no list.
    dsp.script("getnewdocsinfo.php", {{"status", 500}, {"body", "kaputt"}});
    EXPECT_FALSE(dienst.DocsAktualisieren());
    dienst.DienstAdresse = dsp.url("https_unknown", "");
    dsp.unscript("getnewdocsinfo.php");
    // A good and newer list is on offer here, so only the certificate can be the reason for the
    // refusal.
    liste({kopf(), listenZeile("20250401"), dok("A", "a", adresse("a.pdf"), "20250401")});
    EXPECT_FALSE(dienst.checkIfNeue()); // an unknown CA is refused
    dienst.DienstAdresse.clear();
    // Drops the records of the earlier queries, otherwise the count below would not be zero.
    dsp.clear();
    EXPECT_FALSE(dienst.checkIfNeue()); // no address: no query at all
    EXPECT_TRUE(dsp.requests().isEmpty());
    EXPECT_EQ(FolderHashes(path()), vorher);
}

TEST_F(DokDienstTest, NewAndLaterDocumentsAreFetchedOverHttpsAndFailuresAreFetchedAgain) {
    // The state before the update. Gleich keeps its date in the new list, while Später and Kaputt
    // get a later one.
    writeFile("gemeinsam/doclist.lst",
              QStringList{kopf(), listenZeile("20250101"), dok("Gleich", "g", adresse("gleich.pdf"), "20250101"),
                          dok("Später", "s", adresse("spaeter.pdf"), "20250101"),
                          dok("Kaputt", "k", adresse("kaputt.pdf"), "20250101")}
                  .join("\r\n")
                  .toUtf8());
    // The old copy has to survive the broken download.
    writeFile("gemeinsam/kaputt.pdf", "alt");
    dsp.file("ordner/spaeter.pdf", "neu s");
    dsp.file("ordner/neu.pdf", "neu n");
    // Would turn up in the folder if the unchanged document were fetched after all.
    dsp.file("ordner/gleich.pdf", "darf nicht kommen");
    // Seven documents: one unchanged, five to fetch, and one whose name would lead out of the
    // folder.
    const QStringList neu = {kopf(), listenZeile("20250201"), dok("Gleich", "g", adresse("gleich.pdf"), "20250101"),
                             dok("Später", "s", adresse("spaeter.pdf"), "20250201"),
                             dok("Neu", "n", adresse("neu.pdf"), "20250201"),
                             dok("Kaputt", "k", adresse("kaputt.pdf"), "20250201"),
                             dok("Fehlt", "f", adresse("fehlt.pdf"), "20250201"),
                             dok("Weg", "w", adresse("weg.pdf"), "20250201"),
                             dok("Böse", "b", adresse("..\\..\\böse.pdf"), "20250201")};
    liste(neu);
    // kaputt.pdf and weg.pdf are ready on the server for the second run. In the first the script
    // below answers in their place. fehlt.pdf is never provided.
    dsp.file("ordner/kaputt.pdf", "neu k");
    dsp.file("ordner/weg.pdf", "neu w");
    QList<QString> namen;
    dienst.Fortschritt = [&](int, int, const QString& name) { namen << name; };
    // kaputt.pdf breaks off inside its body, fehlt.pdf gets a server error, weg.pdf a dropped connection
    dsp.control({{"cmd", "script"}, {"script", "getfile.php"},
                 {"answers", QJsonArray{QJsonObject{{"body", "neu s"}}, QJsonObject{{"body", "neu n"}},
                                        QJsonObject{{"mode", "cut"}, {"body", "neu k"}},
                                        QJsonObject{{"status", 500}, {"body", "Serverfehler"}},
                                        QJsonObject{{"mode", "drop"}}}}});
    // The update counts as done although three documents failed.
    EXPECT_TRUE(dienst.DocsAktualisieren());
    EXPECT_EQ(readFile(dienst.DocOrdner + "spaeter.pdf"), "neu s");
    EXPECT_EQ(readFile(dienst.DocOrdner + "neu.pdf"), "neu n");
    EXPECT_EQ(readFile(dienst.DocOrdner + "kaputt.pdf"), "alt");
    // The date alone decides: gleich.pdf is not fetched although no local copy exists.
    EXPECT_FALSE(QFileInfo::exists(dienst.DocOrdner + "gleich.pdf"));
    EXPECT_FALSE(QFileInfo::exists(dienst.DocOrdner + "fehlt.pdf"));
    EXPECT_FALSE(QFileInfo::exists(dienst.DocOrdner + "docneu.lst"));
    // As many calls as the new list has documents, two more than the five that are fetched.
    EXPECT_EQ(namen.size(), 7);
    const QJsonArray r = dsp.requests();
    int holen = 0;
    for (const QJsonValue& v : r) {
        const QJsonObject o = v.toObject();
        if (o["script"].toString() != "getfile.php")
            continue;
        ++holen;
        EXPECT_EQ(o["port"].toString(), "https"); // an http address is fetched over https
        // The folder is taken from the address, between /_docs/ and the file name.
        EXPECT_EQ(RecordedField(o, "TFolder"), "ordner");
    }
    EXPECT_GE(holen, 5); // a dropped connection is tried again by the client
    // the failed documents: the old line stays, the new one stays out, the list keeps the date asked with
    const QStringList jetzt = gemeinsam();
    // Had the new date been stored, the next query would ask with 20250201 and the failed
    // documents would not be offered again.
    EXPECT_EQ(DokListenDatum(jetzt), "20250101");
    EXPECT_TRUE(jetzt.contains(dok("Kaputt", "k", adresse("kaputt.pdf"), "20250101")));
    // This line carries its new date, so the next run sees no difference and leaves the document
    // alone.
    EXPECT_TRUE(jetzt.contains(dok("Neu", "n", adresse("neu.pdf"), "20250201")));
    EXPECT_TRUE(jetzt.filter("|Fehlt|").isEmpty());
    EXPECT_TRUE(jetzt.filter("|Weg|").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dienst.DocOrdner + "weg.pdf"));
    EXPECT_TRUE(jetzt.filter("|Böse|").isEmpty());

    // next run: the same list again, only the failed ones are fetched
    dsp.unscript("getfile.php");
    // Empties the records, so that the count below covers the second run only.
    dsp.clear();
    EXPECT_TRUE(dienst.DocsAktualisieren());
    EXPECT_EQ(readFile(dienst.DocOrdner + "kaputt.pdf"), "neu k");
    int wieder = 0;
    for (const QJsonValue& v : dsp.requests())
        wieder += v.toObject()["script"].toString() == "getfile.php";
    // The name with backslashes is not among them: it is never asked for, in this run either.
    EXPECT_EQ(wieder, 3); // kaputt.pdf, fehlt.pdf (not on the server) and weg.pdf
    EXPECT_EQ(readFile(dienst.DocOrdner + "weg.pdf"), "neu w");
}

} // namespace
