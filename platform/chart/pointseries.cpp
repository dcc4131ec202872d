// Markers of point and line series.
#include "platform/chart/pointseries.h"

#include <QImage>
#include <QPaintEngine>
#include <cmath>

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
    if (count() > kManyPoints) {
        drawManyPointers(canvas);
        return;
    }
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

void TPointSeries::drawManyPointers(TChartCanvas& canvas) {
    // Points on the same pixel cover each other whole: only the last one at each pixel is drawn.
    const QRect area = canvas.plot.adjusted(-1, -canvas.dy - 1, canvas.dx + 1, 1);
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // Per pixel the colour of its last point, taken in the one pass over the points so that the
    // drawing needs no point again: 0 for none, kSerie for the series' colour, else kEigen | RGBA.
    constexpr quint64 kEigen = quint64(1) << 32, kSerie = quint64(1) << 33;
    QVector<quint64> last(qsizetype(area.width()) * area.height(), 0);
    const QPoint off = canvas.depthOffset(canvas.depthFront);
    // The axis mapping taken apart once: pixel = start + (value - minimum) * factor.
    const TAxisScale& bx = canvas.bottom;
    const TAxisScale& ly = canvas.left;
    const double fx = bx.maximum == bx.minimum ? 0 : (bx.endPixel - bx.startPixel) / (bx.maximum - bx.minimum);
    const double fy = ly.maximum == ly.minimum ? 0 : (ly.endPixel - ly.startPixel) / (ly.maximum - ly.minimum);
    const double x0 = bx.startPixel + off.x() - area.left(), y0 = ly.startPixel + off.y() - area.top();
    const int w = area.width(), h = area.height();
    for (const TSeriesPoint& pt : std::as_const(points_)) {
        if (IsNoValue(pt.x) || IsNoValue(pt.y) || pt.colorState == TSeriesPoint::NoColor)
            continue;
        const int px = qRound(x0 + (pt.x - bx.minimum) * fx);
        const int py = qRound(y0 + (pt.y - ly.minimum) * fy);
        if (px >= 0 && px < w && py >= 0 && py < h)
            last[qsizetype(py) * w + px] =
                colorEachPoint && pt.colorState == TSeriesPoint::OwnColor ? kEigen | pt.rgb : kSerie;
    }
    if (!pointer.visible)
        return;
    const double r = qMax(1.0, pointer.size * canvas.lineScale);
    QPainter& p = *canvas.painter;
    p.setPen(ScaledPen(canvas, Qt::black));
    // On pictures each marker is stamped from a small picture drawn once per colour; vector
    // outputs (SVG, PDF, printers) get the shapes themselves.
    const bool raster = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster &&
                        p.transform().type() <= QTransform::TxTranslate;
    const int side = int(std::ceil(2 * r)) + 2;
    quint64 current = 0;
    QImage stamp;
    QRectF bounds;
    for (qsizetype k = 0; k < last.size(); ++k) {
        const quint64 e = last[k];
        if (e == 0)
            continue;
        const QPointF centre(area.left() + k % area.width(), area.top() + k / area.width());
        const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        if (e != current) {
            current = e;
            const QColor c = e == kSerie ? color : QColor::fromRgba(QRgb(e));
            p.setBrush(c);
            if (raster) {
                stamp = QImage(side + 1, side + 1, QImage::Format_ARGB32_Premultiplied);
                stamp.fill(Qt::transparent);
                QPainter sp(&stamp);
                sp.setPen(p.pen());
                sp.setBrush(c);
                const QRectF local(1, 1, 2 * r, 2 * r);
                if (pointer.style == TPointerStyle::Circle)
                    sp.drawEllipse(local);
                else
                    sp.drawRect(local);
            }
        }
        if (raster)
            p.drawImage(QPointF(box.left() - 1, box.top() - 1), stamp);
        else if (pointer.style == TPointerStyle::Circle)
            p.drawEllipse(box);
        else
            p.drawRect(box);
        bounds = bounds.united(box);
    }
    // One hit for the whole cloud.
    QPainterPath hit;
    hit.addRect(bounds);
    canvas.addHit(this, -1, hit);
}
