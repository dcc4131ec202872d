// Slider clamping, geometry and mouse handling; bar gauge fill, high mark and captions.
#include "common/controls/balken.h"
#include "common/controls/slider.h"

#include <QImage>
#include <QtTest/QTest>

#include "controlstest.h"

namespace {

// Groups the tests of both controls under one suite name; it adds nothing to ControlsTest, so each
// test builds its own widgets.
class SliderBalken : public ControlsTest {};

// Draws the widget into an image of its own size without showing it. The white fill matters
// because a fresh QImage holds undefined pixels.
QImage renderOf(QWidget& w) {
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    w.render(&image);
    return image;
}

TEST_F(SliderBalken, SliderClampsAndReportsChanges) {
    TSlider s;
    int events = 0;
    s.OnValueChange = [&](TSlider*) { ++events; };
    // The cases run on one slider in this order, and events is a running total. 150 is cut to 100
    // and reported once; setting 100 again reports nothing, so the total stays at 1.
    struct Case {
        int set, expected, events;
    } cases[] = {{150, 100, 1}, {100, 100, 1}, {-5, 0, 2}, {0, 0, 2}, {42, 42, 3}};
    for (const Case& c : cases) {
        s.SetValue(c.set);
        EXPECT_EQ(s.Value(), c.expected) << c.set;
        EXPECT_EQ(events, c.events) << c.set;
    }
    // Moving a bound past the value drags the value along and reports it: 42 rises to 60 as event
    // 4.
    s.SetMinimum(60);
    EXPECT_EQ(s.Value(), 60);
    EXPECT_EQ(events, 4);
    s.SetValue(90);
    // 90 was event 5; lowering the maximum to 70 pulls the value down as event 6.
    s.SetMaximum(70);
    EXPECT_EQ(s.Value(), 70);
    EXPECT_EQ(events, 6);
}

TEST_F(SliderBalken, SliderThumbGeometry) {
    TSlider s;
    s.resize(200, 23);
    s.SetValue(50);
    // The thumb's left edge travels 200 - 22 = 178 pixels, so half of the range puts it at 89.
    EXPECT_EQ(s.ThumbRect().left(), 89);
    EXPECT_EQ(s.ThumbRect().width(), 22);
    TSlider v;
    v.SetOrientation(slVertical);
    v.resize(23, 200);
    v.SetMinimum(10);
    // A vertical slider has its minimum at the lower end. QRect::bottom() is the last row inside
    // the rectangle, hence 199 and not 200 for a height of 200.
    EXPECT_EQ(v.ThumbRect().bottom(), 199);
    v.SetValue(100);
    EXPECT_EQ(v.ThumbRect().top(), 0);
}

TEST_F(SliderBalken, SliderDragging) {
    struct Case {
        int min, max, width, thumb, start, dx, expected;
    } cases[] = {
        {0, 100, 200, 22, 0, 89, 50}, {0, 240, 153, 12, 0, 141, 240}, {10, 20, 200, 22, 10, 18, 11},
        {-50, 50, 200, 22, 0, 0, 0},  {0, 100, 200, 22, 50, -500, 0}, {0, 100, 200, 22, 50, 17, 59},
        {0, 100, 200, 22, 50, -1, 49},
    };
    for (const Case& c : cases) {
        TSlider s;
        s.resize(c.width, 23);
        // The bounds come before the start value, because changing a bound can itself move the
        // value.
        s.SetMinimum(c.min);
        s.SetMaximum(c.max);
        s.SetThumbHeight(c.thumb);
        s.SetValue(c.start);
        s.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
        // Read after the setup is complete, since size, bounds, thumb and value together decide
        // where the thumb lies.
        const QPoint from = s.ThumbRect().center();
        QTest::mousePress(&s, Qt::LeftButton, {}, from);
        QTest::mouseMove(&s, from + QPoint(c.dx, 0));
        QTest::mouseRelease(&s, Qt::LeftButton, {}, from + QPoint(c.dx, 0));
        EXPECT_EQ(s.Value(), c.expected) << c.min << ".." << c.max << " by " << c.dx;
    }
    TSlider v;
    v.SetOrientation(slVertical);
    // 122 - 22 leaves 100 pixels of travel for the range of 100, so one pixel is one step and 50
    // pixels give 50.
    v.resize(23, 122);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const QPoint from = v.ThumbRect().center();
    QTest::mousePress(&v, Qt::LeftButton, {}, from);
    QTest::mouseMove(&v, from - QPoint(0, 50));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, from - QPoint(0, 50));
    EXPECT_EQ(v.Value(), 50); // upwards increases
}

TEST_F(SliderBalken, SliderStepZones) {
    TSlider s;
    s.resize(200, 24);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    // At 5 the thumb starts about 8 pixels in, so the later clicks at x = 2 land beside it and not
    // on it.
    s.SetValue(5);
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(198, 12));
    EXPECT_EQ(s.Value(), 6);
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(2, 12));
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(2, 12));
    EXPECT_EQ(s.Value(), 4);
    s.SetValue(100);
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(198, 12));
    EXPECT_EQ(s.Value(), 100);
    // With the value at 0 the thumb covers roughly the first 22 pixels, so x = 139 is on bare
    // track, where a click changes nothing.
    s.SetValue(0);
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(199 - 60, 12)); // the track between the zones
    EXPECT_EQ(s.Value(), 0);
    // Uses the same point that stepped upwards before; a reaction to the right button would show
    // as 1.
    QTest::mouseClick(&s, Qt::RightButton, {}, QPoint(198, 12));
    EXPECT_EQ(s.Value(), 0);
}

TEST_F(SliderBalken, EqualBoundsDoNotCrash) {
    TSlider s;
    // Minimum and maximum are now both 0. Position and value are scaled by the size of the range,
    // so placing, dragging and painting all have to cope with a range of zero.
    s.SetMaximum(0);
    s.resize(200, 23);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    EXPECT_EQ(s.ThumbRect().left(), 0);
    const QPoint from = s.ThumbRect().center();
    QTest::mousePress(&s, Qt::LeftButton, {}, from);
    QTest::mouseMove(&s, from + QPoint(40, 0));
    QTest::mouseRelease(&s, Qt::LeftButton, {}, from + QPoint(40, 0));
    EXPECT_EQ(s.Value(), 0);
    renderOf(s);

    TBalken b;
    b.Setmax(0);
    b.Setmin(0);
    b.SetValueDisplay(vdPercent);
    b.SetValue(0);
    // The gauge has the same case: with an empty range the fill is 0 pixels and the percentage
    // reads 0.
    EXPECT_EQ(b.Extent(0), 0);
    EXPECT_EQ(b.Caption(), "0%");
    renderOf(b);
}

TEST_F(SliderBalken, SliderStylesRender) {
    for (TSliderOrientation o : {slHoriz, slVertical}) {
        for (TThumbStyle style : {tsRectangle, tsArrow, tsDiamond, tsTriangle}) {
            TSlider s;
            s.SetOrientation(o);
            s.resize(o == slHoriz ? QSize(200, 23) : QSize(23, 200));
            s.SetThumbStyle(style);
            s.SetValue(30);
            const QImage image = renderOf(s);
            // The thumb is drawn in the thumb colour.
            bool yellow = false;
            // The flag is part of both loop conditions, so the first exact match ends the search.
            // One pixel is enough, which keeps the check independent of the thumb's shape.
            for (int y = 0; y < image.height() && !yellow; ++y)
                for (int x = 0; x < image.width() && !yellow; ++x)
                    yellow = image.pixelColor(x, y) == QColor(Qt::yellow);
            EXPECT_TRUE(yellow) << o << " " << style;
        }
    }
    TSlider flat;
    // No pixel is checked here; the flat, disabled look merely has to paint without failing.
    flat.SetCtl3D(false);
    flat.setEnabled(false);
    renderOf(flat);
}

TEST_F(SliderBalken, BalkenFillsItsShare) {
    for (tOrientation o : {boHorizontal, boVertical}) {
        TBalken b;
        b.resize(o == boHorizontal ? QSize(104, 25) : QSize(25, 104));
        b.SetOrientation(o);
        b.SetValue(25);
        const QRect area = b.BarArea();
        // An outer length of 104 leaves 100 pixels of bar, so for the range 0 to 100 a value
        // equals its length in pixels. The samples at 12 and 40 then lie inside and outside a fill
        // of 25.
        EXPECT_EQ(b.Extent(25), 25);
        const QImage image = renderOf(b);
        if (o == boHorizontal) {
            EXPECT_EQ(image.pixelColor(area.left() + 12, area.center().y()), QColor(Qt::cyan));
            EXPECT_NE(image.pixelColor(area.left() + 40, area.center().y()), QColor(Qt::cyan));
        } else {
            // The vertical bar grows upwards, so the samples are measured from the bottom edge.
            EXPECT_EQ(image.pixelColor(area.center().x(), area.bottom() - 12), QColor(Qt::cyan));
            EXPECT_NE(image.pixelColor(area.center().x(), area.bottom() - 40), QColor(Qt::cyan));
        }
    }
    TBalken alert;
    alert.resize(104, 25);
    // The stretch from 80 on is red although the value is just 50, so the alert zone does not wait
    // for the value to reach it.
    alert.SetAlertValue(80);
    alert.SetValue(50);
    const QRect area = alert.BarArea();
    const QImage image = renderOf(alert);
    EXPECT_EQ(image.pixelColor(area.left() + 90, area.center().y()), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(area.left() + 70, area.center().y()), QColor(Qt::red));
    // Values outside the range stop at the ends.
    EXPECT_EQ(alert.Extent(150), 100);
    EXPECT_EQ(alert.Extent(-20), 0);
}

TEST_F(SliderBalken, BalkenHighMarkAndCaptions) {
    TBalken b;
    b.SethighEnabled(true);
    // The peak comes in the middle, so the mark has to keep 80 while the value falls to 40.
    for (int v : {30, 80, 40})
        b.SetValue(v);
    EXPECT_EQ(b.highValue(), 80);
    b.SetValueDisplay(vdValue);
    // Changing the display must not reset the mark, and the caption follows the current value, not
    // the peak.
    EXPECT_EQ(b.highValue(), 80);
    EXPECT_EQ(b.Caption(), "40");

    struct Case {
        int min, max, value;
        QString caption;
    } cases[] = {{0, 100, 42, "42%"}, {0, 200, 50, "25%"}, {50, 150, 100, "50%"}, {0, 10, 5, "50%"}};
    // The percentage counts from the minimum: 100 in 50 to 150 is (100 - 50) / (150 - 50) = 50%.
    // The bounds are set before the value so that it meets its final range.
    for (const Case& c : cases) {
        TBalken p;
        p.Setmin(c.min);
        p.Setmax(c.max);
        p.SetValueDisplay(vdPercent);
        p.SetValue(c.value);
        EXPECT_EQ(p.Caption(), c.caption);
    }
    TBalken caption;
    caption.SetCaption("Seite 3");
    caption.SetValueDisplay(vdCaption);
    caption.SetValue(10);
    EXPECT_EQ(caption.Caption(), "Seite 3");
    renderOf(caption);
}

} // namespace
