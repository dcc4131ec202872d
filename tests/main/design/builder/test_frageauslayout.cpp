// The question builder as the paper layout opens it ("Frage bearbeiten"): texts only at question 5
// of a survey with answers, 33 answers stored as a single-choice list, and re-sorting that carries
// the settings file's per-question lists along (checked with sqlite3 and crudini).
#include "common/settings/inifile.h"
#include "designfixture.h"
#include "main/design/builder/frageauslayout.h"
#include "main/design/builder/ov_form1.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

// Drives FrageAusLayoutBearbeiten, which runs the builder as a modal dialog and returns once that
// dialog is done. Each test therefore sets up a ScopedModalResponder before the call; its lambda
// receives the dialog, works the builder as a user would and returns the dialog's result code.
// What was stored is then read from the survey's database or settings file, not from the builder's
// own objects.
class FrageAusLayoutTest : public DesignTest {};

TEST_F(FrageAusLayoutTest, TextsOnlyWhenTheSurveyHasAnswers) {
    makeSurvey(QStringLiteral("ffffff"));
    // This one record is what makes the builder open with Restrictions() 1 and its type box
    // hidden; the next test adds none and gets 0.
    addRecord({1, 1, 1, 1, 1, 1});
    QWidget layout;
    ScopedModalResponder r([](QDialog* d) {
        auto* b = qobject_cast<TAufbauformneu*>(d);
        EXPECT_EQ(b->Restrictions(), 1);
        EXPECT_EQ(b->AktSatzNr, 5);
        EXPECT_FALSE(b->TypBox->isVisible());
        b->TextFolie1Click(false);
        b->Frage->setPlainText(QStringLiteral("Neuer Text der fünften Frage"));
        b->OKBtnClick();
        // Saving the one question closes the builder.
        EXPECT_FALSE(b->isVisible());
        return kDialogResult;
    });
    // The return value names the edited question by number with a semicolon after it.
    EXPECT_EQ(FrageAusLayoutBearbeiten(&layout, tf, 5), QStringLiteral("5;"));
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT Frage FROM questions WHERE Nr = 5")),
              QStringLiteral("Neuer Text der fünften Frage"));
}

TEST_F(FrageAusLayoutTest, ThirtyThreeAnswersAreASingleChoiceList) {
    makeSurvey(QStringLiteral("a"));
    ScopedModalResponder r([](QDialog* d) {
        auto* b = qobject_cast<TAufbauformneu*>(d);
        EXPECT_EQ(b->Restrictions(), 0);
        b->TextFolie2Click();
        QStringList antworten;
        for (int i = 1; i <= 33; ++i)
            antworten << QStringLiteral("Ort %1").arg(i);
        b->SetGridAntworten(antworten);
        b->OKBtnClick();
        return kDialogResult;
    });
    EXPECT_EQ(FrageAusLayoutBearbeiten(nullptr, tf, 1), QStringLiteral("1;"));
    // "A" (a single-choice list), not a free text.
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT Typ || '|' || Dropdown FROM questions WHERE Nr = 1")),
              QStringLiteral("A|1"));
}

TEST_F(FrageAusLayoutTest, ResortingCarriesTheSettingsLists) {
    makeSurvey(QStringLiteral("fff"));
    {
        // The inner block destroys the TIniFile before the builder is opened on the same survey.
        // The list has one entry per question: 1, 0 and 1 for questions 1 to 3.
        TIniFile ini(tf.GetConfigName());
        ini.writeString(QStringLiteral("checks"), QStringLiteral("mandatory"), QStringLiteral("1;0;1"));
        ASSERT_TRUE(ini.updateFile());
    }
    ScopedModalResponder r([](QDialog* d) {
        auto* b = qobject_cast<TAufbauformneu*>(d);
        b->UmsortBtnClick();
        // Row 2 is the third question. Two steps up turn 1,2,3 into 1,3,2 and then 3,1,2, so the
        // settings list 1;0;1 has to become 1;1;0.
        b->FragenGrid->selectRow(2);
        b->hoeherbtnClick(true);
        b->hoeherbtnClick(true);
        b->UmsortUebernehmenBtnClick();
        b->QuitBtnClick();
        return kDialogResult;
    });
    FrageAusLayoutBearbeiten(nullptr, tf, 1);
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT group_concat(Frage, ',') FROM (SELECT * FROM questions ORDER BY Nr)")),
              QStringLiteral("Frage 3,Frage 1,Frage 2"));
    // The skip stands after the database check, so the new order is still tested where crudini is
    // absent.
    if (!toolAvailable(QStringLiteral("crudini")))
        GTEST_SKIP() << "crudini not installed";
    const ToolResult c = runTool(QStringLiteral("crudini"), {QStringLiteral("--get"), tf.GetConfigName(),
                                                            QStringLiteral("checks"), QStringLiteral("mandatory")});
    EXPECT_EQ(QString::fromUtf8(c.out).trimmed(), QStringLiteral("1;1;0"));
}
