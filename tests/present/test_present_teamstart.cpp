// The team presenter's start-up check, shared with the main program: the warning that the main
// program runs already, when it does, and the start goes on; the team presenter itself does not
// take the main program's start lock.
#include "common/controls/mehrfachstart.h"
#include "common/launch/hauptprogrammsperre.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>

namespace {

// Checks the start-up warning with the main program's lock free and with it held. Each test goes
// through both cases, and in the second it holds the lock file itself to play the running main
// program. The first test calls the check directly, the second starts the team presenter as a
// process of its own. Both use a runtime directory inside the test's temporary directory, which
// must be set up before the lock file's path is asked for.
class TeamStartTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("run")));
        // The XDG rules want the runtime directory open to its owner alone.
        QFile::setPermissions(path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        vorher_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("run")));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", vorher_); }
    QByteArray vorher_;
};

const QString kWarnung = QStringLiteral("Orvanto4 läuft bereits!\r\nEs wird jetzt ein weiteres Mal gestartet!\r\n\r\n"
                                        "Einwandfreie Funktion ist nur garantiert,\r\nwenn unterschiedliche "
                                        "Befragungen geöffnet werden!");

} // namespace

TEST_F(TeamStartTest, WarnedWhenTheMainProgramRunsAndTheLockIsLeftToIt) {
    TestPrompt prompt{true};
    for (const bool hauptprogramm : {false, true}) {
        SCOPED_TRACE(hauptprogramm);
        prompt.shown.clear();
        // The lock object lives for one pass of the loop, so a lock taken here is released at its
        // end.
        QLockFile sperre(HauptprogrammSperrDatei());
        if (hauptprogramm) {
            ASSERT_TRUE(sperre.tryLock(0));
        }
        MehrfachstartWarnung(false);
        ASSERT_EQ(prompt.shown.size(), hauptprogramm ? 1u : 0u);
        if (hauptprogramm) {
            EXPECT_EQ(prompt.shown[0].text.toStdString(), kWarnung.toStdString());
            EXPECT_EQ(prompt.shown[0].type, mtInformation);
            EXPECT_EQ(prompt.shown[0].buttons, mbOK);
        } else {
            // Asked after the check has run with the lock free: the check must not have taken the
            // lock itself.
            EXPECT_FALSE(HauptprogrammLaeuft());
        }
    }
}

TEST_F(TeamStartTest, TheProgramRunsTheCheckFirstAndStartsAllTheSame) {
    for (const bool hauptprogramm : {false, true}) {
        SCOPED_TRACE(hauptprogramm);
        // Without this the second pass could read the report left by the first.
        QFile::remove(path("bericht.txt"));
        QLockFile sperre(HauptprogrammSperrDatei());
        if (hauptprogramm) {
            ASSERT_TRUE(sperre.tryLock(0));
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", path("run"));
        env.insert("ORV_PRAESENT_BERICHT", path("bericht.txt"));
        env.insert("ORV_PRAESENT_BERICHT_MS", "500");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORV_TEAM), {});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray fehler = p.readAllStandardError();
        // Nobody can answer a dialog in the child process, so its error output shows whether the
        // warning came up, which is expected only while the lock is held.
        EXPECT_EQ(fehler.contains("Unanswered modal dialog"), hauptprogramm) << fehler.toStdString();
        // The main window was shown all the same.
        EXPECT_TRUE(readFile(path("bericht.txt")).startsWith("fenster|Auswertungen auswählen und zusammenfügen|"))
            << readFile(path("bericht.txt")).toStdString();
    }
}
