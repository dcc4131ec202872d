// Frame panel painting.
#include "common/controls/framepanel.h"

#include <QPainter>

// Fills the panel with its colour and strokes the sides chosen by borderPos_ over it. The setters
// ask for a repaint only when a value really changes. None of them touches the contents margins,
// which start at one pixel, so a wider line can reach under the contents.
TFramePanel::TFramePanel(QWidget* parent) : QWidget(parent) {
    color_ = palette().color(QPalette::Window);
    setContentsMargins(1, 1, 1, 1);
}

void TFramePanel::SetColor(const QColor& value) {
    if (color_ == value)
        return;
    color_ = value;
    update();
}
void TFramePanel::SetBorderColor(const QColor& value) {
    if (borderColor_ == value)
        return;
    borderColor_ = value;
    update();
}
void TFramePanel::SetBorderLine(bool value) {
    if (borderLine_ == value)
        return;
    borderLine_ = value;
    update();
}
void TFramePanel::SetBorderLineWidth(int value) {
    if (borderLineWidth_ == value)
        return;
    borderLineWidth_ = value;
    update();
}
void TFramePanel::SetBorderPos(int value) {
    if (borderPos_ == value)
        return;
    borderPos_ = value;
    update();
}

void TFramePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    if (!borderLine_)
        return;
    const int w = borderLineWidth_;
    // Each edge lies inside the panel by half the line width.
    const int left = w / 2;
    const int top = w / 2;
    // With width 100 and w = 3, left is 1 and right is 98: the lines cover pixels 0 to 2 and 97 to
    // 99.
    const int right = width() - 1 - (w - 1) / 2;
    const int bottom = height() - 1 - (w - 1) / 2;
    QPen pen(borderColor_, w);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // Each bit is tested alone: 5 draws top and bottom, 0 draws no side.
    if (borderPos_ & 1)
        painter.drawLine(left, top, right, top);
    if (borderPos_ & 2)
        painter.drawLine(right, top, right, bottom);
    if (borderPos_ & 4)
        painter.drawLine(right, bottom, left, bottom);
    if (borderPos_ & 8)
        painter.drawLine(left, bottom, left, top);
}
