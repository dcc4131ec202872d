// The question-block grid (lists, clicks, widths) and the scale display (labels, reversed items),
// with the writes into a survey checked through sqlite3.
#include "common/layoutdialogs/koppelraster.h"
#include "common/layoutdialogs/skalendarstellung.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

namespace {

// The block column of rows 1..n joined by "|".
QString bloecke(const TKoppelRaster& r) {
    // Empty cells stay visible as empty parts: "|2|" means three rows with only the middle one in
    // block 2. A cell holding a space is a different result from an empty one, and the cases below
    // tell them apart.
    QStringList l;
    for (int i = 1; i <= r.Zeilen(); ++i)
        l << r.Zelle(i, TKoppelRaster::Block);
    return l.join(QLatin1Char('|'));
}

TKoppelRaster raster(const QString& typen, const QString& koppel, const QString& koppelTypen = QStringLiteral("s")) {
    TKoppelRaster r;
    r.SetKoppelTypen(koppelTypen);
    QStringList fragen;
    // The number of questions follows from the separators: "a2|s5|s5|s5" has three, so four
    // question texts are made. Rows count from 1, as in the grid.
    for (int i = 1; i <= typen.count(QLatin1Char('|')) + 1; ++i)
        fragen << QStringLiteral("Frage %1").arg(i);
    r.SetFragStr(fragen.join(QLatin1Char('|')));
    r.SetTypStr(typen);
    r.SetKoppelStr(koppel);
    r.SetSpbrstr(QString());
    return r;
}

} // namespace

TEST(KoppelRaster, ListsInAndOut) {
    // A choice question shows "-" and gives its own item back; "0" shows as nothing.
    TKoppelRaster r = raster(QStringLiteral("a2|s5|s5|s5"), QStringLiteral("0|2|2|0"));
    EXPECT_EQ(bloecke(r), QStringLiteral("-|2|2|"));
    EXPECT_EQ(r.KoppelStr(), QStringLiteral("0|2|2|0"));
    r = raster(QStringLiteral("a2|s5"), QStringLiteral("7|0"));
    // The choice question's stored 7 is not shown in its row but must survive the round trip, or
    // saving would wipe it.
    EXPECT_EQ(r.KoppelStr(), QStringLiteral("7|0"));
    EXPECT_EQ(r.spbrstr(), QStringLiteral("0|0"));
    // Bands alternate between runs of equal type codes.
    r = raster(QStringLiteral("s5|s5|s4|a2|a2"), QStringLiteral("0|0|0|0|0"));
    QStringList baender;
    for (int i = 1; i <= 5; ++i)
        baender << r.Zelle(i, TKoppelRaster::Band);
    // Rows 1 and 2 share s5 and get band 1, row 3 switches to 2 for s4, and the two a2 rows switch
    // back to 1. The band marks a change of type, not the type itself.
    EXPECT_EQ(baender.join(QLatin1Char(',')), QStringLiteral("1,1,2,1,1"));
    EXPECT_EQ(r.Zelle(3, TKoppelRaster::Nr), QStringLiteral("3"));
    // The grid grows to the longest list and never shrinks.
    r.SetFragStr(QStringLiteral("x|y"));
    EXPECT_EQ(r.Zeilen(), 5);
}

TEST(KoppelRaster, BlockClicks) {
    // One click on a row counted from 1; several in a row act on the same grid, so later clicks
    // see the blocks made by earlier ones.
    struct Klick {
        int row;
        bool neu;   // "Neuer Frageblock" pressed first
        bool rechts;
    };
    // In these cases a new block takes the number of the row it starts on. In the first one, row 3
    // starts block 3, row 4 joins it, and the click on row 6 also fills the skipped row 5, which
    // gives 3|3|3|3.
    struct Fall {
        const char* was;
        QString typen, koppel;
        QList<Klick> klicks;
        QString danach;
    } faelle[] = {
        {"a new block, then its neighbour, then a gap filled", QStringLiteral("a2|a2|s5|s5|s5|s5"),
         QStringLiteral("0|0|0|0|0|0"), {{3, true, false}, {4, false, false}, {6, false, false}},
         QStringLiteral("-|-|3|3|3|3")},
        {"a member cuts the block off from there down", QStringLiteral("a2|a2|s5|s5|s5|s5"),
         QStringLiteral("0|0|3|3|3|3"), {{5, false, false}}, QStringLiteral("-|-|3|3| | ")},
        {"a right click starts a block", QStringLiteral("s5|s5|s5"), QStringLiteral("0|0|0"), {{2, false, true}},
         QStringLiteral("|2|")},
        {"another type code cannot join", QStringLiteral("s5|s5|s4"), QStringLiteral("1|1|0"), {{3, false, false}},
         QStringLiteral("1|1|")},
        {"the block above joins across unblocked rows", QStringLiteral("s5|s5|s5|s5|s5|s5"),
         QStringLiteral("0|2|0|0|0|0"), {{6, false, false}}, QStringLiteral("|2|2|2|2|2")},
        {"the upward search ends at another type", QStringLiteral("s5|s4|s5"), QStringLiteral("1|0|0"),
         {{3, false, false}}, QStringLiteral("1|| ")},
        {"the upward search ends at a cell that is no number", QStringLiteral("s5|s5|s5|s5"),
         QStringLiteral("1|-1|0|0"), {{4, false, false}}, QStringLiteral("1|-1|| ")},
        {"a '-' row takes no click", QStringLiteral("a2|s5"), QStringLiteral("0|0"), {{1, true, false}},
         QStringLiteral("-|")},
    };
    for (const Fall& f : faelle) {
        // Each case gets a fresh grid, so no block or pressed button carries over.
        TKoppelRaster r = raster(f.typen, f.koppel);
        for (const Klick& k : f.klicks) {
            if (k.neu)
                r.SetNeuerBlock(true);
            // In the last case the button is pressed on a locked "-" row, so it must still be down
            // afterwards. In the others the row is not locked and the button has to be up.
            r.BlockKlick(k.row, k.rechts);
            // The button is released after a click that reached a row it could act on.
            EXPECT_EQ(r.NeuerBlock(), r.Gesperrt(k.row)) << f.was;
        }
        EXPECT_EQ(bloecke(r), f.danach) << f.was;
    }
    // Starting a block sets width 80 and the hints.
    TKoppelRaster r = raster(QStringLiteral("s5|s5"), QStringLiteral("0|0"));
    // The hint follows the state: it asks for the first question while the button is down and for
    // the next one once the block has begun.
    r.SetNeuerBlock(true);
    EXPECT_EQ(r.Hinweis(), QStringLiteral("Erste Frage des Blocks auswählen!"));
    r.BlockKlick(1);
    EXPECT_EQ(r.Zelle(1, TKoppelRaster::Breite), QStringLiteral("80"));
    EXPECT_TRUE(r.BlockAnfang(1));
    EXPECT_EQ(r.Hinweis(), QStringLiteral("Nächste Frage zum Block hinzufügen!"));
    EXPECT_EQ(r.KoppelStr(), QStringLiteral("1|0"));
    EXPECT_EQ(r.spbrstr(), QStringLiteral("80|0"));
}

TEST(KoppelRaster, WidthsAreWholeNumbersUpTo2000) {
    TKoppelRaster r = raster(QStringLiteral("s5"), QStringLiteral("0"));
    // The order matters: " 15 " comes last and is stored without its spaces, so 15 is the value
    // that the refused entries below must leave untouched.
    for (const char* gut : {"0", "80", "2000", "", " 15 "})
        EXPECT_TRUE(r.BreiteSetzen(1, QString::fromUtf8(gut))) << gut;
    // 2001 lies just above the limit and -5 below it; the others are not whole numbers or are far
    // too large.
    for (const char* schlecht : {"+-", ",", "-5", "2001", "1,5", "12345", "abc"}) {
        EXPECT_FALSE(r.BreiteSetzen(1, QString::fromUtf8(schlecht))) << schlecht;
        EXPECT_EQ(r.Zelle(1, TKoppelRaster::Breite), QStringLiteral("15")) << schlecht;
    }
}

TEST(SkalenDarstellung, Labels) {
    // A scale is given by its lowest value and its number of steps, then by whether it runs
    // downwards and whether the zero is left out. With -2 and 5 steps it covers -2 to +2, and
    // leaving out the zero gives four labels instead of five.
    struct Fall {
        int min, anzahl;
        bool ab, ohneNull;
        const char* text;
    } faelle[] = {
        {-2, 5, false, false, " -2 -1  0 +1 +2"},
        {-2, 5, true, false, " +2 +1  0 -1 -2"},
        {-2, 5, true, true, " +2 +1 -1 -2"},
        {-3, 7, true, true, " +3 +2 +1 -1 -2 -3"},
        {1, 5, false, false, " +1 +2 +3 +4 +5"},
    };
    // Each label is three characters wide, padded on the left, so the zero has two spaces before
    // it and the labels line up under each other.
    for (const Fall& f : faelle)
        EXPECT_EQ(SkalenwerteText(f.min, f.anzahl, f.ab, f.ohneNull).toStdString(), f.text);
    // Every line, the last included, is followed by a line break.
    EXPECT_EQ(ZeilenUmkehren(QStringLiteral("A\r\nB\r\nC\r\n"), 3), QStringLiteral("C\r\nB\r\nA\r\n"));
    EXPECT_EQ(ZeilenUmkehren(QStringLiteral("A\r\nB"), 2), QStringLiteral("B\r\nA\r\n"));
}

class SurveyWritesTest : public TempDirTest {
protected:
    // Builds four questions: a choice, two scales with the lowest values 1 and -2, and a number.
    // The survey stays open in tf for the tests, while qdf lets sqlite3 read the same file from
    // outside.
    void SetUp() override {
        SurveyBuilder b(tf);
        qdf = path("umfrage.qdf");
        b.create(qdf, {
                          {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")},
                          {QLatin1Char('s'), 3, QStringLiteral("A\r\nB\r\nC\r\n"), false, 1},
                          {QLatin1Char('s'), 5, QStringLiteral("m2\r\nm1\r\nnull\r\np1\r\np2"), false, -2},
                          {QLatin1Char('m'), 1, QStringLiteral("Euro")},
                      });
        // Question 1 is no scale, yet it gets a block and a width here, so a test can see whether
        // saving leaves such values alone.
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = 7, MinWert = 11 WHERE Nr = 1"));
    }
    // Declared before tf, so it exists before tf is built and is destroyed after it.
    TestPrompt prompt;
    TTableForm tf;
    QString qdf;
};

TEST_F(SurveyWritesTest, ScaleSwitchesStoredOnlyWhereChanged) {
    // Only the two scale questions are listed, so index 1 is question 3.
    const QList<TSkalenFrage> fragen = SkalenFragenLesen(tf);
    ASSERT_EQ(fragen.size(), 2);
    EXPECT_EQ(fragen.at(1).minSkala, -2);
    // The first list sets the direction and the second the missing centre, both by question
    // number. Question 2 changes direction and has its items reversed. Question 3 is already not
    // descending, so its items keep their order and get no line break at the end, which reversing
    // would have added.
    ASSERT_TRUE(SkalenDarstellungSpeichern(tf, {{2, true}, {3, false}}, {{3, true}}));
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT Nr, descending, noCenter, replace(Items, char(13,10), ',') FROM "
                                         "questions WHERE Typ = 's' ORDER BY Nr")),
              QStringLiteral("2|1|0|C,B,A,\n3|0|1|m2,m1,null,p1,p2"));
    // The same marks again store nothing; flipped back, the items are in their first order again.
    ASSERT_TRUE(SkalenDarstellungSpeichern(tf, {{2, true}}, {}));
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT replace(Items, char(13,10), ',') FROM questions WHERE Nr = 2")),
              QStringLiteral("C,B,A,"));
    // Storing the direction and reversing the items belong together: one without the other would
    // turn the scale's meaning around.
    ASSERT_TRUE(SkalenDarstellungSpeichern(tf, {{2, false}}, {}));
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT descending, replace(Items, char(13,10), ',') FROM questions WHERE "
                                         "Nr = 2")),
              QStringLiteral("0|A,B,C,"));
}

TEST_F(SurveyWritesTest, BlocksAndWidthsInOneTransaction) {
    // The type code is the letter followed by the item count. Blocks are read from Gruppe and
    // widths from MinWert, as the 7 and 11 set for question 1 show.
    const TKoppelListen l = FragenBlockenListen(tf, RohdatenBloecke);
    EXPECT_EQ(l.typen, QStringLiteral("a2|s3|s5|m1"));
    EXPECT_EQ(l.bloecke, QStringLiteral("7|0|0|0"));
    EXPECT_EQ(l.breiten, QStringLiteral("11|0|0|1"));
    // Widths go to the blockable questions only; a "-" row keeps its stored block.
    QString fehler;
    // Questions 2 and 3 take block 2 with widths 80 and 120. The 99 for question 1 and the 5 for
    // question 4 are dropped, and the blank block of question 4 is stored as 0.
    ASSERT_TRUE(FragenBlockenSpeichern(tf, QStringLiteral("7|2|2| "), QStringLiteral("99|80|120|5"),
                                       QStringLiteral("s"), &fehler))
        << fehler.toStdString();
    // The inner SELECT sorts by Nr so that the joined pairs come in question order.
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT group_concat(Gruppe || ':' || MinWert, ',') FROM (SELECT * FROM "
                                         "questions ORDER BY Nr)")),
              QStringLiteral("7:11.0,2:80.0,2:120.0,0:0.0"));
    // "+-" as a width stores nothing at all, not even the blocks before it.
    EXPECT_FALSE(FragenBlockenSpeichern(tf, QStringLiteral("0|0|0|0"), QStringLiteral("1|+-|5|5"), QStringLiteral("s"),
                                        &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("0 bis 2000")));
    // The same text as before the failed call: had the new blocks been written, the 2s would be 0
    // now.
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT group_concat(Gruppe || ':' || MinWert, ',') FROM (SELECT * FROM "
                                         "questions ORDER BY Nr)")),
              QStringLiteral("7:11.0,2:80.0,2:120.0,0:0.0"));
}

TEST_F(SurveyWritesTest, TheMainProgramsTypeCodes) {
    // Question 3 now claims eight items but lists only two. The code becomes x8, so its number
    // comes from Itemcount and not from the lines in Items.
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Itemcount = 8, Items = 'eins' || char(13,10) || 'zwei' "
                                      "WHERE Nr = 3"));
    const TKoppelListen l = FragenBlockenListen(tf, HauptprogrammBloecke);
    EXPECT_EQ(l.typen, QStringLiteral("a2|s3|x8|m1"));
}
