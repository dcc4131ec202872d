// Picture formats: colour, black and white, dithering, pictures recognised by content, bitmaps
// stored with 1 bit per pixel.
#include "common/layoutdialogs/bitmapkonvert.h"
#include "filesizelimit.h"
#include "tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

class BitmapTest : public TempDirTest {};

namespace {

QImage einfarbig(int w, int h, QRgb farbe) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(farbe);
    return img;
}

// Counts of black and white pixels.
std::pair<int, int> schwarzWeiss(const QImage& img) {
    int s = 0, w = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            (qGray(img.pixel(x, y)) == 0 ? s : w) += 1;
    return {s, w};
}

} // namespace

TEST_F(BitmapTest, ConversionsOfUniformPictures) {
    struct Fall {
        const char* was;
        QImage quelle;
        int conversion;
        bool schwarz, weiss; // which colours the result holds
    } faelle[] = {
        {"mid-grey dithered gives a pattern", einfarbig(20, 20, qRgb(128, 128, 128)), bkStreuraster, true, true},
        {"white stays white", einfarbig(20, 20, qRgb(255, 255, 255)), bkStreuraster, false, true},
        {"black stays black", einfarbig(20, 20, qRgb(0, 0, 0)), bkStreuraster, true, false},
        {"a one-pixel-wide picture", einfarbig(1, 9, qRgb(128, 128, 128)), bkStreuraster, true, true},
        {"mid-grey in black and white is white", einfarbig(8, 8, qRgb(128, 128, 128)), bkSchwarzWeiss, false, true},
        {"just below the middle is black", einfarbig(8, 8, qRgb(127, 128, 127)), bkSchwarzWeiss, true, false},
    };
    for (const Fall& f : faelle) {
        const QImage z = BildKonvertieren(f.quelle, f.conversion);
        ASSERT_EQ(z.size(), f.quelle.size()) << f.was;
        EXPECT_EQ(z.depth(), 1) << f.was;
        const auto [s, w] = schwarzWeiss(z);
        EXPECT_EQ(s > 0, f.schwarz) << f.was;
        EXPECT_EQ(w > 0, f.weiss) << f.was;
    }
    const QImage farbe = BildKonvertieren(einfarbig(3, 2, qRgb(10, 200, 30)), bkFarbe);
    EXPECT_EQ(farbe.format(), QImage::Format_RGB888);
    EXPECT_EQ(farbe.pixel(2, 1), qRgb(10, 200, 30));
}

TEST_F(BitmapTest, DitheringSpreadsTheErrorAsTheRuleSays) {
    // Two pixels: a light grey 200 (sum 600 > 382: error (600 - 762) / 64 = -2.53) darkens its
    // right neighbour to 200 + 7 * -2.53 = 182.3, still white in the end; the first pixel itself
    // stays. Checked through the grey threshold: 3 x 127 is black, 3 x 128 white.
    QImage q(2, 1, QImage::Format_RGB32);
    q.setPixel(0, 0, qRgb(200, 200, 200));
    q.setPixel(1, 0, qRgb(130, 130, 130)); // 130 + 7 * -2.53 = 112.3: black
    const QImage z = BildKonvertieren(q, bkStreuraster);
    EXPECT_EQ(qGray(z.pixel(0, 0)), 255);
    EXPECT_EQ(qGray(z.pixel(1, 0)), 0);
}

TEST_F(BitmapTest, PicturesAreKnownByContentAndStoredAsBitmaps) {
    const QImage quelle = einfarbig(12, 7, qRgb(90, 90, 90));
    // A JPEG named in capitals and a PNG named ".bmp".
    ASSERT_TRUE(quelle.save(path("X.JPG"), "JPEG"));
    ASSERT_TRUE(quelle.save(path("falsch.bmp"), "PNG"));
    QImage bild;
    QByteArray format;
    ASSERT_TRUE(BildLaden(path("X.JPG"), &bild, &format));
    EXPECT_EQ(format, QByteArray("jpeg"));
    EXPECT_EQ(bild.size(), QSize(12, 7));
    ASSERT_TRUE(BildLaden(path("falsch.bmp"), &bild, &format));
    EXPECT_EQ(format, QByteArray("png"));
    QString fehler;
    EXPECT_FALSE(BildLaden(path("fehlt.png"), &bild, nullptr, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("gibt es nicht")));
    writeFile(QStringLiteral("kaputt.png"), "kein Bild");
    EXPECT_FALSE(BildLaden(path("kaputt.png"), &bild, nullptr, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("kein lesbares Bild")));

    // Black and white is stored with 1 bit per pixel (the bit count at byte 28 of the header).
    ASSERT_TRUE(BildKonvertiertSpeichern(path("X.JPG"), bkStreuraster, path("logo.bmp"), &fehler)) << fehler.toStdString();
    const QByteArray bmp = readFile(path("logo.bmp"));
    ASSERT_GT(bmp.size(), 30);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(uchar(bmp.at(28)), 1);
    ASSERT_TRUE(BildKonvertiertSpeichern(path("X.JPG"), bkFarbe, path("farbe.bmp")));
    EXPECT_EQ(uchar(readFile(path("farbe.bmp")).at(28)), 24);

    // On a full disk the older logo stays whole.
    {
        FileSizeLimit klein(60);
        ASSERT_TRUE(klein.active());
        EXPECT_FALSE(BildKonvertiertSpeichern(path("X.JPG"), bkFarbe, path("logo.bmp"), &fehler));
    }
    EXPECT_EQ(readFile(path("logo.bmp")), bmp);
}
