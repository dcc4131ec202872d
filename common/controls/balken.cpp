// Bar gauge painting and value display.
#include "common/controls/balken.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>

// Paints a horizontal or vertical gauge with a value bar, an alert zone, an optional mark for the
// highest value and a text. The setters ignore an unchanged value and otherwise store it and
// request a repaint; those that affect the displayed number also rebuild caption_ through
// refreshCaption. When painting, Extent turns values into pixel lengths within BarArea, and
// everything is drawn into an off-screen image that is then copied to the widget.
TBalken::TBalken(QWidget* parent) : QWidget(parent) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    f.setBold(true);
    setFont(f);
    color_ = palette().color(QPalette::Window);
    resize(200, 25);
}

void TBalken::Setmin(int value) {
    if (value == min_)
        return;
    min_ = value;
    refreshCaption();
    update();
}

void TBalken::Setmax(int value) {
    if (value == max_)
        return;
    max_ = value;
    refreshCaption();
    update();
}

// The value is stored without clamping; Extent limits only what is drawn. With highEnabled_ the
// high mark follows upwards but not down: at a mark of 70, the values 85 and then 40 leave it at
// 85. SethighValue can lower it again.
void TBalken::SetValue(int value) {
    if (value == value_)
        return;
    value_ = value;
    if (highEnabled_ && value_ > highValue_)
        highValue_ = value_;
    refreshCaption();
    update();
}

void TBalken::SethighValue(int value) {
    if (value == highValue_)
        return;
    highValue_ = value;
    update();
}

void TBalken::SetBarColor(const QColor& value) {
    if (value == barColor_)
        return;
    barColor_ = value;
    update();
}

void TBalken::SetAlertValue(int value) {
    if (value == alertValue_)
        return;
    alertValue_ = value;
    update();
}

void TBalken::SetAlertColor(const QColor& value) {
    if (value == alertColor_)
        return;
    alertColor_ = value;
    update();
}

void TBalken::SetOrientation(tOrientation value) {
    if (value == orientation_)
        return;
    orientation_ = value;
    update();
}

void TBalken::SetValueDisplay(tValues value) {
    if (value == valueDisplay_)
        return;
    valueDisplay_ = value;
    refreshCaption();
    update();
}

// In the vdValue and vdPercent modes this text lasts only until the next refreshCaption, for
// example when the value changes.
void TBalken::SetCaption(const QString& value) {
    if (value == caption_)
        return;
    caption_ = value;
    update();
}

void TBalken::SetColor(const QColor& value) {
    if (value == color_)
        return;
    color_ = value;
    update();
}

void TBalken::SetBevelOuter(TBevelCut value) {
    if (value == bevelOuter_)
        return;
    bevelOuter_ = value;
    update();
}

void TBalken::SetBevelInner(TBevelCut value) {
    if (value == bevelInner_)
        return;
    bevelInner_ = value;
    update();
}

void TBalken::SetBevelWidth(int value) {
    if (value == bevelWidth_)
        return;
    bevelWidth_ = value;
    update();
}

// The percentage is relative to min_: with a range of 50 to 250, a value of 100 gives 50 * 100 /
// 200 = 25%. It is not clamped, so 300 reads 125% while the bar is merely full. An empty range
// gives 0% and avoids the division by zero. In other modes caption_ is left alone.
void TBalken::refreshCaption() {
    if (valueDisplay_ == vdValue) {
        caption_ = QString::number(value_);
    } else if (valueDisplay_ == vdPercent) {
        const double span = static_cast<double>(max_) - min_;
        const long long percent = span != 0 ? std::llrint((value_ - min_) * 100.0 / span) : 0;
        caption_ = QString::number(percent) + QLatin1Char('%');
    }
}

QRect TBalken::BarArea() const {
    return rect().adjusted(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
}

// Returns the distance in pixels from the low end. With a length of 200 and a range of 0 to 100, a
// value of 25 gives 50. Values outside the range end at 0 or the full length, and an empty or
// reversed range gives 0. Clamping happens before the cast, so a far-off value cannot overflow the
// int.
int TBalken::Extent(int value) const {
    const QRect area = BarArea();
    const int length = orientation_ == boHorizontal ? area.width() : area.height();
    const double span = static_cast<double>(max_) - min_;
    if (span <= 0 || length <= 0)
        return 0;
    const double reach = std::nearbyint(length * ((value - static_cast<double>(min_)) / span));
    return static_cast<int>(std::max(0.0, std::min(reach, static_cast<double>(length))));
}

// The rectangle r shrinks by one pixel per ring drawn, so the inner bevel nests inside the outer
// one and the final fill covers just what is left.
void TBalken::DrawFrame(QPainter& painter, QRect& r) const {
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        const QColor topLeft = cut == bvRaised ? light : dark;
        const QColor bottomRight = cut == bvRaised ? dark : light;
        for (int i = 0; i < bevelWidth_ && r.width() > 1 && r.height() > 1; ++i) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
            r.adjust(1, 1, -1, -1);
        }
    };
    bevel(bevelOuter_);
    bevel(bevelInner_);
    painter.fillRect(r, color_);
}

void TBalken::DrawCaption(QPainter& painter) const {
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    const QString text = caption_.left(255);
    const QFontMetrics fm(font());
    const int x = (width() - fm.horizontalAdvance(text)) / 2;
    const int y = (height() - fm.height()) / 2 + fm.ascent();
    painter.drawText(QPoint(x, y), text);
}

void TBalken::paintEvent(QPaintEvent*) {
    QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is filled before anything is drawn.
    buffer.fill(color_);
    {
        QPainter p(&buffer);
        QRect frame = rect();
        DrawFrame(p, frame);
        const QRect area = BarArea();
        if (area.width() > 0 && area.height() > 0) {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // An outline drawn with this pen reaches one pixel beyond the rectangle's size, hence
            // the reduction at the right and bottom.
            p.drawRect(area.adjusted(0, 0, -1, -1));
            const bool horizontal = orientation_ == boHorizontal;
            // A vertical gauge grows upwards. QRect::bottom() is the last row inside, so one is
            // added: with rows 1 to 100, the extents 0 to 25 cover rows 76 to 100.
            auto span = [&](int from, int to) {
                // The part of the area between two extents measured from the low end.
                return horizontal ? QRect(area.left() + from, area.top(), to - from, area.height())
                                  : QRect(area.left(), area.bottom() + 1 - to, area.width(), to - from);
            };
            const int length = horizontal ? area.width() : area.height();
            // The alert zone runs from its threshold to the high end and is painted before the
            // bar, which covers it as the value rises. With a length of 200, a range of 0 to 100,
            // an alert at 80 and a value of 90, the zone spans 160 to 200 and the bar hides it up
            // to 180. A threshold at or below min_ draws no zone.
            if (alertValue_ > min_)
                p.fillRect(span(Extent(alertValue_), length), alertColor_);
            p.fillRect(span(0, Extent(value_)), barColor_);
            if (highEnabled_) {
                p.setPen(QPen(Qt::blue, 2));
                const int at = Extent(highValue_);
                if (horizontal)
                    p.drawLine(area.left() + at, area.top(), area.left() + at, area.bottom());
                else
                    p.drawLine(area.left(), area.bottom() + 1 - at, area.right(), area.bottom() + 1 - at);
            }
        }
        if (valueDisplay_ != vdNone)
            DrawCaption(p);
    }
    // The inner block has ended the painter on the buffer by now, so the image is complete before
    // it is copied.
    QPainter painter(this);
    painter.drawImage(0, 0, buffer);
}
