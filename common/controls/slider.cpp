// Slider geometry, painting and mouse handling.
#include "common/controls/slider.h"

#include "common/controls/colorvalue.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// Serves as pen and brush of the step marks; unlike the relief colours it does not follow the
// palette.
const QColor kStepMarkColor(160, 160, 164);
} // namespace

TSlider::TSlider(QWidget* parent) : QWidget(parent) {
    resize(200, 23);
}

// Shared by the appearance setters. The field is passed by reference and must be a member of this
// slider; an equal value returns early and costs no repaint.
template <typename T> void TSlider::setAndRepaint(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    update();
}

void TSlider::SetTrackWidth(int value) {
    setAndRepaint(trackWidth_, value);
}
void TSlider::SetTrackColor(const QColor& value) {
    setAndRepaint(trackColor_, value);
}
void TSlider::SetThumbHeight(int value) {
    setAndRepaint(thumbHeight_, value);
}
void TSlider::SetThumbColor(const QColor& value) {
    setAndRepaint(thumbColor_, value);
}
void TSlider::SetOrientation(TSliderOrientation value) {
    setAndRepaint(orientation_, value);
}
void TSlider::SetCtl3D(bool value) {
    setAndRepaint(ctl3D_, value);
}
void TSlider::SetThumbStyle(TThumbStyle value) {
    setAndRepaint(thumbStyle_, value);
}

// The new limit is stored before SetValue runs, because SetValue clamps against min_. With value
// 0, a minimum of 10 moves the value to 10 and raises the change notifications.
void TSlider::SetMinimum(int value) {
    if (value == min_)
        return;
    min_ = value;
    if (value_ < min_)
        SetValue(min_);
    update();
}

// Mirror of SetMinimum: with value 80, a maximum of 50 pulls the value to 50. The update at the
// end is still needed when the value stays, since the thumb's place depends on the range.
void TSlider::SetMaximum(int value) {
    if (value == max_)
        return;
    max_ = value;
    if (value_ > max_)
        SetValue(max_);
    update();
}

void TSlider::SetValue(int value) {
    // The lower limit is applied last, so it wins while the limits are crossed: minimum 150 and
    // maximum 100 give 150. std::clamp would be undefined for such a range.
    value = std::max(std::min(value, max_), min_);
    if (value == value_)
        return;
    // Stored before anyone is told, so a handler reads the new value, and a handler that sets the
    // same value again ends at the check above. The signal follows the callback and sends value_,
    // which includes a change made by the callback.
    value_ = value;
    if (OnValueChange)
        OnValueChange(this);
    emit valueChanged(value_);
    // Until the first paint no repaint is requested; that paint reads value_ anyway.
    if (!firstPaint_)
        update();
}

// Maps the value onto the free travel, which is the widget's length less the thumb's. Width 200,
// thumb 22, range 0 to 100 and value 50 give 50 * 178 / 100 = 89, so the thumb covers x 89 to 110.
// The 64-bit arithmetic keeps a wide int range from overflowing.
QRect TSlider::ThumbRect() const {
    const long long span = static_cast<long long>(max_) - min_;
    const long long offset = static_cast<long long>(value_) - min_;
    if (orientation_ == slHoriz) {
        const int left = span > 0 ? static_cast<int>(offset * (width() - thumbHeight_) / span) : 0;
        return QRect(QPoint(left, 0), QPoint(left + thumbHeight_ - 1, height() - 1));
    }
    const int up = span > 0 ? static_cast<int>(offset * (height() - thumbHeight_) / span) : 0;
    // Vertical values grow upwards: at height 200 and thumb 22 the minimum puts the thumb at y 178
    // to 199.
    return QRect(QPoint(0, height() - up - thumbHeight_), QPoint(width() - 1, height() - up - 1));
}

// The zone depends on firstPaint_: a horizontal slider 23 high has a zone 23 wide before the first
// paint and 11 wide after it.
QRect TSlider::LowerRect() const {
    if (firstPaint_)
        return QRect(0, 0, height(), height());
    if (orientation_ == slHoriz)
        return QRect(0, 0, height() / 2, height());
    return QRect(0, height() - width() / 2, width(), width() / 2);
}

// Sits at the opposite end from LowerRect; on a painted vertical slider that is the top, where the
// high values are.
QRect TSlider::HigherRect() const {
    if (firstPaint_)
        return QRect(width() - height(), 0, height(), height());
    if (orientation_ == slHoriz)
        return QRect(width() - height() / 2, 0, height() / 2, height());
    return QRect(0, 0, width(), width() / 2);
}

void TSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int w = width();
    const int h = height();
    const int t2 = trackWidth_ / 2;

    // Track and step marks.
    QRect track;
    painter.setPen(QPen(kStepMarkColor, 1));
    painter.setBrush(kStepMarkColor);
    if (orientation_ == slHoriz) {
        const int h2 = h / 2;
        track = QRect(0, (h - trackWidth_) / 2, w, trackWidth_);
        // Triangle rising from the track's end. With height 23 and track width 4 its corners are
        // (0, 9), (7, 2) and (7, 9); the track, painted later from y 9, covers its base.
        painter.drawPolygon(QPolygon({QPoint(0, h2 - t2), QPoint(h2 - 4, 2), QPoint(h2 - 4, h2 - t2)}));
        painter.drawPolygon(
            QPolygon({QPoint(w, h2 - t2), QPoint(w - h2 + 4, 2), QPoint(w - h2 + 4, h2 - t2)}));
    } else {
        const int w2 = w / 2;
        track = QRect((w - trackWidth_) / 2, 0, trackWidth_, h);
        painter.drawPolygon(
            QPolygon({QPoint(w2 - t2, h), QPoint(3, h - w2 + 3), QPoint(w2 - t2, h - w2 + 3)}));
        painter.drawPolygon(QPolygon({QPoint(w2 - t2, 0), QPoint(3, w2 - 3), QPoint(w2 - t2, w2 - 3)}));
    }
    if (ctl3D_) {
        painter.setPen(palette().color(QPalette::Light));
        painter.setBrush(trackColor_);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1.
        // The dark lines then go over the light frame at the top and left, which makes the track
        // look sunken.
        painter.drawRect(track.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(track.topLeft(), track.topRight());
        painter.drawLine(track.topLeft(), track.bottomLeft());
    } else {
        painter.fillRect(track, trackColor_);
    }
    // From here on the step zones have their painted size and SetValue asks for repaints.
    firstPaint_ = false;
    DrawThumb(painter);
}

void TSlider::DrawThumb(QPainter& painter) {
    const QRect r = ThumbRect();
    const int L = r.left();
    const int T = r.top();
    // QRect's right and bottom are the last pixels inside, so R and B lie one past the thumb, and
    // the offsets below count back from there.
    const int R = r.right() + 1;
    const int B = r.bottom() + 1;
    const QColor fill = isEnabled() ? thumbColor_ : StandardGrey();
    painter.setBrush(fill);
    if (!ctl3D_) {
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    const QColor light = Qt::white;
    const QColor shadow = palette().color(QPalette::Dark);
    QPolygon outline;
    // The rectangle is drawn completely in its case and returns. The other styles just fill in
    // outline, which the shared relief code below then draws.
    switch (thumbStyle_) {
    case tsRectangle:
        painter.setPen(Qt::black);
        painter.drawRect(QRect(QPoint(L, T), QPoint(R - 2, B - 2)));
        painter.setPen(shadow);
        painter.drawPolyline(QPolygon({QPoint(L + 1, B - 3), QPoint(L + 1, T + 1), QPoint(R - 2, T + 1)}));
        // Runs over the bottom and right edges of the black frame, so these end up in the shadow
        // colour.
        painter.drawPolyline(QPolygon({QPoint(L, B - 1), QPoint(R - 1, B - 1), QPoint(R - 1, T)}));
        return;
    case tsArrow: {
        // A five-cornered shape whose tip points up on a horizontal slider and to the right on a
        // vertical one.
        const int H = thumbHeight_;
        if (orientation_ == slHoriz)
            outline = QPolygon({QPoint(L, B - 2), QPoint(L, T + H / 2), QPoint(R - H / 2 - 1, T),
                                QPoint(R - 1, T + H / 2), QPoint(R - 1, B - 2)});
        else
            outline = QPolygon({QPoint(L, B - 2), QPoint(L, T), QPoint(R - H / 2, T),
                                QPoint(R - 1, T + (B - T) / 2 - 1), QPoint(R - H / 2, B - 2)});
        break;
    }
    case tsDiamond: {
        // A thumb 22 wide and 23 high at the origin gives v = 10 and hw = 10, so the corners are
        // (0, 10), (10, 0), (20, 10) and (10, 20).
        const int v = (B - T - 3) / 2;
        const int hw = (R - L - 2) / 2;
        outline =
            QPolygon({QPoint(L, T + v), QPoint(L + hw, T), QPoint(R - 2, T + v), QPoint(L + hw, B - 3)});
        break;
    }
    case tsTriangle: {
        const int v = (B - T - 2) / 2;
        const int hw = (R - L - 2) / 2;
        if (orientation_ == slHoriz)
            outline = QPolygon({QPoint(L, T + v + 2), QPoint(L + hw, T + 2), QPoint(R - 2, T + v + 2)});
        else
            outline = QPolygon({QPoint(L + hw - 2, B - 2), QPoint(L + hw - 2, T), QPoint(R - 4, T + v)});
        break;
    }
    }
    painter.setPen(Qt::black);
    painter.drawPolygon(outline);
    // Relief: light on the upper left edges, shadow on the right-hand ones, one pixel inside.
    const QPoint centre = outline.boundingRect().center();
    QPolygon inner;
    // Moves each corner one pixel towards the centre on each axis; a coordinate already on the
    // centre stays. The diamond corners (0, 10) and (10, 0) become (1, 10) and (10, 1).
    for (const QPoint& p : outline)
        inner << p + QPoint(p.x() < centre.x() ? 1 : (p.x() > centre.x() ? -1 : 0),
                            p.y() < centre.y() ? 1 : (p.y() > centre.y() ? -1 : 0));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < inner.size(); ++i) {
        const QPoint a = inner.at(i);
        const QPoint b = inner.at((i + 1) % inner.size());
        // An edge is shaded if neither end lies left of the centre and at least one lies right of
        // it. Edges that cross the centre line stay light.
        painter.setPen(std::max(a.x(), b.x()) > centre.x() && std::min(a.x(), b.x()) >= centre.x() ? shadow
                                                                                                   : light);
        painter.drawLine(a, b);
    }
    painter.setPen(Qt::black);
    // Redrawn because relief lines can touch the outline at the corners; the empty brush leaves
    // fill and relief visible.
    painter.drawPolygon(outline);
}

// A press on the thumb starts a drag and records the point and value that mouseMoveEvent measures
// from. A press elsewhere changes nothing until the release.
void TSlider::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if (ThumbRect().contains(p)) {
        capture_ = true;
        capturePoint_ = p;
        captureValue_ = value_;
    }
}

void TSlider::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (!capture_)
        return;
    const QPoint p = event->position().toPoint();
    const int d = orientation_ == slHoriz ? p.x() - capturePoint_.x() : capturePoint_.y() - p.y();
    // The same travel length as in ThumbRect, so the thumb follows the mouse. Zero or less leaves
    // no room to drag and would break the division.
    const int free = (orientation_ == slHoriz ? width() : height()) - thumbHeight_;
    if (free <= 0)
        return;
    // The new value is truncated as a whole (towards zero), not just the distance moved.
    const double span = static_cast<double>(max_) - min_;
    // Computed from the press, not from the last move, so rounding does not add up. With travel
    // 178, range 0 to 100 and start value 50, 20 pixels give 50 + 11.2, hence 61.
    const double target = std::trunc(captureValue_ + span * d / free);
    // Converting a double outside the int range is undefined, so it is limited here before
    // SetValue applies the slider's own range.
    SetValue(static_cast<int>(std::clamp(target, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
}

void TSlider::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The drag has already set the value; returning here keeps its release from also counting as a
    // step click.
    if (capture_) {
        capture_ = false;
        return;
    }
    const QPoint p = event->position().toPoint();
    // The release point decides the step, and the lower zone is tested first should the two
    // overlap on a short slider.
    if (LowerRect().contains(p)) {
        if (value_ > min_)
            SetValue(value_ - 1);
    } else if (HigherRect().contains(p)) {
        if (value_ < max_)
            SetValue(value_ + 1);
    }
}
