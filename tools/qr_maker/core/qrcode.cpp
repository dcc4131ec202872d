// QR code picture, display and file.
#include "tools/qr_maker/core/qrcode.h"

#include "common/base/listutils.h"
#include "common/base/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

// Level 0 of the writer's scale 0..8 is error correction level L; width and height 0 give one
// pixel per module.
ZXing::BitMatrix kodieren(const QString& text, ZXing::CharacterSet zeichensatz) {
    // The margin is added on both sides: the smallest symbol has 21 modules, which gives a picture
    // 21 + 2 + 2 = 25 pixels wide.
    return ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
        .setEccLevel(0)
        .setMargin(kQrRuhezone)
        .setEncoding(zeichensatz)
        .encode(text.toStdWString(), 0, 0);
}

} // namespace

QImage QrCodeBild(const QString& text) {
    ZXing::BitMatrix m;
    try {
        // the automatic choice takes ISO-8859-1 for byte mode and gives up on other characters:
        // those texts go as UTF-8
        try {
            m = kodieren(text, ZXing::CharacterSet::Unknown);
        } catch (const std::invalid_argument&) {
            m = kodieren(text, ZXing::CharacterSet::UTF8);
        }
    } catch (const std::exception&) {
        return {}; // too long for any symbol
    }
    if (m.width() <= 0 || m.height() <= 0)
        return {};
    QImage bild(m.width(), m.height(), QImage::Format_RGB32);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            bild.setPixel(x, y, m.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return bild;
}

QImage QrAnzeige(const QImage& code, int seite) {
    QImage area(seite, seite, QImage::Format_RGB32);
    // A missing code leaves a plain white square, so callers can draw, copy or save the result
    // without a check of their own.
    area.fill(Qt::white);
    if (code.isNull() || code.width() <= 0 || code.height() <= 0)
        return area;
    // s is a double as the display keeps it; the products are taken in extended precision and
    // truncated, so 240 / 25 × 25 gives 239.
    const double s = double(seite) / double(code.width() < code.height() ? code.height() : code.width());
    // With the 239 of the example above, the last pixel column and row of the area keep the white
    // fill.
    const int w = int(std::trunc(static_cast<long double>(s) * code.width()));
    const int h = int(std::trunc(static_cast<long double>(s) * code.height()));
    QPainter p(&area);
    // Fast scaling picks existing pixels, so the picture stays pure black and white. If s is not
    // whole, modules differ in width by a pixel.
    p.drawImage(0, 0, code.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return area;
}

bool QrBmpSpeichern(const QImage& bild, const QString& datei, QString* fehler) {
    QList<QRgb> palette;
    palette.reserve(256);
    for (int i = 0; i < 256; ++i)
        palette << qRgb(i, i, i);
    // Entry i of the palette is grey level i, so black becomes index 0 and white index 255.
    const QImage acht = bild.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
    QByteArray bytes;
    // The bitmap is encoded in memory first, so a failed encoding returns before the target file
    // is touched.
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (acht.isNull() || !acht.save(&puffer, "BMP")) {
        if (fehler)
            *fehler = QStringLiteral("Das Bild kann nicht als Bitmap geschrieben werden.");
        return false;
    }
    QString grund;
    if (!WriteFileAtomically(datei, bytes, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht gespeichert werden.\n%2")
                          .arg(QDir::toNativeSeparators(datei), grund);
        return false;
    }
    return true;
}

TQrArgumente QrArgumenteLesen(const QString& argument) {
    TQrArgumente a;
    if (argument.isEmpty())
        return a;
    QString rest = argument;
    // This has to be asked before CutFirstItem shortens rest. "Hallo" ends after the text, whereas
    // "Hallo;" goes on to an empty left item and yields the message about an invalid number.
    const bool weiter = rest.contains(QLatin1Char(';'));
    a.text = CutFirstItem(rest);
    a.hatText = true;
    if (!weiter)
        return a;
    // Each call cuts the next item from the shared rest. On failure hat and wert keep their
    // defaults and only the message is set.
    const auto zahl = [&](bool& hat, int& wert) {
        const QString t = CutFirstItem(rest).trimmed();
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok) {
            a.fehler = QStringLiteral("\"%1\" ist kein gültiger Integerwert.").arg(t);
            return false;
        }
        hat = true;
        wert = v;
        return true;
    };
    // The first bad item ends the reading: "Text;10;x;C:\aus" keeps links 10, leaves hatOben
    // false, reports "x" and never reaches the folder.
    if (!zahl(a.hatLinks, a.links) || !zahl(a.hatOben, a.oben))
        return a;
    a.ordner = CutFirstItem(rest);
    return a;
}
