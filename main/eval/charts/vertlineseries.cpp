// Profile lines.
#include "main/eval/charts/vertlineseries.h"

// Joins the drawable points in stored order, by a black line or, in 3D, by a band reaching back
// through the series' depth, and lets drawPointers paint last, over the joins.
void TVertLineSeries::draw(TChartCanvas& canvas) {
    QPainter& p = *canvas.painter;
    bool havePrevious = false;
    QPointF previous;
    const QPointF back = canvas.depthOffset(1) - canvas.depthOffset(0);
    for (int i = 0; i < count(); ++i) {
        // A skipped point leaves `previous` untouched, so the join runs straight across the gap to
        // the next drawable point.
        if (pointColor(i).alpha() == 0 || IsNoValue(x(i)) || IsNoValue(y(i)))
            continue;
        const QPointF here(canvas.xPixel(x(i)), canvas.yPixel(y(i)));
        if (havePrevious) {
            if (canvas.view3D) {
                QPolygonF band;
                band << previous << here << here + back << previous + back;
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(Qt::yellow);
                p.drawPolygon(band);
            } else {
                p.setPen(QPen(Qt::black, 1));
                p.drawLine(previous, here);
            }
        }
        previous = here;
        havePrevious = true;
    }
    drawPointers(canvas);
}
