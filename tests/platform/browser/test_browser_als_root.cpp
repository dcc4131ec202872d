// Every program that links the browser layer, started as the administrator (root) as a user starts
// it: the test gives the browser engine no switch of its own (QTWEBENGINE_CHROMIUM_FLAGS and
// QTWEBENGINE_DISABLE_SANDBOX are removed from the program's environment), so the engine starts only
// where the program's own start sets what it needs. Each program shows a page in a browser view:
// OrvDocs its page of all guides ("Alle", on the virtual screen this test runs on), the web form
// designers their preview of the example survey, every other program the small page its start
// shows with ORV_BROWSERPROBE. Every program runs on the virtual screen this test runs on, so that
// its modal windows are shown as a user sees them. A view reports the end of its navigation
// (ORV_BROWSERBERICHT); the program must have loaded its page and still be running.
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace {

struct TProgrammFall {
    const char* programm;
    enum Seite { Probe, EigeneSeite } seite;
    enum Argument { Keins, Beispielumfrage, Anleitungen } argument;
};

void PrintTo(const TProgrammFall& f, std::ostream* os) {
    *os << f.programm;
}

class BrowserAlsRoot : public TempDirTest, public ::testing::WithParamInterface<TProgrammFall> {
protected:
    void TearDown() override { ProgrammBeenden(p_, QStringLiteral("ORV_BROWSERBERICHT=") + bericht_); }

    QProcess p_;
    QString bericht_;
};

TEST_P(BrowserAlsRoot, ShowsItsBrowserPage) {
    const TProgrammFall& fall = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator meets the engine's refusal of its sandbox";
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    for (const char* d : {"home/Documents/orvanto4", "run", "tmp", "daten"})
        ASSERT_TRUE(QDir().mkpath(path(d)));
    QFile::setPermissions(path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString umfrage = BeispielumfrageKopieren(QStringLiteral(ORV_EXAMPLES), path("daten"));
    ASSERT_FALSE(umfrage.isEmpty());
    // The surveys the main program used last, in its data folder (the user's documents folder), for
    // the questionnaire browser.
    writeFile("home/Documents/orvanto4/orvanto4.lru", (umfrage + "\r\n").toUtf8());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), path("home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("home/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("run"));
    env.insert(QStringLiteral("TMPDIR"), path("tmp"));
    bericht_ = path("browser.txt");
    env.insert(QStringLiteral("ORV_BROWSERBERICHT"), bericht_);
    if (fall.seite == TProgrammFall::Probe)
        env.insert(QStringLiteral("ORV_BROWSERPROBE"), QStringLiteral("1"));
    QStringList args;
    if (fall.argument == TProgrammFall::Beispielumfrage)
        args << umfrage;
    else if (fall.argument == TProgrammFall::Anleitungen)
        args << QStringLiteral("6.5;0;");
    p_.setProcessEnvironment(env);
    p_.start(QStringLiteral(ORV_BIN_DIR "/") + QString::fromLatin1(fall.programm), args);
    ASSERT_TRUE(p_.waitForStarted(10000));

    // The page's report, or the program's end (the engine ends it where it cannot start).
    QElapsedTimer uhr;
    uhr.start();
    bool beendet = false;
    while (!QFile::exists(bericht_) && !beendet && uhr.elapsed() < 90000)
        beendet = p_.waitForFinished(100);
    const QString zeile = QString::fromUtf8(waitForRecord(bericht_, beendet ? 1000 : 5000)).trimmed();
    // Still running: it does not end within half a second of its page.
    beendet = beendet || p_.waitForFinished(500);
    const std::string ausgabe = p_.readAllStandardError().right(3000).toStdString();
    EXPECT_TRUE(zeile.startsWith(QStringLiteral("geladen|1|"))) << "report: " << zeile.toStdString() << "\n" << ausgabe;
    if (fall.seite == TProgrammFall::Probe) {
        EXPECT_TRUE(zeile.contains(QStringLiteral("Browserprobe"))) << zeile.toStdString();
    } else {
        EXPECT_FALSE(zeile.contains(QStringLiteral("Browserprobe"))) << zeile.toStdString();
    }
    EXPECT_FALSE(beendet) << "ended with " << p_.exitCode() << "\n" << ausgabe;
}

// Every program whose build links the browser layer (directly or through the layout's link dialog).
INSTANTIATE_TEST_SUITE_P(
    Programme, BrowserAlsRoot,
    ::testing::Values(
        TProgrammFall{"orvanto4", TProgrammFall::Probe, TProgrammFall::Keins},
        TProgrammFall{"quest_browser", TProgrammFall::Probe, TProgrammFall::Keins},
        TProgrammFall{"OrvDocs", TProgrammFall::EigeneSeite, TProgrammFall::Anleitungen},
        TProgrammFall{"webform_legacy", TProgrammFall::EigeneSeite, TProgrammFall::Beispielumfrage},
        TProgrammFall{"webform_mobile", TProgrammFall::EigeneSeite, TProgrammFall::Beispielumfrage},
        TProgrammFall{"rawdata_view", TProgrammFall::Probe, TProgrammFall::Beispielumfrage},
        TProgrammFall{"basic_eval", TProgrammFall::Probe, TProgrammFall::Beispielumfrage},
        TProgrammFall{"screen_designer", TProgrammFall::Probe, TProgrammFall::Beispielumfrage},
        TProgrammFall{"screen_runner", TProgrammFall::Probe, TProgrammFall::Beispielumfrage},
        TProgrammFall{"interview_launch", TProgrammFall::Probe, TProgrammFall::Keins},
        TProgrammFall{"OrvComposer", TProgrammFall::Probe, TProgrammFall::Keins},
        TProgrammFall{"OrvTexter", TProgrammFall::Probe, TProgrammFall::Keins},
        TProgrammFall{"OrvShow", TProgrammFall::Probe, TProgrammFall::Keins},
        TProgrammFall{"OrvMat", TProgrammFall::Probe, TProgrammFall::Keins},
        TProgrammFall{"OrvTeam", TProgrammFall::Probe, TProgrammFall::Keins}),
    [](const ::testing::TestParamInfo<TProgrammFall>& info) { return std::string(info.param.programm); });

} // namespace
