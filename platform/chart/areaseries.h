// Area series: the polygon between the zero line (or the series below it in a stack) and the
// points, in the series' colour, solid or hatched.
#pragma once
#include "platform/chart/chartseries.h"

class TAreaSeries : public TChartSeries {
public:
    TMultiMode multiMode = TMultiMode::None; // None: areas stand behind one another
    TFillStyle fillStyle = TFillStyle::Solid;

    void prepare(const QList<TChartSeries*>& all) override;
    TValueRange valueRange() const override;
    void draw(TChartCanvas& canvas) override;
    QPointF markAnchor(const TChartCanvas& canvas, int i, int* side) const override;
    bool legendListsPoints() const override { return false; }

private:
    void span(int i, double* from, double* to) const;
    int slot_ = 0;
    QVector<double> base_;
    QVector<double> total_;
};
