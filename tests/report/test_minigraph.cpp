// The small charts drawn into pictures: column heights against the values, one column, a value of
// 0, the mean band clipped at the left, equal box ends, and the left/right band.
#include "report/core/minigraph.h"
#include "tempdir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Blue sits in the high byte and red in the low one: red 150, green 187, blue 250. The helpers
// compare exactly, so a blended edge pixel does not count.
const QColor kHellblau = BgrFarbe(0x00FABB96);

// Rows of column x (from the bottom row of the graph up) that have colour c.
int hoehe(const QImage& img, int x, const QColor& c, int unten) {
    // Stops at the first pixel of another colour, so a gap ends the count. The test y >= 0 comes
    // first and keeps pixelColor inside the picture.
    int h = 0;
    for (int y = unten; y >= 0 && img.pixelColor(x, y) == c; --y)
        ++h;
    return h;
}

int spaltenMit(const QImage& img, int y, const QColor& c) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += img.pixelColor(x, y) == c;
    return n;
}

} // namespace

TEST(MiniGraph, ColumnsStandAsHighAsTheirValues) {
    TMiniGraph g(720, 120);
    EXPECT_EQ(g.picwidth, 686);
    g.maxGraphValue = 10;
    g.HistoAuswahl(QStringLiteral("a;b;c"), QStringLiteral("10;5;0"), QStringLiteral("4;2;0"), QString(),
                   QStringLiteral("%"), QStringLiteral("tlb"), kHellblau);
    const QImage& img = g.Picture();
    ASSERT_EQ(img.size(), QSize(686, 120));
    const int unten = g.GraphTop() + g.GraphHeight() - 2; // the bottom row carries the grey line
    // A pixel inside column i: columns begin 3 right of the graph's edge and repeat every sWidth +
    // sdist; the last 1 steps past the column's own edge. Both widths are read from g at the call,
    // so call it only after drawing.
    auto x = [&](int i) { return g.GraphLeft() + 3 + i * (g.sWidth + g.sdist) + 1; };
    // 10 of 10 fills the graph up to its top line (drawn grey), 5 half, 0 a single row.
    EXPECT_GE(hoehe(img, x(0), kHellblau, unten), g.GraphHeight() - 2);
    EXPECT_NEAR(hoehe(img, x(1), kHellblau, unten), g.GraphHeight() / 2 - 1, 1);
    // hoehe starts one row above the bottom row, so a column no taller than that row counts as 0.
    EXPECT_EQ(hoehe(img, x(2), kHellblau, unten), 0);

    g.HistoAuswahl(QStringLiteral("a"), QStringLiteral("50"), QStringLiteral("1"), QString(), QString(),
                   QStringLiteral("tlb"), kHellblau);
    EXPECT_EQ(g.sWidth, g.GraphWidth() - 4);
    EXPECT_EQ(spaltenMit(g.Picture(), g.GraphTop() + g.GraphHeight() - 2, kHellblau), g.GraphWidth() - 4 - 1);
}

TEST(MiniGraph, NoValuesOrTooManyColumnsDrawAFrameWithoutColumns) {
    TMiniGraph g(720, 120);
    g.HistoColored(QString(), QString(), QString(), QString(), QString(), QStringLiteral("tlb"), QString());
    EXPECT_EQ(spaltenMit(g.Picture(), g.GraphTop() + g.GraphHeight() / 2, kHellblau), 0);
    QStringList viele;
    for (int i = 0; i < 400; ++i)
        viele << QStringLiteral("1");
    // Each of the 400 semicolons becomes one colour entry, so every column is given kHellblau and
    // finding none means no column was drawn. At 686 pixels each would have less than 2.
    g.HistoColored(viele.join(QLatin1Char(';')), viele.join(QLatin1Char(';')), viele.join(QLatin1Char(';')), QString(),
                   QString(), QStringLiteral("tlb"), QString(viele.size(), QLatin1Char(';')).replace(QLatin1Char(';'), QStringLiteral("$00FABB96;")));
    EXPECT_EQ(spaltenMit(g.Picture(), g.GraphTop() + g.GraphHeight() - 2, kHellblau), 0);
}

TEST(MiniGraph, MeanBandIsClippedAtTheScaleStartAndEqualEndsDrawNoBand) {
    TMiniGraph g(720, 120);
    const QColor band = BgrFarbe(0x00FFEFB0);
    // The band from -1 to 4 begins before the scale 1 to 5. Cut at 1 it covers (4 - 1) / (5 - 1),
    // three quarters of the width, so the pixel near the right end must differ.
    g.Mean(1.5, -1, 4, 1, 5, QStringLiteral("tbl"), band);
    const int y = g.GraphTop() + g.GraphHeight() - 5;
    EXPECT_EQ(g.Picture().pixelColor(g.GraphLeft() + 1, y), band);
    EXPECT_EQ(g.Picture().pixelColor(g.GraphLeft() - 2, y), BgrFarbe(0x00E0E0E0)); // the wall stays
    EXPECT_NE(g.Picture().pixelColor(g.GraphLeft() + g.GraphWidth() - 3, y), band);

    // Band and scale both have no extent here; a position taken as a share of max - min would
    // divide by 0.
    g.Mean(3, 3, 3, 3, 3, QStringLiteral("tbl"), band);
    EXPECT_EQ(spaltenMit(g.Picture(), y, band), 0);
    g.BoxPlot(1, 2, 3, 1, 1, 1, 1, 0, QStringLiteral("tbl"), band);
    EXPECT_EQ(spaltenMit(g.Picture(), g.GraphTop() + 3, BgrFarbe(0x00FF0000)), 0);
}

TEST(MiniGraph, LeftRightBandStandsBesideThePositionLine) {
    struct Fall {
        double d, c;  // position digit and value
        // Share of the graph's width, (d - 1) / (6 - 1) on the scale 1 to 6 passed below: d = 4
        // gives 3 / 5 = 0.6.
        double anteil; // where the line stands
        // True for a positive c, whose band is green and reaches left of the line; a negative c
        // gives a red one reaching right.
        bool links;
    };
    const QColor gruen = BgrFarbe(0x00B7FFC4), rot = BgrFarbe(0x00D5DAFF), blau = BgrFarbe(0x00FF0000);
    // 3.4 -> 3 and 4, -2.3 -> -2 and 3, 2.5 -> 2 and 5, 3.6 -> 3 and 6.
    for (const Fall& f : {Fall{4, 3, 0.6, true}, Fall{3, -2, 0.4, false}, Fall{5, 2, 0.8, true}, Fall{6, 3, 1.0, true}}) {
        TMiniGraph g(1080, 240);
        g.BarWertDiff(f.d, f.c, 1, 6, QStringLiteral("Frage"), QStringLiteral("tlrb"), BgrFarbe(0x00808080));
        const QImage& img = g.Picture();
        const int y = g.GraphTop() + 40;
        int linie = -1, bandVon = -1, bandBis = -1;
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c == blau && linie < 0)
                linie = x;
            // bandBis moves on with every match, so a line drawn across the band does not shorten
            // the measured extent.
            if (c == (f.links ? gruen : rot)) {
                if (bandVon < 0)
                    bandVon = x;
                bandBis = x;
            }
        }
        SCOPED_TRACE(f.d);
        EXPECT_NEAR(linie, g.GraphLeft() + f.anteil * g.GraphWidth(), 2);
        ASSERT_GE(bandVon, 0);
        // The band is |c| percent of the graph wide: c = -2 on 1000 pixels would give 20.
        const double breite = g.GraphWidth() * std::abs(f.c) / 100.0;
        EXPECT_NEAR(bandBis - bandVon + 1, breite, 3);
        if (f.links)
            EXPECT_LT(bandVon, linie);
        else
            EXPECT_GT(bandBis, linie);
    }
}

class MiniGraphFile : public TempDirTest {};

TEST_F(MiniGraphFile, PicturesSaveByExtensionAndGifIsRefused) {
    TMiniGraph g;
    g.HistoAuswahl(QStringLiteral("a"), QStringLiteral("50"), QStringLiteral("1"), QString(), QString(), QStringLiteral("tlb"), kHellblau);
    QString err;
    EXPECT_TRUE(g.SavePicture(path(QStringLiteral("g.png")), &err)) << err.toStdString();
    EXPECT_TRUE(g.SavePicture(path(QStringLiteral("g.JPG")), &err)) << err.toStdString();
    // A refused format must return false, fill err and leave no file behind.
    EXPECT_FALSE(g.SavePicture(path(QStringLiteral("g.gif")), &err));
    EXPECT_TRUE(err.startsWith(QStringLiteral("Fehler beim Speichern der Grafikdatei ")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("g.gif"))));
    EXPECT_EQ(QImage::fromData(g.Png()).size(), QSize(686, 120));
}
