// What a series sees while it is drawn: the painter, the plot area and its 3D offset, the scales
// of the two axes, the chart's line scale and number format, and the places where the drawn
// points and marks are recorded for the hit test. Also the fills that every series shares:
// solid or hatched, flat or as a 3D block.
#pragma once
#include <QColor>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QVector>

class TChartSeries;

// Scale of one axis for one drawing: values from `minimum` to `maximum` map to the pixels from
// `startPixel` to `endPixel` (for the left axis the start is the bottom edge).
struct TAxisScale {
    double minimum = 0;
    double maximum = 1;
    double increment = 1;
    int startPixel = 0;
    int endPixel = 1;

    double toPixel(double value) const;
    double fromPixel(double pixel) const;
    double pixelsPerUnit() const;
};

// Fills of bars, areas and pie sectors. The hatches are drawn as lines on a white ground.
enum class TFillStyle {
    Solid,
    BackDiagonal,
    ForwardDiagonal,
    Cross,
    DiagonalCross,
    Horizontal,
    Vertical,
};
// The hatch that the point of that index gets when every point has its own.
TFillStyle HatchByIndex(int index);

struct TChartHit {
    const TChartSeries* series = nullptr;
    int index = -1;
    QPainterPath shape;
};

class TChartCanvas {
public:
    QPainter* painter = nullptr;
    QRect plot;           // front plot area
    int dx = 0;           // 3D offset of the back wall: right
    int dy = 0;           // and up
    bool view3D = false;
    double lineScale = 1; // pen widths are multiplied by this
    TAxisScale bottom;    // x values
    TAxisScale left;      // y values
    QLocale locale;
    // Depth slice of the series being drawn in 3D (0 front, 1 back) when series stand behind
    // one another; the whole depth otherwise.
    double depthFront = 0;
    double depthBack = 1;

    int xPixel(double x) const { return qRound(bottom.toPixel(x)); }
    int yPixel(double y) const { return qRound(left.toPixel(y)); }
    // The 3D offset at a relative depth (0 front, 1 back).
    QPoint depthOffset(double depth) const;

    // Fills the shape with the colour (or the hatch on white) and outlines it with the pen.
    void fill(const QPainterPath& shape, const QColor& color, TFillStyle style, const QPen& outline);
    // A block: the front rectangle filled as `fill` does, and in 3D its top and right side,
    // darker, going back over the series' depth slice.
    void block(const QRectF& front, const QColor& color, TFillStyle style, const QPen& outline);

    // The drawn shapes and mark boxes, for the hit test and for callers that measure a drawing.
    QVector<TChartHit> hits;
    QVector<QRect> markRects;
    void addHit(const TChartSeries* series, int index, const QPainterPath& shape);
};

// The pen of an outline of width `width` at the canvas's line scale.
QPen ScaledPen(const TChartCanvas& canvas, const QColor& color, double width = 1);
