// Survey texts and read-outs: sections, the question grid and the TAN repetition question.
#include "platform/sql/sqlquery.h"
#include "surveydbtest.h"

TEST_F(DataTest, SectionsAreAddedAndRemovedByTheirWord) {
    makeSurvey(QStringLiteral("aaa"));
    // Question 2 gets a heading of its own first, which adding sections must not overwrite. The
    // automatic ones are numbered by question, so the next is "Teil 3" and not "Teil 2".
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Ueberschrift = 'Start' WHERE Nr = 2"));
    tf.AllesAbschnitteEin(QStringLiteral("Teil"));
    QStringList tl;
    tf.Ueberschriftenauslesen(tl, false);
    EXPECT_EQ(tl, (QStringList{QStringLiteral("1;Teil 1;1"), QStringLiteral("2;Start;2"), QStringLiteral("3;Teil 3;3")}));
    tf.AllesAbschnitteAus(QStringLiteral("Teil"));
    // Only headings with the given word are removed, so "Start" is the one left, and one heading
    // for three questions is no longer a section per question.
    EXPECT_EQ(tf.AbschnittAnzahl(), 1);
    EXPECT_FALSE(tf.isAbschnittprofrage());
}

TEST_F(DataTest, QuestionGridListsScalesAndFillsMissingTexts) {
    makeSurvey(QStringLiteral("sa"), 2);
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Items = ?, descending = 1, Frage = 'Wie?' WHERE Nr = 1"),
                       {QStringLiteral("low\r\nhigh\r\n")});
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Frage = '' WHERE Nr = 2"));
    QStringList tl;
    tf.FragebogenAuslesen(tl);
    ASSERT_EQ(tl.size(), 3);
    // Descending puts "high" first, and the numbers are given after the turn: "1 high|2 low". The
    // type field carries the item count and the bounds 1 and 2.
    EXPECT_EQ(tl.at(1), QStringLiteral("1;Wie?;1 high|2 low;s2|1|2;%1;").arg(ref(1)));
    EXPECT_EQ(tl.at(2), QStringLiteral("2;2. -- fehlt noch --;Antwort 1|Antwort 2;a2;%1;").arg(ref(2)));
    // The replacement text is not just shown in the grid but also written back to the table.
    EXPECT_EQ(q(QStringLiteral("SELECT Frage FROM questions WHERE Nr = 2")).toString(), QStringLiteral("2. -- fehlt noch --"));
}

TEST_F(DataTest, TanRepetitionQuestionIsInsertedOnceRenamedAndRemoved) {
    makeSurvey(QStringLiteral("a"));
    ASSERT_TRUE(tf.TANWdhInfo(true));
    ASSERT_TRUE(tf.TANWdhInfo(true));
    // The second call must find the question already there: one original plus one inserted makes
    // 2.
    EXPECT_EQ(q(QStringLiteral("SELECT count(*) FROM questions")).toInt(), 2);
    const int r = tf.TanWdhRefNr();
    EXPECT_EQ(q(QStringLiteral("SELECT Frage || '|' || Kurztext || '|' || Gruppe FROM questions WHERE RefNrQ = ?"), {r}).toString(),
              QStringLiteral("Wiederholung der Codenummer|CodeWdh|2"));
    EXPECT_TRUE(tf.AntwortenDB().hasField(QStringLiteral("answers"), QStringLiteral("R%1").arg(r)));
    // The third line of this text becomes the wording of the repetition question, found by its
    // reference number.
    ASSERT_TRUE(tf.SetSonstigeTexte(QStringLiteral("Code\r\n(TAN)\r\nCode noch einmal\r\n")));
    EXPECT_EQ(q(QStringLiteral("SELECT Frage FROM questions WHERE RefNrQ = ?"), {r}).toString(), QStringLiteral("Code noch einmal"));
    ASSERT_TRUE(tf.TANWdhInfo(false));
    EXPECT_EQ(q(QStringLiteral("SELECT count(*) FROM questions")).toInt(), 1);
    // After the removal 0 stands for no repetition question.
    EXPECT_EQ(tf.TanWdhRefNr(), 0);
}
