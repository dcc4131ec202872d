// The QR picture beside the closing text: the pages print it and the layout window's switch finds
// it by one rule, whatever the case of its name, and turns it off and on again under its own name.
#include "common/layout/stildateien.h"
#include "fensterfixture.h"
#include "tooltest.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>

namespace {

// A 120 x 120 picture (black, the size is what the check looks for).
void QrBildSchreiben(const QString& datei) {
    QImage qr(120, 120, QImage::Format_RGB32);
    qr.fill(Qt::black);
    ASSERT_TRUE(qr.save(datei, "BMP"));
}

} // namespace

class QrTest : public FensterTest {
protected:
    bool QrGedruckt(const TFormularGestaltungsForm& f) { return BildGedruckt(f, 120, 120); }
    QStringList Bilddateien() const {
        // name filters without QDir::CaseSensitive disregard the case
        return QDir(path()).entryList({QStringLiteral("*.bmp*")}, QDir::Files, QDir::Name);
    }
};

TEST_F(QrTest, ThePictureIsFoundPrintedAndSwitchedByOneRuleWhateverTheCaseOfItsName) {
    if (!toolAvailable(QStringLiteral("pdfimages")))
        GTEST_SKIP() << "pdfimages is not installed";
    Umfrage(QStringLiteral("a"), 3);
    // the name as it lies in the folder, and whether it starts switched off
    const struct {
        const char* name;
        bool aus;
    } faelle[] = {
        {"qr.bmp", false}, {"QR.bmp", false}, {"Qr.BMP", false}, {"qR.bMp", false},
        {"QR.BMPH", true}, {"qr.bmph", true},
    };
    for (const auto& fall : faelle) {
        const QString name = QString::fromLatin1(fall.name);
        SCOPED_TRACE(fall.name);
        for (const QString& d : Bilddateien())
            QFile::remove(path(d));
        QrBildSchreiben(path(QStringLiteral("bild.bmp")));
        ASSERT_TRUE(QFile::rename(path(QStringLiteral("bild.bmp")), path(name)));
        const QString an = fall.aus ? name.chopped(1) : name;

        auto f = Fenster();
        const TQrBild bild = QrBildSuchen(path());
        EXPECT_EQ(QFileInfo(bild.an).fileName(), fall.aus ? QString() : name);
        EXPECT_EQ(QFileInfo(bild.aus).fileName(), fall.aus ? name : QString());
        EXPECT_EQ(QrGedruckt(*f), !fall.aus);
        EXPECT_FALSE(f->QRCodeBtn->isHidden());
        EXPECT_EQ(f->QRCodeBtn->text(), fall.aus ? "QR-Code einsetzen" : "QR-Code entfernen");

        // Two clicks: off and on again, or on and off again; the name keeps its case.
        for (int klick = 0; klick < 2; ++klick) {
            f->QRCodeBtn->click();
            const bool nunAus = (klick == 0) != fall.aus;
            EXPECT_EQ(Bilddateien(), QStringList{nunAus ? an + QLatin1Char('h') : an}) << klick;
            EXPECT_EQ(f->QRCodeBtn->text(), nunAus ? "QR-Code einsetzen" : "QR-Code entfernen") << klick;
            EXPECT_EQ(QrGedruckt(*f), !nunAus) << klick;
        }
        EXPECT_TRUE(prompt->asked.isEmpty()) << prompt->asked.join(u'\n').toStdString();
    }
}

TEST_F(QrTest, WithoutAPictureTheSwitchIsHiddenAndSaysWhatFailed) {
    Umfrage(QStringLiteral("a"), 2);
    auto f = Fenster();
    EXPECT_TRUE(f->QRCodeBtn->isHidden());
    QString fehler;
    EXPECT_FALSE(QrBildUmschalten(path(), &fehler));
    EXPECT_EQ(fehler, QStringLiteral("Die Datei qr.bmp konnte nicht in qr.bmph umbenannt werden."));
}
