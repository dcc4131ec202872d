// Pictures of windows for a look at them: with ORV_SCREENSHOT_DIR set, a shown window (its frame
// included) is saved there as <name>.png; without it nothing happens.
#pragma once
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>

inline void BildschirmfotoSpeichern(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QRect f = w->frameGeometry();
    w->screen()->grabWindow(0, f.x(), f.y(), f.width(), f.height()).save(dir + '/' + name + ".png");
}
