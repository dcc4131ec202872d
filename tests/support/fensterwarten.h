// Waiting for a window manager in tests on a virtual screen. Frames come when a busy machine finds
// time for them, and the suite's windows place themselves once more after that: a test waits for
// the state it checks, never for a fixed time.
#pragma once
#include "platform/ui/windowplacement.h"


#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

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
