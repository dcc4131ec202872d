// Layout and drawing of the whole chart, the axis scales and the hit test.
#include "platform/chart/chart.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Ticks stops after this many steps, and ComputeScale replaces an increment that would need more,
// so a tiny fixed increment over a wide range cannot flood the axis.
constexpr int kMaxAxisLabels = 1000;

QStringList LabelLines(const QString& label) {
    QString t = label;
    // The pair must be replaced before the lone carriage return; the other way round "\r\n" would
    // turn into two line feeds and add an empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty parts are kept, so an empty label still yields one line and a block one line high.
    return t.split(QLatin1Char('\n'));
}

// The block is as wide as its widest line, and each line takes the full font height, empty ones
// included.
QSize TextBlockSize(const QFont& font, const QStringList& lines) {
    const QFontMetrics fm(font);
    int w = 0;
    for (const auto& l : lines)
        w = qMax(w, fm.horizontalAdvance(l));
    return {w, int(lines.size()) * fm.height()};
}

// A "nice" step (1, 2 or 5 times a power of ten) of at least `raw`.
double NiceStep(double raw) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // log10 below needs a positive finite number.
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    // The power of ten at or below `raw`. For 0.23 the logarithm is about -0.64, its floor -1 and
    // p 0.1; the loop then passes over 0.1 and 0.2 and returns 0.5.
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    // The small tolerance in the comparison keeps a `raw` that rounding left a hair above 0.2 at
    // the step 0.2 instead of jumping to 0.5.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw * (1 - 1e-9))
            return m * p;
    return 10 * p;
}

// Lines of `lines` wrapped at blanks to `width` pixels in `font`; false when a single word is
// wider than that.
bool WrapLines(const QFont& font, const QStringList& lines, int width, QStringList& out) {
    const QFontMetrics fm(font);
    bool fits = true;
    out.clear();
    for (const QString& line : lines) {
        // A line that fits is taken over unchanged, with its own runs of blanks; a wrapped line is
        // rebuilt with single blanks between its words.
        if (fm.horizontalAdvance(line) <= width) {
            out << line;
            continue;
        }
        QString current;
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            // The first word of a line is taken even when it is too wide, so no empty line is put
            // out before it and the loop moves on; the check further down then reports the misfit.
            if (current.isEmpty() || fm.horizontalAdvance(joined) <= width) {
                current = joined;
            } else {
                out << current;
                current = word;
            }
            if (fm.horizontalAdvance(current) > width)
                fits = false;
        }
        // Puts out the last, still open line. A too wide line made of blanks alone has no words
        // and becomes one empty line.
        out << current;
    }
    return fits;
}

// The font and lines with which a text fits `width` pixels and at most `maxHeight`: its lines
// wrapped at blanks, and the font made smaller (down to 6 pixels) while a word is still too wide
// or the lines too many.
QStringList FitText(const TChartText& text, int width, int maxHeight, QFont& font) {
    // Each call starts from the text's own font, so shrinking for a small chart leaves the setting
    // untouched and a later, larger drawing gets the full size again.
    font = text.font;
    QStringList out;
    for (int round = 0; round < 40; ++round) {
        const bool wide = !WrapLines(font, text.lines, width, out);
        const bool high = int(out.size()) * QFontMetrics(font).height() > maxHeight;
        // A QFont set in points reports a pixel size of -1, so the size is read and later written
        // back in whichever unit the font uses.
        const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        // The test stands between wrapping and shrinking, so leaving here returns lines that were
        // wrapped with exactly this font. At size 6 the lines are returned even if they still do
        // not fit.
        if ((!wide && !high) || size <= 6)
            break;
        // Rounding down makes a whole size drop by at least one each round: 16 becomes 14, 12, 10,
        // 9, 8, 7 and then 6.
        const double smaller = qMax(6.0, std::floor(size * 0.9));
        if (font.pixelSize() > 0)
            font.setPixelSize(int(smaller));
        else
            font.setPointSizeF(smaller);
    }
    return out;
}

// Ticks of a numeric axis: the multiples of the increment inside the range.
QVector<double> Ticks(const TAxisScale& s) {
    QVector<double> ticks;
    if (!(s.increment > 0))
        return ticks;
    // The ends are sorted first, so a scale whose minimum lies above its maximum yields the same
    // ticks.
    const double lo = qMin(s.minimum, s.maximum), hi = qMax(s.minimum, s.maximum);
    // The first multiple at or above the lower end: for a range from 3 with increment 2, ceil(1.5)
    // is 2 and the first tick 4. The tolerance keeps a tick that lies on the end itself when the
    // division comes out slightly too high.
    double v = std::ceil(lo / s.increment - 1e-9) * s.increment;
    // Repeated adding gathers rounding errors, so the upper end is widened by a billionth of a
    // step; otherwise the tick on the maximum could be lost.
    for (int n = 0; v <= hi + s.increment * 1e-9 && n < kMaxAxisLabels; ++n, v += s.increment)
        ticks.append(qAbs(v) < s.increment * 1e-9 ? 0.0 : v);
    return ticks;
}

} // namespace

// The fonts are sized in pixels, so FitText shrinks the title, subtitle and foot by pixel size
// unless a caller sets a font in points.
TChart::TChart() {
    title.font.setPixelSize(16);
    title.font.setBold(true);
    subTitle.font.setPixelSize(12);
    foot.font.setPixelSize(10);
    foot.color = Qt::darkRed;
    legend.font.setPixelSize(11);
    for (TChartAxis* a : {&leftAxis, &bottomAxis}) {
        a->labelFont.setPixelSize(10);
        a->titleFont.setPixelSize(11);
    }
}

TChart::~TChart() = default;

// The returned pointer stays valid while more series are added, because the vector moves only the
// owning pointers and not the series. It ends with removeAllSeries or with the chart.
TChartSeries* TChart::addSeries(std::unique_ptr<TChartSeries> series) {
    series_.push_back(std::move(series));
    return series_.back().get();
}

// Destroys the series, so pointers obtained from addSeries or series() must not be used after this
// call.
void TChart::removeAllSeries() {
    series_.clear();
}

// Keeps the order in which the series were added; draw and legendEntries both start from this
// list, so an inactive series counts in neither.
QList<TChartSeries*> TChart::activeSeries() const {
    QList<TChartSeries*> list;
    for (const auto& s : series_)
        if (s->active)
            list.append(s.get());
    return list;
}

QList<TLegendEntry> TChart::legendEntries() const {
    QList<TChartSeries*> shown;
    for (auto* s : activeSeries())
        if (s->showInLegend)
            shown.append(s);
    QList<TLegendEntry> entries;
    // Points are listed only when a single series is shown in the legend and asks for it; with two
    // or more, each series gets one entry with its title.
    const bool points = shown.size() == 1 && shown.first()->legendListsPoints();
    // An inverted legend needs the whole list, since the order is turned before the first entries
    // are cut off.
    if (points && !legend.inverted) {
        // Only the entries from the first shown one on (a series may have a million points).
        entries = shown.first()->pointEntries(qMax(0, legend.firstShown));
    } else {
        // An entry that stands for a whole series carries -1 in place of a point index.
        if (points)
            entries = shown.first()->pointEntries();
        else
            for (auto* s : shown)
                entries.append({s->title, s->color, s, -1});
        if (legend.inverted)
            std::reverse(entries.begin(), entries.end());
        // The cut counts in the displayed order: of five inverted entries with firstShown 2, the
        // points 2, 1 and 0 remain. A start beyond the end is held to the list's size and leaves
        // an empty list, for which placeLegend reserves no room.
        if (legend.firstShown > 0)
            entries = entries.mid(qMin(legend.firstShown, int(entries.size())));
    }
    // legendSize and paintLegend allow one text line per entry, so line breaks become blanks. The
    // pair goes first, or it would leave two blanks.
    for (auto& e : entries) {
        e.text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        e.text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        e.text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return entries;
}

// Fills in the range and the increment only; draw sets the start and end pixels afterwards, once
// the plot area is known.
TAxisScale TChart::ComputeScale(const TChartAxis& axis, double dataMin, double dataMax, bool hasData,
                                double padding, int pixels, int labelPixels) {
    TAxisScale s;
    // Without data the range collapses to zero and the padding is dropped, so an axis with two
    // automatic ends runs from 0 to 1.
    if (!hasData) {
        dataMin = 0;
        dataMax = 0;
        padding = 0;
    }
    // Padding widens automatic ends only; a fixed end is used exactly as set.
    double lo = axis.autoMinimum ? dataMin - padding : axis.minimum;
    double hi = axis.autoMaximum ? dataMax + padding : axis.maximum;
    // NaN or infinity would spread into the increment and the tick positions, so such an end is
    // replaced by a finite one.
    if (!std::isfinite(lo))
        lo = 0;
    if (!std::isfinite(hi))
        hi = lo + 1;
    // A single value of 50 without padding has a span of 5 and gives 50 to 55. With the maximum
    // fixed at 50 and data starting at 80, the span is 8 and the range becomes 42 to 50. Ends
    // fixed crosswise at 10 and 5 give 10 to 11.
    if (hi <= lo) {
        // A range without extent (an all-zero chart, one value, crossed fixed ends) still gets an
        // axis: it opens away from the fixed end.
        const double span = lo == 0 && hi == 0 ? 1 : qMax(qAbs(lo), qAbs(hi)) * 0.1;
        if (!axis.autoMaximum && axis.autoMinimum)
            lo = hi - span;
        else
            hi = lo + span;
    }
    s.minimum = lo;
    s.maximum = hi;
    // The number of labels that have room: 300 pixels at 24 per label give 12. Both qMax calls
    // keep the divisors here and below from being zero.
    const int fit = qMax(1, pixels / qMax(1, labelPixels));
    double inc = axis.increment;
    // A set increment may exceed the fitting number up to four times, as draw leaves out labels
    // that overlap. With room for 12, an increment of 1 over 0 to 100 exceeds 48 steps, so
    // NiceStep(8.33) makes it 10. The negated test also sends NaN and negative increments here.
    if (!(inc > 0) || (hi - lo) / inc > qMin(fit * 4, kMaxAxisLabels)) {
        inc = NiceStep((hi - lo) / fit);
        // Only steps below 1 need raising, since the nice steps from 1 upwards are whole already.
        // A fixed fractional increment that was accepted above is not changed.
        if (axis.wholeSteps && inc < 1)
            inc = 1;
    }
    s.increment = inc;
    return s;
}

QString TChart::valueLabel(double value, double increment) const {
    int decimals = 0;
    // The increment sets the least number of decimals, so labels of one axis line up: 0.5 gives
    // one decimal and 2 is written with one as well. The tolerance keeps 0.01 at two decimals if
    // its logarithm is slightly off. Six is the limit.
    if (increment > 0 && increment < 1)
        decimals = qBound(0, int(std::ceil(-std::log10(increment) - 1e-9)), 6);
    // Keep fractions like 0.25 whole.
    while (decimals < 6) {
        // Adds decimals until the value is whole at that scale. For 0.25 with increment 0.25 the
        // start is one decimal, 2.5 is not whole, 25 is, and two decimals are used.
        const double scaled = value * std::pow(10.0, decimals);
        if (qAbs(scaled - std::round(scaled)) < 1e-6)
            break;
        ++decimals;
    }
    QString t = locale.toString(value, 'f', decimals);
    // A tiny negative value rounds to "-0" or "-0.0"; the sign is dropped so that zero reads the
    // same from both sides.
    if (t.startsWith(QLatin1Char('-')) && locale.toDouble(t) == 0)
        t.remove(0, 1);
    return t;
}

void TChart::drawText(QPainter& p, const TChartText& text, QRect& area, bool atTop, QRect* out,
                      QStringList* drawnLines, QFont* drawnFont) {
    *out = QRect();
    // A hidden or blank text leaves `area` as it was and `out` null, so it takes no room and
    // clickedPart cannot hit it.
    if (!text.visible || text.lines.isEmpty() || text.text().trimmed().isEmpty())
        return;
    const int pad = qRound(3 * lineScale);
    // A text never takes more than a third of the chart's height.
    QFont font;
    // Two pads are kept free on either side, matching the line rectangles below. The height limit
    // reads layout_.bounds, so draw must set the bounds before the first call.
    const QStringList lines = FitText(text, area.width() - 4 * pad, qMax(1, layout_.bounds.height() / 3), font);
    if (drawnLines)
        *drawnLines = lines;
    if (drawnFont)
        *drawnFont = font;
    // Measured with the fitted font, not with text.font, which may be larger.
    const QFontMetrics fm(font);
    const int h = int(lines.size()) * fm.height() + 2 * pad;
    // QRect::bottom() is the last row inside, hence the + 1: with a bottom of 99 and a height of
    // 20 the strip covers rows 80 to 99.
    QRect r(area.left(), atTop ? area.top() : area.bottom() - h + 1, area.width(), h);
    // Shrinking the area here is what stacks the texts: the next one at the same edge starts where
    // this one ends.
    if (atTop)
        area.setTop(r.bottom() + 1);
    else
        area.setBottom(r.top() - 1);
    // The frame hugs the text block.
    const QSize block = TextBlockSize(font, lines);
    QRect box(0, 0, qMin(block.width() + 4 * pad, qMax(0, area.width())), h);
    if (text.alignment & Qt::AlignLeft)
        box.moveTopLeft(r.topLeft());
    else if (text.alignment & Qt::AlignRight)
        box.moveTopRight(r.topRight());
    else
        box.moveCenter(r.center());
    box.moveTop(r.top());
    if (text.backColor.isValid() || text.frameVisible) {
        p.setPen(text.frameVisible ? QPen(text.frameColor, qMax(1.0, lineScale)) : QPen(Qt::NoPen));
        p.setBrush(text.backColor.isValid() ? QBrush(text.backColor) : QBrush(Qt::NoBrush));
        p.drawRect(box);
    }
    p.setFont(font);
    p.setPen(text.color);
    for (int i = 0; i < lines.size(); ++i) {
        // Only the horizontal part of the alignment is passed on, because each line has a
        // rectangle of its own and is centred vertically in it.
        const QRect line(box.left() + 2 * pad, box.top() + pad + i * fm.height(), box.width() - 4 * pad, fm.height());
        p.drawText(line, int(text.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, lines.at(i));
    }
    *out = box;
}

QSize TChart::legendSize(const QList<TLegendEntry>& entries) const {
    const QFontMetrics fm(legend.font);
    // paintLegend works with the same padding and the same factor for the colour box; change them
    // together, or the entries no longer match the measured frame.
    const int pad = qRound(4 * lineScale);
    // Includes the gap to the text: a colorBoxWidth of 20 at scale 1 takes 32 + 4 = 36 pixels.
    // Without a colour box the gap goes too.
    const int box = legend.colorBoxWidth > 0 ? qRound(legend.colorBoxWidth * 1.6 * lineScale) + pad : 0;
    int textW = 0;
    for (const auto& e : entries)
        textW = qMax(textW, fm.horizontalAdvance(e.text));
    // At the top or bottom the entries stand side by side, so their widths add up, each followed
    // by two pads; otherwise the widest entry sets the width and the count the height.
    if (legend.alignment == TLegendAlignment::Top || legend.alignment == TLegendAlignment::Bottom) {
        int w = 0;
        for (const auto& e : entries)
            w += box + fm.horizontalAdvance(e.text) + 2 * pad;
        return {w + pad, fm.height() + 2 * pad};
    }
    return {box + textW + 3 * pad, int(entries.size()) * fm.height() + 2 * pad};
}

QRect TChart::placeLegend(const QList<TLegendEntry>& entries, QRect& panel) const {
    // The null rectangle tells paintLegend to draw nothing, and the panel keeps its full size.
    if (!legend.visible || entries.isEmpty())
        return {};
    const QSize size = legendSize(entries);
    const int gap = qRound(6 * lineScale);
    QRect r(QPoint(0, 0), size);
    // The position is a percentage of the whole chart, not of the panel: 50 on a chart 400 pixels
    // wide puts the left edge 200 pixels in. The panel is not reduced, so the legend may lie over
    // the plot.
    if (legend.customPosition) {
        const QRect& b = layout_.bounds;
        r.moveTopLeft(QPoint(b.left() + qRound(b.width() * legend.positionPercent.x() / 100),
                             b.top() + qRound(b.height() * legend.positionPercent.y() / 100)));
        return r;
    }
    switch (legend.alignment) {
    case TLegendAlignment::Left:
        r.moveLeft(panel.left());
        // With topPercent 10 and a panel 300 pixels high the legend starts 30 pixels below the
        // panel's top. Values outside 0 to 100 are held to the nearer end.
        r.moveTop(panel.top() + panel.height() * qBound(0, legend.topPercent, 100) / 100);
        panel.setLeft(r.right() + gap);
        break;
    case TLegendAlignment::Right:
        r.moveRight(panel.right());
        r.moveTop(panel.top() + panel.height() * qBound(0, legend.topPercent, 100) / 100);
        panel.setRight(r.left() - gap);
        break;
    case TLegendAlignment::Top:
        r.moveCenter(panel.center());
        // moveCenter has placed the legend in both directions; this keeps the horizontal centre
        // and puts it at the upper edge.
        r.moveTop(panel.top());
        panel.setTop(r.bottom() + gap);
        break;
    case TLegendAlignment::Bottom:
        r.moveCenter(panel.center());
        r.moveBottom(panel.bottom());
        panel.setBottom(r.top() - gap);
        break;
    }
    // A legend set far down by its percentage is pushed up until it ends at the chart's lower
    // edge. The room taken from the panel stays the same.
    if (r.bottom() > layout_.bounds.bottom())
        r.moveBottom(layout_.bounds.bottom());
    return r;
}

void TChart::paintLegend(QPainter& p, const QList<TLegendEntry>& entries, const QRect& r) {
    // Stored before the early return, so that the hit test sees a null rectangle when there is no
    // legend.
    layout_.legend = r;
    layout_.legendItems.clear();
    if (r.isNull())
        return;
    if (!legend.transparent) {
        p.setPen(legend.frameVisible ? QPen(Qt::black, qMax(1.0, lineScale)) : QPen(Qt::NoPen));
        p.setBrush(legend.color);
        p.drawRect(r);
    }
    const QFontMetrics fm(legend.font);
    const int pad = qRound(4 * lineScale);
    const int boxW = legend.colorBoxWidth > 0 ? qRound(legend.colorBoxWidth * 1.6 * lineScale) : 0;
    const bool row = !legend.customPosition &&
                     (legend.alignment == TLegendAlignment::Top || legend.alignment == TLegendAlignment::Bottom);
    int x = r.left() + pad, y = r.top() + pad;
    p.setFont(legend.font);
    for (const auto& e : entries) {
        const int tw = fm.horizontalAdvance(e.text);
        const QRect item(x, y, (boxW ? boxW + pad : 0) + tw, fm.height());
        if (boxW) {
            // The colour box fills the middle three fifths of the row: at a font height of 15 it
            // starts 3 pixels down and is 9 high.
            const QRect colorBox(x, y + fm.height() / 5, boxW, fm.height() * 3 / 5);
            p.setPen(QPen(Qt::black, qMax(1.0, lineScale)));
            // A fully transparent colour is shown as white, so the box does not let the legend's
            // background through.
            p.setBrush(e.color.alpha() == 0 ? QColor(Qt::white) : e.color);
            p.drawRect(colorBox);
        }
        p.setPen(legend.fontColor);
        p.drawText(QRect(x + (boxW ? boxW + pad : 0), y, tw + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   e.text);
        // Appended in step with `entries`, so an index into legendItems is also the index of the
        // entry drawn there.
        layout_.legendItems.append(item);
        if (row)
            x += item.width() + 2 * pad;
        else
            y += fm.height();
    }
}

void TChart::draw(QPainter& p, const QRect& rect) {
    // Starts from an empty layout; parts that are skipped this time must not keep rectangles or
    // hits from the last drawing.
    layout_ = TChartLayout();
    layout_.bounds = rect;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(frameVisible ? QPen(frameColor) : QPen(Qt::NoPen));
    p.setBrush(backColor);
    // A rectangle drawn with a one pixel pen covers one more column and row than its size, so it
    // is made smaller to keep the frame inside `rect`.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    if (!backImage.isNull())
        p.drawImage(rect.adjusted(1, 1, -1, -1), backImage);

    const QList<TChartSeries*> active = activeSeries();
    // Runs before the legend entries, value ranges and depth slots are read below, and hands each
    // series the full list of active ones.
    for (auto* s : active)
        s->prepare(active);

    // 2.5 percent of the shorter side, but at least 3 pixels: a chart of 400 by 200 gets a margin
    // of 5.
    const int margin = qMax(3, qRound(qMin(rect.width(), rect.height()) * 0.025));
    QRect panel = rect.adjusted(margin, margin, -margin, -margin);
    // The order of these calls and of placeLegend fixes the arrangement, as each works on what the
    // one before left of the panel: the subtitle comes under the title, and a side legend lies
    // between the texts.
    drawText(p, title, panel, true, &layout_.title, &layout_.titleLines, &layout_.titleFont);
    drawText(p, subTitle, panel, true, &layout_.subTitle);
    drawText(p, foot, panel, false, &layout_.foot);
    const QList<TLegendEntry> entries = legend.visible ? legendEntries() : QList<TLegendEntry>();
    // The legend is drawn last (over the series when freely placed); its place is reserved now.
    const QRect legendRect = placeLegend(entries, panel);

    // One series that uses axes is enough to draw them; if every active series does without, the
    // whole panel goes to the series.
    bool axes = false;
    for (auto* s : active)
        axes = axes || s->usesAxes();
    // With no series at all the chart still shows its empty axes and walls.
    if (active.isEmpty())
        axes = true;
    layout_.axes = axes;

    // Carries the painter, scales and plot area to the series and brings back the hits and mark
    // rectangles that are copied into the layout at the end.
    TChartCanvas canvas;
    canvas.painter = &p;
    canvas.view3D = view3D.enabled;
    canvas.lineScale = lineScale;
    canvas.locale = locale;

    if (axes && panel.width() > 0 && panel.height() > 0) {
        // Data ranges on both axes.
        TValueRange all;
        double padX = 0, padY = 0;
        bool labelsX = false, labelsY = false;
        const TChartSeries* labelSeries = nullptr;
        for (auto* s : active) {
            if (!s->usesAxes())
                continue;
            // Empty ranges are left out so that a series without data does not pull the axes
            // towards its default values.
            const TValueRange r = s->valueRange();
            if (!r.empty) {
                all.include(r.minX, r.minY);
                all.include(r.maxX, r.maxY);
            }
            // The padding belongs to the axis along which the categories run, which is the left
            // one for horizontal series. The largest padding among the series wins.
            if (s->horizontal())
                padY = qMax(padY, s->categoryPadding());
            else
                padX = qMax(padX, s->categoryPadding());
            // The first suitable series supplies the category labels for the whole chart, so at
            // most one of the two axes shows categories and the other shows numbers.
            if (s->categoryLabels() && s->labelsOnAxis && !labelSeries && s->hasLabels()) {
                labelSeries = s;
                (s->horizontal() ? labelsY : labelsX) = true;
            }
        }
        const QFontMetrics lfm(leftAxis.labelFont), bfm(bottomAxis.labelFont);
        const int tick = qRound(4 * lineScale);
        // First pass: scales over a provisional length, to measure the labels.
        TAxisScale ls = ComputeScale(leftAxis, all.minY, all.maxY, !all.empty, padY, panel.height(),
                                     lfm.height() * 2);
        // The labels are not known yet, so the width of five digits stands in for the room one
        // label needs.
        TAxisScale bs = ComputeScale(bottomAxis, all.minX, all.maxX, !all.empty, padX, panel.width(),
                                     bfm.horizontalAdvance(QStringLiteral("00000")));
        // Label texts: category labels at the points' positions, or numbers at the ticks.
        auto labelsOf = [&](const TAxisScale& s, bool categories, bool alongLeft) {
            QVector<QPair<double, QString>> out;
            if (categories && labelSeries) {
                for (int i = 0; i < labelSeries->count(); ++i) {
                    const double pos = labelSeries->position(i);
                    // With a fixed axis range some points may lie outside; their labels are
                    // skipped, with a little tolerance for points exactly on an end.
                    if (pos < qMin(s.minimum, s.maximum) - 1e-9 || pos > qMax(s.minimum, s.maximum) + 1e-9)
                        continue;
                    out.append({pos, labelSeries->label(i)});
                }
            } else {
                for (double v : Ticks(s))
                    out.append({v, valueLabel(v, s.increment)});
            }
            Q_UNUSED(alongLeft);
            return out;
        };
        auto leftLabels = labelsOf(ls, labelsY, true);
        int leftW = 0;
        if (leftAxis.visible && leftAxis.labelsVisible)
            for (const auto& l : leftLabels)
                leftW = qMax(leftW, TextBlockSize(leftAxis.labelFont, LabelLines(l.second)).width());
        // The title is drawn turned by a quarter, so its font height is what it takes from the
        // width.
        const int leftTitleW =
            leftAxis.visible && leftAxis.titleVisible && !leftAxis.title.trimmed().isEmpty() ? QFontMetrics(leftAxis.titleFont).height() + tick : 0;
        auto bottomLabels = labelsOf(bs, labelsX, false);
        int bottomH = 0;
        if (bottomAxis.visible && bottomAxis.labelsVisible)
            for (const auto& l : bottomLabels)
                bottomH = qMax(bottomH, TextBlockSize(bottomAxis.labelFont, LabelLines(l.second)).height());
        const int bottomTitleH = bottomAxis.visible && bottomAxis.titleVisible && !bottomAxis.title.trimmed().isEmpty()
                                     ? QFontMetrics(bottomAxis.titleFont).height() + tick
                                     : 0;
        QRect plot = panel;
        // From the left come the title, the labels, and two tick lengths for the tick and the gap
        // beside it: 18 + 30 + 2 * 4 moves the plot 56 pixels in.
        plot.setLeft(panel.left() + leftTitleW + leftW + 2 * tick);
        plot.setBottom(panel.bottom() - bottomTitleH - bottomH - 2 * tick);
        // Half a label of room at the top and the right for the end labels.
        plot.setTop(plot.top() + lfm.height() / 2);
        plot.setRight(plot.right() - bfm.horizontalAdvance(QStringLiteral("00")) / 2);
        if (view3D.enabled && plot.width() > 0 && plot.height() > 0) {
            // The depth follows the shorter side of the plot: 400 by 200 at 15 percent gives 30,
            // so the back lies 30 to the right and 30 up when orthogonal, otherwise 15 up. The
            // plot gives up that room at the top and right, which keeps the shifted back wall
            // inside the panel.
            const int d = qRound(qMin(plot.width(), plot.height()) * view3D.depthPercent / 100.0);
            canvas.dx = d;
            canvas.dy = view3D.orthogonal ? d : d / 2;
            plot.setTop(plot.top() + canvas.dy);
            plot.setRight(plot.right() - canvas.dx);
        }
        layout_.plot = plot;
        layout_.dx = canvas.dx;
        layout_.dy = canvas.dy;
        layout_.leftAxisArea = QRect(QPoint(panel.left(), plot.top()), QPoint(plot.left() - 1, plot.bottom()));
        layout_.bottomAxisArea = QRect(QPoint(plot.left(), plot.bottom() + 1), QPoint(plot.right(), panel.bottom()));
        // Labels, titles and depth may have used up a small panel, so the size is tested again
        // before anything is scaled to it.
        if (plot.width() > 0 && plot.height() > 0) {
            // Final scales over the real lengths.
            ls = ComputeScale(leftAxis, all.minY, all.maxY, !all.empty, padY, plot.height(), lfm.height() * 2);
            bs = ComputeScale(bottomAxis, all.minX, all.maxX, !all.empty, padX, plot.width(),
                              bfm.horizontalAdvance(QStringLiteral("00000")));
            // Pixel rows count downwards, so the left scale starts at the plot's bottom to have
            // its minimum there.
            ls.startPixel = plot.bottom();
            ls.endPixel = plot.top();
            bs.startPixel = plot.left();
            bs.endPixel = plot.right();
            canvas.left = ls;
            canvas.bottom = bs;
            canvas.plot = plot;
            layout_.leftScale = ls;
            layout_.bottomScale = bs;
            // The shorter plot can lead to a coarser increment, so the labels are built again. The
            // margins keep the sizes measured in the first pass.
            leftLabels = labelsOf(ls, labelsY, true);
            bottomLabels = labelsOf(bs, labelsX, false);
            // The step from the front plane to the back one: to the right and, because rows count
            // downwards, up by a negative amount.
            const QPoint back(canvas.dx, -canvas.dy);
            // Walls: back wall, and in 3D the left wall and the floor.
            if (walls.visible) {
                if (view3D.enabled) {
                    QPolygon leftWall, floor;
                    leftWall << plot.topLeft() << plot.bottomLeft() << plot.bottomLeft() + back << plot.topLeft() + back;
                    floor << plot.bottomLeft() << plot.bottomRight() << plot.bottomRight() + back
                          << plot.bottomLeft() + back;
                    p.setPen(QPen(walls.frameColor));
                    p.setBrush(walls.sideColor);
                    p.drawPolygon(leftWall);
                    p.setBrush(walls.floorColor);
                    p.drawPolygon(floor);
                }
                p.setPen(QPen(walls.frameColor));
                p.setBrush(walls.backSolid ? QBrush(walls.backColor) : QBrush(Qt::NoBrush));
                p.drawRect(plot.translated(back));
            }
            // Grid lines on the back wall.
            auto gridAt = [&](bool vertical, double px) {
                if (vertical)
                    p.drawLine(QPointF(px, plot.bottom()) + back, QPointF(px, plot.top()) + back);
                else
                    p.drawLine(QPointF(plot.left(), px) + back, QPointF(plot.right(), px) + back);
            };
            QPen gridPen(leftAxis.gridColor, 1, Qt::DotLine);
            if (leftAxis.gridVisible && leftAxis.visible) {
                p.setPen(gridPen);
                for (const auto& l : leftLabels)
                    gridAt(false, ls.toPixel(l.first));
            }
            gridPen.setColor(bottomAxis.gridColor);
            // Category labels on the bottom axis get no vertical grid lines; the left axis has no
            // such exception.
            if (bottomAxis.gridVisible && bottomAxis.visible && !labelsX) {
                p.setPen(gridPen);
                for (const auto& l : bottomLabels)
                    gridAt(true, bs.toPixel(l.first));
            }
            // Axis lines, ticks, labels and titles.
            if (leftAxis.visible) {
                p.setPen(QPen(leftAxis.axisColor, qMax(1.0, lineScale)));
                p.drawLine(plot.topLeft(), plot.bottomLeft());
                p.setFont(leftAxis.labelFont);
                // Numeric labels come from the bottom upwards, and this holds the top of the last
                // one drawn. Labels 12 pixels high at y 100 and y 90 cover rows 94 to 105 and 84
                // to 95, so the second is left out, though its tick is drawn. The start value lets
                // the first label through.
                int lastTop = INT_MAX;
                for (const auto& l : leftLabels) {
                    const int y = qRound(ls.toPixel(l.first));
                    p.setPen(QPen(leftAxis.axisColor, qMax(1.0, lineScale)));
                    p.drawLine(plot.left() - tick, y, plot.left(), y);
                    if (!leftAxis.labelsVisible)
                        continue;
                    const QStringList lines = LabelLines(l.second);
                    const QSize sz = TextBlockSize(leftAxis.labelFont, lines);
                    QRect r(plot.left() - 2 * tick - sz.width(), y - sz.height() / 2, sz.width(), sz.height());
                    if (r.bottom() >= lastTop) // labels that would overlap the one below are left out
                        continue;
                    lastTop = r.top();
                    p.setPen(leftAxis.labelColor);
                    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, lines.join(QLatin1Char('\n')));
                    layout_.leftLabels.append(l.second);
                }
                if (leftTitleW) {
                    p.save();
                    p.setFont(leftAxis.titleFont);
                    p.setPen(leftAxis.titleColor);
                    // After the turn x runs up the screen and y to the right, so a rectangle from
                    // minus half the plot's height is centred on the plot and begins at the
                    // panel's left edge. The save and restore around it keep the turn from the
                    // drawing that follows.
                    p.translate(panel.left(), plot.center().y());
                    p.rotate(-90);
                    const QFontMetrics tfm(leftAxis.titleFont);
                    p.drawText(QRect(-plot.height() / 2, 0, plot.height(), tfm.height()), Qt::AlignCenter,
                               leftAxis.title);
                    p.restore();
                }
            }
            if (bottomAxis.visible) {
                p.setPen(QPen(bottomAxis.axisColor, qMax(1.0, lineScale)));
                p.drawLine(plot.bottomLeft(), plot.bottomRight());
                p.setFont(bottomAxis.labelFont);
                // The counterpart of lastTop: the right edge of the last label drawn, starting low
                // enough that the first one passes.
                int lastRight = INT_MIN;
                for (const auto& l : bottomLabels) {
                    const int x = qRound(bs.toPixel(l.first));
                    p.setPen(QPen(bottomAxis.axisColor, qMax(1.0, lineScale)));
                    p.drawLine(x, plot.bottom(), x, plot.bottom() + tick);
                    if (!bottomAxis.labelsVisible)
                        continue;
                    const QStringList lines = LabelLines(l.second);
                    const QSize sz = TextBlockSize(bottomAxis.labelFont, lines);
                    QRect r(x - sz.width() / 2, plot.bottom() + 2 * tick, sz.width(), sz.height());
                    if (r.left() <= lastRight) // labels that would overlap the one before are left out
                        continue;
                    lastRight = r.right();
                    p.setPen(bottomAxis.labelColor);
                    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, lines.join(QLatin1Char('\n')));
                    layout_.bottomLabels.append(l.second);
                }
                if (bottomTitleH) {
                    p.setFont(bottomAxis.titleFont);
                    p.setPen(bottomAxis.titleColor);
                    const QFontMetrics tfm(bottomAxis.titleFont);
                    p.drawText(QRect(plot.left(), panel.bottom() - tfm.height() + 1, plot.width(), tfm.height()),
                               Qt::AlignCenter, bottomAxis.title);
                }
            }
        }
    } else if (panel.width() > 0 && panel.height() > 0) {
        canvas.plot = panel;
        layout_.plot = panel;
    }

    if (onBeforeDrawSeries)
        onBeforeDrawSeries(*this, p);

    if (canvas.plot.width() > 0 && canvas.plot.height() > 0) {
        // Series behind the others first.
        QList<TChartSeries*> order = active;
        // A higher slot lies further back and is drawn earlier. The stable sort keeps series that
        // share a slot in the order they were added.
        std::stable_sort(order.begin(), order.end(), [](const TChartSeries* a, const TChartSeries* b) {
            return a->depthSlot > b->depthSlot;
        });
        p.save();
        // The clip takes in the 3D offset at the top and right, and one more pixel all round so
        // that lines on the edge are not cut.
        if (clipPoints && axes)
            p.setClipRect(canvas.plot.adjusted(-1, -canvas.dy - 1, canvas.dx + 1, 1));
        for (auto* s : order) {
            // The slot becomes a share of the depth: slot 1 of 4 reaches from 0.25 to 0.5. qMax
            // avoids dividing by zero, and the double type avoids integer division.
            const double layers = qMax(1, s->depthSlots);
            canvas.depthFront = s->depthSlot / layers;
            canvas.depthBack = (s->depthSlot + 1) / layers;
            s->draw(canvas);
        }
        // Ends the clipping before the marks, which may reach beyond the plot. They have a loop of
        // their own so that no series is drawn over another one's marks.
        p.restore();
        for (auto* s : order) {
            const double layers = qMax(1, s->depthSlots);
            canvas.depthFront = s->depthSlot / layers;
            canvas.depthBack = (s->depthSlot + 1) / layers;
            s->drawMarks(canvas);
        }
    }
    layout_.hits = canvas.hits;
    layout_.markRects = canvas.markRects;

    paintLegend(p, entries, legendRect);
    // Undoes the painter changes made since the start, so onAfterDraw gets the painter with the
    // caller's settings.
    p.restore();
    if (onAfterDraw)
        onAfterDraw(*this, p);
}

// Answers from the stored layout alone, so it gives None until the first draw. `series` and
// `index` are written only when the result is Series; the caller has to preset them for other
// results.
TChartPart TChart::clickedPart(const QPoint& point, const TChartSeries** series, int* index) const {
    if (layout_.legend.contains(point))
        return TChartPart::Legend;
    for (const QRect& r : layout_.markRects)
        if (r.contains(point))
            return TChartPart::Marks;
    // Searched from the end, so where shapes overlap the one added last is found.
    for (auto it = layout_.hits.crbegin(); it != layout_.hits.crend(); ++it) {
        if (it->shape.contains(QPointF(point))) {
            if (series)
                *series = it->series;
            if (index)
                *index = it->index;
            return TChartPart::Series;
        }
    }
    if (layout_.title.contains(point))
        return TChartPart::Title;
    if (layout_.subTitle.contains(point))
        return TChartPart::SubTitle;
    if (layout_.foot.contains(point))
        return TChartPart::Foot;
    if (layout_.axes && (layout_.leftAxisArea.contains(point) || layout_.bottomAxisArea.contains(point)))
        return TChartPart::Axis;
    // The plot area counts only when the chart holds a series, active or not; an empty chart gives
    // None here.
    if (layout_.plot.contains(point) && seriesCount() > 0)
        return TChartPart::ChartRect;
    return TChartPart::None;
}
