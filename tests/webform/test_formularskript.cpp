// The form's script: jump conditions of the sections, the checks by mode with their numbers and
// texts as script literals, the copy rule of the common functions, page jumps of paged templates,
// and the messages of the three languages.
#include "tempdir.h"
#include "webform/core/formularskript.h"
#include "webform/core/htmlseite.h"
#include "webformfixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Webform;

// Checks the writer of the form's script by comparing the text it produces; none of that script is
// run here. Jump conditions come from a static function and are tested alone. For the rest the
// Skript fixture holds one writer whose calls append to a single text: SkriptBeginnen copies the
// common functions, FeldPruefungSchreiben adds a field's check, SeitenSprungSchreiben the page
// jumps, and SkriptAbschliessen the end, so the order of calls is the order in the script. The
// wording of the alerts comes from TJavaTemplates, whose language the fixture sets first.
TEST(Sprungbedingungen, TargetsGiveTheStepsOfTheirSections) {
    // An entry is a question, then per option a direct target or X, a jump-off and a landing
    // question. In the first case question 1 lies in section 1 and target 3 opens section 3, so
    // the step is 2: jpv[1]=2 forward, and jpr[1+2]=-2 for the way back. With X the jump starts
    // elsewhere: b/X-2-4 steps from section 2 to section 4. A step of 1 is the normal move and
    // writes nothing.
    const struct {
        const char* name;
        const char* jumpcondis;
        // A leading s puts section 1 at index 1, a leading p at index 0. That is why the jump from
        // section 2 to 5 under p is written at jpv[1], with the step still 3.
        const char* abschnitte;
        const char* fragepositionen;
        const char* erwartet; // "" for no lines
    } faelle[] = {
        {"to a later section", "1;a/3--", "s;1;2;3;4", "1;1;2",
         "  if (document.getElementById(\"F1_0\").checked) {\r\n    jpv[1]=2;\r\n    jpr[1+2]=-2; }\r\n"},
        {"base -1, section 2, target 5", "2;a/5--", "p;1;2;3;4;5", "1;2",
         "  if (document.getElementById(\"F2_0\").checked) {\r\n    jpv[1]=3;\r\n    jpr[1+3]=-3; }\r\n"},
        {"X and no second target", "1;a/X--", "s;1;2;3", "1", ""},
        {"next section only", "1;a/2--", "s;1;2;3", "1", ""},
        {"jump-off and landing", "1;a/X--;b/X-2-4", "s;1;2;3;4", "1",
         "  if (document.getElementById(\"F1_1\").checked) {\r\n    jpv[2]=2;\r\n    jpr[2+2]=-2; }\r\n"},
        {"landing missing: the last section", "1;a/X-2-", "s;1;2;3;4", "1",
         "  if (document.getElementById(\"F1_0\").checked) {\r\n    jpv[2]=2;\r\n    jpr[2+2]=-2; }\r\n"},
        {"targets that are no number count as empty", "1;a/- Ziel ist-X-X;b/abc--", "s;1;2;3;4", "1", ""},
        {"no question positions", "1;a/3--", "s;1;2;3", "", ""},
        {"entry too short", "1;a|", "s;1;2;3", "1", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TFormularSkript::Sprungbedingungen(QString::fromUtf8(f.jumpcondis), QString::fromUtf8(f.abschnitte),
                                                     QString::fromUtf8(f.fragepositionen), {}, false, QStringLiteral("aaa"))
                      .toStdString(),
                  f.erwartet)
            << f.name;
    // Drop-down and list questions test their own elements; later options come first.
    const QString dd = TFormularSkript::Sprungbedingungen(QStringLiteral("1;a/3--;b/4--"), QStringLiteral("s;1;2;3;4"),
                                                          QStringLiteral("1"), {QStringLiteral("x")}, true, QStringLiteral("a"));
    // A drop-down has one element for all its options, so the condition compares its value with
    // the option's index. The line for b (value 1) is expected ahead of the one for a (value 0).
    EXPECT_TRUE(dd.startsWith(QStringLiteral("  if (document.getElementById(\"F1\").value==1) {")));
    EXPECT_TRUE(TFormularSkript::Sprungbedingungen(QStringLiteral("1;a/3--"), QStringLiteral("s;1;2;3"), QStringLiteral("1"), {},
                                                   false, QStringLiteral("F"))
                    .contains(QStringLiteral("getElementById(\"F1_0\").selected")));
}

namespace {

// Tests change opt after the writer has been built and expect the checks to follow. Since opt and
// vorlagen are declared before skript, they also outlive it.
class Skript : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(vorlagen.SetJavaSprache(1));
        skript = std::make_unique<TFormularSkript>(opt, vorlagen, TestProgrammOrdner() + QStringLiteral("scripte/"));
    }
    // Returns only what the one field check added, by remembering the text's length after
    // SkriptBeginnen. This lets a test call it several times and still look at the latest check
    // alone. The two lists have one entry, for question 1: x marks it as compulsory, a dash does
    // not.
    QString pruefung(int modus, int typ, double min, double max, int stellen, bool zwang = false) {
        opt.Pruefmodus = modus;
        skript->zwangListe = {zwang ? QStringLiteral("x") : QStringLiteral("-")};
        skript->dropdownListe = {QStringLiteral("-")};
        QString fehler;
        EXPECT_TRUE(skript->SkriptBeginnen(false, &fehler)) << fehler.toStdString();
        const qsizetype start = skript->Text().size();
        skript->FeldPruefungSchreiben(1, 0, typ, min, max, stellen, 0, 0, QStringLiteral("1. Frage"));
        return skript->Text().mid(start);
    }
    TFormularOptionen opt;
    TJavaTemplates vorlagen{TestProgrammOrdner()};
    std::unique_ptr<TFormularSkript> skript;
};

} // namespace

TEST_F(Skript, NumbersInChecksAreScriptLiterals) {
    const QString s = pruefung(PruefBestimmte, Masszahl, 1.5, 99.25, 2, true);
    EXPECT_TRUE(s.contains(QStringLiteral("theForm.F1.value < 1.5)")));
    EXPECT_TRUE(s.contains(QStringLiteral("theForm.F1.value > 99.25)")));
    // A decimal comma would still be valid script but mean something else: in "value < 1,5" the
    // comma operator yields 5, which counts as true, so the alert would come for any input.
    EXPECT_FALSE(s.contains(QStringLiteral("1,5")));
    EXPECT_TRUE(s.contains(QStringLiteral("\"0123456789.,\""))); // minimum >= 0: no minus sign
    EXPECT_TRUE(s.contains(QStringLiteral("dezPunkte > 1")));     // decimals allowed: one point
    // A minimum below zero adds the minus sign to the permitted characters.
    EXPECT_TRUE(pruefung(PruefAlle, Masszahl, -3, 0, 0).contains(QStringLiteral("\"0123456789.,-\"")));
    EXPECT_TRUE(pruefung(PruefAlle, Masszahl, 0, 0, 0).contains(QStringLiteral("dezPunkte > 0")));
}

TEST_F(Skript, ChecksByModeAndKind) {
    // The mode decides before the compulsory mark does: PruefKeine writes nothing even for a
    // marked question, PruefAlle checks unmarked ones too, and PruefBestimmte goes by the mark.
    // Multiple choice is looked up as F1[], the other choice kinds as F1.
    const struct {
        int modus, typ;
        bool zwang;
        const char* enthalten;   // "" : no check at all
    } faelle[] = {
        {PruefKeine, Einfachwahl, true, ""},
        {PruefMasszahlen, Frei, false, ""},
        {PruefAlle, Einfachwahl, false, "getElementsByName(\"F1\")"},
        {PruefAlle, Auswahl, false, "getElementsByName(\"F1[]\")"},
        {PruefAlle, Frei, false, "theForm.F1.value.length < 1)"},
        {PruefBestimmte, Skala, false, ""},
        {PruefBestimmte, Skala, true, "getElementsByName(\"F1\")"},
    };
    for (const auto& f : faelle) {
        const QString s = pruefung(f.modus, f.typ, 0, 0, 0, f.zwang);
        if (*f.enthalten)
            EXPECT_TRUE(s.contains(QLatin1String(f.enthalten))) << f.modus << " " << f.typ << "\n" << s.toStdString();
        else
            EXPECT_FALSE(s.contains(QStringLiteral("alert("))) << f.modus << " " << f.typ;
    }
    // Multiple choice in mode 3: minimum and maximum numbers of ticks.
    const QString w = pruefung(PruefBestimmte, Auswahl, 2, 3, 0);
    // The limits apply although the question is not marked as compulsory.
    EXPECT_TRUE(w.contains(QStringLiteral("anzahl < 2)")));
    EXPECT_TRUE(w.contains(QStringLiteral("anzahl > 3)")));
}

TEST_F(Skript, FieldLabelsReachTheAlertAsTyped) {
    opt.Pruefmodus = PruefAlle;
    skript->zwangListe = {QStringLiteral("-")};
    QString fehler;
    ASSERT_TRUE(skript->SkriptBeginnen(false, &fehler));
    skript->FeldPruefungSchreiben(1, 0, Einfachwahl, 0, 0, 0, 0, 0, QStringLiteral("1. ") + HostileText + QStringLiteral("<br>\r\nzwei"));
    const QString s = skript->Text();
    // The alert passes its text through unescape, so a typed %41 has to be written as %2541 or it
    // would show as A. The br and the line break after it become a single \n, as a raw line break
    // would end the script string.
    EXPECT_TRUE(s.contains(QStringLiteral("'1. Sag \\\"Hallo\\\" \\\\ zu \\x3C/script> und %2541 \\x3C?php echo 1; ?>\\nzwei'")))
        << s.toStdString();
    EXPECT_EQ(s.count(QStringLiteral("</script>")), 0); // only the closing tag written at the end
}

TEST_F(Skript, WithoutChecksSectionsOnlyStepThroughTheirTabs) {
    opt.AbschnitteBilden = true;
    skript->Abschnitte = QStringLiteral("s;1;2");
    skript->aktAbschnittNr = 2;
    const QString s = pruefung(PruefKeine, Einfachwahl, 0, 0, 0, true);
    // Section 2 gives the limit 1, one less than its number. Although the question is marked as
    // compulsory, this line is all that is written for it.
    EXPECT_EQ(s, QStringLiteral("    if (akttab<1) { return true; }\r\n"));
    skript->SkriptAbschliessen(0);
    EXPECT_TRUE(skript->Text().endsWith(QStringLiteral("  return(true);\r\n}\r\n</script>\r\n")));
    // The section script is there with its placeholders filled and the initvalues call.
    EXPECT_TRUE(skript->Text().contains(QStringLiteral("var vorwaerts = [1,1,0];")));
    // Two sections give three entries, because under s index 0 comes ahead of section 1. The last
    // step forward and the first step back are 0, so neither end can be overrun.
    EXPECT_TRUE(skript->Text().contains(QStringLiteral("var rueckwaerts = [0,-1,-1];")));
    EXPECT_TRUE(skript->Text().contains(QStringLiteral("  initvalues();")));
    QString ohneSchieber = skript->Text();
    // The two slider placeholders may still be in the text at this point; every other one must
    // have been replaced.
    ohneSchieber.remove(QStringLiteral("{--slidervars--}")).remove(QStringLiteral("{--slidervalues--}"));
    EXPECT_FALSE(ohneSchieber.contains(QStringLiteral("{--")));
}

TEST_F(Skript, CopyRuleOfTheCommonFunctions) {
    const QString ordner = path(QStringLiteral("scripte/"));
    QDir().mkpath(ordner);
    // Each line tries one part of the rule. A block comment is cut out and the code behind it
    // stays with its leading blank, a line with a trailing // comment is lost together with its
    // code, and the last line is not copied. Line ends become \r\n. Code that must reach the form
    // therefore cannot share a line with a // comment.
    writeFile(QStringLiteral("scripte/basis_funcs_classic.js"),
              "<script>\n/* Kopf */ var a = 1;\nvar b = 2; // weg\n/*initvalues();*/\nvar c = 3;\nLETZTE ZEILE\n");
    TFormularSkript eigen(opt, vorlagen, ordner);
    QString fehler;
    ASSERT_TRUE(eigen.SkriptBeginnen(false, &fehler));
    EXPECT_TRUE(eigen.Text().startsWith(QStringLiteral("<script>\r\n var a = 1;\r\n\r\nvar c = 3;\r\n")));
    EXPECT_FALSE(eigen.Text().contains(QStringLiteral("LETZTE")));
    EXPECT_FALSE(eigen.Text().contains(QStringLiteral("var b")));
    // Without the file the build stops with the file named.
    TFormularSkript fehlt(opt, vorlagen, path(QStringLiteral("nichts/")));
    EXPECT_FALSE(fehlt.SkriptBeginnen(false, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("basis_funcs_classic.js")));
}

TEST_F(Skript, PageJumpsOfPagedTemplates) {
    // Segmente lists the questions that open pages 2 and 3, so question 4 is on page 2 and target
    // 7 means page 3. Options count from 1 but field values from 0: 1>E becomes the test for "0",
    // and 2>7 the test for "1" with page "3". The unconditional last line comes from 5>E in the
    // second list.
    opt.Jumplist = QStringLiteral("4:x:1>E;2>7|5:1>7");
    opt.Absjumplist = QStringLiteral("a:4>7;5>E");
    skript->segmentiert = true;
    skript->Segmente = QStringLiteral("4;7");
    skript->SeitenSprungSchreiben(2);
    // The whole text can be compared because SkriptBeginnen was not called, so no common functions
    // stand in front.
    EXPECT_EQ(skript->Text(), QStringLiteral("{--/j1--}\r\n{--j2--}\r\n"
                                             "  if (theForm.F4.value == \"0\") theForm.nextp.value = \"E\";\r\n"
                                             "  if (theForm.F4.value == \"1\") theForm.nextp.value = \"3\";\r\n"
                                             "  theForm.nextp.value = \"E\";\r\n"));
    skript->SkriptAbschliessen(2);
    EXPECT_TRUE(skript->Text().contains(QStringLiteral("{--/j2--}\r\n{--middle--}\r\n  return(true);")));
}

TEST(JavaTemplates, LanguagesSwitchTheMessagesBothWays) {
    TJavaTemplates t(TestProgrammOrdner());
    ASSERT_TRUE(t.SetJavaSprache(1));
    const QString deutsch = t.Text(TJavaTemplates::RadioMemo);
    // The umlaut is coded as %E4, which unescape turns back into one character, while $feldname
    // stays open for the label of the field.
    EXPECT_TRUE(deutsch.contains(QStringLiteral("alert(unescape(\"Bitte%20bei%20$feldname%20eine%20Antwort%20ausw%E4hlen. \\n\"))")))
        << deutsch.toStdString();
    ASSERT_TRUE(t.SetJavaSprache(2));
    EXPECT_TRUE(t.Text(TJavaTemplates::RadioMemo).contains(QStringLiteral("Please%20choose")));
    ASSERT_TRUE(t.SetJavaSprache(3));
    EXPECT_TRUE(t.Text(TJavaTemplates::RadioMemo).contains(QStringLiteral("Veuillez%20choisir%20une%20r%E9ponse")));
    ASSERT_TRUE(t.SetJavaSprache(1));
    // Going back from French must give the first text exactly, so a switch may not depend on
    // German being the language it starts from.
    EXPECT_EQ(t.Text(TJavaTemplates::RadioMemo), deutsch);
    // No language file at all: a file error, the messages stay.
    TJavaTemplates leer(QStringLiteral("/nicht/da/"));
    QString fehler;
    EXPECT_FALSE(leer.SetJavaSprache(2, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("javastrings.txt")));
}
