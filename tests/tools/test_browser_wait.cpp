// The browser delay notice: the countdown with ticks given by the test, the marker, the button.
#include "tests/support/tempdir.h"
#include "tools/browser_wait/ubrowser_wait.h"

#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// The form and the countdown class both look for browserstart.txt in the temporary folder handed
// to them, so a marker written there ends the wait. Ticks are called directly and no event loop
// runs, so the tests take no real waiting time. Two tests drive the window, the last one the
// countdown without it.
class BrowserWait : public TempDirTest {};

TEST_F(BrowserWait, APresentMarkerClosesTheNoticeAtTheFirstTickAndIsGone) {
    const QString marke = writeFile("browserstart.txt", "x");
    TBrowserWaitForm form(path());
    form.show();
    form.FormShow();
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 500);
    EXPECT_EQ(form.frameGeometry().top(), 250);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    form.Timer1Timer();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_FALSE(QFile::exists(marke));
}

TEST_F(BrowserWait, WithoutAMarkerTheNoticeClosesAfterFortyTicksOrByItsButton) {
    TBrowserWaitForm form(path());
    form.show();
    form.FormShow();
    // The count starts at 40: 39 ticks leave 1 and the window open, the next one closes it.
    for (int i = 0; i < 39; ++i)
        form.Timer1Timer();
    EXPECT_TRUE(form.isVisible());
    form.Timer1Timer();
    EXPECT_FALSE(form.isVisible());

    TBrowserWaitForm zweite(path());
    zweite.show();
    zweite.FormShow();
    zweite.SpeedButton1->click();
    EXPECT_FALSE(zweite.isVisible());
    EXPECT_FALSE(zweite.Timer1->isActive());
}

TEST_F(BrowserWait, AMarkerThatAppearsLaterEndsTheCountdown) {
    TBrowserWarten w(path());
    EXPECT_FALSE(w.Tick());
    EXPECT_EQ(w.Durchlauf(), 39);
    // An empty file is enough, since its presence counts and not its content.
    writeFile("browserstart.txt", "");
    EXPECT_TRUE(w.Tick());
    EXPECT_FALSE(QFile::exists(w.DelayFile()));
}
