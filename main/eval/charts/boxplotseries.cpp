// Box plot values and drawing.
#include "main/eval/charts/boxplotseries.h"

// Collects five values per point, the median in the base series and the other four in arrays with
// the same index, and draws them as box plots. AddLMH fills all of them together, which keeps the
// indices aligned. Vollstaendig decides for both the value range and the drawing whether a point
// counts, so incomplete points do not stretch the axis.
int TLMHCSeries::AddLMH(double, double median, double oberesEnde, double unteresEnde, double oberesQuartil,
                        double unteresQuartil, const QString& beschriftung, const QColor& farbe) {
    THighValues.append(oberesEnde);
    TLowValues.append(unteresEnde);
    QhiValues.append(oberesQuartil);
    QloValues.append(unteresQuartil);
    return add(median, beschriftung, farbe);
}

bool TLMHCSeries::Vollstaendig(int i) const {
    // An index past the end of an array reads as kNoValue, so such a point counts as incomplete.
    for (double v : {y(i), THighValues.value(i, kNoValue), TLowValues.value(i, kNoValue),
                     QhiValues.value(i, kNoValue), QloValues.value(i, kNoValue)})
        if (IsNoValue(v))
            return false;
    return true;
}

TValueRange TLMHCSeries::valueRange() const {
    TValueRange r;
    for (int i = 0; i < count(); ++i) {
        if (!Vollstaendig(i))
            continue;
        for (double v : {y(i), THighValues[i], TLowValues[i], QhiValues[i], QloValues[i]})
            r.include(x(i), v);
    }
    return r;
}

void TBoxPlotSeries::draw(TChartCanvas& canvas) {
    QPainter& p = *canvas.painter;
    // Splitting the width this way keeps odd widths exact: 51 gives 25 to the left and 26 to the
    // right.
    const int half = BoxWidth / 2, rest = BoxWidth - half;
    const int cap = 10;
    for (int i = 0; i < count(); ++i) {
        const QColor c = pointColor(i);
        if (c.alpha() == 0 || !Vollstaendig(i))
            continue; // a box without all its values is not drawn
        // The qualified call is needed because the new local x already hides the member here.
        const int x = canvas.xPixel(TChartSeries::x(i));
        const int med = canvas.yPixel(y(i)), hi = canvas.yPixel(THighValues[i]), lo = canvas.yPixel(TLowValues[i]);
        const int qhi = canvas.yPixel(QhiValues[i]), qlo = canvas.yPixel(QloValues[i]);
        const QPoint off = canvas.depthOffset(canvas.depthFront);
        p.save();
        p.translate(off);
        QPen pen(PenColor, 2);
        p.setPen(pen);
        p.drawLine(x, qlo, x, lo);
        p.drawLine(x - cap, lo, x + cap, lo);
        p.drawLine(x, qhi, x, hi);
        p.drawLine(x - cap, hi, x + cap, hi);
        pen.setWidth(1);
        const QRectF box(QPointF(x - half, qhi), QPointF(x + rest, qlo));
        // Both quartiles on one pixel row leave no box; a line in the point's colour stands for
        // it, without the white median line.
        if (qhi == qlo) {
            p.setPen(QPen(c, 1));
            p.drawLine(x - half, qhi, x + rest, qhi);
        } else {
            if (canvas.view3D && Dark3D) {
                canvas.block(box, c, TFillStyle::Solid, pen);
            } else {
                p.setPen(pen);
                p.setBrush(c);
                p.drawRect(box);
            }
            p.setPen(QPen(Qt::white, 2));
            p.drawLine(x - half, med, x + rest, med);
        }
        p.restore();
        QPainterPath hit;
        // The hit area spans whisker to whisker. The painter's shift does not apply to it, so off
        // is added here, and normalized() copes with hi lying below lo.
        hit.addRect(QRectF(QPointF(x - half, hi), QPointF(x + rest, lo)).normalized().translated(off));
        canvas.addHit(this, i, hit);
    }
}
