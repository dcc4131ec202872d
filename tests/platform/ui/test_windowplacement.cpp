// Monitors that do not exist and positions off every screen still give a visible window.
#include "platform/ui/windowplacement.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, MissingMonitorFallsBackToPrimary) {
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(MonitorRect(0), QGuiApplication::screens().first()->geometry());
    EXPECT_EQ(MonitorRect(MonitorCount() + 3), primary);
    EXPECT_EQ(MonitorRect(-1), primary);
    EXPECT_EQ(MonitorWidth(7), primary.width());
}

TEST(WindowPlacement, VisiblePositionKeepsOrMovesOnScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(300, 200);
    // On screen: unchanged.
    EXPECT_EQ(VisiblePosition(QRect(area.topLeft() + QPoint(10, 20), size)), area.topLeft() + QPoint(10, 20));
    struct Case {
        QPoint from;
    } cases[] = {{{-5000, -5000}},
                 {{area.right() + 2000, area.top() + 10}},
                 {{area.left() + 10, area.bottom() + 500}},
                 {{area.left() + 10, area.top() - 100}}};
    for (const Case& c : cases) {
        const QPoint p = VisiblePosition(QRect(c.from, size));
        EXPECT_TRUE(area.contains(QRect(p, size))) << c.from.x() << "," << c.from.y();
    }
}

// The settings' sizes are clamped to the free area before they are applied (no frame on the
// offscreen platform); a size that fits stays, the minimum size still wins.
TEST(WindowPlacement, SizesAreClampedToTheFreeArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    EXPECT_EQ(WindowFrameMargins(&w), QMargins());
    struct Case {
        QSize wanted, expected;
    } cases[] = {{{300, 200}, {300, 200}},
                 {area.size() + QSize(224, 168), area.size()},
                 {{200, area.height() + 1}, {200, area.height()}}};
    for (const Case& c : cases) {
        EXPECT_EQ(SizeOnScreen(&w, c.wanted), c.expected) << c.wanted.width() << "x" << c.wanted.height();
        ResizeOnScreen(&w, c.wanted);
        EXPECT_EQ(w.size(), c.expected);
    }
    w.setMinimumSize(area.width() + 10, 100);
    ResizeOnScreen(&w, area.size() * 2);
    EXPECT_EQ(w.width(), area.width() + 10);
}

// A window placed with PlaceWindow lies wholly inside the free area: made smaller where it is too
// large, moved in where its corner would push it over the edge.
TEST(WindowPlacement, PlacedWindowsLieWhollyInside) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    w.resize(area.size() + QSize(200, 100));
    PlaceWindow(&w, area.topLeft() + QPoint(0, 5));
    EXPECT_TRUE(area.contains(w.frameGeometry())) << w.frameGeometry().x() << "," << w.frameGeometry().y();
    w.resize(300, 200);
    PlaceWindow(&w, QPoint(area.right() - 100, area.bottom() - 50));
    EXPECT_TRUE(area.contains(w.frameGeometry())) << w.frameGeometry().x() << "," << w.frameGeometry().y();
    EXPECT_EQ(w.frameGeometry().bottomRight(), area.bottomRight());
}

// A window that gets no frame (it asks for none) places itself at once and once more a moment later,
// and says it waits for its frame until then (it used to wait twenty seconds for a frame).
TEST(WindowPlacement, AFramelessWindowPlacesItselfWithoutWaitingForAFrame) {
    QWidget ohne;
    ohne.setWindowFlag(Qt::FramelessWindowHint);
    ohne.resize(200, 100);
    ohne.show();
    int laeufe = 0;
    WhenFramed(&ohne, QStringLiteral("Test"), [&] { ++laeufe; });
    EXPECT_TRUE(WaitingForFrame(&ohne));
    // A wait for a frame lasts 400 looks of 50 ms, 19 s at the soonest: one that ended well before
    // did not wait for a frame, however busy the machine.
    QElapsedTimer t;
    t.start();
    while (WaitingForFrame(&ohne) && t.elapsed() < 60000)
        QTest::qWait(10);
    EXPECT_FALSE(WaitingForFrame(&ohne));
    EXPECT_EQ(laeufe, 2);
    EXPECT_LT(t.elapsed(), 15000);
}

TEST(WindowPlacement, MainWindowIsForgottenWhenDestroyed) {
    EXPECT_EQ(MainWindow(), nullptr);
    {
        QWidget w;
        SetMainWindow(&w);
        EXPECT_EQ(MainWindow(), &w);
    }
    EXPECT_EQ(MainWindow(), nullptr);
}

} // namespace
