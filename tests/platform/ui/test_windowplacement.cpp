// Monitors that do not exist and positions off every screen still give a visible window.
#include "platform/ui/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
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
