// The shared part of all series: points, colours, marks and the legend entries.
#include "platform/chart/chartseries.h"

#include <QFontMetrics>
#include <QtMath>

// Keeps the points and labels of a series and derives colours, value range, mark texts and legend
// entries from them. A value added without a position gets the current point count as its
// position: as x normally, as y when the series is horizontal. Adding and clearing both drop the
// cached range, which `valueRange` rebuilds when next asked. For the marks, `drawMarks` asks for
// anchor and text point by point and lets `DrawMark` place and paint the box.
int TChartSeries::add(double y, const QString& label, const QColor& color) {
    if (horizontal())
        return addXY(y, count(), label, color);
    return addXY(count(), y, label, color);
}

int TChartSeries::addXY(double x, double y, const QString& label, const QColor& color) {
    TSeriesPoint p;
    p.x = x;
    p.y = y;
    p.setColor(color);
    if (!label.isEmpty()) {
        // The size before appending is the index of the new label: the first gets 0. Points
        // without a label take no entry in the list.
        p.label = qint32(labels_.size());
        labels_.append(label);
    }
    points_.append(p);
    rangeValid_ = false;
    return count() - 1;
}

void TChartSeries::clear() {
    // Both lists must go together, because the points refer to labels by index.
    points_.clear();
    labels_.clear();
    rangeValid_ = false;
}

QColor TChartSeries::pointColor(int i) const {
    const TSeriesPoint& p = points_.at(i);
    // This state wins over everything; an own colour counts only while `colorEachPoint` is on, and
    // otherwise the series' colour applies.
    if (p.colorState == TSeriesPoint::NoColor)
        return NoColor();
    if (colorEachPoint && p.colorState == TSeriesPoint::OwnColor)
        return QColor::fromRgba(p.rgb);
    return color;
}

bool TChartSeries::hasLabels() const {
    for (const auto& l : labels_)
        if (!l.trimmed().isEmpty())
            return true;
    return false;
}

QString TChartSeries::markTextOf(int i, const QLocale& locale) const {
    const double v = markValue(i);
    // "#,##0.###": grouped thousands, up to three decimals, no trailing zeros.
    QString text = locale.toString(v, 'f', 3);
    const QChar dec = locale.decimalPoint().at(0);
    if (text.contains(dec)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(dec))
            text.chop(1);
    }
    // Small negative values round to this: -0.0004 gives "-0.000", then "-0", and is shown as "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // The callback receives the finished number text, and what it returns is shown in its place.
    return markText ? markText(*this, i, text) : text;
}

void TChartSeries::prepare(const QList<TChartSeries*>&) {}

void TChartSeries::StackSums(const QList<TChartSeries*>& group, int slot, int count, QVector<double>& base,
                             QVector<double>& total) {
    // Sizes both vectors to `count` and clears them, so the caller may pass used ones.
    base.fill(0, count);
    total.fill(0, count);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < group.size(); ++k) {
            const TChartSeries* s = group[k];
            if (i >= s->count() || IsNoValue(s->value(i)))
                continue;
            // `base` sums the series before `slot`, `total` the whole group: for the values 2, 3
            // and 5 with slot 1 they are 2 and 10. Missing points add nothing.
            if (k < slot)
                base[i] += s->value(i);
            total[i] += s->value(i);
        }
}

TValueRange TChartSeries::valueRange() const {
    // Code that changes the points must reset this flag, or the old range would be returned.
    if (rangeValid_)
        return range_;
    TValueRange r;
    for (const auto& p : points_)
        if (!IsNoValue(p.y) && !IsNoValue(p.x))
            r.include(p.x, p.y);
    range_ = r;
    rangeValid_ = true;
    return r;
}

QPointF TChartSeries::markAnchor(const TChartCanvas& canvas, int i, int* side) const {
    *side = 0;
    return QPointF(canvas.xPixel(x(i)), canvas.yPixel(y(i)));
}

void TChartSeries::drawMarks(TChartCanvas& canvas) {
    if (!marks.visible)
        return;
    for (int i = 0; i < count(); ++i) {
        // A point without a position or with a fully transparent colour gets no mark.
        if (IsNoValue(y(i)) || IsNoValue(x(i)) || pointColor(i).alpha() == 0)
            continue;
        int side = 0;
        const QPointF anchor = markAnchor(canvas, i, &side);
        // The plot area is widened by one pixel so that points on its edge keep their marks.
        if (marks.clip && !canvas.plot.adjusted(-1, -1, 1, 1).contains(anchor.toPoint()))
            continue;
        // Skipped points add no box, so a position in `markRects` is not a point number.
        canvas.markRects.append(DrawMark(canvas, marks, markTextOf(i, canvas.locale), anchor, side));
    }
}

QList<TLegendEntry> TChartSeries::pointEntries(int from) const {
    QList<TLegendEntry> entries;
    // A negative start counts as 0, and one past the end gives an empty list. The entries point
    // back to this series and must not outlive it.
    for (int i = qMax(0, from); i < count(); ++i)
        entries.append({label(i), pointColor(i), this, i});
    return entries;
}

QRect DrawMark(TChartCanvas& canvas, const TSeriesMarks& marks, const QString& text, QPointF anchor, int side) {
    QPainter& p = *canvas.painter;
    p.setFont(marks.font);
    const QFontMetrics fm(marks.font);
    const int pad = qMax(1, qRound(2 * canvas.lineScale));
    // At line scale 1 the padding is 2, so a text of 30 x 12 gets a box of 34 x 14.
    const QSize size(fm.horizontalAdvance(text) + 2 * pad, fm.height() + pad);
    const int gap = qRound(4 * canvas.lineScale);
    QRect box(QPoint(0, 0), size);
    switch (side) {
    // Centring first sets the height of the box; the second move then shifts it sideways only.
    case 1: box.moveCenter(anchor.toPoint()); box.moveLeft(qRound(anchor.x()) + gap); break;
    case 2: box.moveCenter(anchor.toPoint()); break;
    default: box.moveCenter(anchor.toPoint()); box.moveBottom(qRound(anchor.y()) - gap); break;
    }
    p.setPen(marks.frameVisible ? ScaledPen(canvas, Qt::black) : QPen(Qt::NoPen));
    // Without a valid background colour the box is not filled and the drawing shows through.
    p.setBrush(marks.backColor.isValid() ? QBrush(marks.backColor) : QBrush(Qt::NoBrush));
    p.drawRect(box);
    p.setPen(marks.color);
    p.drawText(box, Qt::AlignCenter, text);
    return box;
}
