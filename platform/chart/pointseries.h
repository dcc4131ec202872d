// Point series: a marker (square or circle) at every point, each point in its own colour when the
// series says so. The line series (lineseries.h) builds on it.
#pragma once
#include "platform/chart/chartseries.h"

enum class TPointerStyle { Rectangle, Circle };

struct TSeriesPointer {
    bool visible = true;
    int size = 4; // half the marker's width, in pixels at scale 1
    TPointerStyle style = TPointerStyle::Rectangle;
};

class TPointSeries : public TChartSeries {
public:
    TPointSeries() { colorEachPoint = true; }
    TSeriesPointer pointer;

    void draw(TChartCanvas& canvas) override;
    // The marker's shape around point i.
    QPainterPath pointerShape(const TChartCanvas& canvas, int i) const;

    // Above this many points the markers are drawn once per pixel and the hit test knows the cloud
    // as a whole.
    static constexpr int kManyPoints = 20000;

protected:
    void drawPointers(TChartCanvas& canvas);
    void drawManyPointers(TChartCanvas& canvas);
};
