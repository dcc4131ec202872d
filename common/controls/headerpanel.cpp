// Header panel painting and header height.
#include "common/controls/headerpanel.h"

#include "common/controls/colorvalue.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
// Stores a value and tells whether it differed, so that setters act only on a real change. Those
// whose field enters the header height or the margins then call relayout(); the others only
// repaint.
template <typename T> bool assign(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

THeaderPanel::THeaderPanel(QWidget* parent)
    : QWidget(parent), color_(QColor(208, 208, 208)), borderColor_(StandardGrey()), lineColor_(Qt::black),
      topColor_(QColor(232, 232, 232)) {
    titleFont_ = QFont(QStringLiteral("Arial"));
    titleFont_.setPointSize(10);
    resize(200, 150);
    // Comes after the title font is set, because the header height is measured with it.
    relayout();
}

int THeaderPanel::linePlus() const {
    // Room above the header for the second line: 1 pixel for line width 1, 2 for widths 2 and 3.
    return lineOnTop_ ? (lineWidth_ + 2) / 2 : 0;
}

int THeaderPanel::KopfhoeheBerechnen(int top) const {
    if (!caption_.isEmpty() || topSpace_)
        return QFontMetrics(titleFont_).height() + top + borderWidth_ + lineWidth_ + 3 + linePlus();
    return top + borderWidth_ + lineWidth_ + linePlus();
}

int THeaderPanel::titelBreite() const {
    if (caption_.isEmpty())
        return 0;
    // The caption is drawn one pixel inside the border, titlePos further in, on either side.
    return QFontMetrics(titleFont_).horizontalAdvance(caption_) + 2 * (borderWidth_ + titlePos_ + 2);
}

QSize THeaderPanel::minimumSizeHint() const {
    QSize s = QWidget::minimumSizeHint();
    // Without a layout QWidget reports -1, which the caption's width replaces.
    s.setWidth(std::max(s.width(), titelBreite()));
    return s;
}

QSize THeaderPanel::sizeHint() const {
    QSize s = QWidget::sizeHint();
    s.setWidth(std::max(s.width(), titelBreite()));
    return s;
}

void THeaderPanel::relayout() {
    headerHeight_ = KopfhoeheBerechnen(0);
    // Child widgets in a layout start three pixels below the header and keep clear of the border
    // on the other sides.
    setContentsMargins(borderWidth_, 3 + headerHeight_, borderWidth_, borderWidth_);
    // The size hints depend on the caption, font and border, so the surrounding layout has to ask
    // for them again.
    updateGeometry();
    update();
}

void THeaderPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        relayout();
    QWidget::changeEvent(event);
}

void THeaderPanel::SetCaption(const QString& value) {
    if (assign(caption_, value))
        relayout();
}
void THeaderPanel::SetAlignment(TAlignment value) {
    if (assign(alignment_, value))
        update();
}
void THeaderPanel::SetColor(const QColor& value) {
    if (assign(color_, value))
        update();
}
void THeaderPanel::SetBorderWidth(int value) {
    if (assign(borderWidth_, value))
        relayout();
}
void THeaderPanel::SetBorderColor(const QColor& value) {
    if (assign(borderColor_, value))
        update();
}
void THeaderPanel::SetBorderLine(bool value) {
    if (assign(borderLine_, value))
        update();
}
void THeaderPanel::SetBorderLineWidth(int value) {
    // Only a repaint: the space kept for the border comes from borderWidth_, not from the width of
    // its line.
    if (assign(borderLineWidth_, value))
        update();
}
void THeaderPanel::SetLineColor(const QColor& value) {
    if (assign(lineColor_, value))
        update();
}
void THeaderPanel::SetLineGap(bool value) {
    if (assign(lineGap_, value))
        update();
}
void THeaderPanel::SetLineOnTop(bool value) {
    if (assign(lineOnTop_, value))
        relayout();
}
void THeaderPanel::SetLineWidth(int value) {
    if (assign(lineWidth_, value))
        relayout();
}
void THeaderPanel::SetTitleFont(const QFont& value) {
    if (assign(titleFont_, value))
        relayout();
}
void THeaderPanel::SetTitlePos(int value) {
    if (assign(titlePos_, value))
        update();
}
void THeaderPanel::SetTopColor(const QColor& value) {
    if (assign(topColor_, value))
        update();
}
void THeaderPanel::SetTopSpace(bool value) {
    if (assign(topSpace_, value))
        relayout();
}
void THeaderPanel::SetUniColored(bool value) {
    if (assign(uniColored_, value))
        update();
}

void THeaderPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(titleFont_);
    const QRect client = rect();
    painter.fillRect(client, color_);
    // The top of rect() is 0, so this equals headerHeight_, on which the margins are based.
    const int h = KopfhoeheBerechnen(client.top());
    // Corner points of a QRect are inclusive, hence h - 1. The strip above the header, linePlus()
    // high, keeps the body colour.
    QRect header(QPoint(client.left(), client.top() + linePlus()), QPoint(client.right(), h - 1));
    if (!uniColored_)
        painter.fillRect(header, topColor_);

    // How far the lines reach into the border on either side. With width 200 and border 2 they run
    // from 0 to 199, or from 2 to 197 when lineGap_ is set.
    const int gap = lineGap_ ? 0 : borderWidth_;
    int left = header.left() + borderWidth_;
    int right = header.right() + 1 - borderWidth_ - 1;
    // The test is needed because a QPen of width 0 still draws a one-pixel line.
    if (lineWidth_ > 0) {
        QPen pen(lineColor_, lineWidth_);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(left - gap, h - 1, right + gap, h - 1);
        if (lineOnTop_)
            painter.drawLine(left - gap, client.top() + 1, right + gap, client.top() + 1);
    }
    left += 1;
    if (!caption_.isEmpty()) {
        QRect titleRect(QPoint(left + titlePos_, header.top() + borderWidth_),
                        QPoint(right - titlePos_, h - 1));
        int flags = Qt::AlignVCenter | Qt::TextExpandTabs;
        flags |= alignment_ == taRightJustify ? Qt::AlignRight
                 : alignment_ == taCenter     ? Qt::AlignHCenter
                                              : Qt::AlignLeft;
        // The pen may still hold the line colour; the title takes the widget's own text colour.
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(titleRect, flags, caption_);
    }
    // Drawn last, so the frame covers the ends of the header lines.
    if (borderLine_) {
        QPen pen(borderColor_, borderLineWidth_);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The outline reaches one pixel past the rectangle's size, so it is made smaller to keep
        // the right and bottom sides visible.
        painter.drawRect(client.adjusted(0, 0, -1, -1));
    }
}
