// The PCX writer: a 128-byte header, then per scan line the red, green and blue planes, each coded
// on its own: a run of 2 to 63 equal bytes, or one byte of the two top bits set, is written as a
// count byte (0xC0 + count) and the value; any other byte as itself.
#include "platform/picture/pcx.h"

#include <QtEndian>

namespace {

void Wort(QByteArray& b, int offset, int wert) { qToLittleEndian<quint16>(quint16(wert), b.data() + offset); }

void ZeileKodieren(QByteArray& aus, const uchar* zeile, int laenge) {
    int i = 0;
    while (i < laenge) {
        const uchar wert = zeile[i];
        int lauf = 1;
        while (i + lauf < laenge && zeile[i + lauf] == wert && lauf < 63)
            ++lauf;
        if (lauf > 1 || (wert & 0xC0) == 0xC0)
            aus.append(char(0xC0 | lauf));
        aus.append(char(wert));
        i += lauf;
    }
}

} // namespace

QByteArray PcxBytes(const QImage& image, int dpi) {
    if (image.isNull() || image.width() > 65535 || image.height() > 65535)
        return {};
    const QImage bild = image.convertToFormat(QImage::Format_RGB888);
    const int w = bild.width(), h = bild.height();
    // Every plane line holds an even number of bytes.
    const int proZeile = (w + 1) / 2 * 2;
    QByteArray aus(128, '\0');
    aus[0] = char(0x0A); // ZSoft
    aus[1] = char(5);    // version 5
    aus[2] = char(1);    // run-length coded
    aus[3] = char(8);    // bits per pixel and plane
    Wort(aus, 4, 0);
    Wort(aus, 6, 0);
    Wort(aus, 8, w - 1);
    Wort(aus, 10, h - 1);
    Wort(aus, 12, dpi);
    Wort(aus, 14, dpi);
    aus[65] = char(3); // planes
    Wort(aus, 66, proZeile);
    Wort(aus, 68, 1); // colour
    Wort(aus, 70, w);
    Wort(aus, 72, h);
    QByteArray ebene(proZeile, '\0');
    for (int y = 0; y < h; ++y) {
        const uchar* z = bild.constScanLine(y);
        for (int farbe = 0; farbe < 3; ++farbe) {
            for (int x = 0; x < w; ++x)
                ebene[x] = char(z[x * 3 + farbe]);
            ZeileKodieren(aus, reinterpret_cast<const uchar*>(ebene.constData()), proZeile);
        }
    }
    return aus;
}
