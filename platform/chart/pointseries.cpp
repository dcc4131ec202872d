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
    QVector<int> last(qsizetype(area.width()) * area.height(), -1);
    const QPoint off = canvas.depthOffset(canvas.depthFront);
    // The axis mapping taken apart once: pixel = start + (value - minimum) * factor.
    const TAxisScale& bx = canvas.bottom;
    const TAxisScale& ly = canvas.left;
    const double fx = bx.maximum == bx.minimum ? 0 : (bx.endPixel - bx.startPixel) / (bx.maximum - bx.minimum);
    const double fy = ly.maximum == ly.minimum ? 0 : (ly.endPixel - ly.startPixel) / (ly.maximum - ly.minimum);
    const double x0 = bx.startPixel + off.x() - area.left(), y0 = ly.startPixel + off.y() - area.top();
    const int w = area.width(), h = area.height();
    for (int i = 0; i < count(); ++i) {
        const TSeriesPoint& pt = points_[i];
        if (IsNoValue(pt.x) || IsNoValue(pt.y) || pt.colorState == TSeriesPoint::NoColor)
            continue;
        const int px = qRound(x0 + (pt.x - bx.minimum) * fx);
        const int py = qRound(y0 + (pt.y - ly.minimum) * fy);
        if (px >= 0 && px < w && py >= 0 && py < h)
            last[qsizetype(py) * w + px] = i;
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
    QColor current;
    QImage stamp;
    QRectF bounds;
    for (qsizetype k = 0; k < last.size(); ++k) {
        const int i = last[k];
        if (i < 0)
            continue;
        const QColor c = pointColor(i);
        const QPointF centre(area.left() + k % area.width(), area.top() + k / area.width());
        const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        if (c != current) {
            current = c;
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
