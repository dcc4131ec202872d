// The programs show the same German numbers whatever language the environment sets (C, English,
// German through LANG or LC_ALL): evaluation statistics, frequency tables, basic count, report and
// chart axis, each as a started program shows it.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

TEST(DeutscheZahlen, DieselbenUnterJederSpracheinstellung) {
    const QString erwartet = QStringLiteral("Statistik=    2,20|\n"
                                            "Tabelle=  12,5%|\n"
                                            "Grundauswertung=3(   60,00%);2(   40,00%);5;0;0;1,4;1|\n"
                                            "Bericht=2,350000|\n"
                                            "Achse=2,5|\n");
    const QList<QStringList> umgebungen = {
        {QStringLiteral("LANG=C")},
        {QStringLiteral("LANG=de_DE.UTF-8")},
        {QStringLiteral("LANG=en_US.UTF-8")},
        {QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LC_ALL=C")},
        {QStringLiteral("LANG=C"), QStringLiteral("LC_ALL=de_DE.UTF-8")},
        {QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LC_NUMERIC=en_US.UTF-8")},
    };
    for (const QStringList& setzen : umgebungen) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_NUMERIC", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        for (const QString& s : setzen)
            env.insert(s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
        QProcess kind;
        kind.setProcessEnvironment(env);
        kind.start(QStringLiteral(ORV_ZAHLEN_KIND), {});
        ASSERT_TRUE(kind.waitForFinished(60000)) << setzen.join(' ').toStdString();
        EXPECT_EQ(kind.exitCode(), 0) << kind.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(kind.readAllStandardOutput()), erwartet) << setzen.join(' ').toStdString();
    }
}
