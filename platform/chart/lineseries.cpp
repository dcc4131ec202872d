// Lines joined in insertion order.
#include "platform/chart/lineseries.h"

// Turns the points into pixel polylines, split at points without value or without colour, then
// strokes them in the series' colour and lays the markers on top.
QVector<QPolygonF> TLineSeries::linePieces(const TChartCanvas& canvas) const {
    QVector<QPolygonF> pieces(1);
    const QPointF off = canvas.depthOffset(canvas.depthFront);
    for (int i = 0; i < count(); ++i) {
        if (IsNoValue(x(i)) || IsNoValue(y(i)) || pointColor(i).alpha() == 0) {
            // Several gaps in a row open just one new piece; a gap at the end leaves an empty one.
            if (!pieces.last().isEmpty())
                pieces.append(QPolygonF());
            continue;
        }
        pieces.last() << QPointF(canvas.xPixel(x(i)), canvas.yPixel(y(i))) + off;
    }
    return pieces;
}

void TLineSeries::draw(TChartCanvas& canvas) {
    QPen pen = ScaledPen(canvas, color, lineWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    for (const QPolygonF& piece : linePieces(canvas)) {
        // A lone point between two gaps has no line to draw.
        if (piece.size() < 2)
            continue;
        canvas.painter->setPen(pen);
        canvas.painter->setBrush(Qt::NoBrush);
        canvas.painter->drawPolyline(piece);
        QPainterPath hit;
        hit.addPolygon(piece);
        // Index -1 reports the line as a whole; the 6 wide stroke makes a thin line easier to hit.
        canvas.addHit(this, -1, QPainterPathStroker(QPen(Qt::black, 6)).createStroke(hit));
    }
    drawPointers(canvas);
}
