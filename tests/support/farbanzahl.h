// How many colours a picture of a window shows (every third pixel of every third line), to tell a
// drawn window from an empty or one-coloured one.
#pragma once
#include <QImage>
#include <QSet>

inline int Farbanzahl(const QImage& img) {
    QSet<QRgb> f;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            f.insert(img.pixel(x, y));
    return int(f.size());
}
