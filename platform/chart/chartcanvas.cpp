// Axis scales, hatched fills and 3D blocks for the series.
#include "platform/chart/chartcanvas.h"

#include <QtMath>

// Converts axis values to pixels and back, and paints the filled shapes of a chart. The scale is
// linear and also runs backwards, as on the left axis: for 0 to 10 on pixels 300 to 100, the value
// 2.5 lands on 250. An empty range gives the start pixel instead of a division by zero. A block is
// shifted by its depth offset, gets its top and side, and leaves the front to `fill`, which cuts
// its hatch from `Stripes`. Neither records a hit; that takes a separate call of `addHit`.
double TAxisScale::toPixel(double value) const {
    const double range = maximum - minimum;
    if (range == 0)
        return startPixel;
    return startPixel + (value - minimum) / range * (endPixel - startPixel);
}

double TAxisScale::fromPixel(double pixel) const {
    if (endPixel == startPixel)
        return minimum;
    return minimum + (pixel - startPixel) / double(endPixel - startPixel) * (maximum - minimum);
}

double TAxisScale::pixelsPerUnit() const {
    const double range = maximum - minimum;
    // The pixel distance is taken without sign because the end pixel lies above the start on the
    // left axis.
    return range == 0 ? 0 : qAbs(endPixel - startPixel) / range;
}

TFillStyle HatchByIndex(int index) {
    static const TFillStyle hatches[] = {TFillStyle::BackDiagonal, TFillStyle::ForwardDiagonal,
                                         TFillStyle::Cross,        TFillStyle::DiagonalCross,
                                         TFillStyle::Horizontal,   TFillStyle::Vertical};
    // Indices wrap round after six, so 6 gives BackDiagonal again, and -1 gives the same hatch as
    // 1. Solid is not in the table.
    return hatches[qAbs(index) % 6];
}

QPoint TChartCanvas::depthOffset(double depth) const {
    if (!view3D)
        return {};
    // Pixel y grows downwards, so going up is negative: with dx 20 and dy 10, depth 0.5 gives (10,
    // -5).
    return {qRound(dx * depth), -qRound(dy * depth)};
}

namespace {

// Thin stripes across the rectangle: `angle` 0 horizontal, 90 vertical, 45 rising, -45 falling.
QPainterPath Stripes(const QRectF& area, int angle, double spacing, double width) {
    // The bands may reach beyond the area, so the caller has to cut them to its shape. `spacing`
    // must be above zero or the loop would not end.
    QPainterPath stripes;
    const double diag = area.width() + area.height();
    // Slanted bands must start left of the area to fill its corner: at height 20, the rising band
    // with d = -20 passes exactly through the top left corner. The level and upright cases skip
    // the negative d.
    for (double d = -diag; d <= diag; d += spacing) {
        QPolygonF band;
        switch (angle) {
        case 0:
            if (d < 0 || d > area.height())
                continue;
            band << QPointF(area.left(), area.top() + d) << QPointF(area.right(), area.top() + d)
                 << QPointF(area.right(), area.top() + d + width) << QPointF(area.left(), area.top() + d + width);
            break;
        case 90:
            if (d < 0 || d > area.width())
                continue;
            band << QPointF(area.left() + d, area.top()) << QPointF(area.left() + d + width, area.top())
                 << QPointF(area.left() + d + width, area.bottom()) << QPointF(area.left() + d, area.bottom());
            break;
        case 45: // from bottom left to top right
            // The width is measured along the horizontal edge, so a slanted stripe is thinner
            // across than a level one of the same `width`.
            band << QPointF(area.left() + d, area.bottom()) << QPointF(area.left() + d + diag, area.bottom() - diag)
                 << QPointF(area.left() + d + diag + width, area.bottom() - diag)
                 << QPointF(area.left() + d + width, area.bottom());
            break;
        default: // from top left to bottom right
            band << QPointF(area.left() + d, area.top()) << QPointF(area.left() + d + diag, area.top() + diag)
                 << QPointF(area.left() + d + diag + width, area.top() + diag)
                 << QPointF(area.left() + d + width, area.top());
            break;
        }
        stripes.addPolygon(band);
        stripes.closeSubpath();
    }
    return stripes;
}

} // namespace

// Leaves its own pen and brush set on the painter, so whatever is drawn next must set both.
void TChartCanvas::fill(const QPainterPath& shape, const QColor& color, TFillStyle style, const QPen& outline) {
    if (style == TFillStyle::Solid) {
        painter->setPen(outline);
        painter->setBrush(color);
        painter->drawPath(shape);
        return;
    }
    // Hatches are lines of the point's colour on a white ground, drawn as filled stripes cut to the
    // shape so that every output (picture, SVG, PDF, printer) shows the same.
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawPath(shape);
    const QRectF area = shape.boundingRect().adjusted(-1, -1, 1, 1);
    // The lower limits keep the hatch readable at small scales: at line scale 0.25 the stripes are
    // 1 wide and 4 apart, not 0.25 and 2.
    const double spacing = qMax(4.0, 8 * lineScale);
    const double width = qMax(1.0, lineScale);
    QPainterPath lines;
    switch (style) {
    case TFillStyle::BackDiagonal: lines = Stripes(area, -45, spacing, width); break;
    case TFillStyle::ForwardDiagonal: lines = Stripes(area, 45, spacing, width); break;
    // `united` merges the crossings; with both sets merely added to one path, the odd-even fill
    // rule would leave holes where they overlap.
    case TFillStyle::Cross: lines = Stripes(area, 0, spacing, width).united(Stripes(area, 90, spacing, width)); break;
    case TFillStyle::DiagonalCross:
        lines = Stripes(area, 45, spacing, width).united(Stripes(area, -45, spacing, width));
        break;
    case TFillStyle::Horizontal: lines = Stripes(area, 0, spacing, width); break;
    case TFillStyle::Vertical: lines = Stripes(area, 90, spacing, width); break;
    case TFillStyle::Solid: break;
    }
    QColor ink = color;
    if (ink.lightness() > 200) // a white or pale point still shows its hatch
        ink = Qt::black;
    painter->setBrush(ink);
    painter->drawPath(shape.intersected(lines));
    // The outline comes last so that the stripes do not cover its inner half.
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(shape);
}

void TChartCanvas::block(const QRectF& front, const QColor& color, TFillStyle style, const QPen& outline) {
    const QPoint f = depthOffset(depthFront);
    const QPoint b = depthOffset(depthBack);
    const QRectF r = front.translated(f);
    // Without a depth between front and back there is no top or side to show, only the front.
    if (view3D && b != f) {
        // The faces span only this slice: with dx 20, dy 10 and depths 0.5 to 1, f is (10, -5), b
        // is (20, -10) and d is (10, -5).
        const QPointF d = b - f;
        QPolygonF top;
        top << r.topLeft() << r.topRight() << r.topRight() + d << r.topLeft() + d;
        QPolygonF side;
        side << r.topRight() << r.bottomRight() << r.bottomRight() + d << r.topRight() + d;
        painter->setPen(outline);
        painter->setBrush(style == TFillStyle::Solid ? color.darker(115) : QColor(Qt::white));
        painter->drawPolygon(top);
        painter->setBrush(style == TFillStyle::Solid ? color.darker(135) : QColor(Qt::white));
        painter->drawPolygon(side);
    }
    QPainterPath path;
    path.addRect(r);
    // Drawn after the top and side, so the front's outline lies over the edges they share.
    fill(path, color, style, outline);
}

void TChartCanvas::addHit(const TChartSeries* series, int index, const QPainterPath& shape) {
    // The hit holds a bare pointer to the series and must not be used after the series is gone.
    hits.append({series, index, shape});
}

QPen ScaledPen(const TChartCanvas& canvas, const QColor& color, double width) {
    QPen pen(color);
    // Never thinner than one unit: width 1 at line scale 0.5 still gives 1.
    pen.setWidthF(qMax(1.0, width * canvas.lineScale));
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
