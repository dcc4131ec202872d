// The screen style file, checked with crudini as a user would read it.
#include "interview/core/bildschirmstil.h"
#include "tempdir.h"
#include "tooltest.h"

#include "interview/core/seitenlogik.h"

#include <gtest/gtest.h>

class StyleFileTest : public TempDirTest {};

// Writes a style into a settings file that already has other content, then reads the file with a
// foreign tool, so that a mistake shared by the suite's own writer and reader would still show.
TEST_F(StyleFileTest, WritesItsKeysAndKeepsTheRest) {
    const QString datei = writeFile(QStringLiteral("umfrage.cfg"),
                                    "[Formoptions]\r\nitemcols=1;2\r\n[webform]\r\nenglish=1\r\nstyle=blau\r\n");
    TBildschirmStil s = TBildschirmStil::DesignVorgabe();
    s.BsiAdressSize = 1.2;
    s.Width = 1024;
    s.CheckColor = 0xFF0000;
    // An empty font name is not written as such: the file ends up with Arial, as the check further
    // down shows.
    s.Itemsfont = QString();
    s.noAnswer = true;
    s.noAnswerText = QStringLiteral("weiß nicht");
    QString fehler;
    // Comes before the check for crudini, so writing is tested even on a machine without the tool.
    ASSERT_TRUE(StilSchreiben(datei, s, &fehler)) << fehler.toStdString();
    if (!toolAvailable(QStringLiteral("crudini")))
        GTEST_SKIP() << "crudini missing";
    // Fetches one key and trims the line end crudini prints. A key that is absent gives an empty
    // string, which none of the expected values equals.
    auto lies = [&](const char* sektion, const char* key) {
        return QString::fromUtf8(runTool(QStringLiteral("crudini"), {QStringLiteral("--get"), datei,
                                                                      QString::fromLatin1(sektion), QString::fromLatin1(key)})
                                     .out)
            .trimmed();
    };
    // The double 1.2 is written with a decimal comma. The colour below becomes six hex digits
    // without a prefix.
    EXPECT_EQ(lies("Screen", "BsiAdressSize"), QStringLiteral("1,2"));
    EXPECT_EQ(lies("Screen", "CheckColor"), QStringLiteral("FF0000"));
    EXPECT_EQ(lies("Screen", "Itemsfont"), QStringLiteral("Arial"));
    EXPECT_EQ(lies("webform", "noAnswerText"), QStringLiteral("weiß nicht"));
    // Other sections and the web designer's own keys stay.
    EXPECT_EQ(lies("webform", "english"), QStringLiteral("1"));
    EXPECT_EQ(lies("webform", "style"), QStringLiteral("blau"));
    EXPECT_EQ(lies("Formoptions", "itemcols"), QStringLiteral("1;2"));
    EXPECT_EQ(StilLesen(datei, TBildschirmStil::AntwortformVorgabe()).noAnswerText, QStringLiteral("weiß nicht"));
}

// Covers tolerant reading: section and key names in other casing, a decimal point where the writer
// puts a comma, and colours as $FF0000 or 00FF0000, which both give 0xFF0000.
TEST_F(StyleFileTest, ReadsMixedCaseKeysAndEveryValueForm) {
    const QString datei = writeFile(QStringLiteral("stil.sts"),
                                    "[screen]\r\nbsiAdressSize=1.5\r\nwidth=900\r\nQuestionBgColor=$FF0000\r\n"
                                    "ItemBgColor=00FF0000\r\nCheckColor=xyz\r\nquestionfont=\r\nnumbers=1\r\n"
                                    "itemsize=abc\r\n[Webform]\r\nnoanswer=1\r\n");
    const TBildschirmStil s = StilLesen(datei, TBildschirmStil::AntwortformVorgabe());
    EXPECT_DOUBLE_EQ(s.BsiAdressSize, 1.5);
    EXPECT_EQ(s.Width, 900);
    EXPECT_EQ(s.QuestionBgColor, 0xFF0000u);
    EXPECT_EQ(s.ItemBgColor, 0xFF0000u);
    // Unusable values do not all end alike: the colour xyz falls back to the default passed in,
    // the empty font becomes Arial, and the size abc is read as 0.
    EXPECT_EQ(s.CheckColor, TBildschirmStil::AntwortformVorgabe().CheckColor);
    EXPECT_EQ(s.Questionfont, QStringLiteral("Arial"));
    EXPECT_TRUE(s.Numbers);
    EXPECT_EQ(s.Itemsize, 0);
    EXPECT_TRUE(s.noAnswer);
    // A width outside the classes gives the 1200 x 900 window.
    EXPECT_EQ(InterviewFenstergroesse(s.Width, 2000), QSize(1200, 900));
    // The two readers' defaults differ in four colours.
    const TBildschirmStil leer = StilLesen(path(QStringLiteral("fehlt.cfg")), TBildschirmStil::DesignVorgabe());
    EXPECT_EQ(leer.BeforeQuestBgColor, 0xFFFFDDu);
    EXPECT_EQ(TBildschirmStil::AntwortformVorgabe().BeforeQuestBgColor, 0xCCCC00u);
}

// Three openings in a row, each depending on the file the one before left: no template, then a
// template, then an existing settings file.
TEST_F(StyleFileTest, FirstDesignOpeningCreatesTheSurveySettingsFile) {
    const QString cfg = path(QStringLiteral("umfrage.cfg"));
    bool angelegt = false;
    // Without a default style file: the design window's defaults.
    TBildschirmStil s = StilFuerDesignLaden(cfg, path(QStringLiteral("orvanto4.stw")), &angelegt);
    EXPECT_TRUE(angelegt);
    EXPECT_EQ(s, TBildschirmStil::DesignVorgabe());
    // Read with the other set of defaults and still equal to the design ones. As the two sets
    // differ, the values must really stand in the new file and not be filled in while reading.
    EXPECT_EQ(StilLesen(cfg, TBildschirmStil::AntwortformVorgabe()), TBildschirmStil::DesignVorgabe());
    // With one: its values.
    QFile::remove(cfg);
    const QString vorlage = writeFile(QStringLiteral("orvanto4.stw"), "[Screen]\r\nWidth=1400\r\n");
    s = StilFuerDesignLaden(cfg, vorlage, &angelegt);
    EXPECT_TRUE(angelegt);
    EXPECT_EQ(s.Width, 1400);
    EXPECT_EQ(StilLesen(cfg, TBildschirmStil::AntwortformVorgabe()).Width, 1400);
    // An existing file is read, not replaced.
    ASSERT_TRUE(StilWertSchreiben(cfg, QStringLiteral("Width"), QStringLiteral("1600")));
    // Template and file now disagree, 1400 against 1600, and the file wins.
    s = StilFuerDesignLaden(cfg, vorlage, &angelegt);
    EXPECT_FALSE(angelegt);
    EXPECT_EQ(s.Width, 1600);
}
