// The evaluation chart's options, font scaling, palettes and hit test.
#include "main/eval/charts/ovtchart.h"

#include <gtest/gtest.h>

// Drives TOvTChart through its setters and reads the effect back from the chart it wraps. Series
// exist only after GridDarstellen has been given a grid, and the bubbles have a place only after
// the widget was painted once, so the tests keep to that order. Options belong to one chart, but
// the palette is static and shared by all of them.
TEST(OvTChart, FontsScaleWithTheChartWidth) {
    TOvTChart chart(nullptr, QSize(800, 600));
    EXPECT_DOUBLE_EQ(chart.Zoom, 1);
    // FontHoehe gives the pixel size with its sign turned, so -40 goes with the pixelSize of 40
    // below.
    EXPECT_EQ(chart.FontHoehe(ceTitel, 100), -40);
    EXPECT_EQ(chart.chart().title.font.pixelSize(), 40);
    chart.GridDarstellen(TResultGrid::FromRows({{"", "n"}, {"a", "1"}, {"Summe", "1"}}));
    chart.SetZoom(2);
    EXPECT_EQ(chart.chart().title.font.pixelSize(), 80);
    EXPECT_EQ(chart.chart().series(0)->marks.font.pixelSize(), 24);
    // Zoom and percentage multiply: the title's 40 pixels are 80 at zoom 2, and half of that is 40
    // again.
    chart.SetTitelProzent(50);
    EXPECT_EQ(chart.chart().title.font.pixelSize(), 40);
    TOvTChart leer(nullptr, QSize(0, 0));
    EXPECT_DOUBLE_EQ(leer.Zoom, 1);
}

TEST(OvTChart, CategoryLabelSizeFollowsTheKind) {
    const struct {
        int art;
        bool left, bottom;
    } cases[] = {{2, true, false}, {1, false, true}, {6, false, false}};
    for (const auto& c : cases) {
        TOvTChart chart;
        chart.Art = c.art;
        const int left = chart.chart().leftAxis.labelFont.pixelSize();
        const int bottom = chart.chart().bottomAxis.labelFont.pixelSize();
        // Just one axis, or neither, may react: the left one for kind 2, the bottom one for kind
        // 1, none for kind 6. Comparing with the size before avoids fixing any pixel value.
        chart.SetXBeschriftungProzent(150);
        EXPECT_EQ(chart.chart().leftAxis.labelFont.pixelSize() != left, c.left) << c.art;
        EXPECT_EQ(chart.chart().bottomAxis.labelFont.pixelSize() != bottom, c.bottom) << c.art;
    }
}

TEST(OvTChart, OptionsAndPalette) {
    TOvTChart chart;
    chart.SetHintereinander(true);
    EXPECT_EQ(chart.MultiModus, 2);
    chart.SetGestapelt(3);
    EXPECT_EQ(chart.MultiModus, 3);
    // A mode of 7 ends up as 4, whereas 3 is taken as given.
    chart.SetFarbModus(7);
    EXPECT_EQ(chart.FarbModus, 4);
    chart.SetFarbModus(3);
    EXPECT_EQ(chart.FarbModus, 3);
    // Index 16 lies past the sixteen entries. The write is dropped and does not wrap round to
    // entry 0, which still reads 0x0000FF below.
    TOvTChart::SetFarbe(16, 0x123456);
    TOvTChart::SetFarbe(2, 0x123456);
    std::array<quint32, 16> farben{};
    TOvTChart::GetFarben(farben);
    EXPECT_EQ(farben[2], 0x123456u);
    EXPECT_EQ(farben[0], 0x0000FFu);
    // Puts the shared palette back, so that the colour set here does not reach other charts.
    TOvTChart::FarbenZuruecksetzen();
    EXPECT_EQ(TOvTChart::Farbe(2), 0x00FFFFu);
}

TEST(OvTChart, ClickedPartReportsBubblesFirst) {
    TOvTChart chart;
    chart.GridDarstellen(TResultGrid::FromRows({{"", "n"}, {"a", "3"}, {"b", "5"}, {"Summe", "8"}}));
    chart.grab(); // lays the bubbles out on the widget
    TZrShape* k1 = chart.GetKommentar1();
    TZrShape* k2 = chart.GetKommentar2();
    ASSERT_EQ(k1->Bounds(), k2->Bounds()); // both at the default place
    // The point comes from the drawn outline, since the middle of the bounds need not lie inside
    // every shape.
    const QPoint inBoth = k1->Umriss(k1->Bounds()).boundingRect().center();
    int teil = -1;
    chart.ClickedPart(inBoth, teil);
    // Where both bubbles overlap the second one wins. Hiding it passes the click to the first, and
    // hiding that one too leaves the answer to the chart itself.
    EXPECT_EQ(teil, kTeilKommentar2);
    k2->Visible = false;
    chart.ClickedPart(inBoth, teil);
    EXPECT_EQ(teil, kTeilKommentar1);
    k1->Visible = false;
    chart.ClickedPart(inBoth, teil);
    EXPECT_EQ(teil, int(chart.chart().clickedPart(inBoth)));
}
