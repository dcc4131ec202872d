// Box plots: per point a median with upper and lower whisker end and upper and lower quartile
// (the low/median/high series), drawn as a box between the quartiles with a white median line
// and whiskers with caps; flat or as a 3D block.
#pragma once
#include "platform/chart/chartseries.h"

class TLMHCSeries : public TChartSeries {
public:
    // Adds one point at the next position; the median is its value. Returns the point's index.
    int AddLMH(double x, double median, double oberesEnde, double unteresEnde, double oberesQuartil,
               double unteresQuartil, const QString& beschriftung, const QColor& farbe);
    QVector<double> QloValues, QhiValues, THighValues, TLowValues;
    // True when the point has all five values.
    bool Vollstaendig(int i) const;
    TValueRange valueRange() const override;
    double categoryPadding() const override { return 0.5; }
};

class TBoxPlotSeries : public TLMHCSeries {
public:
    TBoxPlotSeries() { colorEachPoint = true; }
    int BoxWidth = 50;
    bool Dark3D = true;
    QColor PenColor = QColor(0, 0, 128);

    void draw(TChartCanvas& canvas) override;
    void drawMarks(TChartCanvas&) override {}
};
