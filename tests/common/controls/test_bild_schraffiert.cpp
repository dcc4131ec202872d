// The hatched chart button's picture: Qt's SVG renderer draws its hatching (plain lines inside each
// bar, no SVG pattern, which the renderer cannot draw) without a complaint.
#include "common/controls/bilder.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QtMath>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Renders the hatched picture at two sizes and counts hatch-coloured pixels inside and left of the
// bars. Meanwhile a message handler collects what Qt reports; it is a plain function, so it needs
// this file-level list, which the test empties first and checks at the end.
QStringList klagen;

void klageMerken(QtMsgType, const QMessageLogContext&, const QString& text) {
    klagen << text;
}

// The last condition rejects greyish tones: (100, 100, 150) is within all three tolerances, but
// its blue is only 50 above its red.
bool hatchFarbe(QRgb p) {
    const QColor c(p), h(0x2f, 0x6d, 0xb5);
    return std::abs(c.red() - h.red()) < 60 && std::abs(c.green() - h.green()) < 60 && std::abs(c.blue() - h.blue()) < 40 &&
           c.blue() > c.red() + 60;
}

} // namespace

TEST(BildSchraffiert, TheHatchingIsDrawnInsideEveryBarWithoutAComplaint) {
    ASSERT_TRUE(OrvBildNamen().contains("grafik_schraffiert"));
    klagen.clear();
    // Installed before the renderer is created, so that messages from loading the picture are
    // caught as well.
    const QtMessageHandler vorher = qInstallMessageHandler(klageMerken);
    for (int groesse : {48, 96}) {
        SCOPED_TRACE(groesse);
        QSvgRenderer svg(QStringLiteral(":/bilder/grafik_schraffiert.svg"));
        ASSERT_TRUE(svg.isValid());
        QImage bild(groesse, groesse, QImage::Format_ARGB32);
        bild.fill(Qt::white);
        {
            // The painter must end before the pixels are read.
            QPainter p(&bild);
            svg.render(&p);
        }
        // The three bars of the 48 x 48 drawing (inside their outlines), then the space between them.
        const double k = groesse / 48.0;
        const QRectF balken[] = {{12, 23, 6, 17}, {24, 13, 6, 27}, {36, 28, 4, 12}};
        for (const QRectF& b : balken) {
            int hatch = 0, flaeche = 0;
            // Rounding inwards keeps to whole pixels of the bar. At size 48 the first bar has 6 x
            // 17 = 102 of them, so 21 to 80 must be hatched.
            for (int y = qCeil(b.top() * k); y < qFloor(b.bottom() * k); ++y)
                for (int x = qCeil(b.left() * k); x < qFloor(b.right() * k); ++x, ++flaeche)
                    hatch += hatchFarbe(bild.pixel(x, y));
            EXPECT_GT(hatch, flaeche / 5) << "bar at x " << b.left() << ": " << hatch << " of " << flaeche;
            EXPECT_LT(hatch, flaeche * 4 / 5) << "bar at x " << b.left() << ": hatched, not filled";
        }
        int aussen = 0;
        for (int y = 0; y < groesse; ++y)
            for (int x = 0; x < qRound(10 * k); ++x)
                aussen += hatchFarbe(bild.pixel(x, y));
        EXPECT_EQ(aussen, 0) << "hatch colour left of the bars";
    }
    qInstallMessageHandler(vorher);
    EXPECT_TRUE(klagen.isEmpty()) << klagen.join(u'\n').toStdString();
}
