// Reading the questions: the question list and its fields, computed variables, neighbour marks,
// answer field conversions, and the reading that writes only what changed.
#include "common/surveydb/surveygenerator.h"
#include "platform/sql/sqlquery.h"
#include "surveydbtest.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

TEST_F(SurveyTest, ComputedVariablesCountOnlyWithVariables) {
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("var.qdf"),
               {{QLatin1Char('a'), 2, QStringLiteral("x\r\ny")}, {QLatin1Char('s'), 5}, {QLatin1Char('m'), 0}});
    // The variable is marked in its own record and also counted in info before UpdateFrageanzahl
    // takes over the new counts. One of the three records is a variable, so FrageAnzahl is 3 - 1 =
    // 2 while MerkmalAnzahl stays at 3.
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Variable = 1 WHERE Nr = 3")));
    ASSERT_TRUE(tf.SetInfoInt(QStringLiteral("variablescount"), 1));
    tf.UpdateFrageanzahl(true);
    EXPECT_EQ(tf.FrageAnzahl(), 2);
    EXPECT_EQ(tf.MerkmalAnzahl(), 3);
    EXPECT_EQ(tf.MacheTypString(false), QStringLiteral("as"));
    EXPECT_EQ(tf.MacheTypString(true), QStringLiteral("asm"));
    // GotoFrage never lands on a computed variable.
    EXPECT_EQ(tf.GotoFrage(9), 2);
    // A number past the end is brought down to the last one allowed, 2 for questions and 3 with
    // variables. The cursor of TableF has to stand on the same record that the return value names.
    EXPECT_EQ(tf.TableF.value(QStringLiteral("Nr")).toInt(), 2);
    EXPECT_EQ(tf.GotoMerkmal(9), 3);
}

TEST_F(SurveyTest, QuestionRecordsAreFilledFromTheTable) {
    TTableForm tf;
    // Descending turns the item texts round, so "schlecht" comes first in itemText. A start at 0
    // with three items puts the upper bound at 0 + 3 - 1 = 2.
    TestFrage skala{QLatin1Char('s'), 3, QStringLiteral("gut\r\nmittel\r\nschlecht")};
    skala.descending = true;
    skala.minskala = 0;
    // There is one short text for three items; the missing ones must be filled with empty strings
    // so that the list keeps one entry per item.
    TestFrage kurz{QLatin1Char('a'), 3, QStringLiteral("eins\r\nzwei\r\ndrei"), false, 1, false, QStringLiteral("e")};
    kurz.frage = QStringLiteral("Zeile eins\r\nZeile zwei");
    kurz.kurztext = QString();
    TestFrage mass{QLatin1Char('m'), 0, QStringLiteral("Euro\r\n\r\n")};
    mass.status = 3;
    mass.kurztext = QStringLiteral("Betrag");
    TestFrage status1{QLatin1Char('f'), 1};
    status1.status = 1;
    makeSurvey(tf, QStringLiteral("felder.qdf"), {skala, kurz, mass, status1});
    ASSERT_TRUE(tf.FragenEinlesen(true));
    const TFragenliste& l = tf.Fragenliste();
    // Four questions give five entries, because entry 0 is a placeholder with Nummer 0. That makes
    // the list index equal to the question number.
    ASSERT_EQ(l.count(), 5);
    EXPECT_EQ(l[0]->Nummer, 0);
    EXPECT_EQ(l[1]->itemText, QStringList({QStringLiteral("schlecht"), QStringLiteral("mittel"), QStringLiteral("gut")}));
    EXPECT_EQ(l[1]->min, 0);
    EXPECT_EQ(l[1]->max, 2);
    EXPECT_EQ(l[1]->MinSkala, 0);
    EXPECT_EQ(l[2]->FrageText, QStringLiteral("Zeile eins")); // empty short text: first line of the question
    EXPECT_EQ(l[2]->itemText, QStringList({QStringLiteral("e"), QString(), QString()}));
    EXPECT_EQ(l[2]->itemKurzText.size(), 3);
    EXPECT_EQ(l[2]->itemlangtexte.size(), 3);
    EXPECT_EQ(l[3]->FrageText, QStringLiteral("Betrag"));
    EXPECT_EQ(l[3]->Masseinheit, QStringLiteral("Euro"));
    EXPECT_EQ(l[2]->FilterTyp, QLatin1Char(' '));
    // Two questions were given a status: number 3 with status 3 is listed here, number 4 with
    // status 1 is not.
    EXPECT_EQ(tf.Vorbelegungsnummern, QStringLiteral("3"));
    EXPECT_EQ(tf.ZwangListe, QStringLiteral("-;-;-;-;"));
    EXPECT_EQ(l[1]->RefNrQ, l[1]->FrageRef);
    EXPECT_GT(l[4]->RefNrQ, 0);
}

TEST_F(SurveyTest, FieldNamesOfTheQuestionsTableAreReadInAnyCase) {
    // A file whose columns are spelt in other cases (as older tools wrote them) reads the same.
    TTableForm tf;
    TestFrage a{QLatin1Char('a'), 3, QStringLiteral("eins\r\nzwei\r\ndrei")};
    a.frage = QStringLiteral("Wie?\nMehr");
    makeSurvey(tf, QStringLiteral("case.qdf"), {a, {QLatin1Char('s'), 5}});
    // SQLite compares column names without regard to case, so these renames leave SQL statements
    // working. What changes is the spelling handed back with a result, which the reader has to
    // match in any case.
    for (const char* ren : {"Itemcount TO ITEMCOUNT", "Typ TO typ", "Frage TO fRAGE", "Minskala TO MINSKALA"})
        ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("ALTER TABLE questions RENAME COLUMN %1").arg(QLatin1String(ren))));
    ASSERT_TRUE(tf.FragenEinlesen(false));
    const TFragenliste& l = tf.Fragenliste();
    ASSERT_EQ(l.count(), 3);
    EXPECT_EQ(l[1]->Typ, QLatin1Char('a'));
    EXPECT_EQ(l[1]->items, 3);
    EXPECT_EQ(l[1]->FrageText, QStringLiteral("Wie?"));
    EXPECT_EQ(l[2]->Typ, QLatin1Char('s'));
    EXPECT_EQ(l[2]->items, 5);
    EXPECT_EQ(l[2]->max, 5);
}

TEST_F(SurveyTest, DecimalsReadTheirFirstDigitAndAnythingElseAsZero) {
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("stellen.qdf"), QList<TestFrage>(6, TestFrage{QLatin1Char('m'), 0}));
    // One value per question, chosen around the first character: "3" and "7a" begin with a digit
    // and give 3 and 7, while "x", the null string, "-2" and the 4 behind a space give 0.
    const QStringList stellen = {QStringLiteral("3"), QStringLiteral("x"), QString(), QStringLiteral("-2"),
                                 QStringLiteral("7a"), QStringLiteral(" 4")};
    for (int i = 0; i < stellen.size(); ++i)
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Stellen = ? WHERE Nr = ?"), {stellen.at(i), i + 1});
    ASSERT_TRUE(tf.FragenEinlesen(false));
    QList<int> gelesen;
    for (int i = 1; i <= stellen.size(); ++i)
        gelesen << tf.Fragenliste()[i]->Stellen;
    EXPECT_EQ(gelesen, (QList<int>{3, 0, 0, 0, 7, 0}));
}

TEST_F(SurveyTest, NeighboursWithTheSameItemsAreNotDifferent) {
    const QString same = QStringLiteral("a\r\nb\r\nc\r\nd\r\ne");
    TTableForm tf;
    // Questions 1 and 2 match each other, and one matching neighbour on either side is enough.
    // Question 3 shares its type with 2 but not the texts, and its texts with 4 but not the type,
    // so type and texts must both agree before the mark is dropped.
    makeSurvey(tf, QStringLiteral("nachbarn.qdf"),
               {{QLatin1Char('a'), 5, same}, {QLatin1Char('a'), 5, same}, {QLatin1Char('a'), 5, QStringLiteral("v\r\nw\r\nx\r\ny\r\nz")},
                {QLatin1Char('s'), 5, QStringLiteral("v\r\nw\r\nx\r\ny\r\nz")}});
    ASSERT_TRUE(tf.FragenEinlesen(false));
    const TFragenliste& l = tf.Fragenliste();
    EXPECT_FALSE(l[1]->different);
    EXPECT_FALSE(l[2]->different);
    EXPECT_TRUE(l[3]->different);
    EXPECT_TRUE(l[4]->different);
}

TEST_F(SurveyTest, AnswerFieldNamesAndQuestionNumbers) {
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("felder.qdf"), {{QLatin1Char('m'), 0}, {QLatin1Char('m'), 0}, {QLatin1Char('m'), 0}});
    // Question 2 removed and appended again: references and numbers part ways.
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Nr = 4 WHERE Nr = 2; UPDATE questions SET Nr = 2 WHERE Nr = 3;"
                                                  "UPDATE questions SET Nr = 3 WHERE Nr = 4")));
    // The list follows the order of Nr while its names come from the reference numbers, so it is
    // built again after the swap: question 2 now carries reference 3, and question 3 carries
    // reference 2.
    tf.MakeAntFeldListe();
    EXPECT_EQ(tf.AntFelder(), QStringList({QStringLiteral("MX"), QStringLiteral("R1"), QStringLiteral("R3"), QStringLiteral("R2")}));
    EXPECT_EQ(tf.GetFrageNrFromRef(QStringLiteral("R3")), 2);
    // A wrong letter and an unknown number both give -1, which cannot be mistaken for a question
    // number.
    EXPECT_EQ(tf.GetFrageNrFromRef(QStringLiteral("Q3")), -1);
    EXPECT_EQ(tf.GetFrageNrFromRef(QStringLiteral("R999")), -1);
    EXPECT_EQ(tf.FrageNrList2RefNrList(QStringLiteral("3;1")), QStringLiteral("R2;R1"));
    // Three names come back as two numbers: R2 now stands at 3, and the unknown R7 and MX leave
    // just one 0 between them.
    EXPECT_EQ(tf.RefNrList2FrageNrList(QStringLiteral("R2;R7;MX")), QStringLiteral("3;0"));
    EXPECT_EQ(tf.GetFrageRefNr(2), 3);
}

TEST_F(SurveyTest, ReadingQuestionsWritesOnlyWhatChanged) {
    const QString qdf = path(QStringLiteral("lesen.qdf"));
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("lesen.qdf"),
               {{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}, {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")},
                {QLatin1Char('a'), 80, {}}});
    // All three records get stale values. Questions 1 and 2 match and must go back to 0; question
    // 3 with its 80 items has no equal neighbour and keeps its 1.
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET different = 1, Maxskala = 80")));
    ASSERT_TRUE(tf.FragenEinlesen(false));
    EXPECT_FALSE(tf.Fragenliste()[1]->different);
    EXPECT_EQ(tf.FragenDB().scalar(QStringLiteral("SELECT group_concat(different, ',') FROM (SELECT different FROM questions ORDER BY Nr)")).toString(),
              QStringLiteral("0,0,1"));
    // The stale scale bound 80 of single choices is cleared once.
    EXPECT_EQ(tf.FragenDB().scalar(QStringLiteral("SELECT count(*) FROM questions WHERE Maxskala = 80")).toInt(), 0);
    // The survey is closed before the bytes are read, so that the copy is taken from a file no
    // longer in use here.
    tf.BefragungSchliessen();

    // Nothing left to change: a second reading leaves the file as it is.
    const QByteArray before = readFile(qdf);
    tf.SetFragebogenDateiName(qdf);
    ASSERT_TRUE(tf.FragenDBConnect());
    ASSERT_TRUE(tf.FragenEinlesen(true));
    tf.BefragungSchliessen();
    // Comparing bytes also catches an UPDATE that stores the same values, since SQLite normally
    // moves the change counter in the file header with a write.
    EXPECT_EQ(readFile(qdf), before);
}

TEST_F(SurveyTest, AQuestionReadAgainAfterStoringShowsTheStoredTexts) {
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("neu.qdf"),
               {{QLatin1Char('a'), 3, QStringLiteral("eins\r\nzwei\r\ndrei")}, {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}});
    ASSERT_TRUE(tf.FragenEinlesen(true));
    // The question table's cursor stands on the question that is stored and read again.
    ASSERT_EQ(tf.GotoFrage(1), 1);
    ASSERT_TRUE(tf.updateShortItemsAsstring(1, QStringLiteral("E\r\nZ\r\nD")));
    // The list was filled before the short texts were stored, so this call has to bring entry 1 in
    // line with the table without reading the whole list again.
    tf.TFrageUpdate(1);
    EXPECT_EQ(tf.Fragenliste()[1]->itemKurzText, QStringList({QStringLiteral("E"), QStringLiteral("Z"), QStringLiteral("D")}));
}
