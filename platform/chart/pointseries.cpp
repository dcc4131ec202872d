// Markers of point and line series.
#include "platform/chart/pointseries.h"

QPainterPath TPointSeries::pointerShape(const TChartCanvas& canvas, int i) const {
    const double r = qMax(1.0, pointer.size * canvas.lineScale);
    const QPointF c = QPointF(canvas.xPixel(x(i)), canvas.yPixel(y(i))) + canvas.depthOffset(canvas.depthFront);
    QPainterPath path;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    if (pointer.style == TPointerStyle::Circle)
        path.addEllipse(box);
    else
        path.addRect(box);
    return path;
}

void TPointSeries::drawPointers(TChartCanvas& canvas) {
    for (int i = 0; i < count(); ++i) {
        const QColor c = pointColor(i);
        if (c.alpha() == 0 || IsNoValue(x(i)) || IsNoValue(y(i)))
            continue;
        const QPainterPath shape = pointerShape(canvas, i);
        if (pointer.visible) {
            canvas.painter->setPen(ScaledPen(canvas, Qt::black));
            canvas.painter->setBrush(c);
            canvas.painter->drawPath(shape);
        }
        canvas.addHit(this, i, shape);
    }
}

void TPointSeries::draw(TChartCanvas& canvas) {
    drawPointers(canvas);
}
