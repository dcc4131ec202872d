// A window manager that frames a window late (on a busy machine) keeps the window's inside where it
// was asked to be, which pushes the title bar above the screen, after the fixed checks that follow
// showing are over. Run on a virtual screen: the test starts openbox itself and holds it (SIGSTOP) while
// the window is shown; the shared start and the placement then put the frame on the screen once
// the frame has come.
#include "platform/ui/programstart.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

bool gerahmt(const QWidget& w) {
    return w.frameGeometry().height() > w.geometry().height();
}

// Whether the X server holds the window in a frame of the window manager (openbox names the frame's
// extents on the window): what the window manager did, whatever the widget has learnt of it yet.
bool amSchirmGerahmt(const QWidget& w) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w.winId()),
                                          QStringLiteral("_NET_FRAME_EXTENTS")});
    return xprop.waitForFinished(30000) && xprop.readAllStandardOutput().contains("=");
}

// Holds the window manager (SIGSTOP) at a moment it does not have the X server to itself: stopped
// inside a server grab (openbox grabs while it frames or lets go of a window) it would stop every
// program on the display, this test included. Held, the server must answer another program; else
// it goes on and is held again a little later.
bool halten(qint64 pid) {
    for (int versuch = 0; versuch < 100; ++versuch) {
        ::kill(static_cast<pid_t>(pid), SIGSTOP);
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_OB_THEME")});
        if (xprop.waitForFinished(2000) && xprop.exitStatus() == QProcess::NormalExit && xprop.exitCode() == 0)
            return true;
        xprop.kill();
        xprop.waitForFinished(30000);
        ::kill(static_cast<pid_t>(pid), SIGCONT);
        QTest::qWait(100);
    }
    return false;
}

bool warte(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !bedingung())
        QTest::qWait(20);
    return bedingung();
}

// Places itself when shown, as the suite's windows do.
class TPlatzDialog : public QDialog {
protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        PlaceWindow(this, QPoint(40, 5));
    }
};

} // namespace

TEST(SpaeterRahmen, AWindowFramedLateStillLiesWholeOnTheScreen) {
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        GTEST_SKIP() << "openbox or xprop missing";
    ProgrammStartEinrichten(*qApp);
    // The window manager is started again when it does not come up (three times at most), as
    // mit_fenstermanager.sh does for the other screen tests: openbox that names its theme is running,
    // and a first window framed shows that it handles windows, so that the hold below falls on a
    // running window manager and not on its start.
    QProcess wm;
    bool laeuft = false;
    for (int versuch = 0; versuch < 3 && !laeuft; ++versuch) {
        if (wm.state() != QProcess::NotRunning) {
            wm.kill();
            wm.waitForFinished(10000);
        }
        wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!wm.waitForStarted(30000))
            continue;
        const bool thema = warte(
            [&] {
                QProcess xprop;
                xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_OB_THEME")});
                return wm.state() == QProcess::Running && xprop.waitForFinished(3000) &&
                       xprop.readAllStandardOutput().contains("=");
            },
            30000);
        if (!thema)
            continue;
        QDialog probe;
        probe.resize(200, 100);
        probe.show();
        laeuft = warte([&] { return amSchirmGerahmt(probe); }, 60000);
    }
    ASSERT_TRUE(laeuft) << "openbox frames no window: " << wm.readAllStandardError().toStdString();
    TPlatzDialog dlg;
    dlg.setWindowTitle(QStringLiteral("Spät gerahmt"));
    dlg.resize(600, 400);
    ASSERT_TRUE(halten(wm.processId())) << "openbox keeps the X server to itself";
    dlg.show();
    QTest::qWait(800); // the checks at fixed times after showing pass before the frame comes
    ::kill(static_cast<pid_t>(wm.processId()), SIGCONT);
    const QRect screen = dlg.screen()->availableGeometry();
    warte([&] { return gerahmt(dlg) && dlg.frameGeometry().topLeft() == QPoint(40, 5); }, 30000);
    const QRect f = dlg.frameGeometry();
    EXPECT_TRUE(gerahmt(dlg)) << "no frame came";
    EXPECT_TRUE(screen.contains(f)) << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
    EXPECT_EQ(f.topLeft(), QPoint(40, 5));
    wm.terminate();
    wm.waitForFinished(3000);
}
