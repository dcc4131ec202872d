// Two small shapes of the report's small charts that the series kinds lack: a value band across a
// plot rectangle with a marker line at the value, and a deviation bar beside a position line.
#pragma once
#include <QColor>
#include <QRect>

class QPainter;

// Fills the columns `fromX` to `toX` (either order, both included) of `rows` (top and bottom
// included) with `fill`, clipped to `rows`' left and right edges.
void DrawValueBand(QPainter& painter, int fromX, int toX, const QRect& rows, const QColor& fill);
// A vertical marker line of `width` pixels at x over the rows `top` to `bottom` (included).
void DrawMarkerLine(QPainter& painter, int x, int top, int bottom, const QColor& color, int width = 1);
