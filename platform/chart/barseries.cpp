// Bars: neighbours, stacks and drawing.
#include "platform/chart/barseries.h"

#include <QtMath>

// Groups the active bar series of the same direction and multiMode, in the order of `all`. The
// place in that group becomes the sideways slot that barRect uses, the depth slot when bars stand
// behind one another, or the position in the stack whose sums barSpan reads.
void TBarSeries::prepare(const QList<TChartSeries*>& all) {
    QList<TChartSeries*> group;
    for (auto* s : all) {
        auto* b = dynamic_cast<TBarSeries*>(s);
        if (b && b->active && b->horizontal() == horizontal() && b->multiMode == multiMode)
            group.append(b);
    }
    slot_ = int(group.indexOf(this));
    slots_ = int(group.size());
    depthSlot = 0;
    depthSlots = 1;
    if (multiMode == TMultiMode::None && slots_ > 1) {
        depthSlot = slot_;
        depthSlots = slots_;
    }
    if (multiMode == TMultiMode::Stacked || multiMode == TMultiMode::Stacked100)
        StackSums(group, slot_, count(), base_, total_);
    else
        StackSums({}, 0, count(), base_, total_);
}

// Does not test for a missing value itself; valueRange and barRect skip such points before they
// call it. With Stacked100, base 20, value 30 and total 80 give 25 and 62.5.
void TBarSeries::barSpan(int i, double* from, double* to) const {
    const double v = value(i);
    double base = i < base_.size() ? base_[i] : 0;
    double end = base + v;
    if (multiMode == TMultiMode::Stacked100) {
        const double total = i < total_.size() ? total_[i] : 0;
        base = total == 0 ? 0 : base / total * 100;
        end = total == 0 ? 0 : end / total * 100;
    }
    *from = base;
    *to = end;
}

TValueRange TBarSeries::valueRange() const {
    TValueRange r;
    for (int i = 0; i < count(); ++i) {
        if (IsNoValue(value(i)))
            continue;
        double from = 0, to = 0;
        barSpan(i, &from, &to);
        // Values run along x for horizontal bars, so the two coordinates change places.
        if (horizontal()) {
            r.include(from, position(i));
            r.include(to, position(i));
        } else {
            r.include(position(i), from);
            r.include(position(i), to);
        }
    }
    return r;
}

QRectF TBarSeries::barRect(const TChartCanvas& canvas, int i) const {
    if (IsNoValue(value(i)))
        return {};
    double from = 0, to = 0;
    barSpan(i, &from, &to);
    const TAxisScale& cat = horizontal() ? canvas.left : canvas.bottom;
    const TAxisScale& val = horizontal() ? canvas.bottom : canvas.left;
    const double slot = cat.pixelsPerUnit() * barWidthPercent / 100.0;
    const double centre = cat.toPixel(position(i));
    double start = centre - slot / 2;
    double width = slot;
    // The group shares the width of one bar: at 40 pixels per unit and 70 percent the slot is 28
    // pixels, so two series get 14 each, the second starting at the centre.
    if (multiMode == TMultiMode::SideBySide && slots_ > 1) {
        width = slot / slots_;
        start += slot_ * width;
    }
    // The bar starts at the zero line, held inside the visible range.
    const double lo = qMin(val.minimum, val.maximum), hi = qMax(val.minimum, val.maximum);
    // Both ends are clamped, so a bar wholly outside the visible range shrinks to no length at the
    // edge.
    const double a = val.toPixel(qBound(lo, from, hi));
    const double b = val.toPixel(qBound(lo, to, hi));
    if (horizontal())
        return QRectF(QPointF(qMin(a, b), start), QPointF(qMax(a, b), start + width));
    return QRectF(QPointF(start, qMin(a, b)), QPointF(start + width, qMax(a, b)));
}

void TBarSeries::draw(TChartCanvas& canvas) {
    for (int i = 0; i < count(); ++i) {
        const QColor c = pointColor(i);
        if (c.alpha() == 0)
            continue;
        const QRectF r = barRect(canvas, i);
        // isNull needs width and height both 0, so a bar of value 0 still has its thickness and is
        // drawn and hit.
        if (r.isNull())
            continue;
        const TFillStyle style = hatchByIndex ? HatchByIndex(i) : fillStyle;
        canvas.block(r, c, style, ScaledPen(canvas, Qt::black));
        QPainterPath hit;
        // barRect leaves out the 3D offset, so the hit area is moved here to the front face.
        hit.addRect(r.translated(canvas.depthOffset(canvas.depthFront)));
        canvas.addHit(this, i, hit);
    }
}

QPointF TBarSeries::markAnchor(const TChartCanvas& canvas, int i, int* side) const {
    const QRectF r = barRect(canvas, i).translated(canvas.depthOffset(canvas.depthFront));
    double from = 0, to = 0;
    barSpan(i, &from, &to);
    // Compared with the bar's own start, not with 0, so the mark sits at the end the bar grows
    // towards, in a stack too.
    const bool negative = to < from;
    if (horizontal()) {
        *side = 1;
        return QPointF(negative ? r.left() : r.right(), r.center().y());
    }
    *side = 0;
    return QPointF(r.center().x(), negative ? r.bottom() : r.top());
}

// The plain value even in a Stacked100 chart, where the bar itself is drawn as a percentage.
double TBarSeries::markValue(int i) const {
    return value(i);
}
