// Question editing: inserting and deleting questions keeps numbers, groups and answer columns
// consistent; computed variables are stored after the questions and removed with their fields.
#include "common/surveydb/surveyschema.h"
#include "surveydbtest.h"

#include "platform/sql/sqlquery.h"

namespace {

// Returns the first column in row order. A failed query gives an empty list, so the comparison
// with the expected numbers fails.
QList<int> ints(SqlDatabase& db, const QString& sql) {
    QList<int> out;
    SqlQuery q(db, sql);
    if (q.exec())
        while (q.next())
            out << static_cast<int>(q.intValue(0));
    return out;
}

} // namespace

TEST_F(DataTest, InsertAfterTwoShiftsNumbersAndGroupsAndKeepsAnswersInTheirColumns) {
    // The answers are read with the sqlite3 command line tool and not through the program's own
    // connection, so the test needs that tool.
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    makeSurvey(QStringLiteral("aassw"));
    // Group 1..2 lies before the insert point, group 4..5 behind it.
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = 1 WHERE Nr IN (1, 2)"));
    // A group is named by the number of its first question, so Gruppe = 4 belongs to the group
    // headed by question 4 and must change when that question moves.
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = 4 WHERE Nr IN (4, 5)"));
    // The references are taken now because ref() looks a question up by its current number. After
    // the insert, ref(4) is the former question 3.
    const QList<int> refs{ref(1), ref(2), ref(3), ref(4), ref(5)};
    // Every cell gets its own value, from 10 to 52, so answers that end up in a wrong column or
    // record are noticed.
    for (int r = 0; r < 3; ++r)
        addRecord({10 + r, 20 + r, 30 + r, 40 + r, 50 + r});

    EXPECT_EQ(tf.InsertNewQuestionAfter(2, -1), 3);

    SqlDatabase& db = tf.FragenDB();
    EXPECT_EQ(ints(db, QStringLiteral("SELECT RefNrQ FROM questions ORDER BY Nr")),
              (QList<int>{refs[0], refs[1], ref(3), refs[2], refs[3], refs[4]}));
    EXPECT_EQ(ints(db, QStringLiteral("SELECT Nr FROM questions ORDER BY Nr")), (QList<int>{1, 2, 3, 4, 5, 6}));
    // The group before the insert point keeps its head 1, the new question belongs to no group,
    // and the group headed by 4 is now headed by 5.
    EXPECT_EQ(ints(db, QStringLiteral("SELECT Gruppe FROM questions ORDER BY Nr")), (QList<int>{1, 1, 0, 0, 5, 5}));
    // In SQL one NULL makes the whole joined string NULL, so this single comparison also shows
    // that none of the five fields was left unset.
    EXPECT_EQ(q(QStringLiteral("SELECT Typ || '|' || Frage || '|' || Status || '|' || Maxskala || '|' || Spaltenmass "
                               "FROM questions WHERE Nr = 3"))
                  .toString(),
              QStringLiteral("f|-- Fragetext festlegen --|-1|80|300"));
    EXPECT_EQ(q(QStringLiteral("SELECT questionscount FROM info")).toInt(), 6);
    EXPECT_EQ(tf.FrageAnzahl(), 6);

    // Every answer stays in the column of its question; the new question has an empty column.
    const QString qda = tf.GetAntDateiName();
    // Columns are named after references, not numbers, which is why renumbering needn't move any
    // answers. quote() turns the empty cell into the word NULL; the tool would otherwise print
    // nothing for it.
    const QString sel = QStringLiteral("SELECT R%1, R%2, R%3, R%4, R%5, quote(R%6) FROM answers ORDER BY RefNrA;")
                            .arg(refs[0]).arg(refs[1]).arg(refs[2]).arg(refs[3]).arg(refs[4]).arg(ref(3));
    EXPECT_EQ(sqlite(qda, sel), QStringLiteral("10.0|20.0|30.0|40.0|50.0|NULL\n11.0|21.0|31.0|41.0|51.0|NULL\n"
                                               "12.0|22.0|32.0|42.0|52.0|NULL"));
    EXPECT_EQ(sqlite(qda, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

TEST_F(DataTest, DeletingAGroupHeadPassesHeadAndColumnMeasureOn) {
    makeSurvey(QStringLiteral("aaaaaaa"));
    SqlDatabase& db = tf.FragenDB();
    db.exec(QStringLiteral("UPDATE questions SET Gruppe = 2 WHERE Nr IN (2, 3, 4)"));
    db.exec(QStringLiteral("UPDATE questions SET Spaltenmass = 150 WHERE Nr = 2"));
    db.exec(QStringLiteral("UPDATE questions SET Gruppe = 6 WHERE Nr IN (6, 7)"));
    // Taken before the deletion, because number 2 belongs to the former question 3 afterwards.
    const int weg = ref(2);
    addRecord({1, 2, 4, 1, 2, 1, 1});

    ASSERT_TRUE(tf.FrageLoeschen(weg));

    // The former question 3 moves up to number 2 and becomes the head, so its group is still
    // called 2. The group of 6 and 7 is now 5 and 6 and is renamed to 5.
    EXPECT_EQ(ints(db, QStringLiteral("SELECT Gruppe FROM questions ORDER BY Nr")), (QList<int>{0, 2, 2, 0, 5, 5}));
    // The column measure was set on the deleted head only, so the 150 found here was handed to its
    // successor.
    EXPECT_EQ(q(QStringLiteral("SELECT Spaltenmass FROM questions WHERE Nr = 2")).toInt(), 150);
    EXPECT_FALSE(tf.AntwortenDB().hasField(QStringLiteral("answers"), QStringLiteral("R%1").arg(weg)));
    EXPECT_EQ(q(QStringLiteral("SELECT questionscount FROM info")).toInt(), 6);
}

TEST_F(DataTest, DeletingInsideAGroupKeepsTheGroupHead) {
    makeSurvey(QStringLiteral("aaaa"));
    SqlDatabase& db = tf.FragenDB();
    db.exec(QStringLiteral("UPDATE questions SET Gruppe = 1 WHERE Nr IN (1, 2, 3)"));
    ASSERT_TRUE(tf.FrageLoeschen(ref(2)));
    // The head, question 1, is untouched, so the group keeps its name. The former question 3 is
    // now number 2 and still belongs to it.
    EXPECT_EQ(ints(db, QStringLiteral("SELECT Gruppe FROM questions ORDER BY Nr")), (QList<int>{1, 1, 0}));
}

TEST_F(DataTest, AppendingAtAnOccupiedNumberMovesTheRestButNotTemporaryNumbers) {
    makeSurvey(QStringLiteral("fff"));
    // 9999 is a temporary number. A shift of everything from number 2 on would turn it into 10000,
    // and SetNrOfInserted, which gives such a question its place, would no longer find it.
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Nr = 9999 WHERE Nr = 3"));
    const int zwei = ref(2);
    TTableForm::FrageWerte w;
    w.nr = 2;
    w.typ = QLatin1Char('m');
    w.Stellen = 2;
    // Returns the reference of the new question, unlike InsertNewQuestionAfter, which returns its
    // number.
    const int neu = tf.FrageAnhaengen(w);
    EXPECT_EQ(ref(2), neu);
    EXPECT_EQ(ref(3), zwei);
    EXPECT_EQ(q(QStringLiteral("SELECT count(*) FROM questions WHERE Nr = 9999")).toInt(), 1);
    EXPECT_EQ(q(QStringLiteral("SELECT Stellen FROM questions WHERE Nr = 2")).toString(), QStringLiteral("2"));
}

TEST_F(DataTest, ReorderingUsesNegativeNumbersAndInsertedQuestionsTakeTheirPlace) {
    makeSurvey(QStringLiteral("aaaf"));
    SqlDatabase& db = tf.FragenDB();
    db.exec(QStringLiteral("UPDATE questions SET Gruppe = 1 WHERE Nr IN (1, 2)"));
    const int eins = ref(1), zwei = ref(2);
    // Each call asks for a number the other question still holds. The swap is complete only after
    // AfterRenumQuests, so numbers shouldn't be relied on in between.
    tf.RenumberQuestion(eins, 2);
    tf.RenumberQuestion(zwei, 1);
    tf.AfterRenumQuests();
    EXPECT_EQ(ref(1), zwei);
    EXPECT_EQ(ref(2), eins);
    // Reordering dissolves the groups, as their names are question numbers that no longer fit.
    EXPECT_EQ(q(QStringLiteral("SELECT max(Gruppe) FROM questions")).toInt(), 0);

    db.exec(QStringLiteral("UPDATE questions SET Nr = 9999 WHERE Nr = 4"));
    tf.SetNrOfInserted(3); // taken: nothing changes
    EXPECT_EQ(q(QStringLiteral("SELECT count(*) FROM questions WHERE Nr = 9999")).toInt(), 1);
    // Number 4 is free, so the question waiting at 9999 takes it and the numbers have no gap
    // again.
    tf.SetNrOfInserted(4);
    EXPECT_EQ(ints(db, QStringLiteral("SELECT Nr FROM questions ORDER BY Nr")), (QList<int>{1, 2, 3, 4}));
}

TEST_F(DataTest, WebFormSegmentsAndJumpsFollowRenumbering) {
    makeSurvey(QStringLiteral("a"));
    // Question 5 appears as a segment start and as the source of a jump in both lists, so its
    // removal is tested in all three. The number before > is no question number: the insert turns
    // 5:6>8 into 6:6>9 and leaves the first 6 after the colon alone. The end mark E stays too.
    const QByteArray vorher = "[webform]\r\nsegmenting=1\r\nsegments=1;5;9\r\njumps=1\r\n"
                              "jumplist=3:x:1>6;2>E|5:y:1>9|7:z:1>8\r\nabsjumplist=2:3>6;4>9|5:6>8\r\n";
    struct Fall {
        int betrag;
        const char* segments;
        const char* jumplist;
        const char* absjumplist;
    };
    // After deleting question 5 its entries go; after an insert at 5 the numbers from 5 on move up.
    for (const Fall& f : {Fall{-1, "1;8", "3:x:1>5;2>E|6:z:1>7", "2:3>5;4>8"},
                          Fall{1, "1;6;10", "3:x:1>7;2>E|6:y:1>10|8:z:1>9", "2:3>7;4>10|6:7>9"}}) {
        // Written anew for each case, because renumberSegments changes the file itself.
        writeFile(QStringLiteral("umfrage.cfg"), vorher);
        tf.renumberSegments(5, f.betrag);
        const QString cfg = QString::fromUtf8(readFile(tf.GetConfigName()));
        EXPECT_TRUE(cfg.contains(QStringLiteral("segments=") + QLatin1String(f.segments) + QStringLiteral("\r\n"))) << cfg.toStdString();
        // The search text would also match inside the absjumplist line, but the values there begin
        // with 2 and not with 3, so the two can't be confused. The line end in the search text
        // catches entries left over at the end.
        EXPECT_TRUE(cfg.contains(QStringLiteral("jumplist=") + QLatin1String(f.jumplist) + QStringLiteral("\r\n"))) << cfg.toStdString();
        EXPECT_TRUE(cfg.contains(QStringLiteral("absjumplist=") + QLatin1String(f.absjumplist) + QStringLiteral("\r\n"))) << cfg.toStdString();
    }
}

TEST_F(DataTest, VariablesFollowRenumberingAndTheirRemovalAdaptsSavedEvaluations) {
    makeSurvey(QStringLiteral("mmmmmmmmmmm")); // RefNrQ 1..11
    // The members are given as question numbers but stored as references, with the rule behind the
    // &: 3;5 and x become R3;R5&x.
    const int r = tf.VariableAnlegen(12, QLatin1Char('m'), 1, 0, 0, {}, QStringLiteral("Summe"), QStringLiteral("3;5"),
                                     QStringLiteral("x"));
    ASSERT_EQ(r, 12);
    EXPECT_EQ(tf.HoleVariablenAnzahl(), 1);
    EXPECT_EQ(tf.MerkmalAnzahl(), 12);
    EXPECT_EQ(q(QStringLiteral("SELECT Variable || '|' || Stellen || '|' || Varinfo FROM questions WHERE RefNrQ = 12")).toString(),
              QStringLiteral("1|2|R3;R5&x"));
    // This creates the variable's column in the answers table, whose removal is checked below.
    ASSERT_TRUE(tf.ErweitereAntwortenUmEins(r));

    // Question 5 moves up to number 4 while its reference stays R5. The stored members are still
    // right, and VariableHolen translates them into the current numbers 3;4.
    ASSERT_TRUE(tf.FrageLoeschen(ref(4)));
    QString name, mitglieder, regel;
    ASSERT_TRUE(tf.VariableHolen(1, name, mitglieder, regel));
    EXPECT_EQ(name, QStringLiteral("Summe"));
    EXPECT_EQ(mitglieder, QStringLiteral("3;4"));
    EXPECT_EQ(regel, QStringLiteral("x"));

    SqlDatabase& adb = tf.AntwortenDB();
    // R120 begins with R12, so a removal that only compares the start of the name would also
    // delete the entries of another field.
    adb.exec(QStringLiteral("UPDATE evalists SET fm_qal = ?, fm_qau = ?"),
             {QStringLiteral("sig~v2007.11\r\nEins;R12;a\r\nZwei;R120;b\r\n"), QStringLiteral("R12|x\r\nR120|y\r\n")});
    ASSERT_TRUE(tf.VariablenLoeschen());
    EXPECT_EQ(tf.HoleVariablenAnzahl(), 0);
    EXPECT_EQ(tf.MerkmalAnzahl(), tf.FrageAnzahl());
    EXPECT_FALSE(adb.hasField(QStringLiteral("answers"), QStringLiteral("R12")));
    const QString qal = a(QStringLiteral("SELECT fm_qal FROM evalists")).toString();
    EXPECT_FALSE(qal.contains(QStringLiteral("R12;")));
    EXPECT_TRUE(qal.contains(QStringLiteral("Zwei;R120;b")));
    EXPECT_EQ(a(QStringLiteral("SELECT fm_qau FROM evalists")).toString(), QStringLiteral("R120|y\r\n"));
}

TEST_F(DataTest, VariablesWithALostCountAreStillRemoved) {
    makeSurvey(QStringLiteral("mm"));
    tf.VariableAnlegen(3, QLatin1Char('m'), 1, 0, 0, {}, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("x"));
    tf.VariableAnlegen(4, QLatin1Char('m'), 1, 0, 0, {}, QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("x"));
    // The count now says there are none, while two questions are still marked as variables. The
    // removal has to go by the questions, not by this number.
    tf.FragenDB().exec(QStringLiteral("UPDATE info SET variablescount = 0"));
    ASSERT_TRUE(tf.VariablenLoeschen());
    EXPECT_EQ(q(QStringLiteral("SELECT count(*) FROM questions")).toInt(), 2);
}

TEST_F(DataTest, UncalculatedVariablesAreSeenInTheLastRecord) {
    makeSurvey(QStringLiteral("mm"));
    const int r1 = tf.VariableAnlegen(3, QLatin1Char('m'), 1, 0, 0, {}, QStringLiteral("A"), QStringLiteral("1"), {});
    const int r2 = tf.VariableAnlegen(4, QLatin1Char('m'), 1, 0, 0, {}, QStringLiteral("B"), QStringLiteral("2"), {});
    tf.ErweitereAntwortenUmEins(r1);
    tf.ErweitereAntwortenUmEins(r2);
    addRecord({1, 2});
    EXPECT_TRUE(tf.UnberechneteVariablen());
    // Only B gets a value, and that is already enough for the answer to turn to false. There is a
    // single record, so the update without WHERE hits the last one.
    tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET R%1 = 5").arg(r2));
    EXPECT_FALSE(tf.UnberechneteVariablen());
}

// The arrow may have one dash or two and point to a number or to E. A text without an arrow only
// loses the blanks at both ends.
TEST(Sprungpfeile, MarkerAndTheBlankBeforeItAreCut) {
    EXPECT_EQ(TTableForm::SprungpfeilAbschneiden(QStringLiteral("Ja -> 5")), QStringLiteral("Ja"));
    EXPECT_EQ(TTableForm::SprungpfeilAbschneiden(QStringLiteral(" Nein --> E")), QStringLiteral("Nein"));
    EXPECT_EQ(TTableForm::SprungpfeilAbschneiden(QStringLiteral(" Vielleicht ")), QStringLiteral("Vielleicht"));
}
