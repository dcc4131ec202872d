// The questionnaire files module's own repairs when it counts and reads the questions: a question
// record numbered 0 takes the last number, and a drop-down question switches the form's
// drop-downs on.
#include "common/counting/frabosform.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace {

class FrabosReparaturTest : public TempDirTest {
protected:
    void SetUp() override {
        TSurveyGenerator g;
        g.typen = QStringLiteral("aaaaa");
        g.fragen = 5;
        ASSERT_TRUE(g.Generate(path(QStringLiteral("fb.qdf"))));
        ASSERT_TRUE(fb.FragenDBOeffnen(path(QStringLiteral("fb.qdf"))));
    }
    SqlDatabase& db() { return fb.Modul().FragenDB(); }
    TfrabosForm fb;
};

} // namespace

TEST_F(FrabosReparaturTest, AQuestionNumberedZeroTakesTheLastNumber) {
    const qint64 ref = db().scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = 5")).toLongLong();
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE questions SET Nr = 0 WHERE Nr = 5")));
    fb.FragenEinlesen(false);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM questions WHERE Nr = 0")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nr FROM questions WHERE RefNrQ = ?"), {ref}).toInt(), 5);
    EXPECT_EQ(fb.Fragenliste()[5]->RefNrQ, ref);
    EXPECT_EQ(fb.Fragenliste()[0]->Nummer, 0);
}

TEST_F(FrabosReparaturTest, ADropDownQuestionSwitchesTheFormsDropDownsOn) {
    const QString cfg = QStringLiteral("[Formular]\r\ndropdowns=0\r\nbreite=3\r\n");
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM props")));
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO props (fm_cfg) VALUES (?)"), {cfg}));
    auto gelesen = [&] { return db().scalar(QStringLiteral("SELECT fm_cfg FROM props")).toString(); };

    // Without a drop-down question the options stay as they are.
    fb.FragenEinlesen(false);
    EXPECT_EQ(gelesen(), cfg);
    // A drop-down question without entries changes nothing either.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE questions SET Dropdown = 1, Dropdowntext = '' WHERE Nr = 2")));
    fb.FragenEinlesen(false);
    EXPECT_EQ(gelesen(), cfg);

    ASSERT_TRUE(db().exec(
        QStringLiteral("UPDATE questions SET Dropdown = 1, Dropdowntext = ? WHERE Nr = 2"),
        {QStringLiteral("bitte wählen\r\n1;Antwort 1\r\n2;Antwort 2")}));
    fb.FragenEinlesen(false);
    EXPECT_EQ(gelesen(), QStringLiteral("[Formular]\r\ndropdowns=1\r\nbreite=3\r\n"));
}
