// The answers database: created when missing, repaired when it does not fit the questionnaire,
// rebuilt after editing, data set numbers, and the fields of computed variables.
#include "platform/sql/sqlquery.h"
#include "surveydbtest.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// Opens surveys whose answers database lacks a field, is missing or has to follow an edited
// questionnaire, and checks which files and records survive. prepare() leaves a closed pair of
// files behind, which the tests open with a TTableForm of their own. prompt gives the reply set in
// answer and collects the messages in asked, so the size of asked shows whether the user was
// consulted. The remaining tests cover the rollback after an edit, the numbering of data sets and
// the fields of computed variables.
class MismatchTest : public SurveyTest {
protected:
    // A survey whose answers database lacks the field of its second question.
    QString prepare(int records) {
        const QString qdf = path(QStringLiteral("umfrage.qdf"));
        // Ends with this function and so releases the survey; while it was held, the next
        // TTableForm would be refused.
        TTableForm tf;
        makeSurvey(tf, QStringLiteral("umfrage.qdf"), {{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}});
        // Has to run while there is one question: the answers table then gets R1, and the question
        // inserted below is left without its field.
        tf.MakeAntDatei(qdf, 1);
        for (int i = 0; i < records; ++i)
            EXPECT_TRUE(tf.AntwortenDB().exec(QStringLiteral("INSERT INTO answers (MX, R1, DatasetNr) VALUES (0, 1, ?)"), {i + 1}));
        EXPECT_TRUE(tf.FragenDB().exec(QStringLiteral("INSERT INTO questions (Nr, Typ, Itemcount) VALUES (2, 'm', 0)")));
        // The INSERT above went straight to the table, so the survey's own information has to be
        // brought up to date.
        tf.UpdateInfos();
        return qdf;
    }
};

TEST_F(MismatchTest, YesKeepsTheOldFileUnderAnErrorName) {
    const QString qdf = prepare(2);
    // The name error1 is taken, so the old answers must move on to error2 without overwriting this
    // file.
    writeFile(QStringLiteral("error1-umfrage.qda"), "frueher");
    prompt.answer = mrYes;
    TTableForm tf;
    tf.BefragungOeffnen(qdf);
    // ASSERT rather than EXPECT, because first() must not be called on an empty list.
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked.first(),
              QStringLiteral("Antwortdatei passt nicht zum Fragebogen und muss neu erstellt werden!\r\nJetzt neu erstellen?"));
    EXPECT_EQ(readFile(path(QStringLiteral("error1-umfrage.qda"))), QByteArray("frueher"));
    ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("error2-umfrage.qda"))));
    {
        SqlDatabase kept;
        ASSERT_TRUE(kept.open(path(QStringLiteral("error2-umfrage.qda"))));
        EXPECT_EQ(kept.recordCount(QStringLiteral("answers")), 2);
    }
    EXPECT_EQ(tf.GetAntwortAnzahl(), 0);
    EXPECT_TRUE(tf.AntwortenDB().hasField(QStringLiteral("answers"), QStringLiteral("R2")));
    // Closed before the file is examined from outside.
    tf.BefragungSchliessen();
    EXPECT_EQ(sqlite(path(QStringLiteral("umfrage.qda")), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST_F(MismatchTest, NoLeavesTheFileAndTheFreeTextFileUnbound) {
    const QString qdf = prepare(1);
    prompt.answer = mrNo;
    TTableForm tf;
    tf.BefragungOeffnen(qdf);
    EXPECT_EQ(prompt.asked.size(), 1); // one record is worth the question
    EXPECT_FALSE(tf.AntwortenDB().hasField(QStringLiteral("answers"), QStringLiteral("R2")));
    EXPECT_EQ(tf.GetAntwortAnzahl(), 1);
    // With the old answers kept, no free text file is tied to the survey.
    EXPECT_TRUE(tf.FreiAntDateiName().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("error1-umfrage.qda"))));
}

TEST_F(MismatchTest, EmptyAnswersAreReplacedWithoutAsking) {
    const QString qdf = prepare(0);
    TTableForm tf;
    tf.BefragungOeffnen(qdf);
    EXPECT_TRUE(prompt.asked.isEmpty());
    // Even a file without records is set aside under an error name rather than deleted.
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("error1-umfrage.qda"))));
    EXPECT_TRUE(tf.AntwortenDB().hasField(QStringLiteral("answers"), QStringLiteral("R2")));
}

TEST_F(SurveyTest, RebuildAfterEditingAsksForASingleRecordAndNoRestoresBothFiles) {
    const QString qdf = path(QStringLiteral("edit.qdf"));
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("edit.qdf"), {{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}});
    tf.MakeAntDatei(qdf, 1);
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("INSERT INTO answers (MX, R1, DatasetNr) VALUES (0, 2, 1)")));
    // The copies below are taken of files, so the answers are disconnected first.
    tf.AntwortenDBDisconnect();
    // The questions and the answers are copied as a pair, since No has to bring both back to the
    // same state.
    TTableForm::TemporaerKopie(qdf);
    TTableForm::TemporaerKopie(path(QStringLiteral("edit.qda")));
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("INSERT INTO questions (Nr, Typ, Itemcount) VALUES (2, 'f', 1)")));
    tf.UpdateInfos();

    prompt.answer = mrNo;
    // The survey now has two questions but answers for one, and the single record is enough to
    // ask. No puts both copies back and sets zurueckgenommen().
    tf.MakeAntDatei(qdf, tf.FrageAnzahl());
    EXPECT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(tf.zurueckgenommen());
    // The count in memory still belongs to the edited questionnaire and is read again from the
    // restored file.
    tf.UpdateFrageanzahl(false);
    EXPECT_EQ(tf.FrageAnzahl(), 1); // the questions are back as before
    EXPECT_EQ(tf.GetAntwortAnzahl(), 1);
    EXPECT_FALSE(QFileInfo::exists(qdf + QStringLiteral(".tmp")));

    prompt.answer = mrYes;
    tf.MakeAntDatei(qdf, 1);
    // asked was not cleared, so 2 means one further question.
    EXPECT_EQ(prompt.asked.size(), 2);
    EXPECT_FALSE(tf.zurueckgenommen());
    EXPECT_EQ(tf.GetAntwortAnzahl(), 0);
}

TEST_F(SurveyTest, DatasetNumbersContinueAfterTheHighestGiven) {
    TTableForm tf;
    const QString qdf = makeSurvey(tf, QStringLiteral("nummern.qdf"), {{QLatin1Char('m'), 0}});
    tf.MakeAntDatei(qdf, 1);
    SqlDatabase& a = tf.AntwortenDB();
    ASSERT_TRUE(a.exec(QStringLiteral("INSERT INTO answers (MX, DatasetNr) VALUES (0, 12), (0, 50003), (0, NULL), (0, 0)")));
    tf.SetLastBogenNr(10);
    // Numbers above 50000 count without their 50000: 50003 is worth 3, so 12 is the highest.
    EXPECT_EQ(tf.FindMaxDatasetNr(0), 12);
    // Records with NULL or 0 get the next numbers, 13 and 14. Those already numbered keep theirs,
    // 50003 included.
    tf.ApplyDatasetNrs();
    // The inner ORDER BY fixes the order of the joined numbers; they print with .0 because they
    // are stored as real numbers.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT group_concat(DatasetNr, ',') FROM (SELECT DatasetNr FROM answers ORDER BY RefNrA)"))
                  .toString(),
              QStringLiteral("12.0,50003.0,13.0,14.0"));
    EXPECT_EQ(tf.GetLastBogenNr(), 14);

    ASSERT_TRUE(a.exec(QStringLiteral("DELETE FROM answers")));
    ASSERT_TRUE(a.exec(QStringLiteral("INSERT INTO answers (MX, DatasetNr) VALUES (0, 7), (0, 50009)")));
    // 50009 counts as 9 and beats 7.
    EXPECT_EQ(tf.FindMaxDatasetNr(0), 9);
    ASSERT_TRUE(a.exec(QStringLiteral("DELETE FROM answers")));
    ASSERT_TRUE(a.exec(QStringLiteral("INSERT INTO answers (MX, DatasetNr) VALUES (0, 50000)")));
    // The limit itself is not reduced: 50000 stays 50000 and does not become 0.
    EXPECT_EQ(tf.FindMaxDatasetNr(0), 50000);
}

TEST_F(SurveyTest, AnswersDatabaseMadeOnOpeningFitsComputedVariables) {
    const QString qdf = path(QStringLiteral("var.qdf"));
    {
        TTableForm tf;
        makeSurvey(tf, QStringLiteral("var.qdf"), {{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}, {QLatin1Char('m'), 0}});
        ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("INSERT INTO questions (Nr, Typ, Itemcount, Variable) VALUES (3, 'm', 0, 1)")));
        // The third question is a computed variable, counted here and not in FrageAnzahl(), which
        // stays 2 below.
        ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE info SET variablescount = 1")));
    }
    for (int opening = 1; opening <= 2; ++opening) {
        TTableForm tf;
        tf.BefragungOeffnen(qdf);
        ASSERT_EQ(tf.FrageAnzahl(), 2);
        EXPECT_TRUE(tf.AntwortenDB().hasField(QStringLiteral("answers"), tf.AntFelder().value(3))) << opening;
        if (opening == 1) {
            // With a record present, a second opening that found the database unfit would have to
            // ask, which the check of prompt.asked would reveal.
            ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("INSERT INTO answers (MX, DatasetNr) VALUES (0, 1)")));
        }
    }
    // The second opening kept the answers database and its record.
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("error1-var.qda"))));
    EXPECT_EQ(sqlite(path(QStringLiteral("var.qda")), QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("1"));
}
