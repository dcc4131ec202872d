// Value bands and marker lines of the small charts.
#include "platform/chart/bandmarker.h"

#include <QPainter>

#include <algorithm>

void DrawValueBand(QPainter& painter, int fromX, int toX, const QRect& rows, const QColor& fill) {
    int a = std::min(fromX, toX);
    int b = std::max(fromX, toX);
    a = std::max(a, rows.left());
    b = std::min(b, rows.right());
    // Clipping reverses a band that lies wholly outside: 2 to 5 against a left edge of 10 gives a
    // = 10, b = 5.
    if (b < a || rows.height() <= 0)
        return;
    painter.fillRect(QRect(QPoint(a, rows.top()), QPoint(b, rows.bottom())), fill);
}

void DrawMarkerLine(QPainter& painter, int x, int top, int bottom, const QColor& color, int width) {
    if (bottom < top || width < 1)
        return;
    // Width 3 at x = 10 covers 9 to 11; an even width has its extra column on the right.
    painter.fillRect(QRect(x - (width - 1) / 2, top, width, bottom - top + 1), color);
}
