// The form generation on the hostile survey: which files each mode writes, the removal of the
// markers, the form to fill in, the form action, the fields of the collection point settings, and
// a write that fails.
#include "common/base/textfile.h"
#include "filesizelimit.h"
#include "tempdir.h"
#include "webform/core/formulardateien.h"
#include "webformfixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// The UTF-8 byte order mark, compared with the raw bytes from readFile.
const QByteArray kBom("\xEF\xBB\xBF");

// Each test gets its own temporary folder holding the survey hostile.qdf, whose base name returns
// in the names of the files written. A test changes form->Optionen, generates, and then looks at
// the files through path(). The options have to be set before the generation.
class Erzeugung : public TempDirTest {
protected:
    // Fills tf before the TWebFormular is built on it, and generates nothing yet, so a test can
    // still place old files in the folder first. The loopback address only ends up in the form;
    // these tests send nothing.
    void SetUp() override {
        HostileSurvey(tf, path(QStringLiteral("hostile.qdf")));
        form = std::make_unique<TWebFormular>(tf, TestProgrammOrdner());
        form->TempOrdner = path(QStringLiteral("tmp"));
        QDir().mkpath(form->TempOrdner);
        form->Optionen.Dsp = StatischeDsp(QStringLiteral("http://127.0.0.1:9/dsp/"));
    }
    // Gives decoded text for searching; the byte order mark is checked on the bytes of readFile
    // instead.
    QString lies(const QString& name) {
        QString text;
        ReadTextFile(path(name), text);
        return text;
    }
    // For runs that must succeed. It uses EXPECT because gtest's ASSERT macros need a function
    // returning void, so a test goes on after a failure here. A test that expects an error calls
    // HtmlSeiteErzeugen itself.
    TErzeugung erzeugen() {
        const TErzeugung e = form->HtmlSeiteErzeugen();
        EXPECT_TRUE(e.ok) << e.fehler.toStdString();
        return e;
    }
    TTableForm tf;
    // Built only in SetUp, once tf is filled. Declared after tf, it is destroyed before it.
    std::unique_ptr<TWebFormular> form;
};

} // namespace

// Runs the modes one after another on the same form object, so each row sets every option it
// depends on and does not rely on the row before.
TEST_F(Erzeugung, EachModeWritesItsFiles) {
    // klasse goes into ServerClass and wahl into selserverclass. The two may differ: "vze" with
    // "v" chosen and no TANs yields the static form, although "v" in both yields a server form.
    // server says which of .htf and .php is expected, httyp the type that the run must store in
    // the settings.
    const struct {
        const char* name;
        const char* klasse;
        const char* wahl;
        bool tan, segmentiert;
        bool server;
        const char* httyp;
    } faelle[] = {
        {"v with TANs", "v", "v", true, false, true, "htf"},
        {"v paged", "z", "z", true, true, true, "htp"},
        {"p", "p", "p", false, false, false, "htm"},
        {"x", "x", "x", true, false, false, "htm"},
        {"vze without access control", "vze", "v", false, false, false, "htm"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // All rows share one folder. Without this removal a file left by the row before would
        // satisfy the existence checks, or break the one for the form that must be absent.
        for (const char* alt : {"hostile.htf", "hostile.php", "hostile.htm", "tofill.htm", "temp.htm"})
            QFile::remove(path(QLatin1String(alt)));
        // A reference, not a copy: the generation has to see the changes, and the test reads back
        // the httyp, htfname and struktstr it fills in.
        TDspInfo& d = form->Optionen.Dsp;
        d.ServerClass = QLatin1String(f.klasse);
        d.selserverclass = QLatin1String(f.wahl);
        d.useTan = f.tan;
        form->Optionen.Segmentieren = f.segmentiert;
        const TErzeugung e = erzeugen();
        EXPECT_EQ(e.serverFormular, f.server);
        // Exactly one of the two forms may exist after a run, the template for the server or the
        // static page.
        EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("hostile.htf"))), f.server);
        EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("hostile.php"))), !f.server);
        for (const char* datei : {"hostile.htm", "tofill.htm", "temp.htm"}) {
            const QByteArray bytes = readFile(path(QLatin1String(datei)));
            EXPECT_TRUE(bytes.startsWith(kBom)) << datei;
        }
        const QString htm = lies(QStringLiteral("hostile.htm"));
        // The page to look at is free of markers in every mode, even where the .htf beside it must
        // keep them.
        EXPECT_FALSE(htm.contains(QStringLiteral("{--")));
        EXPECT_EQ(lies(QStringLiteral("temp.htm")), htm);
        if (f.server) {
            EXPECT_TRUE(lies(QStringLiteral("hostile.htf")).contains(QStringLiteral("{--key--}")));
            // The stored name follows httyp, not the file on disk: the paged row writes
            // hostile.htf but stores hostile.htp.
            EXPECT_EQ(d.htfname, QStringLiteral("hostile.") + QLatin1String(f.httyp));
            EXPECT_FALSE(d.struktstr.isEmpty());
        } else {
            // The reload lock has to stand in front of the doctype, with nothing between them.
            EXPECT_TRUE(lies(QStringLiteral("hostile.php")).startsWith(THTMLSeite::ReloadSperre() + QStringLiteral("<!DOCTYPE html>")));
            EXPECT_TRUE(d.htfname.isEmpty());
        }
        EXPECT_EQ(d.httyp, QLatin1String(f.httyp));
        // Only paged forms carry the page number field and the bottom marker at the very end;
        // trimmed() allows for white space after it.
        if (f.segmentiert) {
            const QString htf = lies(QStringLiteral("hostile.htf"));
            EXPECT_TRUE(htf.contains(QStringLiteral("name=page value=\"{--pageno--}\"")));
            EXPECT_TRUE(htf.trimmed().endsWith(QStringLiteral("{--/bottom--}")));
            EXPECT_TRUE(htf.contains(QStringLiteral("{--p1--}<br>")));
        }
    }
}

// Unlike hostile.htm, tofill.htm keeps its key and answer markers. Only the parts for sending and
// what follows the form are cut.
TEST_F(Erzeugung, TheFormToFillInKeepsItsMarkersButNotTheSending) {
    form->Optionen.Dsp = ServerDsp(QStringLiteral("http://127.0.0.1:9/dsp/"));
    erzeugen();
    const QString tofill = lies(QStringLiteral("tofill.htm"));
    EXPECT_FALSE(tofill.contains(QStringLiteral("{--submit--}")));
    EXPECT_FALSE(tofill.contains(QStringLiteral("id=\"senden\"")));
    EXPECT_FALSE(tofill.contains(QStringLiteral("<div class=ov-nachspann>"))); // the closing table behind the form
    EXPECT_TRUE(tofill.contains(QStringLiteral("{--key--}")));
    EXPECT_TRUE(tofill.contains(QStringLiteral("{--F1=0--}")));
    EXPECT_TRUE(tofill.contains(QStringLiteral("</form>")));
}

TEST(FormularDateien, MarkersAreRemovedAndTheFillInFormCut) {
    // An opening mark without its end loses just the mark, and square brackets are left alone. The
    // nested case needs a repeated search: taking {--x--} out of "{{--x--}--y--}z" leaves
    // "{--y--}z", a new marker, which must go too.
    const struct {
        const char* vorher;
        const char* nachher;
    } marken[] = {
        {"a{--x--}b", "ab"},
        {"a{--b", "ab"},
        {"{--x--}{--y--}[--tan--]", "[--tan--]"},
        {"{{--x--}--y--}z", "z"},
        {"kein Marker", "kein Marker"},
    };
    for (const auto& m : marken)
        EXPECT_EQ(MarkenEntfernen(QLatin1String(m.vorher)).toStdString(), m.nachher);

    // A closed submit block goes with its content, each one separately, so B between two blocks
    // stays. Without an end marker only the marker goes. The table with the OK radio button is cut
    // inside the form, the long table behind it as well, while the line breaks around it and the
    // text after it remain.
    const struct {
        const char* vorher;
        const char* nachher;
    } fuellen[] = {
        {"A{--submit--}<input>{--/submit--}B{--submit--}C{--/submit--}D", "ABD"},
        {"A{--submit--}B", "AB"},
        {"<form>x<table><tr><td><input type=\"radio\" value=\"N\" checked name=\"OK\">y</td></tr></table>\n</form>",
         "<form>x\n</form>"},
        {"<form>{--F1=0--}</form>\r\n<table width=5><tr><td><hr></td></tr>\r\n<tr><td>Impressum und so weiter, lang genug</td></tr></table>\r\nEnde",
         "<form>{--F1=0--}</form>\r\n\r\nEnde"},
    };
    for (const auto& f : fuellen)
        EXPECT_EQ(Ausfuellformular(QLatin1String(f.vorher)).toStdString(), f.nachher);

    // The script goes in front of the form; the slider placeholders take the page's sliders.
    EXPECT_EQ(SkriptEinfuegen(QStringLiteral("k<form action=x>{--slidervars--}|{--slidervalues--}"), QStringLiteral("S"),
                              QStringLiteral("'F3', -2, 1|'F5', 0, 1"))
                  .toStdString(),
              "kS<form action=x>\"F3\",\"F5\"|['F3', -2, 1],['F5', 0, 1]");
    // Without a form tag nothing is inserted and even the placeholder stays as it is.
    EXPECT_EQ(SkriptEinfuegen(QStringLiteral("ohne Formular {--slidervars--}"), QStringLiteral("S"), QString()),
              QStringLiteral("ohne Formular {--slidervars--}"));
}

TEST(FormularDateien, TheFormActionIsJudgedByTheAddressPath) {
    // With server set, ovdata-p.php is appended. Otherwise ServerClass picks the script: p gives
    // ovdaten.php, x .cgi, w .pl, while s or an empty class leaves the address alone, even with p
    // in selserverclass. A missing slash is added, and an address that already names a script is
    // kept. Hosts such as umfrage.pl must not count as a script name.
    const struct {
        const char* adresse;
        const char* klasse;
        const char* wahl;
        bool server;
        const char* aktion;
    } faelle[] = {
        {"https://dsp.example/f/", "p", "p", true, "https://dsp.example/f/ovdata-p.php"},
        {"https://dsp.example/f", "p", "p", false, "https://dsp.example/f/ovdaten.php"},
        {"https://dsp.example/f/ovdaten.php", "p", "p", false, "https://dsp.example/f/ovdaten.php"},
        {"https://dsp.example/f/ovdaten.php/", "p", "p", false, "https://dsp.example/f/ovdaten.php/"},
        {"https://umfrage.pl/", "p", "p", false, "https://umfrage.pl/ovdaten.php"},
        {"https://x.php-host.de/f/ovdata.php", "p", "p", false, "https://x.php-host.de/f/ovdata.php"},
        {"https://x.php-host.de/f/", "v", "v", true, "https://x.php-host.de/f/ovdata-p.php"},
        {"http://h/cgi-bin/", "x", "", false, "http://h/cgi-bin/ovdaten.cgi"},
        {"http://h/perl", "w", "", false, "http://h/perl/ovdaten.pl"},
        {"http://h/f/", "s", "", false, "http://h/f/"},
        {"http://h/f/", "", "p", false, "http://h/f/"},
        {"", "p", "p", false, ""},
    };
    for (const auto& f : faelle) {
        TDspInfo d;
        d.ServerAdresse = QLatin1String(f.adresse);
        d.ServerClass = QLatin1String(f.klasse);
        d.selserverclass = QLatin1String(f.wahl);
        EXPECT_EQ(FormularAktion(d, f.server).toStdString(), f.aktion) << f.adresse;
    }
    // Sending by e-mail takes precedence: address, class and the server flag are all set here and
    // must have no effect.
    TDspInfo mail;
    mail.perEmail = true;
    mail.EmailEmail = QStringLiteral("umfrage@example.org");
    mail.ServerAdresse = QStringLiteral("https://dsp.example/");
    mail.ServerClass = QStringLiteral("p");
    EXPECT_EQ(FormularAktion(mail, true), QStringLiteral("mailto:umfrage@example.org"));
}

// Dropdowns, read-only control, checks and TAN are switched on together so that the survey's texts
// reach more places, in attributes, element text and scripts, each with its own escaping.
TEST_F(Erzeugung, HostileTextsAreEscapedForTheirPlace) {
    form->Optionen.DropDowns = true;
    form->Optionen.NurLesenSteuerung = true;
    form->Optionen.Pruefmodus = PruefAlle;
    form->Optionen.Dsp.useTan = true;
    const TErzeugung e = erzeugen();
    const QString htm = lies(QStringLiteral("hostile.htm"));
    EXPECT_TRUE(htm.contains(QStringLiteral("<title>Orvanto - hostile</title>")));
    EXPECT_TRUE(htm.contains(QStringLiteral("&lt;/title&gt;")));
    EXPECT_TRUE(htm.contains(QStringLiteral("<option value=\"a&quot;b\" ID=\"F7_0\">Wert &quot;A&quot;&nbsp;</option>")));
    EXPECT_TRUE(htm.contains(QStringLiteral("<option value=\"&lt;x&gt;&amp;\" ID=\"F7_1\">")));
    EXPECT_TRUE(htm.contains(QStringLiteral("Code &quot;TAN&quot; &lt;1&gt;&nbsp;&nbsp;<input")));
    // Every "</script>" closes a script element; the hostile text is inside one as a string only.
    EXPECT_EQ(htm.count(QStringLiteral("</script>")), htm.count(QStringLiteral("<script")));
    // Static modes also write the form as hostile.php, where a server would execute such a tag.
    EXPECT_FALSE(htm.contains(QStringLiteral("<?php")));
    // The hidden question has no control and no check; the question without items no control.
    EXPECT_FALSE(htm.contains(QStringLiteral("name=\"F5\"")));
    // A check on F5 would address a control that the page does not have.
    EXPECT_FALSE(htm.contains(QStringLiteral("theForm.F5")));
    EXPECT_FALSE(htm.contains(QStringLiteral("name=\"F8\"")));
    // Wider than the line before: the quoted name must not occur in a script either.
    EXPECT_FALSE(htm.contains(QStringLiteral("\"F8\"")));
    // "NN" is not shown; "drei" still sends its stored number.
    EXPECT_TRUE(htm.contains(QStringLiteral("ID=\"F11_2\" name=\"F11\" value=\"2\"")));
    // The hidden item leaves a gap in the numbering. Closing it up would make "drei" send 1
    // instead of 2.
    EXPECT_FALSE(htm.contains(QStringLiteral("F11_1")));
    // The minimum 1,5 of the number question is a script literal.
    EXPECT_TRUE(htm.contains(QStringLiteral("0123456789.,")));
    // The run reports the files it wrote; with these options the list has five entries.
    EXPECT_EQ(e.dateien.size(), 5);
}

TEST_F(Erzeugung, SideFilesAndTheBrowserMarker) {
    erzeugen();
    // Compared byte for byte: field name and date after an ampersand, with no line break at the
    // end.
    EXPECT_EQ(readFile(path(QStringLiteral("hostile.datumsfelder"))), QByteArray("&F10=01.01.2020"));
    // The marker belongs in TempOrdner, not beside the survey.
    EXPECT_EQ(readFile(path(QStringLiteral("tmp/browserstart.txt"))), QByteArray("Der Browser ist nun bereit!"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("hostile.css"))));
    // A template of an earlier server form is removed by its plain name in the survey's folder only.
    writeFile(QStringLiteral("hostile.htf"), "alt");
    writeFile(QStringLiteral("draussen.htf"), "bleibt");
    erzeugen();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("hostile.htf"))));
    QDir().mkpath(path(QStringLiteral("sub")));
    // A name with a folder part: seen from tmp, it points at draussen.htf, which the removal must
    // leave alone.
    form->Optionen.Dsp.DspFbgName = QStringLiteral("../draussen");
    form->TempOrdner = path(QStringLiteral("tmp"));
    erzeugen();
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("draussen.htf"))));
}

// Old content stands in for an earlier form, which must survive the failed run unchanged.
TEST_F(Erzeugung, AFailedWriteLeavesTheOldFormAndNamesTheFile) {
    writeFile(QStringLiteral("hostile.htm"), "ALT");
    TErzeugung e;
    {
        // The page is larger than 16 KB, so writing it fails. The block ends the limit before the
        // results are checked, and active() makes sure that it was in force at all.
        FileSizeLimit klein(16 * 1024);
        ASSERT_TRUE(klein.active());
        e = form->HtmlSeiteErzeugen();
    }
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains(QStringLiteral("hostile.htm"))) << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.contains(QStringLiteral("konnte nicht geschrieben werden")));
    EXPECT_EQ(readFile(path(QStringLiteral("hostile.htm"))), QByteArray("ALT"));
    // The marker announces a finished page, so a failed run must not leave one.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("tmp/browserstart.txt"))));
}

TEST_F(Erzeugung, AMissingStepIndicatorStyleIsReportedAndSkipped) {
    // An installation without stepindicators.css.
    const QString prg = path(QStringLiteral("prg/"));
    // QFile::copy creates no folders, so the target folders have to exist first.
    QDir().mkpath(prg + QStringLiteral("scripte/cal"));
    for (const char* datei : {"basis_funcs_classic.js", "tabcontrol.js", "cal/calendarDateInput.js"})
        QFile::copy(TestProgrammOrdner() + QStringLiteral("scripte/") + QLatin1String(datei),
                    prg + QStringLiteral("scripte/") + QLatin1String(datei));
    QFile::copy(TestProgrammOrdner() + QStringLiteral("javastrings.txt"), prg + QStringLiteral("javastrings.txt"));
    // The program folder is given to the constructor, hence a second generator. It works on the
    // same survey, so its files land where lies() looks.
    TWebFormular eigen(tf, prg);
    eigen.TempOrdner = form->TempOrdner;
    eigen.Optionen = form->Optionen;
    // Sections are what call for the step indicator style; they are added to this generator's own
    // options.
    HostileAbschnitte(eigen.Optionen);
    const TErzeugung e = eigen.HtmlSeiteErzeugen();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // The missing style is a note in hinweis, not an error: ok stays true and the page still gets
    // its sections.
    EXPECT_TRUE(e.hinweis.contains(QStringLiteral("stepindicators.css")));
    EXPECT_TRUE(e.hinweis.endsWith(QStringLiteral("nicht gefunden!")));
    EXPECT_TRUE(lies(QStringLiteral("hostile.htm")).contains(QStringLiteral("<div class=\"tab\">")));
}
