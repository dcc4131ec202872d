// The mobile form generation on the hostile survey: sections and their script, the checks, the
// language, the files of each mode with the stale template removed, pictures only from inside the
// survey folder, a write that fails, and the page as node and tidy read it.
#include "common/base/listutils.h"
#include "common/base/textfile.h"
#include "filesizelimit.h"
#include "tempdir.h"
#include "tooltest.h"
#include "webform/mobile/mobilformular.h"
#include "webformfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// Each test changes the survey through tf or the options on form and then generates the page,
// checking the returned text and the files left in the temporary folder. The survey lies directly
// in that folder and the working copies go to tmp below it. No browser opens the page here, so the
// server address only has to appear correctly in the markup.
class MobilErzeugung : public TempDirTest {
protected:
    void SetUp() override {
        HostileSurvey(tf, path(QStringLiteral("hostile.qdf")));
        form = std::make_unique<TMobilFormular>(tf, TestProgrammOrdner());
        form->TempOrdner = path(QStringLiteral("tmp"));
        form->Optionen.Dsp = StatischeDsp(QStringLiteral("http://127.0.0.1:9/dsp/"));
    }
    // Generates anew on each call with the options as they stand, so a test can change one option
    // and compare two pages. A failure is reported but the page is returned all the same; tests
    // that expect a failure or need the result call SeiteErzeugen() directly.
    QString erzeugen() {
        const TErzeugung e = form->SeiteErzeugen();
        EXPECT_TRUE(e.ok) << e.fehler.toStdString();
        return form->Seite();
    }
    // Declared before form, since members are destroyed in reverse order and form was built on tf.
    TTableForm tf;
    std::unique_ptr<TMobilFormular> form;
};

} // namespace

TEST(MobilAbschnitte, QuestionPositionsFromSectionStarts) {
    // The starts after the leading 0 belong to sections 1, 2 and 3. With 9 questions, 1 to 3 lie
    // in section 1, 4 to 6 in section 2 and 7 to 9 in section 3. Without sections the result stays
    // empty.
    EXPECT_EQ(FragepositionenBerechnen(QStringLiteral("p;1;2;3"), QStringLiteral("0;1;4;7"), 9),
              QStringLiteral("1;1;1;2;2;2;3;3;3"));
    EXPECT_EQ(FragepositionenBerechnen(QString(), QStringLiteral("0;1;4;7"), 9), QString());
}

TEST_F(MobilErzeugung, SectionsBecomeTabsWithTheirStepsAndJumps) {
    HostileAbschnitte(form->Optionen);
    const QString seite = erzeugen();
    // "s": an introduction tab, four question sections numbered from 2, the closing text's tab.
    EXPECT_EQ(seite.count(QLatin1String("<div class=\"tab\">")), 6);
    EXPECT_TRUE(seite.contains(QLatin1String("<div class=\"tab\">Einleitung<div class=\"ov-vorwort\">Liebe")));
    // The total of 5 is the introduction plus the four question sections. The closing tab is not
    // counted, hence six tabs but only five step marks and five entries in each of the two arrays.
    EXPECT_TRUE(seite.contains(QLatin1String("<div class=\"tab\">2 von 5")));
    EXPECT_TRUE(seite.contains(QLatin1String("<div class=\"tab\">5 von 5")));
    // One step width per counted tab: the 0 at the end keeps the last from going forward, and the
    // 0 at the start of rueckwaerts keeps the first from going back.
    EXPECT_TRUE(seite.contains(QLatin1String("var vorwaerts = [1,1,1,1,0];")));
    EXPECT_TRUE(seite.contains(QLatin1String("var rueckwaerts = [0,-1,-1,-1,-1];")));
    // Question 1 (section 1 + offset 0 for "s") answer a jumps to section 3: width 2.
    EXPECT_TRUE(seite.contains(QLatin1String("if (document.getElementById(\"F1_0\").checked) {\r\n    jpv[1]=2;\r\n    jpr[1+2]=-2; }")))
        << seite.mid(seite.indexOf(QLatin1String("function OV_Validator")), 3000).toStdString();
    EXPECT_EQ(seite.count(QLatin1String("<span class=\"step\"></span>")), 5);
    EXPECT_TRUE(seite.contains(QLatin1String("  initvalues();")));
    // Three sections: steps 1,1,0 and 0,-1,-1.
    form->Optionen.Abschnitte = QStringLiteral("p;1;2;3");
    // With "p" there is no introduction, so the first question section is number 1 and the arrays
    // shrink to three entries.
    form->Optionen.AbschnittStarts = QStringLiteral("0;1;4;7");
    const QString drei = erzeugen();
    EXPECT_TRUE(drei.contains(QLatin1String("var vorwaerts = [1,1,0];")));
    EXPECT_TRUE(drei.contains(QLatin1String("var rueckwaerts = [0,-1,-1];")));
    EXPECT_TRUE(drei.contains(QLatin1String("<div class=\"tab\">1 von 3")));
    // The run itself writes the positions back into the options. The survey has 12 questions, so
    // the last section, starting at 7, covers 7 to 12.
    EXPECT_EQ(form->Optionen.Fragepositionen, QStringLiteral("1;1;1;2;2;2;3;3;3;3;3;3"));
}

TEST_F(MobilErzeugung, ChecksUseQuestionAnchorsRoundedLimitsAndPointNumbers) {
    TFormularOptionen& o = form->Optionen;
    o.Pruefmodus = PruefBestimmte;
    tf.updateFrage(Hostile::Mehrfach, QStringLiteral("MinWert"), 2.5);
    tf.updateFrage(Hostile::Mehrfach, QStringLiteral("MaxWert"), 3.5);
    // Puts the question into the block of question 1, so that an anchor taken from the block would
    // come out as A1 instead of A3.
    tf.updateFrage(Hostile::Mehrfach, QStringLiteral("Gruppe"), 1);
    const QString seite = erzeugen();
    // Banker's rounding: 2.5 -> 2, 3.5 -> 4.
    EXPECT_TRUE(seite.contains(QLatin1String("if ((anzahl < 2) )")));
    EXPECT_TRUE(seite.contains(QLatin1String("if ((anzahl > 4) )")));
    // The anchor is the question's own, not its block's.
    EXPECT_EQ(seite.count(QLatin1String("location.hash = \"#A3\"")), 2);
    // Number limits keep the point.
    EXPECT_TRUE(seite.contains(QLatin1String("(theForm.F6.value < 1.5)")));
}

TEST_F(MobilErzeugung, FrenchWinsOverEnglish) {
    form->Optionen.Englisch = true;
    // The two language flags are independent and can both be set, so the generator needs a fixed
    // precedence. Clearing this one below brings the English text back.
    form->Optionen.Franzoesisch = true;
    EXPECT_TRUE(erzeugen().contains(QLatin1String("id=\"senden\">envoyer</button>")));
    form->Optionen.Franzoesisch = false;
    EXPECT_TRUE(erzeugen().contains(QLatin1String("id=\"senden\">Send</button>")));
}

TEST_F(MobilErzeugung, StaticRunWritesItsFilesAndRemovesOnlyTheStaleTemplate) {
    QDir().mkpath(path(QStringLiteral("neben")));
    for (const char* datei : {"hostile.htf", "neben/hostile.htf"})
        ASSERT_TRUE(WriteTextFile(path(QLatin1String(datei)), QStringLiteral("alt")));
    // Seen from tmp this path leads to the template in neben, which must survive: only the old
    // hostile.htf right beside the survey may be removed, whatever folder htfname names.
    form->Optionen.Dsp.htfname = QStringLiteral("../neben/hostile.htf");
    const TErzeugung e = form->SeiteErzeugen();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("hostile.htf"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("neben/hostile.htf"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("hostile.html"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("tmp/tempmobile.htm"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("tmp/browserstart.txt"))));
    EXPECT_EQ(form->Optionen.Dsp.httyp, QStringLiteral("html"));
    const QString seite = form->Seite();
    EXPECT_FALSE(seite.contains(QLatin1String("{--F"))) << "no value markers in a static form";
    QString markup = seite;
    // The scripts are taken out before the search for leftover markers, so only the markup is
    // judged. The lazy match ends at the nearest closing tag, which keeps the markup between two
    // scripts.
    markup.remove(QRegularExpression(QStringLiteral("<script>.*?</script>"), QRegularExpression::DotMatchesEverythingOption));
    // The lookahead lets {--DSNR through, the one marker a static page keeps in its markup; any
    // other {-- counts as left over.
    const QRegularExpressionMatch rest = QRegularExpression(QStringLiteral("\\{--(?!DSNR)")).match(markup);
    // The text after << is only built when the check fails, so capturedStart() is then a real
    // position.
    EXPECT_FALSE(rest.hasMatch()) << markup.mid(rest.capturedStart() - 100, 200).toStdString();
    EXPECT_TRUE(seite.contains(QLatin1String("action=\"http://127.0.0.1:9/dsp/ovdaten.php\" method")));
    EXPECT_FALSE(seite.contains(QLatin1String("<link "))) << "every sheet comes with the page";
    EXPECT_FALSE(seite.contains(QLatin1String(" src=\"http")));
}

TEST_F(MobilErzeugung, SegmentedServerTemplateGoesUnderBothNames) {
    form->Optionen.Dsp = ServerDsp(QStringLiteral("http://127.0.0.1:9/dsp/"));
    form->Optionen.Dsp.ServerClass = form->Optionen.Dsp.selserverclass = QStringLiteral("z");
    form->Optionen.Dsp.DspFbgName = QStringLiteral("umfrage2026");
    form->Optionen.Dsp.segmentation = true;
    const QString seite = erzeugen();
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("hostile.htp"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("umfrage2026.htp"))));
    // The run sets htfname to the file named after DspFbgName, not to the one named after the
    // survey file.
    EXPECT_EQ(form->Optionen.Dsp.htfname, QStringLiteral("umfrage2026.htp"));
    EXPECT_TRUE(seite.contains(QLatin1String("action=\"http://127.0.0.1:9/dsp/ovdata-p.php\"")));
    EXPECT_TRUE(seite.contains(QLatin1String("value=\"umfrage2026{--key--}\"")));
    EXPECT_TRUE(seite.contains(QLatin1String("name=\"TAN\" value=\"[--tan--]\"")));
    // A server template carries value markers for the answers, the opposite of the static page,
    // where {--F must not occur.
    EXPECT_TRUE(seite.contains(QLatin1String("{--F3=0--}")));
    // A class without a collection point script posts to the bare address.
    form->Optionen.Dsp.selserverclass = QStringLiteral("x");
    // Only selserverclass has changed since the first run while ServerClass is still z, so the
    // action follows selserverclass. The quote right after the slash shows that no script name was
    // added.
    EXPECT_TRUE(erzeugen().contains(QLatin1String("action=\"http://127.0.0.1:9/dsp/\"")));
}

TEST_F(MobilErzeugung, PicturesOnlyFromInsideTheSurveyFolder) {
    ASSERT_TRUE(WriteTextFile(path(QStringLiteral("bild.png")), QStringLiteral("png")));
    // Really exists, so its absence from tmp below cannot come from a missing source.
    ASSERT_TRUE(WriteTextFile(path(QStringLiteral("geheim.png")), QStringLiteral("geheim")));
    // Three ways to name a picture: a plain name, a path that leaves the survey folder and comes
    // back in by the folder's name, and an absolute path. The last two lead to an existing file
    // inside the folder, yet neither is copied.
    tf.updateFrage(1, QStringLiteral("Anleitung"),
                   QStringLiteral("<img src=\"bild.png\"> <img src=\"../%1/geheim.png\"> <img src=\"%2\">")
                       .arg(QFileInfo(path()).fileName(), path(QStringLiteral("geheim.png"))));
    erzeugen();
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("tmp/bild.png"))));
    // Filters by part of the name, so a copy under a changed name that still contains it would be
    // found too.
    EXPECT_EQ(QDir(path(QStringLiteral("tmp"))).entryList(QDir::Files).filter(QStringLiteral("geheim")), QStringList());
}

TEST_F(MobilErzeugung, AFailedWriteNamesTheFileAndLeavesTheOldOne) {
    ASSERT_TRUE(WriteTextFile(path(QStringLiteral("hostile.html")), QStringLiteral("alt")));
    // Created beforehand, so that a missing folder cannot be what makes the run fail.
    QDir().mkpath(form->TempOrdner);
    // Declared outside the block so that the result outlives the limit, which is tied to the
    // object grenze.
    TErzeugung e;
    {
        // 4096 bytes are less than the page needs, so writing breaks off partway.
        FileSizeLimit grenze(4096);
        if (!grenze.active())
            GTEST_SKIP() << "keine Dateigrößengrenze";
        e = form->SeiteErzeugen();
    }
    EXPECT_FALSE(e.ok);
    // The temporary page is the file that fails, so the run stops there and the old hostile.html
    // keeps its content.
    EXPECT_TRUE(e.fehler.contains(QLatin1String("tempmobile.htm"))) << e.fehler.toStdString();
    QString alt;
    ASSERT_TRUE(ReadTextFile(path(QStringLiteral("hostile.html")), alt));
    EXPECT_EQ(alt, QStringLiteral("alt"));
}

TEST_F(MobilErzeugung, AMissingTemplateStopsTheRun) {
    // A second form on the same survey, whose program folder does not exist, so no template can be
    // found. The run has to end before it writes a page beside the survey.
    TMobilFormular leer(tf, path(QStringLiteral("nirgends")));
    leer.TempOrdner = path(QStringLiteral("tmp"));
    const TErzeugung e = leer.SeiteErzeugen();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains(QLatin1String("template1.html"))) << e.fehler.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("hostile.html"))));
}

TEST_F(MobilErzeugung, NodeAndTidyReadThePage) {
    // GTEST_SKIP returns from the test, so one missing tool is enough to skip both checks.
    for (const char* tool : {"node", "tidy"})
        if (!toolAvailable(QLatin1String(tool)))
            GTEST_SKIP() << tool << " fehlt";
    const struct {
        const char* name;
        std::function<void(TFormularOptionen&)> setzen;
    } faelle[] = {{"schlicht", [](TFormularOptionen&) {}},
                  {"alles", [](TFormularOptionen& o) {
                       HostileAbschnitte(o);
                       o.Pruefmodus = PruefAlle;
                       o.DropDowns = true;
                       o.NurLesenSteuerung = true;
                       o.KeineAngabe = true;
                       o.Trennlinie = true;
                   }}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both cases work on the same options object, so settings add up from case to case; the
        // plain one has to stay first.
        f.setzen(form->Optionen);
        const QString seite = erzeugen();
        static const QRegularExpression skript(QStringLiteral("<script[^>]*>(.*?)</script>"),
                                               QRegularExpression::DotMatchesEverythingOption);
        int n = 0;
        // hasNext() does not advance the iterator; the single next() in the body does, so it must
        // be called exactly once per round.
        for (auto it = skript.globalMatch(seite); it.hasNext(); ++n) {
            const QString js = path(QStringLiteral("skript%1.js").arg(n));
            ASSERT_TRUE(WriteTextFile(js, it.next().captured(1)));
            // With --check node only parses the script without running it, so browser objects such
            // as document need not exist.
            const ToolResult r = runTool(QStringLiteral("node"), {QStringLiteral("--check"), js});
            EXPECT_TRUE(r.ok()) << "script " << n << ": " << r.err.toStdString();
        }
        // Without this lower bound a pattern that finds no script at all would pass unnoticed.
        EXPECT_GE(n, 4);
        // Reads the written file rather than the returned text. tidy exits with 1 for warnings and
        // 2 for errors, so warnings are tolerated.
        const ToolResult r = runTool(QStringLiteral("tidy"), {QStringLiteral("-errors"), QStringLiteral("-q"),
                                                              path(QStringLiteral("hostile.html"))});
        EXPECT_LT(r.exitCode, 2) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("Error:")) << r.err.toStdString();
        // The hostile question text reaches its alert only escaped.
        EXPECT_FALSE(seite.contains(QLatin1String("</script> und"))) << "a question text ends no script";
    }
}
