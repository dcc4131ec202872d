// Areas, stacked or behind one another.
#include "platform/chart/areaseries.h"

// Works out this series' place among the others: it gathers the active area series that share its
// multiMode, in the order of `all`, and leaves each point's base and total for span. In a stack it
// therefore has to run before valueRange, draw and markAnchor.
void TAreaSeries::prepare(const QList<TChartSeries*>& all) {
    QList<TChartSeries*> group;
    for (auto* s : all)
        if (auto* a = dynamic_cast<TAreaSeries*>(s); a && a->active && a->multiMode == multiMode)
            group.append(a);
    slot_ = int(group.indexOf(this));
    depthSlot = multiMode == TMultiMode::None && group.size() > 1 ? slot_ : 0;
    depthSlots = multiMode == TMultiMode::None && group.size() > 1 ? int(group.size()) : 1;
    if (multiMode == TMultiMode::Stacked || multiMode == TMultiMode::Stacked100)
        StackSums(group, slot_, count(), base_, total_);
    else
        StackSums({}, 0, count(), base_, total_);
}

// A missing value counts as 0, so the area has no thickness there. For Stacked100 both ends become
// percentages of the point's total: base 30, value 20 and total 200 give 15 and 25, while a total
// of 0 gives 0 for both instead of a division by zero.
void TAreaSeries::span(int i, double* from, double* to) const {
    double base = i < base_.size() ? base_[i] : 0;
    double end = base + (IsNoValue(y(i)) ? 0 : y(i));
    if (multiMode == TMultiMode::Stacked100) {
        const double total = i < total_.size() ? total_[i] : 0;
        base = total == 0 ? 0 : base / total * 100;
        end = total == 0 ? 0 : end / total * 100;
    }
    *from = base;
    *to = end;
}

TValueRange TAreaSeries::valueRange() const {
    TValueRange r;
    for (int i = 0; i < count(); ++i) {
        if (IsNoValue(y(i)))
            continue;
        double from = 0, to = 0;
        span(i, &from, &to);
        r.include(x(i), from);
        r.include(x(i), to);
    }
    return r;
}

void TAreaSeries::draw(TChartCanvas& canvas) {
    QPolygonF top, bottom;
    const QPointF off = canvas.depthOffset(canvas.depthFront);
    const double lo = qMin(canvas.left.minimum, canvas.left.maximum);
    const double hi = qMax(canvas.left.minimum, canvas.left.maximum);
    for (int i = 0; i < count(); ++i) {
        double from = 0, to = 0;
        span(i, &from, &to);
        const double px = canvas.xPixel(x(i));
        top << QPointF(px, canvas.left.toPixel(qBound(lo, to, hi))) + off;
        // Prepending makes the lower edge run backwards, so top followed by bottom traces one
        // outline: t0 t1 t2 b2 b1 b0 for three points.
        bottom.prepend(QPointF(px, canvas.left.toPixel(qBound(lo, from, hi))) + off);
    }
    if (top.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(top + bottom);
    path.closeSubpath();
    canvas.fill(path, color, fillStyle, ScaledPen(canvas, Qt::black));
    // Index -1 names no single point: the whole area is one hit.
    canvas.addHit(this, -1, path);
}

QPointF TAreaSeries::markAnchor(const TChartCanvas& canvas, int i, int* side) const {
    double from = 0, to = 0;
    span(i, &from, &to);
    *side = 0;
    return QPointF(canvas.xPixel(x(i)), canvas.yPixel(to)) + canvas.depthOffset(canvas.depthFront);
}
