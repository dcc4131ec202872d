// Picture formats of logos and pictures.
#include "common/layoutdialogs/bitmapkonvert.h"

#include "common/base/textfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Turns pictures into 24-bit colour, thresholded black and white or dithered black and white, and
// reads and writes the files around that. Both black-and-white ways start from BitmapKopie24,
// because the pixel helpers address three bytes per pixel, and both end in schwarzWeiss.
// BildKonvertieren picks the way by code, and BildKonvertiertSpeichern chains loading, converting
// and storing. A null picture passes through the conversions as null and is refused only when
// stored.
uchar begrenzt(double v) {
    // Rounded to the nearest whole number, a half to the even neighbour.
    return uchar(std::clamp(std::nearbyint(v), 0.0, 255.0));
}

// Needs a picture with 3 bytes per pixel and a position inside it; nothing is checked here.
// Writing one value to all three channels removes the pixel's colour.
void grauSetzen(QImage& bild, int x, int y, double wert) {
    uchar* p = bild.scanLine(y) + 3 * x;
    p[0] = p[1] = p[2] = begrenzt(wert);
}

// Whole-number division drops the fraction: channels 10, 10 and 12 give 10.
int grau(const QImage& bild, int x, int y) {
    const uchar* p = bild.constScanLine(y) + 3 * x;
    return (p[0] + p[1] + p[2]) / 3;
}

// Black for a channel sum below the middle (382.5), white from it on.
QImage schwarzWeiss(const QImage& rgb) {
    // In this format setPixel takes an index into the colour table, so 0 is black and 1 is white.
    // Doubling the sum keeps the comparison in whole numbers: 382 gives 764 and black, 383 gives
    // 766 and white.
    QImage mono(rgb.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* p = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            mono.setPixel(x, y, 2 * (p[3 * x] + p[3 * x + 1] + p[3 * x + 2]) >= 765 ? 1 : 0);
    }
    return mono;
}

} // namespace

// `quelle` and `ziel` must be different objects, since `ziel` is replaced before `quelle` is
// drawn.
void BitmapKopie24(const QImage& quelle, QImage& ziel) {
    if (quelle.isNull()) {
        ziel = QImage();
        return;
    }
    ziel = QImage(quelle.size(), QImage::Format_RGB888);
    ziel.fill(Qt::white);
    QPainter p(&ziel);
    p.drawImage(0, 0, quelle);
}

void BitmapMonochrom(const QImage& quelle, QImage& ziel) {
    QImage rgb;
    BitmapKopie24(quelle, rgb);
    ziel = rgb.isNull() ? QImage() : schwarzWeiss(rgb);
}

void BitmapDithern(const QImage& quelle, QImage& ziel) {
    QImage b;
    BitmapKopie24(quelle, b);
    if (b.isNull()) {
        ziel = QImage();
        return;
    }
    const int w = b.width();
    const int h = b.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uchar* p = b.constScanLine(y) + 3 * x;
            // The sum is taken before any neighbour is written and already contains what earlier
            // pixels passed on to this one. With s = 336, e is 6, so neighbours of grey 100 become
            // 142 at the right, 106 below right, 130 below and 118 below left.
            const int s = p[0] + p[1] + p[2];
            // A dark pixel lightens its neighbours, a light one darkens them.
            const double e = s <= 382 ? s / 56.0 : (s - 762) / 64.0;
            // Shares that would fall outside the picture are dropped, not given to the other
            // neighbours.
            const bool rechts = x + 1 < w;
            const bool unten = y + 1 < h;
            // The neighbours' greys before this step writes any of them.
            const int gR = rechts ? grau(b, x + 1, y) : 0;
            const int gUR = rechts && unten ? grau(b, x + 1, y + 1) : 0;
            const int gU = unten ? grau(b, x, y + 1) : 0;
            const int gUL = unten && x > 0 ? grau(b, x - 1, y + 1) : 0;
            if (rechts)
                grauSetzen(b, x + 1, y, gR + 7 * e);
            if (unten) {
                if (rechts)
                    grauSetzen(b, x + 1, y + 1, gUR + e);
                grauSetzen(b, x, y + 1, gU + 5 * e);
                if (x > 0)
                    grauSetzen(b, x - 1, y + 1, gUL + 3 * e);
            }
        }
    }
    ziel = schwarzWeiss(b);
}

QImage BildKonvertieren(const QImage& quelle, int conversion) {
    QImage ziel;
    switch (conversion) {
    case bkSchwarzWeiss: BitmapMonochrom(quelle, ziel); break;
    case bkStreuraster: BitmapDithern(quelle, ziel); break;
    default: BitmapKopie24(quelle, ziel); break;
    }
    return ziel;
}

bool BildLaden(const QString& datei, QImage* bild, QByteArray* format, QString* fehler) {
    if (!QFileInfo::exists(datei)) {
        if (fehler)
            *fehler = QStringLiteral("Die Bilddatei %1 gibt es nicht.").arg(datei);
        return false;
    }
    QImageReader r(datei);
    r.setDecideFormatFromContent(true);
    r.setAutoTransform(true);
    // The format has to be asked before read(), because Qt returns an empty one once the picture
    // has been read.
    const QByteArray f = r.format();
    QImage img = r.read();
    if (img.isNull()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 ist kein lesbares Bild:\r\n%2").arg(datei, r.errorString());
        return false;
    }
    if (bild)
        *bild = img;
    if (format)
        *format = f;
    return true;
}

// Encodes into memory first, so `datei` is touched only when the whole bitmap could be produced.
// `grund` is filled only by the file step; after a null picture or a failed encoding the message
// ends without a reason.
bool BitmapSpeichern(const QImage& bild, const QString& datei, QString* fehler) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter w(&puffer, "bmp");
    bool ok = !bild.isNull() && w.write(bild);
    QString grund;
    if (ok)
        ok = WriteFileAtomically(datei, bytes, &grund);
    if (!ok && fehler)
        *fehler = QStringLiteral("Das Bild %1 konnte nicht gespeichert werden.\r\n%2").arg(datei, grund);
    return ok;
}

bool BildKonvertiertSpeichern(const QString& quelle, int conversion, const QString& ziel, QString* fehler) {
    QImage bild;
    return BildLaden(quelle, &bild, nullptr, fehler) && BitmapSpeichern(BildKonvertieren(bild, conversion), ziel, fehler);
}
