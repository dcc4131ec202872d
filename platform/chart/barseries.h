// Column and horizontal bar series: one bar per point from the zero line to its value, side by
// side, behind one another, stacked or stacked to 100 % with the other bar series of the chart,
// solid or hatched, flat or as 3D blocks.
#pragma once
#include "platform/chart/chartseries.h"

class TBarSeries : public TChartSeries {
public:
    explicit TBarSeries(bool horizontal = false) : horizontal_(horizontal) {}

    int barWidthPercent = 70;
    TMultiMode multiMode = TMultiMode::SideBySide;
    TFillStyle fillStyle = TFillStyle::Solid;
    bool hatchByIndex = false; // every bar its own hatch (by its index)

    bool horizontal() const override { return horizontal_; }
    double categoryPadding() const override { return 0.5; }
    void prepare(const QList<TChartSeries*>& all) override;
    TValueRange valueRange() const override;
    void draw(TChartCanvas& canvas) override;
    QPointF markAnchor(const TChartCanvas& canvas, int i, int* side) const override;
    double markValue(int i) const override;
    // The bar's rectangle in pixels (before the 3D offset); empty for a point without value.
    QRectF barRect(const TChartCanvas& canvas, int i) const;

private:
    // The start and the end of point i's bar in values (stacks and 100 % applied).
    void barSpan(int i, double* from, double* to) const;

    bool horizontal_;
    int slot_ = 0;
    int slots_ = 1;
    QVector<double> base_;
    QVector<double> total_;
};

class THorizBarSeries : public TBarSeries {
public:
    THorizBarSeries() : TBarSeries(true) {}
};
