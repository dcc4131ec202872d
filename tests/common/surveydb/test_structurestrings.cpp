// The strings that describe a questionnaire (structure signature, type strings), info fields,
// group descriptions and drop-down lists.
#include "common/surveydb/surveygenerator.h"
#include "platform/sql/sqlquery.h"
#include "surveydbtest.h"

// Builds small surveys and compares the strings derived from them with literals, in which each
// question adds its part in question order. The second test writes info fields, group descriptions
// and drop-down entries to the questions database and reads them back through the matching
// getters. Changes to the table reach the question list in memory through FragenEinlesen, so the
// tests call it before they look at Fragenliste(). A group description is one string of the form
// texts|choices|state.
TEST_F(SurveyTest, StructureAndTypeStringsOfAMixedSurvey) {
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("mix.qdf"),
               {{QLatin1Char('a'), 3, QStringLiteral("x\r\ny\r\nz")},
                {QLatin1Char('w'), 5, QStringLiteral("1\r\n2\r\n3\r\n4\r\n5")},
                {QLatin1Char('s'), 7},
                {QLatin1Char('m'), 0}});
    ASSERT_TRUE(tf.FragenEinlesen(false));
    // Type letter and item count for each question: a with 3 items gives a3, m without items gives
    // m0.
    EXPECT_EQ(tf.GetStrukturString(), QStringLiteral("a3w5s7m0"));
    EXPECT_EQ(tf.TypenString(), QStringLiteral("awsm"));
    EXPECT_EQ(tf.GetItemcounterString(), QStringLiteral("3;5;7;0"));
    EXPECT_EQ(tf.MacheTypString(false), QStringLiteral("awsm"));
    // Each maximum is one character whose code is the number, not its digits, so the last question
    // contributes a real null character inside the string. A blank closes it.
    EXPECT_EQ(tf.GetMaxWerteString(), QString(QChar(3)) + QChar(5) + QChar(7) + QChar(0) + QLatin1Char(' '));
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Itemcount = 300 WHERE Nr = 1")));
    // 300 does not fit into a byte, so the value must be kept as a full 16-bit character.
    EXPECT_EQ(tf.GetMaxWerteString().at(0), QChar(300));
    // Put back because the structure string read from the file below expects a3 again.
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Itemcount = 3 WHERE Nr = 1")));
    EXPECT_EQ(tf.GetMinSkalenString(), QStringLiteral("1;1;1;1"));
    EXPECT_EQ(tf.HoleStrukturString(path(QStringLiteral("mix.qdf"))), QStringLiteral("a3w5s7m0"));
    EXPECT_TRUE(tf.HoleStrukturString(path(QStringLiteral("gibtsnicht.qdf"))).isEmpty());

    TTableForm ext;
    makeSurvey(ext, QStringLiteral("ext.qdf"),
               {{QLatin1Char('a'), 2, QStringLiteral("x\r\ny"), true}, {QLatin1Char('f'), 1}, {QLatin1Char('m'), 0},
                {QLatin1Char('A'), 40}});
    // The flag on the first question adds a z to its a, f brings its count and m an n. The next
    // string drops the plain a, the count and the n, which leaves zfmA.
    EXPECT_EQ(ext.GetExtTypenString(), QStringLiteral("azf1mnA"));
    EXPECT_EQ(ext.MacheZusatzTypString(), QStringLiteral("zfmA"));
}

TEST_F(SurveyTest, InfoFieldsGroupsAndDropdowns) {
    TTableForm tf;
    TestFrage liste{QLatin1Char('F'), 0};
    makeSurvey(tf, QStringLiteral("info.qdf"), {{QLatin1Char('a'), 2, QStringLiteral("x\r\ny")}, liste});
    ASSERT_TRUE(tf.SetInfo(QStringLiteral("copyright"), QStringLiteral("Anna\r\nanna@example.org")));
    // This field comes back with a closing line break that was not passed in; headerline below
    // does not.
    EXPECT_EQ(tf.GetInfo(QStringLiteral("copyright")), QStringLiteral("Anna\r\nanna@example.org\r\n"));
    ASSERT_TRUE(tf.SetInfo(QStringLiteral("headerline"), QStringLiteral("Kopf's Zeile")));
    EXPECT_EQ(tf.GetInfo(QStringLiteral("headerline")), QStringLiteral("Kopf's Zeile"));
    EXPECT_TRUE(tf.GetInfo(QStringLiteral("footerline")).isEmpty());

    EXPECT_FALSE(tf.GetGruppierungsFeld());
    // GetGruppenBeschreibung takes no number and works on the current question, so the move comes
    // first.
    tf.GotoFrage(1);
    EXPECT_EQ(tf.GetGruppenBeschreibung(), QStringLiteral("||0"));
    tf.GruppenTextSpeichern(1, QStringLiteral("A\r\nB|x\r\ny|0"));
    // Replaces just the state after the last bar; texts and choices stay as saved.
    tf.GruppenStateChange(1, QLatin1Char('a'), QStringLiteral("1"));
    EXPECT_EQ(tf.GruppenTextLesen(1), QStringLiteral("A\r\nB|x\r\ny|1"));
    ASSERT_TRUE(tf.FragenEinlesen(false));
    EXPECT_TRUE(tf.Fragenliste()[1]->gruppiert);
    EXPECT_EQ(tf.Fragenliste()[1]->GruppenText, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    // Texts and choices of unequal length are read as the pairs they have in common.
    tf.GruppenTextSpeichern(1, QStringLiteral("A\r\nB\r\nC|x\r\ny|1"));
    // C has no choice beside it and is dropped.
    EXPECT_EQ(tf.GruppenTextLesen(1), QStringLiteral("A\r\nB|x\r\ny|1"));
    // The second text is empty, and pairing ends there: C and z are lost too, though both are
    // filled.
    EXPECT_EQ(TTableForm::GruppenPaare(QStringLiteral("A\r\n\r\nC|x\r\ny\r\nz\r\nw|0")), QStringLiteral("A|x|0"));
    ASSERT_TRUE(tf.FragenEinlesen(false));
    EXPECT_EQ(tf.Fragenliste()[1]->GruppenText, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(tf.Fragenliste()[1]->GruppenWahl, QStringList({QStringLiteral("x"), QStringLiteral("y")}));

    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Dropdowntext = ? WHERE Nr = 2"),
                                   {QStringLiteral("rot;Kopf\r\nblau;Blau\r\nrot;Rot\r\n")}));
    // The first line is a heading and is not searched. It also starts with rot, yet the result is
    // 2, the position of the later entry; 0 means not found.
    EXPECT_EQ(tf.GetDropdownListenPos(QStringLiteral("rot"), QStringLiteral("2")), 2);
    EXPECT_EQ(tf.GetDropdownListenPos(QStringLiteral("grün"), QStringLiteral("2")), 0);
    EXPECT_EQ(tf.GetDropdownWert(1), QStringLiteral("Blau"));
    EXPECT_EQ(tf.GetAntwortItems(2), QStringLiteral("Blau\r\nRot"));

    tf.SetKoppelTypen(QStringLiteral("aFwsx"));
    // F and x are not accepted and fall out; the others keep their order.
    EXPECT_EQ(tf.KoppelTypen(), QStringLiteral("aws"));
}
