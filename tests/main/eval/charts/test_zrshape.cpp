// Comment bubbles: shape language, geometry, hit test, text layout, placement and editing.
#include "main/eval/charts/kommentarcolorpanel.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/zrsizinghandles.h"
#include "platform/chart/chartexport.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

// Follows a comment bubble from its shape description to the screen: parsing, scaling to the
// bounds, hit test, text breaking, painting and editing. A description gives points in a small
// design rectangle, and the bubble stretches them to its current bounds. SetBounds also records
// the place as percentages of the plot, which is why most positions below are computed from the
// plot rectangle. The selected bubble is a global pointer that the colour strip works on.
TEST(ShapeLanguage, DescriptionsParse) {
    for (int style = 0; style < kZrShapeStyleCount; ++style) {
        const auto commands = ParseShapeDescription(ShapeDescription(style));
        // The names are asked for in different letter cases on purpose, since the lookup must not
        // depend on case.
        EXPECT_TRUE(FindShapeCommand(commands, QStringLiteral("boundsrect"), 4)) << style;
        EXPECT_TRUE(FindShapeCommand(commands, QStringLiteral("TEXTRECT"), 4)) << style;
        const bool polygon = style != chsxEllipse;
        bool has = false;
        for (const auto& c : commands)
            has = has || (c.name == QLatin1String("polygon") && c.points.size() >= 4);
        EXPECT_EQ(has, polygon) << style;
    }
    // Of the four pieces "x" has no parameter list and leaves no entry, so three remain. The
    // polygon at index 1 is kept but marked as not ok, and the TextRect after it is still read.
    const auto odd = ParseShapeDescription(QStringLiteral("x;unknown(1,2);Polygon[(1,a)];TextRect(1,2,3,4)"));
    ASSERT_EQ(odd.size(), 3);
    EXPECT_FALSE(odd[1].ok); // a malformed number skips the command
    EXPECT_TRUE(FindShapeCommand(odd, QStringLiteral("TextRect"), 4));
}

// Gives each test a painted 800 by 600 chart with two data rows. The plot rectangle is taken once
// in the constructor, so it no longer fits after a test has resized the chart.
class BubbleTest : public ::testing::Test {
protected:
    BubbleTest() : chart(nullptr, QSize(800, 600)) {
        chart.GridDarstellen(TResultGrid::FromRows({{"", "n"}, {"a", "3"}, {"b", "5"}, {"Summe", "8"}}));
        // Painting computes the layout, so this has to come before the plot rectangle is read.
        chart.grab();
        plot = chart.chart().layout().plot;
    }
    TOvTChart chart;
    QRect plot;
};

TEST_F(BubbleTest, GeometryOfStyleZero) {
    TZrShape* k = chart.GetKommentar1();
    k->Stil = 1; // so that switching to 0 reads its design rectangle
    k->SetStyle(0);
    EXPECT_EQ(k->EntwurfsRect, QRect(QPoint(0, 0), QPoint(100, 65)));
    EXPECT_DOUBLE_EQ(k->Schattenabstand, 4);
    // 200 over 100 and 130 over 65 give a factor of 2 each way. The factor uses the distance
    // between the corners, not QRect::width(), which would be 101 for the design rectangle.
    k->SetBounds(plot.left() + 50, plot.top() + 40, 200, 130);
    EXPECT_DOUBLE_EQ(k->GroesseX, 2);
    EXPECT_DOUBLE_EQ(k->GroesseY, 2);
    const QPolygon u = k->Umriss(k->Bounds()), s = k->Umriss(k->Bounds(), true);
    // The design point (90, 30) doubles to (180, 60). The shadow distance of 4 is scaled as well,
    // so the shadow's point lies 8 pixels further right and down.
    EXPECT_EQ(u[1], QPoint(k->Left() + 180, k->Top() + 60)); // (90, 30)
    EXPECT_EQ(s[1], QPoint(k->Left() + 188, k->Top() + 68));
    // Setting the style already set keeps the design rectangle.
    k->EntwurfsRect = QRect(0, 0, 10, 10);
    // The 10 by 10 rectangle is a marker: reading the design of style 0 again would overwrite it.
    k->SetStyle(0);
    EXPECT_EQ(k->EntwurfsRect, QRect(0, 0, 10, 10));
}

TEST_F(BubbleTest, UserMovesRecordPercentagesDrawingDoesNot) {
    TZrShape* k = chart.GetKommentar1();
    // Half, a quarter and a fifth of the plot should be recorded as 50, 25 and 20 percent. The
    // tolerance of 0.5 covers the whole-pixel division.
    k->SetBounds(plot.left() + plot.width() / 2, plot.top() + plot.height() / 4, plot.width() / 5, plot.height() / 5);
    EXPECT_NEAR(k->LinksProzent, 50, 0.5);
    EXPECT_NEAR(k->ObenProzent, 25, 0.5);
    EXPECT_NEAR(k->BreiteProzent, 20, 0.5);
    // Squeezed to 8 pixels wide: the width keeps its percentage.
    k->SetBounds(k->Left(), k->Top(), 8, k->Height());
    EXPECT_NEAR(k->BreiteProzent, 20, 0.5);
    const auto vorher = k->GetPositionProzent();
    // Drawing at other sizes lays the bubble out but leaves its saved place alone.
    chart.resize(1000, 700);
    chart.grab();
    RenderChart(chart.chart(), QSize(1600, 1200));
    EXPECT_EQ(k->GetPositionProzent(), vorher);
    // The sizing handles move it through SetBounds.
    TZrSizingHandles handles(&chart);
    handles.Attach(k);
    // Gezogen is static and only computes a rectangle. The bubble moves, and its percentages
    // change, when the result is handed to SetBounds. Handle -1 shifts the whole rectangle.
    const QRect b = TZrSizingHandles::Gezogen(k->Bounds(), -1, QPoint(10, 0));
    k->SetBounds(b.left(), b.top(), b.width(), b.height());
    EXPECT_GT(k->GetPositionProzent()[0], vorher[0]);
    // Handle 4 pulls the lower right corner: the size grows from 20 by 20 to 25 by 26 and the
    // upper left corner stays.
    EXPECT_EQ(TZrSizingHandles::Gezogen(QRect(10, 10, 20, 20), 4, QPoint(5, 6)), QRect(10, 10, 25, 26));
    // Handle 0 moves the left edge from 10 to 40, past the right edge at 29. The edges swap, and
    // 29 to 40 inclusive makes a width of 12.
    EXPECT_EQ(TZrSizingHandles::Gezogen(QRect(10, 10, 20, 20), 0, QPoint(30, 0)), QRect(29, 10, 12, 20));
}

TEST_F(BubbleTest, HitTestsByShape) {
    TZrShape* k = chart.GetKommentar1();
    k->SetBounds(plot.left() + 100, plot.top() + 100, 220, 100);
    // Two pixels inside the bounds, this point belongs to a rectangle but lies outside an ellipse
    // of the same size.
    const QPoint corner(k->Left() + 2, k->Top() + 2);
    const QPoint centre = k->Bounds().center();
    const struct {
        int style;
        QPoint at;
        int want;
    } cases[] = {
        {chsxEllipse, corner, -1}, {chsxRectangle, corner, 0},   {chsxEllipse, centre, 0},
        {chsxBubble1, QPoint(k->Left() + 2, k->Bounds().bottom() - 2), -1}, // below the bubble's body, beside its tip
        {chsxArrowDown, QPoint(k->Left() + 2, k->Bounds().bottom() - 2), -1},
        {chsxRectangle, QPoint(k->Bounds().right() + 5, centre.y()), -1},
    };
    for (const auto& c : cases) {
        k->Stil = c.style;
        // Enthaelt answers 0 for a hit and -1 for a miss, so its result must not be used as a
        // truth value.
        EXPECT_EQ(k->Enthaelt(c.at.x(), c.at.y()), c.want) << c.style;
    }
}

TEST(BubbleText, LinesBreakAtBlanksAndCutLongWords) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    const QFontMetrics fm(f);
    // The limit is measured with the font in use, plus 2 spare pixels, so that "Zwei Worte" fits
    // on a line and the third word does not.
    const int w = fm.horizontalAdvance(QStringLiteral("Zwei Worte")) + 2;
    EXPECT_EQ(TZrShape::TextZeilen(QStringLiteral("Zwei Worte hier"), fm, w),
              QStringList({QStringLiteral("Zwei Worte"), QStringLiteral("hier")}));
    const QStringList cut = TZrShape::TextZeilen(QStringLiteral("Donaudampfschifffahrt"), fm, w);
    EXPECT_GT(cut.size(), 1);
    // Joining the pieces must give the word back: cutting neither loses a character nor adds a
    // hyphen.
    EXPECT_EQ(cut.join(QString()), QStringLiteral("Donaudampfschifffahrt"));
    // A blank line in the text stays as an empty line, and no carriage return is left in the
    // results.
    EXPECT_EQ(TZrShape::TextZeilen(QStringLiteral("a\r\n\r\nb"), fm, w),
              QStringList({QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // No character fits: every character a line, and the layout ends.
    EXPECT_EQ(TZrShape::TextZeilen(QStringLiteral("abc"), fm, 0).size(), 3);
}

TEST_F(BubbleTest, ShadowSwatchAndOutline) {
    TZrShape* k = chart.GetKommentar1();
    // The second bubble is hidden because its shadow could add grey pixels to the count below.
    chart.GetKommentar2()->Visible = false;
    k->SetBounds(plot.left() + 100, plot.top() + 60, 240, 120);
    k->Stil = chsxRectangle;
    k->EntwurfsRect = QRect(QPoint(0, 0), QPoint(90, 40));
    // Counts pixels of exactly the shadow's grey in the bubble's bounds and up to 40 pixels to the
    // right and below, where the shadow falls. Each call paints the chart anew, so a changed
    // Shadow takes effect.
    auto greys = [&] {
        const QImage img = chart.grab().toImage();
        int n = 0;
        for (int y = k->Top(); y < k->Bounds().bottom() + 40 && y < img.height(); ++y)
            for (int x = k->Left(); x < k->Bounds().right() + 40 && x < img.width(); ++x)
                n += img.pixel(x, y) == qRgb(0xA0, 0xA0, 0xA0);
        return n;
    };
    EXPECT_GT(greys(), 100);
    k->Shadow = false;
    EXPECT_EQ(greys(), 0);
    // The strip colours the selected bubble; its outline takes the matching colour.
    AktuellerKommentar = k;
    chart.Farbleiste()->FarbeKlick(5);
    EXPECT_EQ(k->Farbe, TKommentarColorPanel::SwatchFarbe(5));
    EXPECT_EQ(TZrShape::Umrissfarbe(k->Farbe), QColor(0xA8, 0x01, 0xD1)); // $D101A8
    // With no bubble selected, the click on swatch 0 must change nothing. Clearing the global also
    // keeps it from pointing to a bubble whose chart ends with this test.
    AktuellerKommentar = nullptr;
    chart.Farbleiste()->FarbeKlick(0);
    EXPECT_EQ(k->Farbe, TKommentarColorPanel::SwatchFarbe(5));
}

TEST_F(BubbleTest, EditingInPlace) {
    // A child widget counts as visible only while its parents are shown, so the editor checks need
    // the chart on screen.
    chart.show();
    TZrShape* k = chart.GetKommentar1();
    k->SetBounds(plot.left() + 100, plot.top() + 60, 240, 120);
    k->SetBearbeiten(true);
    ASSERT_TRUE(k->Bearbeitung);
    QPlainTextEdit* e = k->Editor();
    ASSERT_TRUE(e->isVisible());
    // Selects whatever the bubble already holds, so that the typed text replaces it.
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("Erste"));
    QTest::keyClick(e, Qt::Key_Return); // plain Enter: a line break
    QTest::keyClicks(e, QStringLiteral("Zweite"));
    QTest::keyClick(e, Qt::Key_Return, Qt::ShiftModifier); // Shift+Enter ends
    EXPECT_FALSE(k->Bearbeitung);
    EXPECT_FALSE(e->isVisible());
    // The whole text becomes a single entry of Lines, with the editor's line break stored as
    // "\r\n".
    EXPECT_EQ(k->Lines, QStringList({QStringLiteral("Erste\r\nZweite")}));
    k->SetBearbeiten(true);
    QTest::keyClicks(e, QStringLiteral("X"));
    QTest::keyClick(e, Qt::Key_Escape); // Escape ends and keeps the text
    EXPECT_FALSE(k->Bearbeitung);
    // The typed letter comes first, so reopening the editor does not leave the cursor behind the
    // old text.
    EXPECT_TRUE(k->Lines.first().startsWith(QStringLiteral("X")));
}
