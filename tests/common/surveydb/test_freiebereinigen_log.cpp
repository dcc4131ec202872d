// The log of free texts removed because their answer record is gone: lines kept from before, then
// per text the date and time, two blanks, "freie gelöscht: " and its AntRef.
#include "surveydbtest.h"

#include <QDateTime>
#include <QLocale>

TEST_F(DataTest, TheCleanUpLogNamesDateTimeThenTheRecord) {
    makeSurvey(QStringLiteral("f"));
    addRecord({1});
    addText(17, 1, QStringLiteral("verwaist"), false);
    addText(23, 1, QStringLiteral("auch verwaist"), false);
    writeFile(QStringLiteral("umfrage.log"), "frühere Zeile\r\n");
    tf.SetOACleared(false);
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    tf.FreieBereinigen();
    const QDateTime nachher = QDateTime::currentDateTime().addSecs(1);
    // The times the clean-up may have written, as the program writes a date and time.
    QStringList zeiten;
    for (QDateTime t = vorher; t <= nachher; t = t.addSecs(1))
        zeiten << QLocale().toString(t, QLocale::ShortFormat);

    const QStringList zeilen =
        QString::fromUtf8(readFile(tf.SurveyFile(QStringLiteral("log")))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3) << zeilen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zeilen.at(0), QStringLiteral("frühere Zeile"));
    for (int i = 1; i <= 2; ++i) {
        const QString& z = zeilen.at(i);
        const QString schluss = QStringLiteral("  freie gelöscht: ") + (i == 1 ? QStringLiteral("17") : QStringLiteral("23"));
        ASSERT_TRUE(z.endsWith(schluss)) << z.toStdString();
        EXPECT_TRUE(zeiten.contains(z.chopped(schluss.size()))) << z.toStdString();
    }
}
