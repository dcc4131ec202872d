// A picture of a shown window on a real X display (tests run by mit_fenstermanager.sh on
// a virtual screen): taken from the screen with its frame once the frame has settled, saved into
// ORV_SCREENSHOT_DIR (default: screenshots/ in the build folder), and checked to be a drawn window
// (its size and many colours).
#pragma once
#include "fensterwarten.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

inline QString FensterBilderOrdner(const QString& buildOrdner) {
    const QString ordner = qEnvironmentVariableIsEmpty("ORV_SCREENSHOT_DIR") ? buildOrdner + QStringLiteral("/screenshots")
                                                                             : qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    QDir().mkpath(ordner);
    return ordner;
}

inline void FensterAufnehmen(QWidget& w, const QString& datei) {
    w.show();
    w.raise();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    // The frame of the window manager, settled; the verdict does not depend on how long it takes.
    EXPECT_TRUE(WarteAufRahmenAmSchirm(w)) << datei.toStdString() << ": the frame never stood whole on the screen";
    // Reading the screen back can give an empty picture on a busy X server: it is read again, and a
    // window the screen never delivers draws itself (without its frame).
    const QRect r = w.frameGeometry();
    QPixmap bild;
    WarteBisStabil(
        [&] {
            bild = w.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
            return bild.width() >= w.width() && bild.height() >= w.height();
        },
        0, 30000);
    if (bild.width() < w.width() || bild.height() < w.height())
        bild = w.grab();
    ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
    const QImage img(datei);
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.width(), w.width());
    EXPECT_GE(img.height(), w.height());
    QSet<QRgb> farben;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            farben.insert(img.pixel(x, y));
    EXPECT_GT(farben.size(), 20) << datei.toStdString();
}
