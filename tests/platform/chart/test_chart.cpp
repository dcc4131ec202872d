// The chart pack: axis scales, bar geometry in pixels, stacks, pies, lines, legend and hit test.
#include "platform/chart/areaseries.h"
#include "platform/chart/barseries.h"
#include "platform/chart/chart.h"
#include "platform/chart/chartexport.h"
#include "platform/chart/lineseries.h"
#include "platform/chart/pieseries.h"
#include "platform/chart/pointseries.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The extent of the pixels of one colour inside a column of the picture.
int ColumnRun(const QImage& img, int x, QRgb color, int* top = nullptr) {
    // The value -1 stands for "no match yet". `first` stays at the topmost match while `last`
    // moves down, so rows of another colour in between count too: matches at rows 10, 11 and 15
    // give a run of 6. Without a match the result is 0 and `*top` becomes -1.
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(x, y) == color) {
            if (first < 0)
                first = y;
            last = y;
        }
    if (top)
        *top = first;
    return first < 0 ? 0 : last - first + 1;
}

// Besides returning the picture, rendering fills `chart.layout()`. The tests take their scales,
// rectangles and hit shapes from there, so they draw first and read the layout afterwards.
QImage Draw(TChart& chart, QSize size = {800, 600}) {
    return RenderChart(chart, size);
}

} // namespace

TEST(ChartScale, FixedAutomaticAndDegenerateRanges) {
    struct Case {
        const char* name;
        bool autoMin, autoMax;
        double min, max, inc;
        double dataMin, dataMax;
        bool hasData;
        double wantMin, wantMax;
        double wantInc; // 0: any positive
    };
    // In the last row the data (10 to 20) lies wholly above the fixed maximum of 5. The automatic
    // minimum then gives way and is placed one below the maximum, at 4, so that the range never
    // turns round. The crowded row would need 1000000 / 0.001, a thousand million steps, so its
    // increment may not be kept.
    const Case cases[] = {
        {"automatic", true, true, 0, 0, 0, 0, 40, true, 0, 40, 0},
        {"fixed ends and increment", false, false, 0, 50, 10, 3, 40, true, 0, 50, 10},
        {"all zero gets an axis", true, true, 0, 0, 0, 0, 0, true, 0, 1, 0},
        {"no data gets an axis", true, true, 0, 0, 0, 0, 0, false, 0, 1, 0},
        {"zero increment means automatic", false, false, 0, 5, 0, 0, 5, true, 0, 5, 0},
        {"crowded increment becomes automatic", false, false, 0, 1000000, 0.001, 0, 5, true, 0, 1000000, 0},
        {"fixed maximum below the data minimum", true, false, 0, 5, 0, 10, 20, true, 4, 5, 0},
    };
    for (const auto& c : cases) {
        TChartAxis a;
        a.autoMinimum = c.autoMin;
        a.autoMaximum = c.autoMax;
        a.minimum = c.min;
        a.maximum = c.max;
        a.increment = c.inc;
        const TAxisScale s = TChart::ComputeScale(a, c.dataMin, c.dataMax, c.hasData, 0, 400, 20);
        EXPECT_DOUBLE_EQ(s.minimum, c.wantMin) << c.name;
        EXPECT_DOUBLE_EQ(s.maximum, c.wantMax) << c.name;
        // A wanted increment of 0 leaves the exact step open; the two checks that follow still
        // demand a positive step and at most 80 steps over the range.
        if (c.wantInc > 0) {
            EXPECT_DOUBLE_EQ(s.increment, c.wantInc) << c.name;
        }
        EXPECT_GT(s.increment, 0) << c.name;
        EXPECT_LE((s.maximum - s.minimum) / s.increment, 80) << c.name;
    }
}

TEST(ChartBars, LengthsProportionalToValues) {
    for (bool horizontal : {false, true}) {
        TChart chart;
        chart.legend.visible = false;
        // The chart takes ownership through the unique_ptr and the test keeps a plain pointer,
        // valid as long as the chart lives. The cast is sound because the object made here is a
        // TBarSeries.
        auto* bars = static_cast<TBarSeries*>(chart.addSeries(std::make_unique<TBarSeries>(horizontal)));
        bars->colorEachPoint = true;
        const double values[] = {10, 25, 40};
        const QColor colors[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 160, 0)};
        for (int i = 0; i < 3; ++i)
            bars->add(values[i], QStringLiteral("L%1").arg(i), colors[i]);
        // Horizontal bars grow along the bottom axis, upright ones along the left axis; the fixed
        // range has to go to the axis that carries the values.
        TChartAxis& value = horizontal ? chart.bottomAxis : chart.leftAxis;
        // With the range fixed at 0 to 50, a bar's length is simply its value times the pixels per
        // unit: 10 takes a fifth of the axis, 25 half and 40 four fifths.
        value.setMinimum(0);
        value.setMaximum(50);
        const QImage img = Draw(chart);
        const TChartLayout& l = chart.layout();
        const double perUnit = horizontal ? l.bottomScale.pixelsPerUnit() : l.leftScale.pixelsPerUnit();
        for (int i = 0; i < 3; ++i) {
            // The recorded shape only tells which row or column to measure; its centre keeps the
            // measurement away from the bar's edges.
            const QRect r = l.hits.at(i).shape.boundingRect().toRect();
            // Measure the drawn colour, not the recorded rectangle.
            int len = 0;
            // This branch counts matching pixels, whereas ColumnRun takes the span from first to
            // last, so here a gap in the fill would shorten the result.
            if (horizontal) {
                const int y = r.center().y();
                for (int x = 0; x < img.width(); ++x)
                    len += img.pixel(x, y) == colors[i].rgb();
            } else {
                len = ColumnRun(img, r.center().x(), colors[i].rgb());
            }
            // The fill lies inside its one-pixel outline.
            EXPECT_NEAR(len + 1, values[i] * perUnit, 1.0) << "bar " << i << (horizontal ? " horizontal" : "");
        }
    }
}

TEST(ChartBars, StackedAndHundredPercent) {
    TChart chart;
    auto* a = chart.add<TBarSeries>();
    auto* b = chart.add<TBarSeries>();
    a->add(30, QStringLiteral("x"));
    b->add(10, QStringLiteral("x"));
    a->add(5, QStringLiteral("y"));
    b->add(15, QStringLiteral("y"));
    // Both series need the same mode. The categories add up to 30 + 10 = 40 for x and 5 + 15 = 20
    // for y.
    for (auto* s : {a, b})
        s->multiMode = TMultiMode::Stacked;
    Draw(chart);
    TValueRange r = b->valueRange();
    EXPECT_DOUBLE_EQ(r.maxY, 40); // stacked on a
    // The minimum is the lowest base of b, not its smallest value: b starts at 30 on x and at 5 on
    // y, where a ends.
    EXPECT_DOUBLE_EQ(r.minY, 5);
    for (auto* s : {a, b})
        s->multiMode = TMultiMode::Stacked100;
    // As shares, a fills 30 of 40 (75 %) on x and 5 of 20 (25 %) on y. Series b runs from there to
    // 100, hence its range of 25 to 100.
    Draw(chart);
    r = b->valueRange();
    EXPECT_DOUBLE_EQ(r.maxY, 100);
    EXPECT_DOUBLE_EQ(r.minY, 25);
    EXPECT_DOUBLE_EQ(a->valueRange().maxY, 75);
}

TEST(ChartBars, SideBySideSplitsTheSlot) {
    TChart chart;
    auto* a = chart.add<TBarSeries>();
    auto* b = chart.add<TBarSeries>();
    a->add(1);
    b->add(2);
    Draw(chart);
    const auto& hits = chart.layout().hits;
    // An ASSERT, since the next line reads both entries and must not run on a shorter list.
    ASSERT_EQ(hits.size(), 2);
    const QRectF ra = hits[0].shape.boundingRect(), rb = hits[1].shape.boundingRect();
    EXPECT_NEAR(ra.width(), rb.width(), 0.5);
    // Bars that touch are allowed; the half pixel absorbs fractional edges. An overlap would mean
    // that both series had been given the same part of the slot.
    EXPECT_LE(ra.right(), rb.left() + 0.5);
}

TEST(ChartPie, SectorsByShare) {
    TChart chart;
    auto* pie = chart.add<TPieSeries>();
    pie->add(1, QStringLiteral("a"), Qt::red);
    pie->add(3, QStringLiteral("b"), Qt::blue);
    pie->add(TChartSeries::kNoValue, QStringLiteral("c"), Qt::green);
    pie->add(0, QStringLiteral("d"), Qt::yellow);
    // The sum is 1 + 3 = 4, so a gets 360 / 4 = 90 degrees and b 270. The point without a value
    // and the zero add nothing to the sum.
    EXPECT_DOUBLE_EQ(pie->sweepOf(0), 90);
    EXPECT_DOUBLE_EQ(pie->sweepOf(1), 270);
    EXPECT_DOUBLE_EQ(pie->sweepOf(2), 0);
    const QImage img = Draw(chart);
    // Only the geometry is asked for, so the canvas carries the plot rectangle of the drawing just
    // made and no painter.
    const QRectF r = pie->pieRect(TChartCanvas{nullptr, chart.layout().plot});
    // Red holds the quarter from twelve to three o'clock, blue the rest.
    const QPointF c = r.center();
    // A quarter of the width is half the radius. Going 0.7 of that both across and up or down
    // gives a distance of about 0.99 times `rad`, so each probe lies on a diagonal midway between
    // centre and rim, clear of the sector borders.
    const double rad = r.width() / 4;
    EXPECT_EQ(img.pixel(QPointF(c.x() + rad * 0.7, c.y() - rad * 0.7).toPoint()), QColor(Qt::red).rgb());
    EXPECT_EQ(img.pixel(QPointF(c.x() - rad * 0.7, c.y() - rad * 0.7).toPoint()), QColor(Qt::blue).rgb());
    EXPECT_EQ(img.pixel(QPointF(c.x() - rad * 0.7, c.y() + rad * 0.7).toPoint()), QColor(Qt::blue).rgb());
    // Points with no sweep leave no hit shape behind: four points were added, two can be clicked.
    EXPECT_EQ(chart.layout().hits.size(), 2);
}

TEST(ChartLine, JoinedInInsertionOrder) {
    TChart chart;
    auto* line = chart.add<TLineSeries>();
    line->addXY(0, 3);
    line->addXY(2, 1);
    line->addXY(1, 2);
    Draw(chart);
    // The canvas is rebuilt from the finished layout, so linePieces computes with the same plot
    // and scales as the drawing did.
    TChartCanvas canvas;
    canvas.plot = chart.layout().plot;
    canvas.left = chart.layout().leftScale;
    canvas.bottom = chart.layout().bottomScale;
    const auto pieces = line->linePieces(canvas);
    // No point lacks a value, so the line is not broken and all three points belong to one piece.
    // Sorting by x would put the second point in the middle and fail the comparisons below.
    ASSERT_EQ(pieces.size(), 1);
    ASSERT_EQ(pieces[0].size(), 3);
    EXPECT_LT(pieces[0][0].x(), pieces[0][2].x());
    EXPECT_LT(pieces[0][2].x(), pieces[0][1].x()); // the third point lies between the first two
}

TEST(ChartLegend, PointsOrSeriesFirstShownAndInverted) {
    TChart chart;
    auto* a = chart.add<TBarSeries>();
    a->title = QStringLiteral("A");
    a->add(1, QStringLiteral("eins"));
    a->add(2, QStringLiteral("zwei\rzeilig"));
    // With a single series the legend lists its points, by their texts. The carriage return inside
    // a text becomes a blank, which keeps the entry on one line.
    auto entries = chart.legendEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].text, QStringLiteral("zwei zeilig"));
    auto* b = chart.add<TAreaSeries>();
    b->title = QStringLiteral("B");
    // A second series turns the legend over to series titles: still two entries, but now A and B
    // instead of the two points.
    entries = chart.legendEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].text, QStringLiteral("A"));
    // The order of the two settings shows here: inverting gives B, A, and skipping one entry then
    // leaves A. Skipping before inverting would leave B.
    chart.legend.inverted = true;
    chart.legend.firstShown = 1;
    entries = chart.legendEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].text, QStringLiteral("A"));
}

TEST(ChartHitTest, PartsOfTheChart) {
    TChart chart;
    chart.title.lines = {QStringLiteral("Titel")};
    chart.subTitle.lines = {QStringLiteral("Untertitel")};
    chart.foot.lines = {QStringLiteral("Fuß")};
    auto* bars = chart.add<TBarSeries>();
    bars->marks.visible = true;
    bars->add(10, QStringLiteral("a"));
    bars->add(20, QStringLiteral("b"));
    // The fixed range of 0 to 30 keeps the higher bar at two thirds of the plot's height, so the
    // probe in the plot's upper right corner meets the bare chart area.
    chart.leftAxis.setMinimum(0);
    chart.leftAxis.setMaximum(30);
    Draw(chart);
    const TChartLayout& l = chart.layout();
    const TChartSeries* hitSeries = nullptr;
    int hitIndex = -1;
    EXPECT_EQ(chart.clickedPart(l.hits[1].shape.boundingRect().center().toPoint(), &hitSeries, &hitIndex),
              TChartPart::Series);
    EXPECT_EQ(hitSeries, bars);
    EXPECT_EQ(hitIndex, 1);
    // The probes come from the layout of the drawing above, not from fixed pixels, so they hold
    // whatever fonts are in use. Only the last one, (1, 1), is a fixed place, outside every part.
    const struct {
        QPoint at;
        TChartPart part;
    } cases[] = {
        {l.title.center(), TChartPart::Title},
        {l.subTitle.center(), TChartPart::SubTitle},
        {l.foot.center(), TChartPart::Foot},
        {l.legend.center(), TChartPart::Legend},
        {l.markRects[0].center(), TChartPart::Marks},
        {QPoint(l.plot.left() - 5, l.plot.center().y()), TChartPart::Axis},
        {QPoint(l.plot.right() - 3, l.plot.top() + 3), TChartPart::ChartRect},
        {QPoint(1, 1), TChartPart::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chart.clickedPart(c.at), c.part) << int(c.part);
}

TEST(ChartHooks, BeforeSeriesAndAfterDraw) {
    TChart chart;
    chart.add<TBarSeries>()->add(3);
    QStringList calls;
    // The number of hits shows when the hook runs: 0 means that no bar has been recorded yet, and
    // after drawing the one bar has been.
    chart.onBeforeDrawSeries = [&](TChart& c, QPainter&) {
        calls << QStringLiteral("before:%1").arg(c.layout().hits.size());
    };
    chart.onAfterDraw = [&](TChart& c, QPainter&) { calls << QStringLiteral("after:%1").arg(c.layout().hits.size()); };
    Draw(chart);
    EXPECT_EQ(calls, QStringList({QStringLiteral("before:0"), QStringLiteral("after:1")}));
}

TEST(ChartDraw, TinyAndEmptyAreasDrawWithoutSeries) {
    // Even a size of 0 by 0 must come through without a crash. With no room for the plot no bar is
    // drawn, so nothing may be left to click.
    for (QSize size : {QSize(1, 1), QSize(10, 8), QSize(0, 0)}) {
        TChart chart;
        chart.title.lines = {QStringLiteral("Ein langer Titel")};
        chart.add<TBarSeries>()->add(5);
        Draw(chart, size);
        EXPECT_TRUE(chart.layout().hits.isEmpty()) << size.width();
    }
}

TEST(ChartPoints, ManyPointsDrawEveryOccupiedPixel) {
    TChart chart;
    chart.legend.visible = false;
    auto* cloud = chart.add<TPointSeries>();
    cloud->pointer.size = 1;
    const int n = TPointSeries::kManyPoints + 5000;
    // Both coordinates repeat after 100 points, so thousands of points share 100 places, for
    // example i = 50 at (50, 50) and i = 99 at (99, 93), since 693 mod 100 is 93. Only the very
    // last point is blue; the earlier ones at its place are red.
    for (int i = 0; i < n; ++i)
        cloud->addXY(i % 100, (i * 7) % 100, QString(), i == n - 1 ? QColor(Qt::blue) : QColor(Qt::red));
    const QImage img = Draw(chart);
    const TChartLayout& l = chart.layout();
    for (QPointF v : {QPointF(0, 0), QPointF(50, 50), QPointF(99, 93)}) {
        const QPoint at(qRound(l.bottomScale.toPixel(v.x())), qRound(l.leftScale.toPixel(v.y())));
        EXPECT_NE(img.pixel(at), qRgb(255, 255, 255)) << v.x() << "," << v.y();
    }
    // The last point at a pixel is the one that shows.
    const double lx = (n - 1) % 100, ly = ((n - 1) * 7) % 100;
    EXPECT_EQ(img.pixel(qRound(l.bottomScale.toPixel(lx)), qRound(l.leftScale.toPixel(ly))), QColor(Qt::blue).rgb());
    EXPECT_EQ(chart.clickedPart(l.plot.center()), TChartPart::Series);
    // Vector output draws the same cloud as shapes: the 100 distinct places (y = 7x mod 100).
    EXPECT_GE(ChartSvg(chart, {800, 600}).count("<rect"), 100);
}

TEST(ChartLegend, SidesCustomPlaceFrameAndTransparency) {
    const struct {
        TLegendAlignment side;
        bool custom;
    } cases[] = {{TLegendAlignment::Left, false}, {TLegendAlignment::Right, false}, {TLegendAlignment::Top, false},
                 {TLegendAlignment::Bottom, false}, {TLegendAlignment::Right, true}};
    for (const auto& c : cases) {
        TChart chart;
        chart.legend.alignment = c.side;
        chart.legend.customPosition = c.custom;
        chart.legend.positionPercent = QPointF(50, 50);
        auto* bars = chart.add<TBarSeries>();
        bars->colorEachPoint = true;
        bars->add(3, QStringLiteral("eins"), Qt::red);
        bars->add(4, QStringLiteral("zwei"), Qt::blue);
        Draw(chart);
        const TChartLayout& l = chart.layout();
        ASSERT_FALSE(l.legend.isNull());
        // The custom place wins over the side: 50 percent of 800 by 600 puts the corner at (400,
        // 300). The side checks are skipped because such a legend may lie over the plot.
        if (c.custom) {
            EXPECT_EQ(l.legend.topLeft(), QPoint(400, 300));
            continue;
        }
        switch (c.side) {
        case TLegendAlignment::Left: EXPECT_LT(l.legend.right(), l.plot.left()); break;
        case TLegendAlignment::Right: EXPECT_GT(l.legend.left(), l.plot.right()); break;
        case TLegendAlignment::Top: EXPECT_LT(l.legend.bottom(), l.plot.top()); break;
        case TLegendAlignment::Bottom: EXPECT_GT(l.legend.top(), l.plot.bottom()); break;
        }
    }
    // A transparent legend has neither frame nor fill: the background shows through its corner.
    TChart chart;
    // A background other than white, so that a white legend fill could not pass for transparency.
    chart.backColor = QColor(250, 240, 200);
    chart.legend.transparent = true;
    chart.add<TBarSeries>()->add(3, QStringLiteral("eins"));
    QImage img = Draw(chart);
    EXPECT_EQ(img.pixel(chart.layout().legend.topLeft()), chart.backColor.rgb());
    chart.legend.transparent = false;
    img = Draw(chart);
    EXPECT_EQ(img.pixel(chart.layout().legend.topLeft()), qRgb(0, 0, 0));
}

TEST(ChartWalls, ThreeDBlocksAndWalls) {
    TChart chart;
    chart.legend.visible = false;
    chart.view3D.enabled = true;
    auto* bars = chart.add<TBarSeries>();
    bars->color = QColor(200, 0, 0);
    bars->add(10, QStringLiteral("a"));
    chart.leftAxis.setMinimum(0);
    chart.leftAxis.setMaximum(20);
    const QImage img = Draw(chart);
    const TChartLayout& l = chart.layout();
    // Without depth the probes below would fall on the edges of the front face and the plot
    // instead of on the faces behind them.
    ASSERT_GT(l.dx, 0);
    const QRectF front = l.hits[0].shape.boundingRect();
    // The top face runs back and up from the front rectangle, in a darker tone.
    const QPoint top(qRound(front.center().x() + l.dx / 2.0), qRound(front.top() - l.dy / 2.0));
    EXPECT_EQ(img.pixel(top), QColor(200, 0, 0).darker(115).rgb());
    // The floor lies below the plot area's back, in the side colour.
    const QPoint floor(l.plot.left() + l.plot.width() / 20 + l.dx / 2, l.plot.bottom() - l.dy / 2);
    EXPECT_EQ(img.pixel(floor), chart.walls.sideColor.rgb());
}
