// Clean-up and maintenance: repair of question settings and empty records, version adjustment and
// jump marks.
#include "platform/sql/sqlquery.h"
#include "surveydbtest.h"

// Puts settings and records into a survey by direct SQL, runs one maintenance call and reads the
// tables back. makeSurvey takes one type letter per question, and addRecord takes one value per
// question and returns the record's RefNrA. DatenbankenBereinigen works on both databases, while
// the version and jump mark calls are checked in the questions database. The jump marks move
// between Items and Sprunginfos, and mitSprunginfo tells that they have been moved.
TEST_F(DataTest, RepairFixesQuestionSettingsAndRemovesOnlyEmptyRecords) {
    makeSurvey(QStringLiteral("sfass"), 5);
    SqlDatabase& db = tf.FragenDB();
    db.exec(QStringLiteral("UPDATE questions SET Maxskala = 7, MinWert = 6 WHERE Nr = 1"));
    // The same flag is set on a question of type f and one of type a; the repair clears it for f
    // and leaves it for a.
    db.exec(QStringLiteral("UPDATE questions SET Sonstiges = 1 WHERE Nr IN (2, 3)"));
    db.exec(QStringLiteral("UPDATE questions SET Gruppe = 4, Minskala = 0 WHERE Nr IN (4, 5)"));
    // Questions 4 and 5 share group 4, but the two flags are set on 4 alone. The repair carries
    // them over to 5, as checked below.
    db.exec(QStringLiteral("UPDATE questions SET noCenter = 1, descending = 1 WHERE Nr = 4"));
    const qint64 leer = addRecord({QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    // Has no answers, just like the record before it. The free text added next is its only content
    // and must be enough to keep it.
    const qint64 nurText = addRecord({QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    addText(nurText, 2, QStringLiteral("nur Text"), false);
    const qint64 eineAntwort = addRecord({QVariant(), QVariant(), 1, QVariant(), QVariant()});

    ASSERT_TRUE(tf.DatenbankenBereinigen(false)) << tf.LastError().toStdString();
    EXPECT_EQ(prompt.asked, QStringList{QStringLiteral("Datenbanken wurden bereinigt!")});
    // The maximum of 7 falls back to the 5 the survey was made with, and the minimum of 6 to 0.
    EXPECT_EQ(q(QStringLiteral("SELECT Maxskala || '|' || MinWert FROM questions WHERE Nr = 1")).toString(), QStringLiteral("5|0.0"));
    EXPECT_EQ(q(QStringLiteral("SELECT group_concat(Sonstiges) FROM (SELECT Sonstiges FROM questions WHERE Nr IN (2, 3) ORDER BY Nr)")).toString(),
              QStringLiteral("0,1"));
    EXPECT_EQ(q(QStringLiteral("SELECT noCenter || descending FROM questions WHERE Nr = 5")).toString(), QStringLiteral("11"));

    ASSERT_TRUE(tf.AntwortenDBConnect());
    SqlQuery rq(tf.AntwortenDB(), QStringLiteral("SELECT RefNrA FROM answers ORDER BY RefNrA"));
    ASSERT_TRUE(rq.exec());
    QList<qint64> rest;
    while (rq.next())
        rest << rq.intValue(0);
    EXPECT_EQ(rest, (QList<qint64>{nurText, eineAntwort}));
    EXPECT_FALSE(rest.contains(leer));
}

TEST_F(DataTest, OldVersionIsBroughtUpToDate) {
    makeSurvey(QStringLiteral("a"));
    tf.FragenDB().exec(QStringLiteral("UPDATE info SET version = 'V=4.00;D=05/2008', header = 'Kopf'"));
    tf.VersionsAnpassungen();
    // quote() shows an empty text as '' and a missing value as NULL, so the adjustment must have
    // left an empty text in jumpcondis. The heading has to come through unchanged.
    EXPECT_EQ(q(QStringLiteral("SELECT version || '|' || header || '|' || quote(jumpcondis) FROM info")).toString(),
              QStringLiteral("V=5.79;D=11/2020|Kopf|''"));
    EXPECT_TRUE(tf.SkalenNullFehler); // it passed through version 4.20
    // The flag describes the latest call alone, so a run with nothing to adjust clears it.
    tf.VersionsAnpassungen();         // already up to date
    EXPECT_FALSE(tf.SkalenNullFehler);
    // Only exactly that version has the scale-centre fault; a text merely containing it is cleaned up.
    tf.FragenDB().exec(QStringLiteral("UPDATE info SET version = 'V=4.20;D=02/2010'"));
    tf.VersionsAnpassungen();
    EXPECT_FALSE(tf.SkalenNullFehler);
    EXPECT_EQ(q(QStringLiteral("SELECT version FROM info")).toString(), QStringLiteral("V=5.79;D=11/2020"));
}

TEST_F(DataTest, JumpMarksMoveOutOfTheItemsAndBack) {
    makeSurvey(QStringLiteral("a"), 2);
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Items = ? WHERE Nr = 1"), {QStringLiteral("Ja -> 5\r\nNein\r\n")});
    tf.SpruengeAusAntwortenUebertragen();
    // Sprunginfos keeps one line per item, an empty one for Nein, so that line and item still
    // match by position when the marks are put back.
    EXPECT_EQ(q(QStringLiteral("SELECT Items || '#' || Sprunginfos || '#' || mitSprunginfo FROM questions")).toString(),
              QStringLiteral("Ja\r\nNein\r\n#-> 5\r\n\r\n#1"));
    EXPECT_EQ(tf.getSprungvorschlaege(), QString()); // the items carry no arrows now
    tf.SpruengeInAntwortenUebertragen();
    EXPECT_EQ(q(QStringLiteral("SELECT Items FROM questions")).toString(), QStringLiteral("Ja -> 5\r\nNein\r\n"));
    // The suggestions are read from the arrows in the items, so they return with them. Nein gets
    // an entry as well, although it has no jump.
    EXPECT_EQ(tf.getSprungvorschlaege(), QStringLiteral("1;a/X--;b/X--"));
}

TEST_F(DataTest, ResettingJumpInfoLeavesThePlainItems) {
    makeSurvey(QStringLiteral("aF"), 2);
    // Without a WHERE this changes both questions, the one of type a and the one of type F.
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET mitSprunginfo = 1, Sprunginfos = 'x', Items = ?"),
                       {QStringLiteral("Ja --> 5\r\nNein -> E\r\n Vielleicht \r\n")});
    tf.SprungInfosZuruecksetzen();
    EXPECT_EQ(q(QStringLiteral("SELECT group_concat(Items || '#' || Sprunginfos || '#' || mitSprunginfo, '|') FROM "
                               "(SELECT * FROM questions ORDER BY Nr)"))
                  .toString(),
              QStringLiteral("Ja\r\nNein\r\n Vielleicht \r\n##0|##0"));
}
