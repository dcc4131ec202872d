// The QR code maker: symbol and drawing sizes, the saved file read back by zbarimg and identify,
// the command line, copying.
#include "common/base/prompt.h"
#include "platform/ui/modalresponder.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/support/tooltest.h"
#include "tools/qr_maker/core/qrcode.h"
#include "tools/qr_maker/uqrwin.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QtEndian>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The width and height of the black part of a picture (from its top-left corner).
QSize schwarzerTeil(const QImage& bild) {
    // Both values are the highest dark index plus one, so a last dark column at x = 238 gives a
    // width of 239. A picture without dark pixels gives 0 × 0, and a white margin at the left or
    // top is counted in.
    int w = 0, h = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 128) {
                w = std::max(w, x + 1);
                h = std::max(h, y + 1);
            }
    return {w, h};
}

} // namespace

class QrMaker : public TempDirTest {
protected:
    TestPrompt prompt{true};

    // zbarimg's reading of a picture file ("" when it finds no code).
    static QString lesen(const QString& datei) {
        // The order of the -S options matters: the first switches every kind of code off, the
        // second switches QR codes on again. With --raw the text comes without the name of the
        // code type in front.
        const ToolResult r = runTool("zbarimg", {"--raw", "-q", "-Sdisable", "-Sqrcode.enable", datei});
        return QString::fromUtf8(r.out).trimmed();
    }
};

TEST_F(QrMaker, TheSymbolHasAQuietZoneOfTwoAndFillsTheAreaByWholePixels) {
    const QImage code = QrCodeBild("abc");
    // 21 modules plus a margin of two on either side: 21 + 2 * 2 = 25.
    EXPECT_EQ(code.size(), QSize(25, 25)); // a 21 × 21 symbol
    EXPECT_EQ(code.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(code.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(code.pixel(2, 2), qRgb(0, 0, 0)); // the finder pattern's corner
    // a 25 × 25 bitmap is drawn 239 × 239 (s = 240 / 25, truncated), a 29 × 29 one 240 × 240
    struct Fall {
        int seite;
        int gezeichnet;
    } faelle[] = {{25, 239}, {29, 240}};
    for (const Fall& f : faelle) {
        QImage schwarz(f.seite, f.seite, QImage::Format_RGB32);
        // Solid black makes the dark part equal to the drawn area; a real code would hide its own
        // white margin from the measurement.
        schwarz.fill(Qt::black);
        const QImage a = QrAnzeige(schwarz);
        EXPECT_EQ(a.size(), QSize(240, 240));
        EXPECT_EQ(schwarzerTeil(a), QSize(f.gezeichnet, f.gezeichnet)) << f.seite;
    }
    // Even the largest symbol holds fewer than 8000 letters. The answer is a null image, not a
    // shortened text.
    EXPECT_TRUE(QrCodeBild(QString(8000, 'x')).isNull()); // fits no symbol
    // A null image still gives a drawing, white in its centre, so the window can show it when
    // there is no code.
    EXPECT_EQ(QrAnzeige(QImage()).pixel(120, 120), qRgb(255, 255, 255));
}

TEST_F(QrMaker, TheSavedBitmapIsEightBitsWithAFullPaletteAndDecodes) {
    // The address has 33 characters, and 33 + 267 = 300. The length forces a larger symbol than
    // the short texts need.
    const QString lang = "https://www.example.org/umfragen/" + QString(267, 'a');
    ASSERT_EQ(lang.size(), 300);
    const QString faelle[] = {"abc", "Grüße aus Köln – Maß", lang};
    for (const QString& text : faelle) {
        const QString datei = path("qr.bmp");
        QString fehler;
        ASSERT_TRUE(QrBmpSpeichern(QrAnzeige(QrCodeBild(text)), datei, &fehler)) << fehler.toStdString();
        EXPECT_EQ(lesen(datei), text) << text.toStdString();
        // The fields are width, height, bit depth, colour space and number of colours. Only the
        // first three are compared, hence the blank at the end of the expected start.
        const ToolResult id = runTool("identify", {"-format", "%w %h %z %[colorspace] %k", datei});
        EXPECT_TRUE(QString::fromUtf8(id.out).startsWith("240 240 8 ")) << id.out.toStdString();
        const QByteArray b = readFile(datei);
        // 54 bytes are the 14-byte file header plus the 40-byte info header. The assertion must
        // come first, because the reads at offsets 28 and 46 rely on it.
        ASSERT_GT(b.size(), 54);
        EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 28), 8);    // bits per pixel
        const quint32 farben = qFromLittleEndian<quint32>(b.constData() + 46); // 0 means 256
        EXPECT_TRUE(farben == 256 || farben == 0) << farben;
    }
    // a folder that cannot be written: a message, nothing reported as saved
    QString fehler;
    // The folder "fehlt" is never created, so the file cannot be opened for writing.
    EXPECT_FALSE(QrBmpSpeichern(QrAnzeige(QrCodeBild("x")), path("fehlt/qr.bmp"), &fehler));
    EXPECT_TRUE(fehler.contains("qr.bmp")) << fehler.toStdString();
}

TEST_F(QrMaker, TheCommandLineGivesTextPlaceAndFolder) {
    struct Fall {
        // The argument is split at semicolons into text, left, top and folder. links and oben are
        // compared only where lage is true. For "text;30x;200" the text is kept, the position does
        // not count as given, and the error quotes the piece that is no number.
        QString arg, text;
        bool lage;
        int links, oben;
        QString ordner, fehler;
    } faelle[] = {
        {"abc", "abc", false, 0, 0, "", ""},
        {"text;300;200;/tmp/x", "text", true, 300, 200, "/tmp/x", ""},
        {"text;30x;200", "text", false, 0, 0, "", "\"30x\" ist kein gültiger Integerwert."},
        {"", "", false, 0, 0, "", ""},
    };
    for (const Fall& f : faelle) {
        const TQrArgumente a = QrArgumenteLesen(f.arg);
        EXPECT_EQ(a.text, f.text) << f.arg.toStdString();
        EXPECT_EQ(a.hatLinks && a.hatOben, f.lage) << f.arg.toStdString();
        if (f.lage) {
            EXPECT_EQ(a.links, f.links);
            EXPECT_EQ(a.oben, f.oben);
        }
        EXPECT_EQ(a.ordner, f.ordner) << f.arg.toStdString();
        EXPECT_EQ(a.fehler, f.fehler) << f.arg.toStdString();
    }
}

TEST_F(QrMaker, TheWindowPlacesItselfAndSavesIntoTheFolderItWasGiven) {
    TQRForm form;
    form.show();
    form.FormShow({"Hallo Welt;300;200;" + path()});
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(300, 200));
    EXPECT_EQ(form.edtText->text(), QString("Hallo Welt"));
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 15000);
    QString startOrdner;
    // Must be in place before SaveBtnClick, since it answers the file dialog while that call is
    // still running. Both returns are cast to int so that the lambda has a single return type.
    ScopedModalResponder antwort([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(fd, nullptr);
        // EXPECT_NE does not end the lambda, so another kind of dialog has to be left here before
        // fd is used.
        if (!fd)
            return int(mrCancel);
        startOrdner = fd->directory().absolutePath();
        // Chosen without an extension; the picture is read back below as code.bmp, so saving has
        // to add it.
        fd->selectFile(path("code"));
        return int(mrOk);
    });
    form.SaveBtnClick();
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(startOrdner, path());
    EXPECT_EQ(lesen(path("code.bmp")), QString("Hallo Welt"));
}

TEST_F(QrMaker, CopyingPutsThePictureOnTheClipboardAndConfirms) {
    TQRForm form;
    form.show();
    form.FormShow({"abc"});
    form.edtText->setText("neu");
    // Changing the text alone renews the bitmap, without a button. Three letters fit the smallest
    // symbol, again 25 × 25.
    EXPECT_EQ(form.QRCodeBitmap.size(), QSize(25, 25));
    form.QRCodekopieren1Click();
    EXPECT_TRUE(form.isVisible()); // the popup item leaves the window open
    ASSERT_FALSE(prompt.asked.isEmpty());
    EXPECT_EQ(prompt.asked.last(), QString("QRCode im Clipboard gespeichert."));
    const QImage bild = QApplication::clipboard()->image();
    // The clipboard gets the 240 × 240 drawing, not the 25 × 25 bitmap behind it.
    EXPECT_EQ(bild.size(), QSize(240, 240));
    form.TextZeilekopieren1Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QString("neu"));
    // Unlike the popup items, the button closes the window after copying.
    form.CopyBtnClick();
    EXPECT_FALSE(form.isVisible());
}
