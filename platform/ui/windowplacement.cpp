// Window placement on monitors.
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {
QPointer<QWidget>& mainWindowSlot() {
    static QPointer<QWidget> window;
    return window;
}

QRect primaryRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect availableRect(QScreen* screen) {
    return screen ? screen->availableGeometry() : primaryRect();
}

// The frame last seen around a window of this program; none until one was framed.
QMargins& lastFrameSlot() {
    static QMargins margins;
    return margins;
}

// The frame of a window as the widget knows it: none until the window manager has framed it.
QMargins knownFrame(const QWidget* window) {
    const QRect f = window->frameGeometry(), g = window->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

bool hasWindowManager() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The part of a window that must lie on a screen: its top strip, where the title bar is.
QRect topStrip(const QRect& frame) {
    return QRect(frame.left(), frame.top(), std::min(frame.width(), 100), std::min(frame.height(), 30));
}

// Marks the timers through which a window waits for its frame and places itself once more.
constexpr char kFrameWaitProperty[] = "orvRahmenWarten";

int distance(const QRect& area, const QPoint& p) {
    const int dx = std::max({area.left() - p.x(), 0, p.x() - area.right()});
    const int dy = std::max({area.top() - p.y(), 0, p.y() - area.bottom()});
    return dx + dy;
}
} // namespace

int MonitorCount() {
    return static_cast<int>(QGuiApplication::screens().size());
}

QRect MonitorRect(int monitor) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (monitor >= 0 && monitor < screens.size())
        return screens.at(monitor)->geometry();
    return primaryRect();
}

int MonitorWidth(int monitor) {
    return MonitorRect(monitor).width();
}

QPoint VisiblePosition(const QRect& frame) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QRect strip = topStrip(frame);
    for (QScreen* screen : screens) {
        if (availableRect(screen).contains(strip))
            return frame.topLeft();
    }
    QScreen* nearest = QGuiApplication::primaryScreen();
    int best = nearest ? distance(availableRect(nearest), frame.center()) : 0;
    for (QScreen* screen : screens) {
        const int d = distance(availableRect(screen), frame.center());
        if (d < best) {
            best = d;
            nearest = screen;
        }
    }
    return InsideArea(frame, availableRect(nearest));
}

QMargins WindowFrameMargins(const QWidget* window) {
    if (window) {
        const QMargins own = knownFrame(window);
        if (!own.isNull())
            return own;
        if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
            return handle->frameMargins();
        if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
            return QMargins();
    }
    if (!lastFrameSlot().isNull())
        return lastFrameSlot();
    // Before the first frame: a title bar and a thin border, as most window managers draw them.
    return hasWindowManager() ? QMargins(4, 30, 4, 4) : QMargins();
}

QSize SizeOnScreen(const QWidget* window, const QSize& wanted) {
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = availableRect(screen);
    const QMargins frame = WindowFrameMargins(window);
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    return wanted.boundedTo(room);
}

void ResizeOnScreen(QWidget* window, const QSize& wanted) {
    if (window)
        window->resize(SizeOnScreen(window, wanted));
}

namespace {
// Where a window's frame goes for the wanted corner: on a visible screen, and wholly inside the free
// area of the screen its title bar is on, where it fits there.
QPoint placeFor(const QRect& wanted) {
    const QRect placed(VisiblePosition(wanted), wanted.size());
    QScreen* screen = QGuiApplication::screenAt(topStrip(placed).center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return InsideArea(placed, availableRect(screen));
}
} // namespace

void PlaceWindow(QWidget* window, const QPoint& topLeft) {
    if (!window)
        return;
    if (window->isWindow() && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QSize fits = SizeOnScreen(window, window->size());
        if (fits != window->size())
            window->resize(fits);
    }
    window->move(placeFor(QRect(topLeft, window->frameGeometry().size())));
    // A window manager puts its frame around a window only after the window is shown, and then
    // keeps the inside where it was: the frame's corner is put in its place again once it is known.
    const QPointer<QWidget> w(window);
    WhenFramed(window, QStringLiteral("PlaceWindowFrameWait"), [w, topLeft] {
        if (!w || !w->isVisible())
            return;
        const QPoint p = placeFor(QRect(topLeft, w->frameGeometry().size()));
        if (w->frameGeometry().topLeft() != p)
            w->move(p);
    });
}

bool IsFramed(QWidget* window) {
    // A widget keeps the frame it knew at its last move; a frame that comes without moving the
    // window's inside (or whose move was handled before the frame was known) leaves it at none,
    // while the platform window knows it. A move event to the same place makes it read the frame.
    if (!window->isVisible())
        return false;
    const auto widgetFramed = [window] {
        const QRect f = window->frameGeometry(), g = window->geometry();
        return f.width() > g.width() || f.height() > g.height();
    };
    if (!widgetFramed()) {
        QWindow* handle = window->windowHandle();
        if (!handle || handle->frameMargins().isNull())
            return false;
        QMoveEvent refresh(handle->position(), handle->position());
        QCoreApplication::sendEvent(handle, &refresh);
        if (!widgetFramed())
            return false;
    }
    // Windows shown later take this frame as theirs until their own comes.
    lastFrameSlot() = knownFrame(window);
    return true;
}

void WhenFramed(QWidget* window, const QString& key, const std::function<void()>& fn) {
    if (!window)
        return;
    // How long after showing the frame comes depends on how busy the computer is: the window is
    // looked at every 50 ms. Without a frame after twenty seconds (no window manager) the function
    // runs once and the wait ends.
    for (QTimer* earlier : window->findChildren<QTimer*>(key, Qt::FindDirectChildrenOnly)) {
        earlier->stop();
        earlier->deleteLater();
    }
    auto* wait = new QTimer(window);
    wait->setObjectName(key);
    wait->setProperty(kFrameWaitProperty, true);
    wait->setInterval(50);
    QObject::connect(wait, &QTimer::timeout, window, [window, wait, key, fn, ticks = 0]() mutable {
        // A window without a frame of its own (one that asks for none, or fills the screen) gets none.
        const bool ohneRahmen =
            window->windowFlags().testFlag(Qt::FramelessWindowHint) || window->isFullScreen();
        const bool framed = ohneRahmen ? window->isVisible() : IsFramed(window);
        if (!framed && ++ticks < 400)
            return;
        wait->stop();
        wait->deleteLater();
        if (!window->isVisible())
            return;
        fn();
        if (!framed)
            return;
        // Once more when the window manager has settled the frame's place.
        auto* again = new QTimer(window);
        again->setObjectName(key);
        again->setProperty(kFrameWaitProperty, true);
        again->setSingleShot(true);
        QObject::connect(again, &QTimer::timeout, window, [again, fn] {
            again->deleteLater();
            fn();
        });
        again->start(200);
    });
    wait->start();
}

bool WaitingForFrame(const QWidget* window) {
    if (!window)
        return false;
    for (const QTimer* t : window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (t->isActive() && t->property(kFrameWaitProperty).toBool())
            return true;
    return false;
}

QPoint InsideArea(const QRect& frame, const QRect& area) {
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return QPoint(x, y);
}

void KeepOnScreen(QWidget* window) {
    if (!window || !window->isWindow() || !window->isVisible())
        return;
    QScreen* screen = window->screen();
    const QRect area = availableRect(screen);
    if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QMargins m = knownFrame(window);
        const QSize room(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
        if (window->width() > room.width() || window->height() > room.height())
            window->resize(window->size().boundedTo(room));
    }
    const QRect frame = window->frameGeometry();
    const QPoint inside = InsideArea(frame, area);
    if (inside != frame.topLeft())
        window->move(inside);
}

void SetMainWindow(QWidget* window) {
    mainWindowSlot() = window;
}

QWidget* MainWindow() {
    return mainWindowSlot().data();
}

void PlaceOverOwner(QWidget* dialog, QWidget* owner, int below) {
    QWidget* over = owner ? owner->window() : MainWindow();
    if (!dialog || !over)
        return;
    const QRect g = over->frameGeometry();
    PlaceWindow(dialog, QPoint(g.left() + (g.width() - dialog->frameGeometry().width()) / 2, g.top() + below));
}

int TitelBreite(const QWidget* window) {
    QFont fett = QApplication::font();
    fett.setBold(true);
    // Icon, close button and the bar's padding.
    constexpr int kLeiste = 100;
    return QFontMetrics(fett).horizontalAdvance(window->windowTitle()) + kLeiste;
}
