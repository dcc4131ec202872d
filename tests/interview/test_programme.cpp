// The interview programs as wholes: the runner against stand-in programs (which it starts when it
// ends), the refusal of a survey with repeated TANs, and a crash while a respondent is stored.
#include "tempdir.h"
#include "tooltest.h"

#include "common/surveydb/surveygenerator.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

// Runs the interview programs as separate processes and judges them by the files they leave
// behind. The fixture builds a small installation in a temporary folder, with the runner under
// test beside a stub that stands in for the programs it may start. A run yields two kinds of
// evidence: the runner's own report, returned line by line, and the argument record of a started
// stub, which has to be waited for. The crash test uses a child process of its own instead and
// reads the database afterwards with sqlite3.
class ProgrammTest : public TempDirTest {
protected:
    void SetUp() override {
        QDir().mkpath(path(QStringLiteral("bin")));
        QDir().mkpath(path(QStringLiteral("out")));
        QDir().mkpath(path(QStringLiteral("home")));
        // The same stub is copied under two names. It names its record after the program it was
        // started as, so the files in out tell which of the two the runner chose.
        for (const auto& [quelle, name] : {std::pair{QStringLiteral(SCREEN_RUNNER), QStringLiteral("screen_runner")},
                                           std::pair{QStringLiteral(ORV_ARGV_STUB), QStringLiteral("orvanto4")},
                                           std::pair{QStringLiteral(ORV_ARGV_STUB), QStringLiteral("interview_launch")}}) {
            // A failed assertion here ends SetUp, and GoogleTest then does not run the test body.
            ASSERT_TRUE(ProgrammKopieren(quelle, path("bin/" + name)));
        }
        writeFile(QStringLiteral("bin/orvanto4.ini"),
                  ("[data]\r\ndatapath=" + path(QStringLiteral("daten")) + "/\r\n[start]\r\nparamfile=0\r\n").toUtf8());
        QDir().mkpath(path(QStringLiteral("meine daten")));
        // The survey lies outside the data folder of the ini file, and its path has blanks in the
        // folder and in the file name, so the argument's plus signs are put to use.
        umfrage = path(QStringLiteral("meine daten/schule eins.qdf"));
        TSurveyGenerator g;
        g.typen = QStringLiteral("awsmf");
        g.fragen = 5;
        g.antworten = 3;
        QString err;
        ASSERT_TRUE(g.Generate(umfrage, &err)) << err.toStdString();
    }
    // Runs the runner to its end and returns the non-empty lines of its report. The environment is
    // changed for the child only: no screen is needed, and home and configuration folders point
    // into the temporary folder, away from the user's own settings. The report is not deleted
    // here, so a test that calls this twice must remove it in between.
    QStringList starten(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
        env.insert(QStringLiteral("ORV_STUB_OUT"), path(QStringLiteral("out")));
        env.insert(QStringLiteral("SCREEN_RUNNER_BERICHT"), path(QStringLiteral("bericht.txt")));
        p.setProcessEnvironment(env);
        p.start(path(QStringLiteral("bin/screen_runner")), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(readFile(path(QStringLiteral("bericht.txt")))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Writes a path the way the runner expects it as an argument. The string is passed by value,
    // so umfrage keeps its blanks for the comparisons.
    QString mitPlus(QString s) { return s.replace(QLatin1Char(' '), QLatin1Char('+')); }
    QString umfrage;
};

TEST_F(ProgrammTest, StartedByTheStarterItStartsTheStarterAgain) {
    const QStringList bericht = starten({QStringLiteral("IM*") + mitPlus(umfrage)});
    ASSERT_EQ(bericht.size(), 2) << bericht.join(QLatin1Char('\n')).toStdString();
    // The 5 is the number of questions generated in SetUp.
    EXPECT_TRUE(bericht.at(0).startsWith(QStringLiteral("interview|5|")));
    EXPECT_EQ(bericht.at(1), QStringLiteral("ende|interview_launch"));
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path(QStringLiteral("out/interview_launch.args")))),
              QStringLiteral("interview_launch\n"));
    // Looked at only after the starter's record has arrived, when the runner has already made its
    // choice.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out/orvanto4.args"))));
}

TEST_F(ProgrammTest, StartedWithAPathItStartsTheMainProgramWithIt) {
    const QStringList bericht = starten({mitPlus(umfrage)});
    ASSERT_EQ(bericht.size(), 2) << bericht.join(QLatin1Char('\n')).toStdString();
    // The path comes back with blanks: the runner has undone the plus signs before passing it on.
    EXPECT_EQ(bericht.at(1), QStringLiteral("ende|orvanto4|") + umfrage);
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path(QStringLiteral("out/orvanto4.args")))),
              QStringLiteral("orvanto4|") + umfrage + QLatin1Char('\n'));
}

TEST_F(ProgrammTest, RepeatedTansAreRefusedAndNothingIsAskedWithoutAPath) {
    // The file beside the survey shares its base name and carries the repeated TANs mark. The
    // report then has the closing line alone, where an accepted survey gives an interview line
    // before it.
    writeFile(QStringLiteral("meine daten/schule eins.edq"), "[Security]\r\nTanRep=1\r\n");
    QStringList bericht = starten({mitPlus(umfrage)});
    ASSERT_EQ(bericht.size(), 1) << bericht.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(bericht.at(0).startsWith(QStringLiteral("ende")));
    // A program started at the end runs on its own: its record is awaited before it is cleared, so
    // that a late one cannot appear during the second run.
    if (bericht.at(0).contains(QStringLiteral("|orvanto4|")))
        waitForRecord(path(QStringLiteral("out/orvanto4.args")), 30000);
    // Otherwise the lines of the first run could be taken for those of the second.
    QFile::remove(path(QStringLiteral("bericht.txt")));
    QFile::remove(path(QStringLiteral("out/orvanto4.args")));
    // Without a survey the question is answered No where nobody can answer it: nothing is started.
    bericht = starten({});
    EXPECT_EQ(bericht, (QStringList{QStringLiteral("frage"), QStringLiteral("ende")}));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out/orvanto4.args"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out/interview_launch.args"))));
}

TEST_F(ProgrammTest, ACrashWhileStoringLosesOnlyTheUnconfirmedRespondent) {
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    // In the mode "waehrend" the test kills the child from outside; in "zwischen" the child has to
    // crash by itself. Both must leave the same three records.
    for (const QString& modus : {QStringLiteral("waehrend"), QStringLiteral("zwischen")}) {
        SCOPED_TRACE(modus.toStdString());
        const QString qdf = path(modus + QStringLiteral("/absturz.qdf"));
        QDir().mkpath(path(modus));
        TSurveyGenerator g;
        g.typen = QStringLiteral("af");
        g.fragen = 4;
        // The survey starts without respondents, so every record counted below was stored by the
        // child.
        g.antworten = 0;
        ASSERT_TRUE(g.Generate(qdf));
        const QString signal = path(modus + QStringLiteral("/vierter.txt"));
        QProcess kind;
        kind.start(QStringLiteral(ABSTURZ_KIND), {qdf, modus, signal});
        ASSERT_TRUE(kind.waitForStarted());
        if (modus == QLatin1String("waehrend")) {
            // The signal file tells that the child has reached the point to be hit. Killing it
            // earlier could find fewer than three records stored.
            ASSERT_FALSE(waitForRecord(signal, 30000).isEmpty()) << kind.readAllStandardError().toStdString();
            kind.kill();
        }
        ASSERT_TRUE(kind.waitForFinished(30000));
        // A child that ended normally would prove nothing about a crash, so the kind of exit is
        // checked before the data.
        EXPECT_EQ(kind.exitStatus(), QProcess::CrashExit);
        const QString qda = path(modus + QStringLiteral("/absturz.qda"));
        // The first look at the database after the crash. SQLite drops a transaction that was not
        // committed, so the file must be sound and hold the three finished respondents.
        EXPECT_EQ(sqlite(qda, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("3"));
        // Every record has its free texts.
        EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT count(*) FROM answers a JOIN openanswers o ON o.AntRef = a.RefNrA "
                                             "WHERE o.R2 LIKE 'Text von %'")),
                  QStringLiteral("3"));
    }
}
