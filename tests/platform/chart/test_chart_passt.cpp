// Titles that fit their chart, and count axes in whole steps.
#include "platform/chart/barseries.h"
#include "platform/chart/chart.h"
#include "platform/chart/chartexport.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

namespace {

const QString kLangerTitel =
    QStringLiteral("Wie zufrieden sind Sie insgesamt mit unserem Service im letzten Jahr?!");

// The columns of the dark (text) pixels in the rows of `band`: first and last, -1 when none.
std::pair<int, int> DunkleSpalten(const QImage& bild, const QRect& band) {
    int links = -1, rechts = -1;
    for (int y = qMax(0, band.top()); y <= qMin(bild.height() - 1, band.bottom()); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 100) {
                if (links < 0 || x < links)
                    links = x;
                rechts = qMax(rechts, x);
            }
    return {links, rechts};
}

} // namespace

TEST(ChartTitel, WrapsOrShrinksToTheChartsWidth) {
    ASSERT_EQ(kLangerTitel.size(), 70);
    struct Fall {
        const char* name;
        QString titel;
        int breite;
        bool umgebrochen;
        int kleiner; // 1 the font was made smaller, 0 it was not, -1 either
    };
    const Fall faelle[] = {
        {"short title stays as it is", QStringLiteral("Zufriedenheit"), 800, false, 0},
        {"70 characters fit a wide picture", kLangerTitel, 800, false, 0},
        {"70 characters wrap at blanks", kLangerTitel, 480, true, 0},
        {"70 characters on a small picture", kLangerTitel, 240, true, -1},
        {"one long word gets a smaller font", QString(40, QLatin1Char('W')), 400, false, 1},
    };
    for (const Fall& f : faelle) {
        TChart chart;
        chart.frameVisible = false;
        chart.title.lines = {f.titel};
        chart.title.font = QFont(QStringLiteral("Times New Roman"));
        chart.title.font.setPixelSize(24);
        chart.add<TBarSeries>()->add(3);
        const QImage bild = RenderChart(chart, {f.breite, 300});
        const TChartLayout& l = chart.layout();
        const QStringList zeilen = l.titleLines;
        EXPECT_EQ(zeilen.join(QLatin1Char(' ')), f.titel) << f.name;
        EXPECT_EQ(zeilen.size() > 1, f.umgebrochen) << f.name;
        if (f.kleiner >= 0) {
            EXPECT_EQ(l.titleFont.pixelSize() < 24, f.kleiner == 1) << f.name;
        }
        EXPECT_TRUE(l.bounds.contains(l.title)) << f.name;
        const QFontMetrics fm(l.titleFont);
        for (const QString& z : zeilen)
            EXPECT_LE(fm.horizontalAdvance(z), l.title.width()) << f.name << " " << z.toStdString();
        // The drawn text keeps clear of the picture's edges.
        const auto [links, rechts] = DunkleSpalten(bild, l.title);
        EXPECT_GT(links, 0) << f.name;
        EXPECT_LT(rechts, f.breite - 1) << f.name;
    }
}

TEST(ChartAchse, CountsStepInWholeNumbers) {
    // Counts up to 4 over a tall axis: a free axis steps in halves, one of counts in ones.
    for (const bool ganz : {false, true}) {
        TChart chart;
        chart.leftAxis.wholeSteps = ganz;
        auto* s = chart.add<TBarSeries>();
        for (double v : {1.0, 4.0, 2.0})
            s->add(v);
        RenderChart(chart, {800, 600});
        const double schritt = chart.layout().leftScale.increment;
        if (ganz) {
            EXPECT_EQ(schritt, 1);
            for (const QString& t : chart.layout().leftLabels)
                EXPECT_FALSE(t.contains(QLatin1Char(','))) << t.toStdString();
        } else {
            EXPECT_LT(schritt, 1);
        }
    }
    // A fixed increment below 1 is kept, and a wide range still gets a coarser whole step.
    TChartAxis achse;
    achse.wholeSteps = true;
    achse.increment = 0.25;
    EXPECT_EQ(TChart::ComputeScale(achse, 0, 2, true, 0, 400, 20).increment, 0.25);
    achse.increment = 0;
    EXPECT_EQ(TChart::ComputeScale(achse, 0, 1000, true, 0, 400, 20).increment, 50);
}
