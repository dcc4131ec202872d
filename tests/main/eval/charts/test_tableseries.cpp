// Table charts: cell texts, the fitted layout and the slanted headers.
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/tableseries.h"
#include "platform/chart/chartexport.h"

#include <gtest/gtest.h>

// Checks how a table chart formats its cells and how Berechnen fits the table into an area. The
// fitted layout is static, not part of the series object: each Berechnen replaces the one before,
// and Layout() describes whichever table was computed last. The tests therefore read it straight
// after each call.
TEST(TableSeries, CellTexts) {
    const QLocale de(QLocale::German, QLocale::Germany);
    TTableSeries t;
    // A value as huge as 1e301 shows as an empty cell, while a real 0 is printed.
    EXPECT_EQ(t.CellText(1e301, de), QString());
    EXPECT_EQ(t.CellText(0, de), QStringLiteral("0"));
    EXPECT_EQ(t.CellText(12345, de), QStringLiteral("12345"));
    t.Nachkommastellen = 3;
    EXPECT_EQ(t.CellText(2.5, de), QStringLiteral("2,500"));
    // In percent mode the text has one decimal, although Nachkommastellen is still 3.
    t.inProzent = true;
    EXPECT_EQ(t.CellText(12.34, de), QStringLiteral("12,3%"));
}

TEST(TableSeries, HeaderAngleByColumnWidth) {
    // The wanted column width d against the fitted one: within 30 % the header shrinks to 10/13,
    // narrower columns turn it to 45 degrees; a one-column table never slants.
    const struct {
        const char* name;
        int spalten;
        int breite;
        int winkel;
        bool kleiner;
    } cases[] = {
        {"wide area", 3, 1600, 0, false},
        {"narrow area", 3, 260, 45, false},
    };
    for (const auto& c : cases) {
        TTableSeries t;
        t.Spalten = c.spalten;
        t.HeadLine << QStringLiteral("Merkmal");
        // HeadLine ends up with one entry more than Spalten, because its first one heads the
        // column of row names.
        for (int i = 0; i < c.spalten; ++i)
            t.HeadLine << QStringLiteral("Überschrift Nummer %1").arg(i);
        for (int i = 0; i < 5; ++i)
            t.add(i, QStringLiteral("Zeile %1").arg(i));
        t.Berechnen(c.breite, 500);
        const TTableLayout& L = TTableSeries::Layout();
        EXPECT_TRUE(L.gueltig) << c.name;
        EXPECT_EQ(L.KopfWinkel, c.winkel) << c.name;
    }
    // Between the two: a header font 10/13 of normal, still horizontal.
    bool gefunden = false;
    // The width at which the header shrinks depends on the font's metrics, so the loop searches
    // for it in steps of 10 pixels instead of naming one.
    for (int breite = 260; breite < 1600 && !gefunden; breite += 10) {
        TTableSeries t;
        t.Spalten = 3;
        t.HeadLine = {QStringLiteral("M"), QStringLiteral("Überschrift 1"), QStringLiteral("Überschrift 2"),
                      QStringLiteral("Überschrift 3")};
        for (int i = 0; i < 5; ++i)
            t.add(i, QStringLiteral("Zeile"));
        t.Berechnen(breite, 500);
        const TTableLayout& L = TTableSeries::Layout();
        // Skala is the factor of the whole table, so a header factor clearly below it means that
        // the header alone was shrunk. The 0.99 keeps rounding differences from counting as a hit.
        if (L.KopfWinkel == 0 && L.KopfFaktor < L.Skala * 0.99) {
            EXPECT_NEAR(L.KopfFaktor / L.Skala, 10.0 / 13, 1e-9);
            gefunden = true;
        }
    }
    // Without this check the test would pass even if no width ever produced the smaller header.
    EXPECT_TRUE(gefunden);
}

TEST(TableSeries, TinyOrHeaderlessAreasDrawNothing) {
    TTableSeries t;
    t.add(1, QStringLiteral("a"));
    // Zero and negative sizes must give an invalid layout, even though the table has a row to
    // show.
    for (QSize area : {QSize(0, 0), QSize(0, 40), QSize(-5, 20)}) {
        t.Berechnen(area.width(), area.height());
        EXPECT_FALSE(TTableSeries::Layout().gueltig) << area.width() << "x" << area.height();
    }
    TTableSeries ohneKopf;
    ohneKopf.add(1, QStringLiteral("a"));
    // Missing header texts alone do not make the layout invalid, as long as the area has room.
    ohneKopf.Berechnen(600, 400);
    EXPECT_TRUE(TTableSeries::Layout().gueltig);
    TOvTChart chart;
    chart.Art = 7;
    chart.GridDarstellen(TResultGrid::FromRows({{"", "n"}, {"a", "1"}, {"Summe", "1"}}));
    // Nothing is compared after this call. It only has to return from an area of 40 by 30 pixels.
    RenderChart(chart.chart(), {40, 30});
    RenderChart(chart.chart(), {800, 600});
    EXPECT_FALSE(chart.chart().legend.visible); // a table hides the legend
}
