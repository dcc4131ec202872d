// The program orvanto4 itself: started on the example survey it shows the main window
// "Das Fragebogenprogramm" with the survey's name, on the offscreen platform and, where the tools
// are installed, on a virtual X display.
#include "tempdir.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// Runs the built program as a child process in a home and runtime folder of the test's own and
// judges it from outside: by its report file, its exit code, its error output and the X window
// tree. The environment steers each start. With ORVANTO4_BERICHT alone the program writes its
// report and ends by itself; with ORVANTO4_ENDE as well it stays open until that file appears. A
// test that needs a running window therefore waits for the report first, looks, and then creates
// the end file.
class Orvanto4StartTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("home")) && QDir().mkpath(path("run")));
        // Rights 0700, since the program passes over a runtime folder that others may enter and
        // would then keep its start lock below the home folder instead.
        QFile::setPermissions(path("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Both files of the survey are copied, so the program opens, locks and changes a copy and
        // the example folder stays as it is.
        for (const char* ext : {".qdf", ".qda"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_EXAMPLES_DIR "/Schuelerbefragung_2026") + ext,
                                    path(QStringLiteral("Schuelerbefragung_2026") + ext)));
        survey = path("Schuelerbefragung_2026.qdf");
    }

    QProcessEnvironment environment() const {
        // Starts from the system's environment and replaces single entries; each call gives a
        // fresh copy, so what one test inserts or removes does not reach another.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path("home"));
        env.insert("XDG_RUNTIME_DIR", path("run"));
        env.insert("ORVANTO4_BERICHT", path("bericht.txt"));
        return env;
    }

    // Lines of the report the program wrote: title, survey name, visible.
    QStringList bericht() const {
        // Empty lines are dropped, which would move later entries up; a start without a survey
        // still gives three entries because the name is then reported as "-".
        return QString::fromUtf8(readFile(path("bericht.txt"))).split('\n', Qt::SkipEmptyParts);
    }

    QString survey;
};

TEST_F(Orvanto4StartTest, ShowsTheMainWindowWithTheSurveyOffscreen) {
    QProcess p;
    QProcessEnvironment env = environment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORV_ORVANTO4), {survey});
    ASSERT_TRUE(p.waitForFinished(60000)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(bericht(), QStringList({"Das Fragebogenprogramm", "Schuelerbefragung_2026.qdf", "1"}));
    // The program has ended here, so a lock file beside the survey would be one it left behind.
    EXPECT_FALSE(QFile::exists(survey + ".lock"));
}

// Both instances get the same HOME and XDG_RUNTIME_DIR, which is how the second can notice the
// first. The first is held open by its end file until the second has come and gone.
TEST_F(Orvanto4StartTest, ASecondInstanceIsWarnedAboutAndStartsAllTheSame) {
    QProcessEnvironment env = environment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ORVANTO4_ENDE", path("ende"));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(ORV_ORVANTO4), {survey});
    ASSERT_TRUE(first.waitForStarted());
    // The first instance runs with its window shown once it has written its report.
    ASSERT_FALSE(waitForRecord(path("bericht.txt"), 60000).isEmpty())
        << first.readAllStandardError().toStdString();

    // A report file of its own keeps the first instance's report intact for the last check, and
    // without ORVANTO4_ENDE the second instance ends by itself.
    env.insert("ORVANTO4_BERICHT", path("zweiter.txt"));
    env.remove("ORVANTO4_ENDE");
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(ORV_ORVANTO4), {});
    ASSERT_TRUE(second.waitForFinished(60000));
    const QByteArray warnings = second.readAllStandardError();
    // Nobody answers dialogs in the child process, so the warning shows up as this line in its
    // error output; the report checked next proves that the start went on after it.
    EXPECT_TRUE(warnings.contains("Unanswered modal dialog")) << warnings.toStdString();
    EXPECT_EQ(QString::fromUtf8(readFile(path("zweiter.txt"))).split('\n', Qt::SkipEmptyParts),
              QStringList({"Das Fragebogenprogramm", "-", "1"}));

    writeFile("ende", {});
    ASSERT_TRUE(first.waitForFinished(60000));
    // The earlier read of the error output is evaluated only when its assertion fails, so
    // everything the first instance wrote is still there to be searched.
    EXPECT_FALSE(first.readAllStandardError().contains("Unanswered modal dialog"));
    EXPECT_EQ(bericht().value(1), QStringLiteral("Schuelerbefragung_2026.qdf"));
}

TEST_F(Orvanto4StartTest, AnInterviewStartedAtTheFirstShowEndsTheProgram) {
    // A program folder of its own: orvanto4, its settings with interview_launch and the runner.
    ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("out")));
    // The copy has its own folder because the settings file and the runner are looked for beside
    // the program; the stub takes the runner's name and writes down the arguments it is given.
    ASSERT_TRUE(ProgrammKopieren(QStringLiteral(ORV_ORVANTO4), path("bin/orvanto4")));
    ASSERT_TRUE(ProgrammKopieren(QStringLiteral(ORV_ARGV_STUB), path("bin/screen_runner")));
    writeFile("bin/orvanto4.ini",
              "[data]\r\ndatapath=" + QFile::encodeName(path("")) + "\r\n[start]\r\ninterview_launch=1\r\n");
    QProcess p;
    QProcessEnvironment env = environment();
    // With the report variable set the program would end by itself after reporting. Without it, an
    // end within the 30 seconds comes from the interview that was started.
    env.remove("ORVANTO4_BERICHT");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ORV_STUB_OUT", path("out"));
    p.setProcessEnvironment(env);
    p.start(path("bin/orvanto4"), {survey});
    const bool ended = p.waitForFinished(30000);
    if (!ended)
        p.kill();
    EXPECT_TRUE(ended);
    // The runner is a process of its own and may write its record after the program has ended,
    // hence the wait instead of a plain read.
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/screen_runner.args"))),
              "screen_runner|" + survey + "\n");
}

TEST_F(Orvanto4StartTest, ShowsTheMainWindowOnAVirtualDisplay) {
    if (!virtuellerBildschirmVorhanden() || !toolAvailable("xwininfo"))
        GTEST_SKIP() << "Xvfb or xwininfo not installed";
    QProcess p;
    QProcessEnvironment env = environment();
    // A platform set in the surrounding environment, such as offscreen, would keep the window out
    // of the X server's tree.
    env.remove("QT_QPA_PLATFORM");
    // Keeps the window open while xwininfo reads the tree; the shell creates this file, its $4,
    // only afterwards.
    env.insert("ORVANTO4_ENDE", path("ende"));
    p.setProcessEnvironment(env);
    // Waits (at most a minute) until the program has reported its window shown, reads the window
    // tree and lets the program end.
    AufEigenemBildschirmStarten(
        p, "1024x768", "sh",
        {"-c",
         "\"$0\" \"$1\" & p=$!; i=0; while [ ! -s \"$3\" ] && [ $i -lt 600 ] && kill -0 $p 2>/dev/null; do "
         "sleep 0.1; i=$((i+1)); done; LC_ALL=C.UTF-8 xwininfo -root -tree > \"$2\"; : > \"$4\"; wait $p",
         QStringLiteral(ORV_ORVANTO4), survey, path("fenster.txt"), path("bericht.txt"), path("ende")});
    // The shell polls up to 600 times for 0.1 s, about 60 s, and stops earlier if the program
    // dies; 90 s leaves room for the display to start and the program to end.
    ASSERT_TRUE(p.waitForFinished(90000));
    // The shell's redirection creates this file even if xwininfo fails, so its absence means that
    // the script did not get that far.
    if (!QFile::exists(path("fenster.txt")))
        GTEST_SKIP() << "no virtual display: " << p.readAllStandardError().toStdString();
    EXPECT_TRUE(readFile(path("fenster.txt")).contains("\"Das Fragebogenprogramm\""));
    EXPECT_EQ(bericht(), QStringList({"Das Fragebogenprogramm", "Schuelerbefragung_2026.qdf", "1"}));
}
