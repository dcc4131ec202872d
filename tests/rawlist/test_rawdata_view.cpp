// The program rawdata_view offscreen: the survey from a command line written with "+" for blanks,
// from a fresh hand-over file, a stale hand-over file, the hand-over file switched off; on close the
// main program (a stub recording its arguments) receives the exact survey path.
#include "common/base/pathutils.h"
#include "common/launch/handoverfile.h"
#include "common/surveydb/surveygenerator.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

// Runs a copy of the program as a process of its own inside a temporary folder tree and judges it
// by two files: the report it writes and the arguments the stub records. SetUp lays out the
// folders, the binaries, the survey and the ini file; a test may then rewrite the ini or add a
// hand-over file, and both must be in place before starten(). neustart() and keinNeustart() read
// the stub's record, so they mean something only after that run.
class RawdataViewTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("out")) &&
                    QDir().mkpath(path("daten")) && QDir().mkpath(path("home")) &&
                    QDir().mkpath(path("meine daten")));
        // The stub goes beside the program under the main program's name, so a restart reaches the
        // stub.
        for (const auto& [quelle, name] :
             {std::pair{QStringLiteral(RAWDATA_VIEW), QStringLiteral("rawdata_view")},
              std::pair{QStringLiteral(ORV_ARGV_STUB), QStringLiteral("orvanto4")}}) {
            ASSERT_TRUE(ProgrammKopieren(quelle, path("bin/" + name)));
        }
        // The blanks in folder and file name matter: one test sends them as "+" and expects them
        // back.
        umfrage = path(QStringLiteral("meine daten/schule eins.qdf"));
        TSurveyGenerator g;
        g.typen = QStringLiteral("awsmf");
        g.fragen = 5;
        // These 20 answers are the "20" the tests expect in the report's "fenster" line.
        g.antworten = 20;
        QString err;
        ASSERT_TRUE(g.Generate(umfrage, &err)) << err.toStdString();
        ini(QString());
    }
    // `start` follows the [data] entries, so it has to bring its own section heading. datapath
    // names the folder uebergabe() writes to; the two must agree.
    void ini(const QString& start) {
        writeFile(QStringLiteral("bin/orvanto4.ini"),
                  ("[data]\r\ndatapath=" + path("daten") + "/\r\n" + start).toUtf8());
    }
    // Runs the program; returns its report lines.
    QStringList starten(const QStringList& args) {
        // A test may start the program twice; without this, the first run's report could pass for
        // the second's.
        QFile::remove(path("bericht.txt"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("home/.config"));
        env.insert(QStringLiteral("ORV_STUB_OUT"), path("out"));
        env.insert(QStringLiteral("RAWDATA_VIEW_BERICHT"), path("bericht.txt"));
        env.insert(QStringLiteral("RAWDATA_VIEW_BERICHT_MS"), QStringLiteral("200"));
        p.setProcessEnvironment(env);
        p.start(path("bin/rawdata_view"), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        return QString::fromUtf8(readFile(path("bericht.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The age is subtracted from the current time: 6 dates the file six seconds back.
    void uebergabe(int alterSekunden) {
        ASSERT_TRUE(ParameterDateiSchreiben(path("daten"), QStringLiteral("param"), GetComputerNameText(),
                                            umfrage, true, path("daten"),
                                            QDateTime::currentDateTime().addSecs(-alterSekunden)));
    }
    QString neustart() { return QString::fromUtf8(waitForRecord(path("out/orvanto4.args"))); }
    bool keinNeustart() { return !QFile::exists(path("out/orvanto4.args")); }

    QString umfrage;
};

TEST_F(RawdataViewTest, PlusPathOpensTheSurveyAndRestartsTheMainProgram) {
    QString arg = umfrage;
    // ".../meine daten/schule eins.qdf" is passed as ".../meine+daten/schule+eins.qdf".
    arg.replace(QLatin1Char(' '), QLatin1Char('+'));
    const QStringList bericht = starten({arg});
    ASSERT_EQ(bericht.size(), 2) << bericht.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(bericht.at(0).startsWith(QStringLiteral("fenster|Urliste/Export|20|")));
    EXPECT_EQ(bericht.at(1), QStringLiteral("ende|neustart|") + umfrage);
    EXPECT_EQ(neustart(), QStringLiteral("orvanto4|") + umfrage + QLatin1Char('\n'));
}

TEST_F(RawdataViewTest, FreshHandOverFileIsTaken) {
    uebergabe(1);
    // No survey is created under this name, so the 20 records and the restart path below can come
    // only from the hand-over file.
    const QStringList bericht = starten({path("weg.qdf")});
    ASSERT_EQ(bericht.size(), 2) << bericht.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(bericht.at(0).startsWith(QStringLiteral("fenster|Urliste/Export|20|")));
    EXPECT_EQ(neustart(), QStringLiteral("orvanto4|") + umfrage + QLatin1Char('\n'));
}

TEST_F(RawdataViewTest, StaleOrSwitchedOffHandOverFileAsksForASurvey) {
    struct Fall {
        const char* name;
        int alter;
        const char* start;
    };
    // The second case has age 0, so only the ini switch can explain why its file is ignored.
    for (const Fall& f : {Fall{"stale", 6, ""}, Fall{"paramfile 0", 0, "[start]\r\nparamfile=0\r\n"}}) {
        SCOPED_TRACE(f.name);
        ini(QString::fromUtf8(f.start));
        uebergabe(f.alter);
        // The question is answered No where nobody can answer it: no window, no restart.
        EXPECT_EQ(starten({}), (QStringList{QStringLiteral("frage"), QStringLiteral("ende")}));
        // The stub's record is not cleared between the cases, so neither run may have left one.
        EXPECT_TRUE(keinNeustart());
    }
}
