// The free-text memo of one record: taking answers over, reading them back, storing them as the
// record's free texts, the listing's block numbers and the text search.
#include "common/surveydb/freiant.h"
#include "surveydbtest.h"

// Works on the memo alone, without a database. Each answer takes two entries in Lines: the header
// with the question number, then the whole text as one line.
TEST(FreiAnt, TakingAnAnswerOverEncodesItsLineBreaksAndReplacesAnEarlierOne) {
    TFreiAnt m;
    // Empty and blank lines at the end are dropped: four lines go in, two are stored, each
    // followed by its break marks.
    EXPECT_TRUE(m.UebernehmeAntwort(4, {QStringLiteral("Erstens"), QStringLiteral("Zweitens"), QString(), QStringLiteral(" ")}));
    EXPECT_EQ(m.Lines, (QStringList{QStringLiteral("[4]"), QStringLiteral("Erstens{*CR*}{*LF*}Zweitens{*CR*}{*LF*}")}));
    EXPECT_TRUE(m.UebernehmeAntwort(4, {QStringLiteral("Neu")}));
    EXPECT_EQ(m.Lines, (QStringList{QStringLiteral("[4]"), QStringLiteral("Neu{*CR*}{*LF*}")}));

    // Question 2 is appended behind question 4, so its text is entry 3. A first line in brackets
    // is padded with blanks, which keeps it from reading as a header.
    m.UebernehmeAntwort(2, {QStringLiteral("[keine Marke]"), QStringLiteral("--- auch nicht")});
    EXPECT_EQ(m.Lines.at(3), QStringLiteral(" [keine Marke] {*CR*}{*LF*}--- auch nicht{*CR*}{*LF*}"));

    QStringList t;
    m.EinzelAntwort(4, t);
    EXPECT_EQ(t, QStringList{QStringLiteral("Neu")});
    // A question without an answer empties the list, which still held "Neu" from the call before.
    m.EinzelAntwort(7, t);
    EXPECT_TRUE(t.isEmpty());

    TFreiAnt z;
    z.UebernehmeAntwort(2, {QStringLiteral("Bus")});
    z.UebernehmeAntwort(5, {QStringLiteral("Bahn")});
    EXPECT_EQ(z.GetAntwortenFuerZDE(), QStringLiteral("2:Bus{*CR*}{*LF*}\r\n5:Bahn{*CR*}{*LF*}\r\n"));
}

TEST_F(DataTest, MemoStoresTheRecordAndSearchesWholeWords) {
    makeSurvey(QStringLiteral("ff"));
    const qint64 r1 = addRecord({QVariant(), QVariant()});
    const qint64 r2 = addRecord({QVariant(), QVariant()});
    const qint64 r3 = addRecord({QVariant(), QVariant()});
    TFreiAnt m;
    m.UebernehmeAntwort(1, {QStringLiteral("ein bus, fuhr"), QStringLiteral("vorbei")});
    // Storing writes the text to record r2, empties the memo and sets the question's field in
    // answers, null until now, to 1.
    ASSERT_TRUE(m.AntwortenAnhaengen(static_cast<int>(r2))) << tf.LastError().toStdString();
    EXPECT_TRUE(m.Lines.isEmpty());
    EXPECT_EQ(a(QStringLiteral("SELECT %1 FROM answers WHERE RefNrA = ?").arg(feld(1)), {r2}).toInt(), 1);
    // Both texts contain "bus" only as part of a longer word, one at its end and one at its start.
    addText(r1, 1, QStringLiteral("omnibus"));
    addText(r3, 1, QStringLiteral("busfahrt"));

    ASSERT_TRUE(m.AntwortsatzHolen(static_cast<int>(r2)));
    QStringList t;
    m.EinzelAntwort(1, t);
    EXPECT_EQ(t, (QStringList{QStringLiteral("ein bus, fuhr"), QStringLiteral("vorbei")}));

    // The comma after "bus" counts as a word end, so r2 matches while "omnibus" in r1 is passed
    // over.
    EXPECT_EQ(m.TextSuchen(QStringLiteral("bus"), 1, 1, 3, true, false, true), r2);
    EXPECT_EQ(m.TextSuchen(QStringLiteral("bus"), 1, 3, 3, true, false, true), -1);
    // Only the last argument differs from the call before: without whole words "busfahrt" matches
    // too.
    EXPECT_EQ(m.TextSuchen(QStringLiteral("bus"), 1, 3, 3, true, false, false), r3);
    EXPECT_EQ(m.TextSuchen(QStringLiteral("zug"), 1, 3, 3, false, false, false), -1);
    // The start record is tried even when it lies beyond the end of the range.
    EXPECT_EQ(m.TextSuchen(QStringLiteral("busfahrt"), 1, static_cast<int>(r3), static_cast<int>(r1), false, false, false), r3);

    tf.SaveFreie2Fre(true, false, false);
    // The listing has to be written first; the memo then reads its blocks from that file.
    m.SetFilename(tf.SurveyFile(QStringLiteral("fre")));
    QStringList nummern;
    m.MakeAntNrListe(nummern);
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    ASSERT_TRUE(m.AntwortsatzHolenAusFre(2));
    // The memo's line-break marks come back from the listing as they were stored.
    EXPECT_EQ(m.Lines, QStringList{QStringLiteral("[1] ein bus, fuhr{*CR*}{*LF*}vorbei{*CR*}{*LF*}")});
}

TEST_F(DataTest, ClearedAnswersAndBracketsInsideTextsKeepEveryBlockInItsQuestion) {
    makeSurvey(QStringLiteral("ff"));
    // Question 1 starts with a 1 and question 2 with null, so storing must change both: 1 to null
    // and null to 1.
    const qint64 r = addRecord({1, QVariant()});
    TFreiAnt m;
    m.UebernehmeAntwort(1, {QStringLiteral("alt")});
    m.UebernehmeAntwort(2, {QStringLiteral("Ja [sicher]"), QStringLiteral("wirklich")});
    m.UebernehmeAntwort(1, {}); // cleared: its header stays with nothing under it

    QStringList t;
    m.EinzelAntwort(2, t);
    EXPECT_EQ(t, (QStringList{QStringLiteral("Ja [sicher]"), QStringLiteral("wirklich")}));
    // The cleared question is still listed, with nothing after its colon.
    EXPECT_EQ(m.GetAntwortenFuerZDE(),
              QStringLiteral("1:\r\n2:Ja [sicher]{*CR*}{*LF*}wirklich{*CR*}{*LF*}\r\n"));

    ASSERT_TRUE(m.AntwortenAnhaengen(static_cast<int>(r))) << tf.LastError().toStdString();
    EXPECT_TRUE(a(QStringLiteral("SELECT %1 FROM openanswers").arg(feld(1))).isNull());
    EXPECT_TRUE(a(QStringLiteral("SELECT %1 FROM answers").arg(feld(1))).isNull());
    // The database holds the breaks as [CR][LF], the memo as {*CR*}{*LF*}; storing translates them
    // and leaves the brackets of the text alone.
    EXPECT_EQ(a(QStringLiteral("SELECT %1 FROM openanswers").arg(feld(2))).toString(),
              QStringLiteral("Ja [sicher][CR][LF]wirklich[CR][LF]"));
    EXPECT_EQ(a(QStringLiteral("SELECT %1 FROM answers").arg(feld(2))).toInt(), 1);
}
