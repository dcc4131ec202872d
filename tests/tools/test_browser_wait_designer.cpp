// The browser delay notice ends when the web form designer it waits for no longer runs (a designer
// that ended with a start message writes no browser-start marker): the countdown with a designer
// given by the test, the look-up of a running program, and the program itself beside a stand-in
// designer that is ended.
#include "tests/support/tempdir.h"
#include "tests/support/tooltest.h"
#include "tools/browser_wait/browserwarten.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class BrowserWaitDesigner : public TempDirTest {
protected:
    // A stand-in designer: a copy of the system's "sleep" under the designer's name in `ordner`.
    QString designerAnlegen(const QString& ordner) {
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        const QString datei = QDir(ordner).filePath(QStringLiteral("webform_mobile"));
        QDir().mkpath(ordner);
        EXPECT_FALSE(sleep.isEmpty());
        EXPECT_TRUE(QFile::copy(sleep, datei));
        return datei;
    }
    static bool startenUndWarten(QProcess& p, const QString& programm, const QStringList& args) {
        p.start(programm, args);
        return p.waitForStarted(30000);
    }
};

} // namespace

TEST_F(BrowserWaitDesigner, TheCountdownEndsOnceTheDesignerNoLongerRuns) {
    bool laeuft = true;
    TBrowserWarten w(path(), [&laeuft] { return laeuft; });
    EXPECT_FALSE(w.Tick());
    EXPECT_FALSE(w.Tick());
    laeuft = false;
    EXPECT_TRUE(w.Tick());

    // A program is seen by its file while it runs, and no longer once it ended.
    const QString designer = designerAnlegen(path(QStringLiteral("bin")));
    EXPECT_FALSE(ProgrammLaeuft(designer));
    QProcess p;
    ASSERT_TRUE(startenUndWarten(p, designer, {QStringLiteral("30")}));
    EXPECT_TRUE(ProgrammLaeuft(designer));
    EXPECT_FALSE(ProgrammLaeuft(path(QStringLiteral("bin/fehlt"))));
    p.kill();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_FALSE(ProgrammLaeuft(designer));
}

TEST_F(BrowserWaitDesigner, TheNoticeEndsSoonAfterItsDesignerEnded) {
    // browser_wait from a program folder of its own, beside the stand-in designer, started as the
    // launcher starts it: with the designer's program name.
    const QString bin = path(QStringLiteral("bin"));
    const QString designer = designerAnlegen(bin);
    const QString warten = QDir(bin).filePath(QStringLiteral("browser_wait"));
    ASSERT_TRUE(ProgrammKopieren(QStringLiteral(BROWSER_WAIT), warten));
    QDir().mkpath(path(QStringLiteral("tmp")));
    QProcess d;
    ASSERT_TRUE(startenUndWarten(d, designer, {QStringLiteral("30")}));
    QProcess hinweis;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    hinweis.setProcessEnvironment(env);
    // The notice's own countdown, 40 ticks of 500 ms, ends 19 s after its start at the soonest (a
    // timer may tick 5 % early), and later on a busy machine: a notice that ended within 15 s ended
    // for its designer.
    QElapsedTimer uhr;
    uhr.start();
    ASSERT_TRUE(startenUndWarten(hinweis, warten, {QStringLiteral("webform_mobile")}));
    // While the designer runs, the notice stays.
    EXPECT_FALSE(hinweis.waitForFinished(1500)) << hinweis.readAllStandardError().toStdString();
    d.kill();
    ASSERT_TRUE(d.waitForFinished(30000));
    EXPECT_TRUE(hinweis.waitForFinished(60000)) << "still there after the designer ended";
    EXPECT_LT(uhr.elapsed(), 15000) << "ended by its countdown, not by its designer's end";
    if (hinweis.state() != QProcess::NotRunning) {
        hinweis.kill();
        hinweis.waitForFinished(30000);
    }
}
