// Line series: the points joined in the order in which they were added, with optional markers.
#pragma once
#include "platform/chart/pointseries.h"

class TLineSeries : public TPointSeries {
public:
    TLineSeries() {
        colorEachPoint = false;
        pointer.visible = false;
    }
    int lineWidth = 1;

    void draw(TChartCanvas& canvas) override;
    // The joined points in pixels, in insertion order (points without value split the line).
    QVector<QPolygonF> linePieces(const TChartCanvas& canvas) const;
};
