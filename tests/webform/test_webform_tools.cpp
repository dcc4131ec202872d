// The written forms checked as others read them: every script element by node, the page by tidy
// (no error; the form's own button element declared), the PHP copy by php. Pages of the hostile
// survey in every mode and language, and of the example survey with blocks and sliders.
#include "common/base/textfile.h"
#include "tempdir.h"
#include "tooltest.h"
#include "webformfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// Generates complete web forms and has outside programs judge the files: node parses the scripts,
// tidy the markup and php the server copy. A case pairs a name for failure messages with a
// function that sets the form's options; pruefen() applies it to a new form object, generates the
// page and runs the checks on what was written. One test builds its survey in code, the other
// changes a copy of the example file. The cases of a test share the survey and the file names, so
// each page replaces the one before and has to be checked right away.
struct Fall {
    const char* name;
    std::function<void(TFormularOptionen&)> optionen;
};

class Werkzeuge : public TempDirTest {
protected:
    // node --check on every script element of the page.
    void skripteGueltig(const QString& seite) {
        QString html;
        ASSERT_TRUE(ReadTextFile(seite, html));
        // The lazy group stops at the nearest closing tag; a greedy one would join all scripts and
        // the markup between them. The dot has to match line breaks because scripts span several
        // lines.
        static const QRegularExpression skript(QStringLiteral("<script[^>]*>(.*?)</script>"),
                                               QRegularExpression::DotMatchesEverythingOption);
        int n = 0;
        for (auto it = skript.globalMatch(html); it.hasNext(); ++n) {
            const QString js = path(QStringLiteral("skript%1.js").arg(n));
            ASSERT_TRUE(WriteTextFile(js, it.next().captured(1)));
            // With --check node parses the file without running it, so browser objects such as
            // document need not exist.
            const ToolResult r = runTool(QStringLiteral("node"), {QStringLiteral("--check"), js});
            EXPECT_TRUE(r.ok()) << seite.toStdString() << " script " << n << ": " << r.err.toStdString();
        }
        // Without this a page that lost its scripts would pass, as the loop would have nothing to
        // check.
        EXPECT_GE(n, 1);
    }
    void tidyOhneFehler(const QString& seite) {
        // tidy reports unknown elements as errors, so ovbtn is declared as an inline element.
        const ToolResult r = runTool(QStringLiteral("tidy"), {QStringLiteral("-errors"), QStringLiteral("-q"),
                                                              QStringLiteral("--new-inline-tags"), QStringLiteral("ovbtn"), seite});
        // tidy returns 1 for warnings and 2 for errors; warnings are tolerated.
        EXPECT_LT(r.exitCode, 2) << seite.toStdString() << "\n" << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("Error:")) << seite.toStdString() << "\n" << r.err.toStdString();
    }
    void phpGueltig(const QString& datei) {
        // The -l switch checks the syntax without running the page. Both output channels are
        // printed, since php may report on either.
        const ToolResult r = runTool(QStringLiteral("php"), {QStringLiteral("-l"), datei});
        EXPECT_TRUE(r.ok()) << r.out.toStdString() << r.err.toStdString();
    }
    void pruefen(TTableForm& tf, const QString& qdf, const Fall& fall) {
        SCOPED_TRACE(fall.name);
        // A new form object for each case starts with default options, so no setting carries over
        // from the case before.
        TWebFormular form(tf, TestProgrammOrdner());
        form.TempOrdner = path();
        // The options have to be complete before the page is generated below.
        fall.optionen(form.Optionen);
        const TErzeugung e = form.HtmlSeiteErzeugen();
        // Leaves this function only: the calling loop goes on with the next case.
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        // Output lies beside the survey under its base name: hostile.qdf leads to hostile.htm and
        // hostile.php.
        const QString htm = QFileInfo(qdf).path() + QLatin1Char('/') + QFileInfo(qdf).completeBaseName();
        skripteGueltig(htm + QStringLiteral(".htm"));
        tidyOhneFehler(htm + QStringLiteral(".htm"));
        // The fill-in page and the PHP copy are expected for static forms; for a server form the
        // page itself is checked.
        if (!e.serverFormular) {
            tidyOhneFehler(QFileInfo(qdf).path() + QStringLiteral("/tofill.htm"));
            phpGueltig(htm + QStringLiteral(".php"));
        }
    }
    void SetUp() override {
        // A single missing tool skips the test; skipping in SetUp() keeps the test body from
        // running.
        for (const char* tool : {"node", "tidy", "php"})
            if (!toolAvailable(QLatin1String(tool)))
                GTEST_SKIP() << tool << " fehlt";
    }
};

const QString kDsp = QStringLiteral("http://127.0.0.1:9/dsp/");

} // namespace

TEST_F(Werkzeuge, PagesOfTheHostileSurvey) {
    TTableForm tf;
    const QString qdf = path(QStringLiteral("hostile.qdf"));
    HostileSurvey(tf, qdf);
    // Marks a question as a slider in the survey; the case that sets Schieber below relies on it.
    ASSERT_TRUE(tf.updateFrage(Hostile::Absteigend, QStringLiteral("Slider"), 1));
    const Fall faelle[] = {
        {"static, German, all checks, drop-downs, protected fields, TAN",
         [](TFormularOptionen& o) {
             o.Dsp = StatischeDsp(kDsp);
             // Follows the assignment of the whole Dsp object, which would overwrite single fields
             // set earlier. The other cases keep the same order.
             o.Dsp.useTan = true;
             o.Dsp.repTan = true;
             o.Pruefmodus = PruefAlle;
             o.DropDowns = true;
             o.NurLesenSteuerung = true;
             o.KeineAngabe = true;
             o.CodierungZeigen = true;
             o.Items.Stufe = -5;
             o.Frage.Stufe = 20;
             o.Anrede.Stufe = -5;
         }},
        {"sections and jumps, English, chosen checks, print button, class x",
         [](TFormularOptionen& o) {
             o.Dsp = StatischeDsp(kDsp, QStringLiteral("x"));
             o.Dsp.mitPrintBtn = true;
             o.Dsp.orvantoinfo = true;
             o.Englisch = true;
             o.Pruefmodus = PruefBestimmte;
             HostileAbschnitte(o);
             o.ErsteLetzteKnoepfe = false;
         }},
        {"paged server template, French, sliders, replay protection",
         [](TFormularOptionen& o) {
             o.Dsp = ServerDsp(kDsp);
             o.Dsp.ServerClass = QStringLiteral("z");
             o.Dsp.selserverclass = QStringLiteral("z");
             o.Dsp.replayprotect = 1;
             o.Dsp.confirmform = true;
             o.Segmentieren = true;
             o.Segmente = QStringLiteral("3;6");
             o.Jumplist = QStringLiteral("3:x:1>6;2>E");
             o.Franzoesisch = true;
             o.Schieber = true;
             o.Pruefmodus = PruefAlle;
         }},
        {"sections without checks, salutation inside the first section, ten sections",
         [](TFormularOptionen& o) {
             o.Dsp = StatischeDsp(kDsp);
             HostileAbschnitte(o);
             // These lists come after HostileAbschnitte() so that they replace its values. They go
             // past 9, so two-digit numbers pass through the generator too.
             o.Abschnitte = QStringLiteral("f;1;2;3;4;5;6;7;8;9;10;11");
             o.AbschnittStarts = QStringLiteral("0;1;2;3;4;5;6;7;8;9;10;11;12");
             o.Fragepositionen = QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12");
             o.ZurueckKnopf = false;
         }},
    };
    for (const Fall& f : faelle)
        pruefen(tf, qdf, f);
}

TEST_F(Werkzeuge, PagesOfTheExampleSurvey) {
    const QString beispiel = QStringLiteral(ORV_EXAMPLE_DIR "/Schuelerbefragung_2026.qdf");
    if (!QFileInfo::exists(beispiel))
        GTEST_SKIP() << "keine Beispielbefragung";
    const QString qdf = path(QStringLiteral("Schuelerbefragung_2026.qdf"));
    // Works on a copy, because the updates below change the survey and the pages are written
    // beside it.
    ASSERT_TRUE(QFile::copy(beispiel, qdf));
    TTableForm tf;
    ASSERT_TRUE(tf.FragenDBOeffnen(qdf)) << tf.LastError().toStdString();
    tf.CheckNeueFelder();
    tf.UpdateFrageanzahl(false);
    // A block of two questions and two sliders.
    ASSERT_TRUE(tf.updateFrage(14, QStringLiteral("Gruppe"), 14));
    // Both questions carry the number 14, the first one's own; the shared value makes them a
    // block.
    ASSERT_TRUE(tf.updateFrage(15, QStringLiteral("Gruppe"), 14));
    ASSERT_TRUE(tf.updateFrage(2, QStringLiteral("Slider"), 1));
    ASSERT_TRUE(tf.updateFrage(9, QStringLiteral("Slider"), 1));
    // Set for question 9 alone, so the page holds one slider with the value display switched on
    // and one without that setting.
    ASSERT_TRUE(tf.updateFrage(9, QStringLiteral("SliderWertanzeige"), 1));
    tf.SetInfoInt(QStringLiteral("colwidth"), 200);
    const Fall faelle[] = {
        {"static with blocks, sliders and all checks",
         [](TFormularOptionen& o) {
             o.Dsp = StatischeDsp(kDsp);
             // The slider marks in the survey are one half, this option the other; the second case
             // leaves it at its default with the same survey.
             o.Schieber = true;
             o.DropDowns = true;
             o.Pruefmodus = PruefAlle;
             o.Leerzeile = true;
             o.Trennlinie = true;
         }},
        {"server template without question column",
         [](TFormularOptionen& o) {
             o.Dsp = ServerDsp(kDsp);
             // Leaves out the question column, so the same block of questions is also generated in
             // the narrower layout.
             o.FrageSpalte = false;
             o.Pruefmodus = PruefMasszahlen;
         }},
    };
    for (const Fall& f : faelle)
        pruefen(tf, qdf, f);
}
