// A line series for profile charts: its points are joined in the order in which they were added
// (not sorted by x); in 3D the joins are yellow bands. The profile of couplings runs its values
// along the bottom axis and its categories down the left axis.
#pragma once
#include "platform/chart/lineseries.h"

class TVertLineSeries : public TLineSeries {
public:
    explicit TVertLineSeries(bool valuesHorizontal = false) : horizontal_(valuesHorizontal) {
        pointer.visible = true;
    }
    bool horizontal() const override { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    void draw(TChartCanvas& canvas) override;

private:
    bool horizontal_;
};
