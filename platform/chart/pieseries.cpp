// Pie sectors, the 3D rim and the marks outside the circle.
#include "platform/chart/pieseries.h"

#include <QtMath>

// Sizes and draws sectors from the points' shares of the positive sum. The angles feed the sector
// shapes, which serve both drawing and hit test, and the marks use the same angles and rectangle,
// so they stay in line with the sectors.
double TPieSeries::total() const {
    double sum = 0;
    for (int i = 0; i < count(); ++i)
        if (!IsNoValue(y(i)) && y(i) > 0)
            sum += y(i);
    return sum;
}

// Values 1 and 3 give 90 and 270 degrees. Points without value, zero and negative ones get 0 and
// so take no room.
double TPieSeries::sweepOf(int i) const {
    const double sum = total();
    if (sum <= 0 || IsNoValue(y(i)) || y(i) <= 0)
        return 0;
    return y(i) / sum * 360.0;
}

// Counts down from 90, twelve o'clock, because Qt's angles grow counter-clockwise: sweeps of 90
// and 270 start at 90 and 0.
double TPieSeries::startOf(int i) const {
    double angle = 90;
    for (int k = 0; k < i; ++k)
        angle -= sweepOf(k);
    return angle;
}

// A plot of 200 x 100 with marks has a margin of 18, which leaves 164 x 64 and a circle of 64; in
// 3D its height shrinks to 44.8.
QRectF TPieSeries::pieRect(const TChartCanvas& canvas) const {
    const QRectF area = canvas.plot;
    // Room for the marks around the circle.
    const double margin = marks.visible ? qMin(area.width(), area.height()) * 0.18 : 4 * canvas.lineScale;
    QRectF r = area.adjusted(margin, margin, -margin, -margin);
    if (circled) {
        // Margins wider than a small plot would give a negative size; 0 makes draw return early.
        const double d = qMax(0.0, qMin(r.width(), r.height()));
        r = QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    }
    if (canvas.view3D) // a flatter disc with its rim below
        r.setHeight(r.height() * (canvas.plot.height() > 0 ? 0.7 : 1));
    return r;
}

QPainterPath TPieSeries::sectorPath(const TChartCanvas& canvas, int i) const {
    const QRectF r = pieRect(canvas);
    QPainterPath path;
    path.moveTo(r.center());
    // The negative sweep runs clockwise.
    path.arcTo(r, startOf(i), -sweepOf(i));
    path.closeSubpath();
    return path;
}

void TPieSeries::draw(TChartCanvas& canvas) {
    const QRectF r = pieRect(canvas);
    if (r.width() < 1 || r.height() < 1)
        return;
    const QPen outline = ScaledPen(canvas, Qt::black);
    if (canvas.view3D) {
        // The rim: the lower half of every sector, shifted down, in a darker tone.
        const double depth = r.height() * depthPercent / 100.0;
        // The rims are painted before the tops, which then cover their upper edges.
        for (int i = 0; i < count(); ++i) {
            if (sweepOf(i) <= 0 || pointColor(i).alpha() == 0)
                continue;
            QPainterPath rim = sectorPath(canvas, i).translated(0, depth);
            QPainterPath band;
            // Keeps only what lies below the centre line, where the rim of a tilted disc shows.
            band.addRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2 + depth + 1));
            canvas.painter->setPen(outline);
            canvas.painter->setBrush(pointColor(i).darker(140));
            canvas.painter->drawPath(rim.united(sectorPath(canvas, i)).intersected(band));
        }
    }
    for (int i = 0; i < count(); ++i) {
        if (sweepOf(i) <= 0 || pointColor(i).alpha() == 0)
            continue;
        const QPainterPath path = sectorPath(canvas, i);
        canvas.fill(path, pointColor(i), hatchByIndex ? HatchByIndex(i) : TFillStyle::Solid, outline);
        canvas.addHit(this, i, path);
    }
}

void TPieSeries::drawMarks(TChartCanvas& canvas) {
    if (!marks.visible)
        return;
    const QRectF r = pieRect(canvas);
    const double rx = r.width() / 2, ry = r.height() / 2;
    for (int i = 0; i < count(); ++i) {
        if (sweepOf(i) <= 0 || pointColor(i).alpha() == 0)
            continue;
        // A sector starting at 90 with a sweep of 90 has its middle at 45 degrees, the upper
        // right.
        const double mid = qDegreesToRadians(startOf(i) - sweepOf(i) / 2);
        const QPointF edge(r.center().x() + rx * qCos(mid), r.center().y() - ry * qSin(mid));
        const double out = 12 * canvas.lineScale;
        // The sine is subtracted because pixel rows grow downwards.
        const QPointF tip(r.center().x() + (rx + out) * qCos(mid), r.center().y() - (ry + out) * qSin(mid));
        canvas.painter->setPen(ScaledPen(canvas, Qt::black));
        canvas.painter->drawLine(edge, tip);
        canvas.markRects.append(DrawMark(canvas, marks, markTextOf(i, canvas.locale), tip, 2));
    }
}
