// What the question builder keeps when only part of a question is edited: a free-text question
// with a list of terms edited through its texts stays a list, and a question whose type is switched
// while it is edited is saved first with its own type and answers, so that the database and
// "Abbrechen" still hold them.
#include "aufbaufixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kListe = QStringLiteral("--;- bitte wählen -\r\nChor;Chor\r\nTheater;Theater\r\n");

class AufbauSpeichernTest : public AufbauFensterTest {
protected:
    QString zeile(int nr) {
        return sqlite(qdf, QStringLiteral("SELECT Typ || '|' || Dropdown || '|' || replace(ifnull(Items, ''), char(13,10), "
                                          "'/') || '|' || replace(ifnull(Dropdowntext, ''), char(13,10), '/') FROM "
                                          "questions WHERE Nr = %1")
                               .arg(nr));
    }
};

} // namespace

// A free-text question with a list, opened through its question text or its short text and saved,
// keeps the letter F, its list option and its list.
TEST_F(AufbauSpeichernTest, ListQuestionEditedThroughItsTextsKeepsItsList) {
    makeSurvey("f");
    ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Typ = 'F', Dropdown = 1, Dropdowntext = ? WHERE Nr = 1",
                                   {kListe}));
    const QString gespeichert = QStringLiteral("F|1||--;- bitte wählen -/Chor;Chor/Theater;Theater/");
    for (const bool kurztext : {false, true}) {
        TAufbauformneu& f = oeffnen();
        f.TextFolie1Click(kurztext);
        ASSERT_EQ(f.Editmodus(), 1);
        EXPECT_TRUE(f.DropDownBtn1->isChecked()) << kurztext;
        if (kurztext)
            f.FrageKurzEd->setText("Arbeitsgemeinschaft");
        else
            f.Frage->setPlainText("Welche Arbeitsgemeinschaft besuchst du?");
        f.OKBtnClick();
        EXPECT_EQ(f.Editmodus(), 0);
        EXPECT_EQ(zeile(1), gespeichert) << kurztext;
        form.reset();
    }
    EXPECT_EQ(sqlite(qdf, "SELECT Frage || '|' || Kurztext FROM questions WHERE Nr = 1"),
              "Welche Arbeitsgemeinschaft besuchst du?|Arbeitsgemeinschaft");
}

// Switching the type of a question being edited saves it first as it stands: the answers of its
// own type reach the database (also those just typed), another question's unit and bounds do not,
// and "Abbrechen" brings the question back with its answers.
TEST_F(AufbauSpeichernTest, TypeSwitchSavesTheQuestionWithItsOwnTypeFirst) {
    makeSurvey("am");
    ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Items = 'kg', MinWert = 5, MaxWert = 90 WHERE Nr = 2"));
    struct Fall {
        int box;
        const char* name;
    };
    for (const Fall fall : {Fall{3, "Maßzahl"}, Fall{4, "frei"}, Fall{1, "Mehrfachwahl"}}) {
        TAufbauformneu& f = oeffnen();
        f.GeheZuFrage(2); // the number editor now holds the unit and bounds of question 2
        f.GeheZuFrage(1);
        f.TextFolie2Click();
        f.SetGridAntworten({"rot", "grün", "blau"});
        typWaehlen(fall.box);
        EXPECT_EQ(zeile(1), "a|0|rot/grün/blau|") << fall.name;
        EXPECT_TRUE(f.TypButtons.at(fall.box)->isChecked()) << fall.name;
        f.CancelBtnClick();
        EXPECT_EQ(zeile(1), "a|0|rot/grün/blau|") << fall.name;
        EXPECT_TRUE(f.TypButtons.at(0)->isChecked()) << fall.name;
        EXPECT_EQ(f.GridAntworten(), QStringList({"rot", "grün", "blau"})) << fall.name;
        form.reset();
        ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Items = ? WHERE Nr = 1",
                                       {"Antwort 1\r\nAntwort 2\r\nAntwort 3\r\n"}));
    }
}

// A question switched to another type and saved gets that type; a number question whose bounds are
// wrong keeps its type when the switch is asked for.
TEST_F(AufbauSpeichernTest, TypeSwitchGoesOnAfterTheSaveAndStopsWhenItFails) {
    makeSurvey("am");
    TAufbauformneu& f = oeffnen();
    f.TextFolie2Click();
    typWaehlen(2);
    f.OKBtnClick();
    EXPECT_EQ(sqlite(qdf, "SELECT Typ FROM questions WHERE Nr = 1"), "s");

    f.GeheZuFrage(2);
    f.TextFolie2Click();
    f.MassMinEd->setText("10");
    f.MassMaxEd->setText("5");
    typWaehlen(0);
    EXPECT_EQ(f.Editmodus(), 1);
    EXPECT_TRUE(f.TypButtons.at(3)->isChecked());
    EXPECT_EQ(sqlite(qdf, "SELECT Typ FROM questions WHERE Nr = 2"), "m");
    EXPECT_TRUE(prompt.asked.contains("Maximum darf nicht kleiner sein als Minimum"));
}
