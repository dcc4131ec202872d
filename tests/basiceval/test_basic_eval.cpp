// The program basic_eval offscreen: a survey path written with "+" for blanks opens the survey,
// the window in counting mode shows the basic count without any action, and on close the main
// program (a stub recording its arguments) receives the exact survey path.
#include "common/surveydb/surveygenerator.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

class BasicEvalTest : public TempDirTest {};

TEST_F(BasicEvalTest, PlusPathShowsTheCountAndRestartsTheMainProgram) {
    ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("out")) && QDir().mkpath(path("daten")) &&
                QDir().mkpath(path("home")) && QDir().mkpath(path("meine daten")));
    for (const auto& [quelle, name] : {std::pair{QStringLiteral(BASIC_EVAL), QStringLiteral("basic_eval")},
                                       std::pair{QStringLiteral(ORV_ARGV_STUB), QStringLiteral("orvanto4")}}) {
        ASSERT_TRUE(ProgrammKopieren(quelle, path("bin/" + name)));
    }
    const QString umfrage = path(QStringLiteral("meine daten/schule eins.qdf"));
    TSurveyGenerator g;
    g.typen = QStringLiteral("awsmf");
    g.fragen = 5;
    g.antworten = 20;
    QString err;
    ASSERT_TRUE(g.Generate(umfrage, &err)) << err.toStdString();
    writeFile(QStringLiteral("bin/orvanto4.ini"),
              ("[data]\r\ndatapath=" + path("daten") + "/\r\ntemppath=" + path("daten/temp") + "/\r\n").toUtf8());

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), path("home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("home/.config"));
    env.insert(QStringLiteral("ORV_STUB_OUT"), path("out"));
    env.insert(QStringLiteral("RAWDATA_VIEW_BERICHT"), path("bericht.txt"));
    // The count starts 600 ms after the window shows.
    env.insert(QStringLiteral("RAWDATA_VIEW_BERICHT_MS"), QStringLiteral("2500"));
    p.setProcessEnvironment(env);
    QString arg = umfrage;
    arg.replace(QLatin1Char(' '), QLatin1Char('+'));
    p.start(path("bin/basic_eval"), {arg});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    const QStringList bericht =
        QString::fromUtf8(readFile(path("bericht.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(bericht.size(), 2) << bericht.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(bericht.at(0).startsWith(
        QStringLiteral("fenster|Grundauswertung|20|Grundauswertung Teil 1 der Befragung:/schule eins/")))
        << bericht.at(0).toStdString();
    EXPECT_EQ(bericht.at(1), QStringLiteral("ende|neustart|") + umfrage);
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/orvanto4.args"))),
              QStringLiteral("orvanto4|") + umfrage + QLatin1Char('\n'));
    // The report's part beside the questionnaire.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("meine daten/schule eins-1.rtf"))));
}
