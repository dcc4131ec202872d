// Opening a survey as a whole: the answers database made when it is missing, a generated survey
// opened with its answers, and the opening for work with every step and every reason it fails.
#include "common/surveydb/surveygenerator.h"
#include "platform/sql/sqlquery.h"
#include "surveydbtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include <sys/stat.h>

// Opens whole surveys by path and checks what is left: connections, files, messages and repaired
// contents. BefragungOeffnen also returns false when a survey opens but has no answers, so
// BefragungGeoeffnet() is what tells whether it is open. BefragungZurArbeitOeffnen adds the
// maintenance steps and must either finish them or fail with its reason in LastError() and nothing
// connected. A survey can be held by one TTableForm at a time, so each test closes the first or
// lets it go out of scope before the next one opens it.
TEST_F(SurveyTest, MissingAnswersDatabaseIsCreatedWithoutAsking) {
    const QString qdf = path(QStringLiteral("ohne.qdf"));
    {
        TTableForm tf;
        makeSurvey(tf, QStringLiteral("ohne.qdf"),
                   {{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}, {QLatin1Char('m'), 0}});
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
    // Closed so that the opening below starts from the file and would have the chance to create
    // answers.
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
    // The five types a, w, s, m and f repeat in turn: twelve questions make two full rounds and
    // then a and w.
    EXPECT_EQ(tf.TypenString(), QStringLiteral("awsmfawsmfaw"));
    EXPECT_EQ(tf.FragebogenValid(), 0);
    EXPECT_EQ(tf.holeDatenquellen(), 8);
    // Questions 5 and 10 are of type f, and their texts are stored in this table.
    EXPECT_GT(tf.AntwortenDB().recordCount(QStringLiteral("openanswers")), 0);
}

TEST_F(DataTest, OpeningForWorkRunsEveryStepWithoutAWindow) {
    makeSurvey(QStringLiteral("af"), 2);
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Items = ? WHERE Nr = 1"),
                       {QStringLiteral("Ja -> 2\r\nNein\r\n")});
    // Takes the jump out of the items into Sprunginfos. The opening has to put it back, which the
    // check of Items below expects.
    tf.SpruengeAusAntwortenUebertragen();
    tf.FragenDB().exec(QStringLiteral("UPDATE info SET version = 'V=4.95'"));
    writeFile(QStringLiteral("umfrage.cfg"), "[formoptions]\r\nx=1\r\n");
    // true removes umfrage.cfg after the import, so the file read further down can only have been
    // written by the opening.
    tf.ImportPropsLists(true);
    addRecord({1, 1});
    // No record 17 exists, so the text is an orphan that the opening has to remove.
    addText(17, 2, QStringLiteral("verwaist"), false);
    // Marks the free texts as not yet cleaned, so that the clean-up is due at the next opening.
    tf.SetOACleared(false);
    tf.BefragungSchliessen();

    TTableForm w;
    ASSERT_TRUE(w.BefragungZurArbeitOeffnen(qdf)) << w.LastError().toStdString();
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_TRUE(w.FragenDBConnected() && w.AntwortenDBConnected());
    EXPECT_FALSE(w.TableF.isOpen());
    auto fq = [&](const char* sql) { return w.FragenDB().scalar(QString::fromLatin1(sql)).toString(); };
    EXPECT_EQ(fq("SELECT version FROM info"), QStringLiteral("V=5.79;D=11/2020"));
    EXPECT_EQ(fq("SELECT Items FROM questions WHERE Nr = 1"), QStringLiteral("Ja -> 2\r\nNein\r\n"));
    EXPECT_EQ(w.AntwortenDB().scalar(QStringLiteral("SELECT count(*) FROM openanswers")).toInt(), 0);
    EXPECT_EQ(readFile(w.GetConfigName()), "[formoptions]\r\nx=1\r\n");
    EXPECT_EQ(w.GetAntwortAnzahl(), 1);
    EXPECT_EQ(w.FreiAntDateiName(), path(QStringLiteral("umfrage.fre")));
}

TEST_F(DataTest, OpeningForWorkFailsWithItsReasonAndLeavesNothingConnected) {
    makeSurvey(QStringLiteral("a"), 2);
    addRecord({1});
    writeFile(QStringLiteral("umfrage.cfg"), "x=1\r\n");
    // Gives props some content. An empty memo writes no file, and the last case below would then
    // have nothing to fail on.
    tf.ImportPropsLists(true);
    tf.BefragungSchliessen();
    const QString qda = path(QStringLiteral("umfrage.qda"));
    // Read after closing, so these bytes are a complete file that can be put back later.
    const QByteArray antworten = readFile(qda);

    // One obstacle per entry: vorher sets it up, antwort is the reply to a prompt, meldung is how
    // LastError() must begin, and nachher clears the obstacle away.
    struct Fall {
        const char* name;
        std::function<void()> vorher, nachher;
        int antwort;
        QString meldung;
    };
    // Lives outside the entries because it must hold the survey from vorher until nachher.
    TTableForm halter;
    const QByteArray zufall(4096, '\x5a');
    const std::vector<Fall> faelle = {
        {"held by another program", [&] { ASSERT_TRUE(halter.FragenDBOeffnen(qdf)); },
         [&] { halter.BefragungSchliessen(); }, mrYes,
         QStringLiteral("Diese Befragung ist bereits geöffnet!")},
        {"answers file of random bytes kept on No", [&] { writeFile(QStringLiteral("umfrage.qda"), zufall); },
         [&] {
             // No must leave the unreadable file byte for byte; after that the good answers are
             // put back for the next opening.
             EXPECT_EQ(readFile(qda), zufall);
             writeFile(QStringLiteral("umfrage.qda"), antworten);
         },
         mrNo, QStringLiteral("Die Antwortdatei der Befragung kann nicht geöffnet werden!")},
        {"form options file not writable",
         [&] {
             QFile::remove(path(QStringLiteral("umfrage.cfg")));
             // A directory under the file's name makes writing fail whatever rights the user
             // running the tests has.
             QDir().mkpath(path(QStringLiteral("umfrage.cfg")));
         },
         [&] { QDir(path(QStringLiteral("umfrage.cfg"))).removeRecursively(); }, mrYes,
         QStringLiteral("Fehler in der Tabelle !props")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher();
        prompt.answer = f.antwort;
        TTableForm w;
        EXPECT_FALSE(w.BefragungZurArbeitOeffnen(qdf));
        EXPECT_TRUE(w.LastError().startsWith(f.meldung)) << w.LastError().toStdString();
        // Checked before nachher, while the obstacle is still in place.
        EXPECT_FALSE(w.FragenDBConnected() || w.AntwortenDBConnected());
        f.nachher();
        // Nothing of the failed opening holds the survey.
        TTableForm danach;
        // Succeeds only if the failed attempt gave up its hold. Going out of scope, danach then
        // frees the survey for the next case.
        EXPECT_TRUE(danach.BefragungZurArbeitOeffnen(qdf)) << danach.LastError().toStdString();
    }
}
