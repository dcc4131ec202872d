// Opening a survey as a whole: the answers database made when it is missing, a generated survey
// opened with its answers.
#include "common/surveydb/surveygenerator.h"
#include "platform/sql/sqlquery.h"
#include "surveydbtest.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

TEST_F(SurveyTest, MissingAnswersDatabaseIsCreatedWithoutAsking) {
    const QString qdf = path(QStringLiteral("ohne.qdf"));
    {
        TTableForm tf;
        makeSurvey(tf, QStringLiteral("ohne.qdf"), {{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}, {QLatin1Char('m'), 0}});
    }
    TTableForm tf;
    EXPECT_FALSE(tf.BefragungOeffnen(qdf)); // no answers yet
    EXPECT_TRUE(tf.BefragungGeoeffnet());
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(tf.AntwortenDB().fields(QStringLiteral("answers")).size(), 3 + 2 + 2);
    EXPECT_EQ(tf.FreiAntDateiName(), path(QStringLiteral("ohne.fre")));

    // A survey without questions gets no answers database.
    TTableForm leer;
    makeSurvey(leer, QStringLiteral("leer.qdf"), {});
    leer.BefragungSchliessen();
    leer.BefragungOeffnen(path(QStringLiteral("leer.qdf")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("leer.qda"))));
}

TEST_F(SurveyTest, GeneratedSurveyOpensWithItsAnswers) {
    TSurveyGenerator gen;
    gen.fragen = 12;
    gen.antworten = 50;
    QString err;
    ASSERT_TRUE(gen.Generate(path(QStringLiteral("gen.qdf")), &err)) << err.toStdString();
    TTableForm tf;
    EXPECT_TRUE(tf.BefragungOeffnen(path(QStringLiteral("gen.qdf"))));
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(tf.GetAntwortAnzahl(), 50);
    EXPECT_EQ(tf.GetLastBogenNr(), 50);
    EXPECT_EQ(tf.TypenString(), QStringLiteral("awsmfawsmfaw"));
    EXPECT_EQ(tf.FragebogenValid(), 0);
    EXPECT_EQ(tf.holeDatenquellen(), 8);
    EXPECT_GT(tf.AntwortenDB().recordCount(QStringLiteral("openanswers")), 0);
}
