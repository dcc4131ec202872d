// Pie series: one sector per point with a value above 0, sized by the point's share of the sum,
// starting at twelve o'clock and running clockwise; flat or as a 3D disc; solid or hatched;
// marks outside the circle joined to their sector by a short line.
#pragma once
#include "platform/chart/chartseries.h"

class TPieSeries : public TChartSeries {
public:
    TPieSeries() { colorEachPoint = true; }
    bool circled = true;       // a circle whatever the plot area's shape
    bool hatchByIndex = false; // every sector its own hatch
    int depthPercent = 15;     // height of the 3D disc in percent of its radius

    bool usesAxes() const override { return false; }
    bool categoryLabels() const override { return false; }
    void draw(TChartCanvas& canvas) override;
    void drawMarks(TChartCanvas& canvas) override;

    // The pie's bounding rectangle in the plot area and the sweep (degrees) of each sector.
    QRectF pieRect(const TChartCanvas& canvas) const;
    double sweepOf(int i) const;
    double startOf(int i) const; // degrees, Qt's convention (counter-clockwise from three o'clock)
    // The sector's shape (the flat top of the disc).
    QPainterPath sectorPath(const TChartCanvas& canvas, int i) const;

private:
    double total() const;
};
