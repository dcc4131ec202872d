// Colour values as the suite stores them in its files: one integer 00BBGGRR (blue in the high
// byte, red in the low byte), and their conversion to and from QColor.
#pragma once
#include <QColor>
#include <QtGlobal>

using TColorValue = quint32;

inline QColor TColorToQColor(TColorValue v) {
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

inline TColorValue QColorToTColor(const QColor& c) {
    return TColorValue(c.red()) | (TColorValue(c.green()) << 8) | (TColorValue(c.blue()) << 16);
}

// The standard grey of the suite's controls (red, green and blue 128), as opposed to Qt::gray.
inline QColor StandardGrey() {
    return QColor(128, 128, 128);
}
