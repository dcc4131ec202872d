// Waiting for a window manager in tests on a virtual screen, and where a window's frame stands
// there. Frames come when a busy machine finds time for them, and the suite's windows place
// themselves once more after that: a test waits for the state it checks, never for a fixed time.
#pragma once
#include "platform/ui/windowplacement.h"
#include "tooltest.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <string>

// True once the window is shown and has a frame of the window manager around it (or has none: asks for
// none, or fills the screen).
inline bool IstGerahmt(const QWidget& w) {
    return w.isVisible() && (w.windowFlags().testFlag(Qt::FramelessWindowHint) || w.isFullScreen() ||
                             IsFramed(const_cast<QWidget*>(&w)));
}

// Waits until `bedingung` has held for `ruhigMs` in a row, at most `hoechstensMs`; true when it did.
inline bool WarteBisStabil(const std::function<bool()>& bedingung, int ruhigMs = 400, int hoechstensMs = 30000) {
    QElapsedTimer gesamt, ruhig;
    gesamt.start();
    while (gesamt.elapsed() < hoechstensMs) {
        if (bedingung()) {
            if (!ruhig.isValid())
                ruhig.start();
            if (ruhig.elapsed() >= ruhigMs)
                return true;
        } else {
            ruhig.invalidate();
        }
        QTest::qWait(20);
    }
    return false;
}

// Waits until the window is exposed, framed, done with placing itself on its frame, and its frame lies
// whole on its screen, and stays so.
inline bool WarteAufRahmenAmSchirm(const QWidget& w, int hoechstensMs = 30000) {
    return WarteBisStabil(
        [&w] {
            return w.windowHandle() && w.windowHandle()->isExposed() && IstGerahmt(w) && !WaitingForFrame(&w) &&
                   w.screen()->availableGeometry().contains(w.frameGeometry());
        },
        150, hoechstensMs);
}

// The part of the window's screen that its frame covers as the X server has it (its window and the
// window manager's frame around it, xwininfo and _NET_FRAME_EXTENTS); empty when the window is not
// mapped or lies wholly off that screen.
inline QRect RahmenAmSchirm(QWidget& w) {
    const QString id = QString::number(w.winId());
    const QString info = QString::fromUtf8(runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).out);
    if (!info.contains(QLatin1String("IsViewable")))
        return {};
    auto wert = [&](const char* name) {
        const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    QRect r(wert("Absolute upper-left X"), wert("Absolute upper-left Y"), wert("Width"), wert("Height"));
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QString rand = QString::fromUtf8(
        runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}).out);
    const QStringList teile = rand.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (teile.size() == 4)
        r.adjust(-teile[0].trimmed().toInt(), -teile[2].trimmed().toInt(), teile[1].trimmed().toInt(),
                 teile[3].trimmed().toInt());
    return r.intersected(w.screen()->geometry());
}

// Waits until no pixel of the window's frame has been on its screen for half a second (at most a minute);
// "" when so, else where it stands ("x,y wxh") as a failure message.
inline std::string AusserSicht(QWidget& w) {
    QRect gesehen;
    if (WarteBisStabil(
            [&] {
                gesehen = RahmenAmSchirm(w);
                return gesehen.isEmpty();
            },
            500, 60000))
        return {};
    return QStringLiteral("the window shows at %1,%2 %3x%4")
        .arg(gesehen.x())
        .arg(gesehen.y())
        .arg(gesehen.width())
        .arg(gesehen.height())
        .toStdString();
}
