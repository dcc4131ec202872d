// A widget that shows a chart: it draws the chart over its whole area and reports clicks with
// the part of the chart under the mouse.
#pragma once
#include "platform/chart/chart.h"

#include <QWidget>
#include <functional>

class TChartView : public QWidget {
    Q_OBJECT
public:
    explicit TChartView(QWidget* parent = nullptr);

    TChart& chart() { return *chart_; }
    const TChart& chart() const { return *chart_; }

    // Called on a mouse press with the part under the mouse.
    std::function<void(TChartPart part, QMouseEvent* event)> onClickPart;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<TChart> chart_;
};
