// What reading the questions does beside filling the list: the stale bounds of single and multiple
// choices cleared (a block's column width kept), and the lines of the timing log, written only
// while the log is on.
#include "common/base/timinglog.h"
#include "surveydbtest.h"

#include <QFileInfo>

TEST_F(SurveyTest, StaleBoundsOfChoicesAreClearedWhenTheQuestionsAreRead) {
    TTableForm tf;
    const QString items = QStringLiteral("x\r\ny");
    makeSurvey(tf, QStringLiteral("grenzen.qdf"),
               {{QLatin1Char('a'), 2, items}, {QLatin1Char('w'), 2, items}, {QLatin1Char('s'), 2, items},
                {QLatin1Char('a'), 2, items}, {QLatin1Char('w'), 2, items}});
    struct Fall {
        int nr;
        double maxskala, minwert; // stored before the read
        int gruppe;
        double maxNachher, minNachher;
    };
    const Fall faelle[] = {
        {1, 80, 80, 0, 0, 0},     // single choice: both go
        {2, 80, 79.6, 0, 0, 0},   // multiple choice: a bound that rounds to 80 goes too
        {3, 80, 80, 0, 80, 80},   // a scale keeps its bounds
        {4, 7, 80.6, 0, 7, 80.6}, // other values stay
        {5, 80, 80, 5, 0, 80},    // in a block MinWert is the column width the designer stored
    };
    for (const Fall& f : faelle)
        ASSERT_TRUE(tf.FragenDB().exec(
            QStringLiteral("UPDATE questions SET Maxskala = ?, MinWert = ?, Gruppe = ? WHERE Nr = ?"),
            {f.maxskala, f.minwert, f.gruppe, f.nr}));
    ASSERT_TRUE(tf.FragenEinlesen(false));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nr);
        EXPECT_EQ(tf.FragenDB().scalar(QStringLiteral("SELECT Maxskala FROM questions WHERE Nr = ?"), {f.nr}).toDouble(),
                  f.maxNachher);
        EXPECT_EQ(tf.FragenDB().scalar(QStringLiteral("SELECT MinWert FROM questions WHERE Nr = ?"), {f.nr}).toDouble(),
                  f.minNachher);
        EXPECT_EQ(tf.Fragenliste()[f.nr]->MinMass, f.minNachher);
    }
}

TEST_F(SurveyTest, ReadingTheQuestionsWritesTimingLinesOnlyWhileTheLogIsOn) {
    TTableForm tf;
    const QString items = QStringLiteral("ja\r\nnein");
    makeSurvey(tf, QStringLiteral("log.qdf"), {{QLatin1Char('a'), 2, items}, {QLatin1Char('a'), 2, items}});
    const QString log = path(QStringLiteral("zeiten.log"));
    SetTimingLogFileName(log);
    SetTimingLogEnabled(false);
    ASSERT_TRUE(tf.FragenEinlesen(false));
    EXPECT_FALSE(QFileInfo::exists(log));

    SetTimingLogEnabled(true);
    ASSERT_TRUE(tf.FragenEinlesen(false));
    SetTimingLogEnabled(false);
    SetTimingLogFileName(QString());
    const QString text = QString::fromUtf8(readFile(log));
    for (const char* zeile : {"ABS_.._X10 Zeile 839 - TableF active=false", "ABS_.._X10 Zeile 850 - TableF active=false",
                              "ABS_.._X10 Zeile 1707 SetDiff 1 - TableF - vor edit",
                              "ABS_.._X10 Zeile 1707 SetDiff 2 - TableF - vor edit",
                              "ABS_.._X10 Zeile 1712 SetDiff - TableF - post"})
        EXPECT_TRUE(text.contains(QLatin1String(zeile))) << zeile;
    // Both questions are set once as different and once as sharing their items with the other.
    EXPECT_EQ(text.count(QStringLiteral("SetDiff 1 - TableF - vor edit")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Zeile 1712 SetDiff - TableF - post")), 4);
}
