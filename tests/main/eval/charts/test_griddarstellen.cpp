// Building the chart from result grids: every chart kind drawn to PNG and SVG, with the values,
// colours, hatches, sectors, boxes and lines where they belong; the grid rules as tables of cases.
#include "common/controls/colorvalue.h"
#include "main/eval/charts/boxplotseries.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/tableseries.h"
#include "main/eval/charts/vertlineseries.h"
#include "platform/chart/barseries.h"
#include "platform/chart/chartexport.h"
#include "platform/chart/pieseries.h"

#include <QXmlStreamReader>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {

// The plain two-column result. The values carry a decimal comma, and the last row is the sum of
// the three above it, 12.35 + 30 + 8 = 50.35. The column chart leaves that row out and shows three
// points; the table kind keeps it.
TResultGrid Haeufigkeit() {
    return TResultGrid::FromRows({{"Frage", "Anzahl"},
                                  {"sehr gut", "12,35"},
                                  {"gut", "30"},
                                  {"schlecht", "8"},
                                  {"Summe", "50,35"}});
}

// A cross table whose last row and last column are both sums. As columns it gives three series of
// two points, as a table four series of three.
TResultGrid Kreuz() {
    return TResultGrid::FromRows({{"A/B", "Männer", "Frauen", "Divers", "Summe"},
                                  {"jung", "10", "20", "5", "35"},
                                  {"alt", "15", "5", "0", "20"},
                                  {"Summe", "25", "25", "5", "55"}});
}

// Picks a grid whose columns suit the kind. Kinds without a case of their own get the frequencies.
TResultGrid Grid(int art) {
    switch (art) {
    case 15:
        // The columns run median, upper end, lower end, upper quartile, lower quartile. The empty
        // last row stands in the place of the sum and yields no box.
        return TResultGrid::FromRows({{"Box", "Median", "oben", "unten", "Q3", "Q1"},
                                      {"jung", "30", "50", "10", "40", "20"},
                                      {"alt", "60", "80", "35", "70", "45"},
                                      {"Summe", "", "", "", "", ""}});
    case 19:
        // Pairs of x and y. There is no closing sum row, because the scatter chart turns each row
        // below the header into a point.
        return TResultGrid::FromRows({{"Gewicht", ""}, {"1", "2"}, {"2", "4"}, {"3", "5"}, {"4", "9"}});
    case 9: case 12: case 10: case 13:
        return TResultGrid::FromRows({{"A", "Mittelwert"}, {"eins", "3,2"}, {"zwei", "4,1"}, {"drei", "2,5"},
                                      {"Mittelwert", "3,3"}});
    default: return Haeufigkeit();
    }
}

// Collects the contents of the SVG's text elements in document order. Text in nested elements is
// included and runs of whitespace shrink to one blank, so a title can be found as one string.
// Malformed XML ends the loop and fails the expectation, and the texts read so far are still
// returned.
QStringList SvgTexts(const QByteArray& svg) {
    QStringList texts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// Takes the colour apart with red in the lowest byte, the reverse of QRgb: 0x0000FF is red and
// 0xFF0000 is blue. Comparing the raw number with a pixel would swap red and blue.
QColor Win(quint32 v) {
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

} // namespace

TEST(GridDarstellen, EveryKindToPngAndSvg) {
    const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 18, 19, 20};
    for (int art : kinds) {
        TOvTChart chart;
        chart.Art = art;
        chart.WerteZeigen = true;
        chart.chart().title.lines = {QStringLiteral("Art %1").arg(art)};
        chart.GridDarstellen(Grid(art));
        // An assertion, since the remaining checks of this kind mean nothing without a series.
        ASSERT_GT(chart.chart().seriesCount(), 0) << art;
        // The bytes are decoded again, so the check covers the encoded file and not just the
        // drawing.
        const QImage png = QImage::fromData(ChartPictureBytes(chart.chart(), {800, 600}, TPictureFormat::Png));
        ASSERT_EQ(png.size(), QSize(800, 600)) << art;
        // The hits are the shapes of the last drawing, so this has to come after the picture has
        // been made.
        EXPECT_FALSE(chart.chart().layout().hits.isEmpty()) << "nothing drawn for kind " << art;
        const QStringList texts = SvgTexts(ChartSvg(chart.chart(), {800, 600}));
        // The scatter chart takes its title from the grid's header cells.
        const QString titel = art == 19 ? QStringLiteral("Gewicht") : QStringLiteral("Art %1").arg(art);
        EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(titel)) << art;
        // Kinds 15 and 19 are left out because their grids hold neither of the two words. The
        // profile grid has the row "zwei", the frequencies have "gut".
        if (art != 19 && art != 15) {
            EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(art == 9 || art == 10 || art == 12 || art == 13
                                                                  ? QStringLiteral("zwei")
                                                                  : QStringLiteral("gut")))
                << art << ": " << texts.join(QLatin1Char('|')).toStdString();
        }
    }
}

// Measures the bars in the finished picture: the pixels in a bar's colour are counted along the
// value direction and compared with the value times the axis scale. Kind 1 stands upright and is
// counted down a column, kind 2 lies and is counted along a row.
TEST(GridDarstellen, BarLengthsAndMarks) {
    for (int art : {1, 2}) {
        TOvTChart chart;
        chart.Art = art;
        chart.WerteZeigen = true;
        chart.chart().legend.visible = false;
        chart.GridDarstellen(Haeufigkeit());
        // Hidden once more after the chart is built, so that the setting holds for the drawing. A
        // legend key in a bar's colour would add to the pixel count and to the number of SVG
        // shapes with that fill.
        chart.chart().legend.visible = false;
        chart.GetKommentar1()->Visible = chart.GetKommentar2()->Visible = false;
        const QImage img = RenderChart(chart.chart(), {800, 600});
        const TChartLayout& l = chart.chart().layout();
        // The value axis is the left one for upright bars and the bottom one for lying bars.
        const double perUnit = art == 1 ? l.leftScale.pixelsPerUnit() : l.bottomScale.pixelsPerUnit();
        const double values[] = {12.35, 30, 8};
        for (int i = 0; i < 3; ++i) {
            // Only the centre of the shape is used; the length comes from the picture itself.
            const QRect r = l.hits.at(i).shape.boundingRect().toRect();
            const QRgb farbe = Win(TOvTChart::Farbe(i)).rgb();
            int len = 0;
            if (art == 1) {
                for (int y = 0; y < img.height(); ++y)
                    len += img.pixel(r.center().x(), y) == farbe;
            } else {
                for (int x = 0; x < img.width(); ++x)
                    len += img.pixel(x, r.center().y()) == farbe;
            }
            // The coloured run is taken to be one pixel shorter than the bar, hence the + 1. The
            // tolerance of one pixel covers rounding of the ends.
            EXPECT_NEAR(len + 1, values[i] * perUnit, 1.0) << "kind " << art << " bar " << i;
        }
        // The value axis reaches 1.1 times the largest value with an increment of a whole eleventh.
        const TChartAxis& wert = art == 1 ? chart.chart().leftAxis : chart.chart().bottomAxis;
        // The largest value is 30: 30 * 1.1 = 33, and an eleventh of that is 3.
        EXPECT_DOUBLE_EQ(wert.maximum, 33);
        EXPECT_DOUBLE_EQ(wert.increment, 3);
        // One shape per bar in the SVG, and the marks rounded to one decimal.
        const QByteArray svg = ChartSvg(chart.chart(), {800, 600});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(svg.count(("fill=\"" + Win(TOvTChart::Farbe(i)).name() + "\"").toLatin1()), 1) << art << i;
        const QString texts = SvgTexts(svg).join(QLatin1Char('|'));
        // 12.35 has no exact binary form and is stored slightly below the half, so a plain
        // conversion to one decimal would give 12,3. The mark has to read 12,4.
        for (const char* mark : {"12,4", "30", "8"})
            EXPECT_TRUE(texts.contains(QLatin1String(mark))) << mark << " in " << texts.toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("12,35")));
    }
}

TEST(GridDarstellen, ColourModesAndHatching) {
    // Draws the frequencies in one colour mode and returns the picture with the bar areas. Each
    // area is drawn in by 2 pixels per side to keep the outline out of the probes. The rectangles
    // are copied because the chart, and its layout with it, ends with the lambda.
    auto render = [](int modus, bool hatch) {
        TOvTChart chart;
        chart.Art = 1;
        chart.FarbModus = modus;
        chart.Schraffiert = hatch;
        // Mode and hatching are set before this call, which is where the series get their colours.
        chart.GridDarstellen(Haeufigkeit());
        chart.GetKommentar1()->Visible = chart.GetKommentar2()->Visible = false;
        QImage img = RenderChart(chart.chart(), {800, 600});
        QVector<QRect> bars;
        for (const auto& h : chart.chart().layout().hits)
            bars << h.shape.boundingRect().toRect().adjusted(2, 2, -2, -2);
        return std::make_pair(img, bars);
    };
    {
        // Mode 4 gives each bar its own colour from the palette.
        const auto [img, bars] = render(4, false);
        for (int i = 0; i < bars.size(); ++i)
            EXPECT_EQ(img.pixel(bars[i].center()), Win(TOvTChart::Farbe(i)).rgb()) << i;
    }
    {
        // Mode 3 uses the greys, and the rest of the picture must be free of colour too.
        const auto [img, bars] = render(3, false);
        for (int i = 0; i < bars.size(); ++i)
            EXPECT_EQ(img.pixel(bars[i].center()), Win(TOvTChart::Grau(i)).rgb()) << i;
        // Every third pixel in both directions is enough to find coloured text, lines or areas.
        // The assertion stops at the first one instead of reporting thousands.
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) {
                const QColor c(img.pixel(x, y));
                ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue())
                    << "colour at " << x << "," << y << " " << c.name().toStdString();
            }
    }
    {
        // Mode 2 leaves the inside of the bars white.
        const auto [img, bars] = render(2, false);
        for (const QRect& b : bars)
            EXPECT_EQ(img.pixel(b.center()), qRgb(255, 255, 255));
    }
    {
        const auto [img, bars] = render(4, true);
        for (int i = 0; i < bars.size(); ++i) {
            // A hatched bar must show both the white ground and its own colour. Asking for more
            // than 10 pixels of each keeps a few stray ones from passing as a pattern.
            int weiss = 0, farbig = 0;
            for (int y = bars[i].top(); y <= bars[i].bottom(); ++y)
                for (int x = bars[i].left(); x <= bars[i].right(); ++x) {
                    weiss += img.pixel(x, y) == qRgb(255, 255, 255);
                    farbig += img.pixel(x, y) == Win(TOvTChart::Farbe(i)).rgb();
                }
            EXPECT_GT(weiss, 10) << i;
            EXPECT_GT(farbig, 10) << i;
        }
    }
}

TEST(GridDarstellen, PieBoxAndProfile) {
    {
        TOvTChart chart;
        chart.Art = 6;
        chart.GridDarstellen(Haeufigkeit());
        auto* pie = dynamic_cast<TPieSeries*>(chart.chart().series(0));
        ASSERT_TRUE(pie);
        // The full circle is the sum of the three slices, not that sum plus the sum row: 30 /
        // 50.35 * 360 is about 214.5 degrees. Counting the sum row as a slice would halve the
        // angle.
        EXPECT_NEAR(pie->sweepOf(1), 30 / 50.35 * 360, 1e-9);
    }
    {
        TOvTChart chart;
        chart.Art = 15;
        chart.GetKommentar1()->Visible = chart.GetKommentar2()->Visible = false;
        chart.GridDarstellen(Grid(15));
        auto* box = dynamic_cast<TBoxPlotSeries*>(chart.chart().series(0));
        ASSERT_TRUE(box);
        // Two boxes from three rows: the empty last row is dropped.
        EXPECT_EQ(box->count(), 2);
        const QImage img = RenderChart(chart.chart(), {800, 600});
        const TChartLayout& l = chart.chart().layout();
        // Probes 5 pixels to the right of the first box's middle, away from a line running down
        // the centre. This box has its median at 30, quartiles at 20 and 40 and ends at 10 and 50,
        // so 35 lies in the upper half of the box and 45 between the box and the upper end.
        const int x = qRound(l.bottomScale.toPixel(0)) + 5;
        auto row = [&](double v) { return qRound(l.leftScale.toPixel(v)); };
        const QRgb rot = Win(TOvTChart::Farbe(0)).rgb();
        EXPECT_EQ(img.pixel(x, row(35)), rot);                    // inside the box
        EXPECT_NE(img.pixel(x, row(45)), rot);                    // above the upper quartile
        EXPECT_EQ(img.pixel(x, row(30)), qRgb(255, 255, 255));    // the median line
        EXPECT_NE(img.pixel(x - 3, row(50)), qRgb(255, 255, 255)); // the upper cap
        EXPECT_NE(img.pixel(x - 3, row(10)), qRgb(255, 255, 255)); // the lower cap
    }
    {
        TOvTChart chart;
        chart.Art = 9;
        chart.GridDarstellen(TResultGrid::FromRows({{"A", "M"}, {"a", "3"}, {"b", "1"}, {"c", "2"}, {"M", "2"}}));
        auto* line = dynamic_cast<TVertLineSeries*>(chart.chart().series(0));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->count(), 3);
        // The points keep the order of the rows, so the values stay 3, 1, 2 and are not sorted.
        // The last row is left out.
        EXPECT_EQ(QList<double>({line->y(0), line->y(1), line->y(2)}), QList<double>({3, 1, 2}));
    }
}

// Checks which rows and columns become data. The column chart drops the closing sum row, and with
// several value columns the sum column too; the table kind keeps both. So the cross table with 4
// value columns and 3 data rows gives 3 series of 2 points or 4 series of 3. A grid with only a
// header still yields one series, without points.
TEST(GridDarstellen, GridRules) {
    struct Case {
        const char* name;
        int art;
        TResultGrid grid;
        int series;
        int points;
    };
    const Case cases[] = {
        {"two columns, columns", 1, Haeufigkeit(), 1, 3},
        {"two columns, table", 7, Haeufigkeit(), 1, 4},
        {"five columns, columns", 1, Kreuz(), 3, 2},
        {"five columns, table", 7, Kreuz(), 4, 3},
        {"no data rows", 1, TResultGrid::FromRows({{"", "n"}}), 1, 0},
    };
    for (const auto& c : cases) {
        TOvTChart chart;
        chart.Art = c.art;
        chart.GridDarstellen(c.grid);
        ASSERT_EQ(chart.chart().seriesCount(), c.series) << c.name;
        EXPECT_EQ(chart.chart().series(0)->count(), c.points) << c.name;
    }
}

TEST(GridDarstellen, ColoursTextsAndCells) {
    TOvTChart chart;
    chart.Art = 1;
    QStringList kopf{QStringLiteral("A")};
    QStringList zeile{QStringLiteral("x")};
    // Seventeen series reach index 16, where the colours begin again at the first.
    for (int s = 0; s < 17; ++s) {
        kopf << QStringLiteral("S%1").arg(s);
        zeile << QStringLiteral("1");
    }
    kopf << QStringLiteral("Summe");
    zeile << QStringLiteral("17");
    // The same row is given twice because the last one counts as the sum row and is dropped; the
    // "Summe" column is dropped as well.
    chart.GridDarstellen(TResultGrid::FromRows({kopf, zeile, zeile}));
    ASSERT_EQ(chart.chart().seriesCount(), 17);
    EXPECT_EQ(chart.chart().series(16)->color, Win(TOvTChart::Farbe(0)));
    chart.FarbModus = 3;
    // Building the chart again is what brings the new mode into the series colours.
    chart.GridDarstellen(TResultGrid::FromRows({kopf, zeile, zeile}));
    EXPECT_EQ(chart.chart().series(16)->color, QColor(0xF8, 0xF8, 0xF8));

    TOvTChart texte;
    texte.Art = 1;
    // The given texts replace the row labels by position. An empty text becomes two blanks and
    // does not fall back to the label "b", and rows past the end of the list, such as the fourth,
    // keep their own label.
    texte.LegendenTexte = {QStringLiteral("L1"), QString(), QStringLiteral("L3")};
    texte.GridDarstellen(TResultGrid::FromRows(
        {{"", "n"}, {"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"Summe", "15"}}));
    const TChartSeries* s = texte.chart().series(0);
    EXPECT_EQ(s->label(0), QStringLiteral("L1"));
    EXPECT_EQ(s->label(1), QStringLiteral("  "));
    EXPECT_EQ(s->label(3), QStringLiteral("d"));

    // Value cells: percent signs, "[" and cells that are no number (drawn as no value; the rest
    // of the chart stands).
    TOvTChart zellen;
    zellen.Art = 1;
    zellen.GridDarstellen(TResultGrid::FromRows(
        {{"", "n"}, {"a", "12,5%"}, {"b", "["}, {"c", "x7"}, {"d", "4"}, {"Summe", "x"}}));
    const TChartSeries* z = zellen.chart().series(0);
    // Cells without a number still count as points, so "d" stays at index 3 and under its own
    // label.
    ASSERT_EQ(z->count(), 4);
    EXPECT_DOUBLE_EQ(z->y(0), 12.5);
    EXPECT_TRUE(TChartSeries::IsNoValue(z->y(1)));
    EXPECT_TRUE(TChartSeries::IsNoValue(z->y(2)));
    EXPECT_DOUBLE_EQ(z->y(3), 4);

    // An empty box-plot cell draws no box.
    TOvTChart box;
    box.Art = 15;
    box.GridDarstellen(TResultGrid::FromRows(
        {{"", "M", "o", "u", "Q3", "Q1"}, {"a", "3", "5", "1", "4", "2"}, {"b", "", "", "", "", ""}, {"S", "", "", "", "", ""}}));
    // The shapes exist only after drawing, so the chart is rendered before the hits are counted.
    RenderChart(box.chart(), {800, 600});
    EXPECT_EQ(box.chart().layout().hits.size(), 1);
}

// The scatter chart takes number cells as they are and reads text cells; an empty cell is 0 and a
// text that is no number no value (left out of the range). Each point gets its grey in the grey mode.
TEST(GridDarstellen, ScatterPointsFromNumbersAndTexts) {
    // Sizes and positions are given as column first, then row: two columns and four rows, of which
    // row 0 is the header. The y cell of the last row is left unset on purpose.
    TResultGrid grid(2, 4);
    grid.SetCell(0, 0, QStringLiteral("Gewicht"));
    grid.SetNumber(0, 1, 1.5);
    grid.SetNumber(1, 1, 2);
    grid.SetCell(0, 2, QStringLiteral("4"));
    grid.SetCell(1, 2, QStringLiteral("keine Zahl"));
    grid.SetNumber(0, 3, -1);
    TOvTChart chart;
    chart.Art = 19;
    chart.FarbModus = 3;
    chart.GridDarstellen(grid);
    ASSERT_EQ(chart.chart().seriesCount(), 1);
    const TChartSeries& s = *chart.chart().series(0);
    ASSERT_EQ(s.count(), 3);
    EXPECT_EQ(QPointF(s.x(0), s.y(0)), QPointF(1.5, 2));
    EXPECT_EQ(s.x(1), 4);
    EXPECT_TRUE(TChartSeries::IsNoValue(s.y(1)));
    EXPECT_EQ(QPointF(s.x(2), s.y(2)), QPointF(-1, 0));
    // The second point has x = 4 but no y, and it is left out as a whole: maxX is 1.5, not 4. The
    // empty y of the third point counts as 0 and gives minY.
    const TValueRange r = s.valueRange();
    EXPECT_EQ(QRectF(QPointF(r.minX, r.minY), QPointF(r.maxX, r.maxY)), QRectF(QPointF(-1, 0), QPointF(1.5, 2)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.pointColor(i), TColorToQColor(TOvTChart::Grau(i))) << i;
}

// A cell holds a number (infinities and negative zero included), a text or nothing; NaN leaves it
// empty, and a text set over a number replaces it and the other way round.
TEST(GridDarstellen, GridCellsHoldNumbersTextsOrNothing) {
    TResultGrid g(3, 2);
    const double inf = std::numeric_limits<double>::infinity();
    g.SetNumber(0, 0, -inf);
    // NaN is the one number that is not stored; the cell then reads as empty.
    g.SetNumber(1, 0, std::nan(""));
    g.SetNumber(2, 0, -0.0);
    g.SetCell(0, 1, QStringLiteral("eins"));
    g.SetNumber(0, 1, 2.5);
    g.SetNumber(1, 1, 3);
    g.SetCell(1, 1, QStringLiteral("zwei"));
    g.SetCell(2, 1, QStringLiteral("drei"));
    g.SetCell(2, 1, QStringLiteral("vier"));
    double v = 0;
    EXPECT_TRUE(g.Number(0, 0, &v));
    EXPECT_EQ(v, -inf);
    EXPECT_FALSE(g.Number(1, 0, &v));
    EXPECT_EQ(g.Cell(1, 0), QString());
    EXPECT_TRUE(g.Number(2, 0, &v));
    // -0.0 compares equal to 0.0, so only the sign bit shows that the sign was kept.
    EXPECT_TRUE(std::signbit(v));
    EXPECT_TRUE(g.Number(0, 1, &v));
    EXPECT_EQ(v, 2.5);
    EXPECT_FALSE(g.Number(1, 1, &v));
    EXPECT_EQ(g.Cell(1, 1), QStringLiteral("zwei"));
    EXPECT_EQ(g.Cell(2, 1), QStringLiteral("vier"));
    // Transposing swaps column and row, so the text from column 2, row 1 is found in column 1, row
    // 2.
    EXPECT_EQ(g.Transposed().Cell(1, 2), QStringLiteral("vier"));
    // Positions outside the grid may be read: column 3 of three columns gives no number, and row 2
    // of two rows an empty text.
    EXPECT_FALSE(g.Number(3, 0, &v));
    EXPECT_EQ(g.Cell(0, 2), QString());
}

// A copy of a grid keeps its cells when the other one changes.
TEST(GridDarstellen, GridCopiesAreIndependent) {
    TResultGrid a(2, 2);
    a.SetNumber(1, 1, 5);
    a.SetCell(0, 1, QStringLiteral("x"));
    // The copy is changed in three ways: a number and a text are overwritten, and a cell that was
    // empty in both is filled. None of this may show in the first grid, where a number reads as
    // its text, "5".
    TResultGrid b = a;
    b.SetNumber(1, 1, 7);
    b.SetCell(0, 1, QStringLiteral("y"));
    b.SetNumber(0, 0, 1);
    EXPECT_EQ(a.Cell(1, 1), QStringLiteral("5"));
    EXPECT_EQ(a.Cell(0, 1), QStringLiteral("x"));
    EXPECT_EQ(a.Cell(0, 0), QString());
    EXPECT_EQ(b.Cell(1, 1), QStringLiteral("7"));
    EXPECT_EQ(b.Cell(0, 1), QStringLiteral("y"));
}

// With a fixed category axis the three bars sit at 0, 1 and 2, and the range reaches 0.4 beyond
// the outer ones: -0.4 to 2.4. Flaechentreu and the scatter chart leave the axis to find its own
// range.
TEST(GridDarstellen, AxisRanges) {
    const struct {
        int art;
        bool flaechentreu;
        bool bottomFixed;
    } cases[] = {{1, false, true}, {12, false, true}, {18, false, true}, {1, true, false}, {19, false, false}};
    for (const auto& c : cases) {
        TOvTChart chart;
        chart.Art = c.art;
        chart.Flaechentreu = c.flaechentreu;
        chart.GridDarstellen(c.art == 19 ? Grid(19) : Haeufigkeit());
        const TChartAxis& b = chart.chart().bottomAxis;
        // Fixed means that neither end is automatic.
        EXPECT_EQ(!b.autoMinimum && !b.autoMaximum, c.bottomFixed) << c.art;
        if (c.bottomFixed) {
            EXPECT_DOUBLE_EQ(b.minimum, -0.4);
            EXPECT_DOUBLE_EQ(b.maximum, 2.4);
        }
    }
    // An all-zero chart still gets an axis; an eleventh that rounds to 0 leaves the increment
    // automatic.
    TOvTChart null;
    // 1.1 times a largest value of 0 is 0 again, so a range taken from that alone would have no
    // extent.
    null.GridDarstellen(TResultGrid::FromRows({{"", "n"}, {"a", "0"}, {"b", "0"}, {"S", "0"}}));
    RenderChart(null.chart(), {800, 600});
    EXPECT_GT(null.chart().layout().leftScale.maximum, null.chart().layout().leftScale.minimum);
    TOvTChart klein;
    klein.GridDarstellen(TResultGrid::FromRows({{"", "n"}, {"a", "2"}, {"b", "4"}, {"S", "6"}}));
    // The largest value is 4: 4 * 1.1 = 4.4, an eleventh is 0.4, and that rounds to 0. An
    // increment of 0 means automatic, and the drawing below must then find a positive one.
    EXPECT_DOUBLE_EQ(klein.chart().leftAxis.increment, 0);
    RenderChart(klein.chart(), {800, 600});
    EXPECT_GT(klein.chart().layout().leftScale.increment, 0);
}

// Lines break at blanks with "\r", and the width counts characters. "Sehr gute Qualität" has 18,
// so at width 14 it breaks after "Sehr gute". A single longer word is not cut; the break comes at
// the next blank. A line may fill the width exactly, as "a b c" does at 5. Blank and empty texts
// come back unchanged.
TEST(GridDarstellen, LabelWrapping) {
    TOvTChart chart;
    const struct {
        int breite;
        const char* text;
        const char* want;
    } cases[] = {
        {14, "Sehr gute Qualität", "Sehr gute\rQualität"},
        {14, "Donaudampfschifffahrt ist lang", "Donaudampfschifffahrt\rist lang"},
        {14, "kurz", "kurz"},
        {5, "a b c d e f", "a b c\rd e f"},
        {14, "  ", "  "},
        {14, "", ""},
    };
    for (const auto& c : cases) {
        chart.UmbruchBreite = c.breite;
        EXPECT_EQ(chart.Umbrechen(QString::fromUtf8(c.text)), QString::fromUtf8(c.want)) << c.text;
    }
    // With ten data rows the wrap width is 14.
    QVector<QStringList> rows{{"", "n"}};
    // Ten data rows and the sum row, which does not count among them.
    for (int i = 0; i < 10; ++i)
        rows.append({QStringLiteral("Sehr gute Qualität"), QStringLiteral("1")});
    rows.append({QStringLiteral("Summe"), QStringLiteral("10")});
    chart.GridDarstellen(TResultGrid::FromRows(rows));
    EXPECT_EQ(chart.UmbruchBreite, 14);
    EXPECT_EQ(chart.chart().series(0)->label(0), QStringLiteral("Sehr gute\rQualität"));
}
