// For the small programs that AufVirtuellemBildschirm (tooltest.h) runs on a virtual screen: the
// window is on the screen and drawn before its picture is read back, and the program stays until
// the runner has read the window list. Waits for states, bounded only to catch hangs.
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <functional>

inline bool WarteInProgramm(const std::function<bool()>& bedingung, int hoechstensMs) {
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() >= hoechstensMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// True once `w` is exposed on the screen (at most 30 s); it is then drawn at once, so that a picture
// of the screen read back afterwards shows it.
inline bool FensterGezeichnet(QWidget& w) {
    if (!WarteInProgramm([&w] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 30000))
        return false;
    w.repaint();
    QCoreApplication::processEvents();
    return true;
}

// Waits until the runner has read the window list: it creates the file named in ORV_ENDE then (at
// most 45 s; at once when ORV_ENDE is not set).
inline void AufFensterlisteWarten() {
    const QString ende = qEnvironmentVariable("ORV_ENDE");
    if (!ende.isEmpty())
        WarteInProgramm([&ende] { return QFile::exists(ende); }, 45000);
}
