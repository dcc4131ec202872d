// The chart widget.
#include "platform/chart/chartview.h"

#include <QMouseEvent>
#include <QPainter>

// Ties a chart to Qt's widget events: painting draws it, and a mouse press passes the part hit to
// the callback.
TChartView::TChartView(QWidget* parent) : QWidget(parent), chart_(std::make_unique<TChart>()) {
    // Qt no longer erases the background first, so the chart has to paint the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    chart_->draw(p, rect());
}

void TChartView::mousePressEvent(QMouseEvent* event) {
    if (onClickPart)
        onClickPart(chart_->clickedPart(event->position().toPoint()), event);
    QWidget::mousePressEvent(event);
}
