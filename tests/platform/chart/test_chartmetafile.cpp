// Charts as enhanced metafiles and PCX pictures, read back by the programs a user opens them in:
// the metafile converted by LibreOffice, the PCX read by ImageMagick, both compared with the
// chart's own picture; the metafile's records (text as text, pictures as bitmaps) read directly.
#include "platform/chart/barseries.h"
#include "platform/chart/chart.h"
#include "platform/chart/chartexport.h"
#include "platform/chart/pieseries.h"
#include "platform/picture/emfdevice.h"
#include "platform/picture/pcx.h"
#include "emfsaetze.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The share of pixels whose colours differ by more than `toleranz` in any channel (over the part
// both pictures cover).
double Abweichung(const QImage& a, const QImage& b, int toleranz = 60) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    const int w = qMin(x.width(), y.width()), h = qMin(x.height(), y.height());
    qint64 anders = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            if (qAbs(qRed(p) - qRed(q)) > toleranz || qAbs(qGreen(p) - qGreen(q)) > toleranz ||
                qAbs(qBlue(p) - qBlue(q)) > toleranz)
                ++anders;
        }
    return double(anders) / qMax<qint64>(1, qint64(w) * h);
}

// Sizes that agree within a pixel each way (a converter may round the millimetres up).
bool Fast(const QSize& a, const QSize& b) { return qAbs(a.width() - b.width()) <= 1 && qAbs(a.height() - b.height()) <= 1; }

// The columns of the picture in which a bar's colour fills most of a pixel row across the plot:
// left and right edge of the first run of that colour along the row at height y.
QPair<int, int> Balken(const QImage& bild, int y, QColor farbe) {
    int links = -1, rechts = -1;
    for (int x = 0; x < bild.width(); ++x) {
        const QColor c = bild.pixelColor(x, y);
        const bool gleich = qAbs(c.red() - farbe.red()) < 50 && qAbs(c.green() - farbe.green()) < 50 &&
                            qAbs(c.blue() - farbe.blue()) < 50;
        if (gleich && links < 0)
            links = x;
        if (gleich)
            rechts = x;
        else if (links >= 0)
            break;
    }
    return {links, rechts};
}

// The part of a page that is not white: where a converter put the picture.
QRect Inhalt(const QImage& seite) {
    QRect r;
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width(); ++x)
            if (seite.pixelColor(x, y) != QColor(Qt::white))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

class ChartMetafileTest : public TempDirTest {
protected:
    // The metafiles as LibreOffice shows them: converted headless to PNG in one run, of each page
    // the part that holds the picture (where the picture fits the page, at its own size).
    QList<QImage> office(const QStringList& dateien) {
        QStringList args = {QStringLiteral("-env:UserInstallation=file://") + path(QStringLiteral("profil")),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("png"),
                            QStringLiteral("--outdir"), path(QStringLiteral("aus"))};
        const ToolResult r = runTool(QStringLiteral("soffice"), args + dateien, {}, 120000);
        EXPECT_TRUE(r.ok()) << r.err.toStdString();
        QList<QImage> bilder;
        for (const QString& d : dateien) {
            const QImage seite(path(QStringLiteral("aus/") + QFileInfo(d).completeBaseName() + QStringLiteral(".png")));
            EXPECT_FALSE(seite.isNull()) << d.toStdString() << r.out.toStdString();
            bilder << seite.copy(Inhalt(seite));
        }
        return bilder;
    }
    void SetUp() override {
        chart.locale = QLocale(QLocale::German, QLocale::Germany);
        chart.title.lines = {QStringLiteral("Schulweg der Schüler")};
        chart.legend.visible = false;
        auto* bars = chart.add<TBarSeries>();
        bars->title = QStringLiteral("Anzahl");
        bars->marks.visible = true;
        bars->colorEachPoint = true;
        bars->add(12, QStringLiteral("zu Fuß"), Qt::red);
        bars->add(7, QStringLiteral("mit dem Rad"), Qt::blue);
        bars->add(4, QStringLiteral("mit dem Bus"), QColor(0, 160, 0));
    }
    TChart chart;
};

} // namespace

TEST_F(ChartMetafileTest, MetafileConvertedByLibreOfficeMatchesThePicture) {
    if (!toolAvailable(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice missing";
    // A size that fits LibreOffice's page at its own size.
    const QSize groesse(640, 480);
    QString fehler;
    const QString emf = path(QStringLiteral("grafik.emf"));
    ASSERT_TRUE(SaveChartPicture(chart, emf, groesse, PictureFormatOfFile(emf), {}, &fehler)) << fehler.toStdString();
    const QByteArray daten = readFile(emf);
    // The header record: its type, the signature " EMF" and the file's size and record count.
    ASSERT_GE(daten.size(), 88);
    EXPECT_EQ(qFromLittleEndian<quint32>(daten.constData()), 1u);
    EXPECT_EQ(daten.mid(40, 4), QByteArray(" EMF"));
    EXPECT_EQ(qFromLittleEndian<quint32>(daten.constData() + 48), quint32(daten.size()));
    const QList<TEmfSatz> saetze = EmfSaetze(daten);
    EXPECT_EQ(qFromLittleEndian<quint32>(daten.constData() + 52), quint32(saetze.size()));
    EXPECT_EQ(saetze.last().typ, 14u); // EMR_EOF
    // The texts are text records.
    const QStringList texte = EmfTexte(daten);
    EXPECT_TRUE(texte.contains(QStringLiteral("Schulweg der Schüler"))) << texte.join('|').toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("zu Fuß")));
    EXPECT_TRUE(texte.contains(QStringLiteral("12")));

    // LibreOffice puts the picture on a page of its own: there it has the chart's size.
    const QImage bild = office({emf}).value(0);
    EXPECT_TRUE(Fast(bild.size(), groesse)) << bild.width() << "x" << bild.height();
    const QImage office = bild.copy(QRect(QPoint(0, 0), groesse));
    const QImage eigen = RenderChart(chart, groesse);
    // The same bars within a pixel or two, and little else that differs (the fonts may differ).
    const int y = groesse.height() * 3 / 4;
    for (const QColor& c : {QColor(Qt::red), QColor(Qt::blue), QColor(0, 160, 0)}) {
        const auto a = Balken(eigen, y, c), b = Balken(office, y, c);
        EXPECT_GE(a.first, 0) << c.name().toStdString();
        EXPECT_NEAR(a.first, b.first, 2) << c.name().toStdString();
        EXPECT_NEAR(a.second, b.second, 2) << c.name().toStdString();
    }
    EXPECT_LT(Abweichung(eigen, office), 0.02);
}

TEST_F(ChartMetafileTest, CurvesTurnedTextAndPicturesAsLibreOfficeShowsThem) {
    // A pie (curves), the left axis title turned upwards, and pictures: an opaque one and one
    // that lets the drawing under it show through.
    TChart torte;
    torte.title.lines = {QStringLiteral("Verkehrsmittel")};
    torte.legend.visible = false;
    auto* pie = torte.add<TPieSeries>();
    pie->add(3, QStringLiteral("a"), Qt::red);
    pie->add(1, QStringLiteral("b"), Qt::blue);
    const QSize groesse(480, 360);
    const QByteArray kuchen = ChartEmf(torte, groesse);
    const QString datei = writeFile(QStringLiteral("torte.emf"), kuchen);

    chart.leftAxis.title = QStringLiteral("Anzahl der Schüler");
    QImage hinter(40, 30, QImage::Format_RGB32);
    hinter.fill(QColor(255, 255, 200));
    chart.backImage = hinter;
    const QByteArray balken = ChartEmf(chart, groesse);
    QImage loch(20, 20, QImage::Format_ARGB32);
    loch.fill(Qt::transparent);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            loch.setPixelColor(x, y, Qt::blue);
    const QByteArray bilder = RecordEmf(QSize(100, 100), [&](QPainter& p) {
        p.fillRect(QRect(0, 0, 100, 100), Qt::red);
        p.drawImage(QRect(0, 0, 100, 100), loch);
    });

    // The turned title is a text record in a font turned by 90 degrees; pictures are bitmap
    // records, the one with transparent parts blended.
    EXPECT_TRUE(EmfTexte(balken).contains(QStringLiteral("Anzahl der Schüler")));
    bool gedreht = false;
    for (const TEmfSatz& r : EmfSaetze(balken))
        if (r.typ == 82) // EMR_EXTCREATEFONTINDIRECTW: handle, then the LOGFONT's escapement
            gedreht = gedreht || qFromLittleEndian<qint32>(balken.constData() + r.ort + 12 + 8) == 900;
    EXPECT_TRUE(gedreht);
    const auto typen = [](const QByteArray& emf) {
        QList<quint32> t;
        for (const TEmfSatz& r : EmfSaetze(emf))
            t << r.typ;
        return t;
    };
    EXPECT_TRUE(typen(balken).contains(81u)); // EMR_STRETCHDIBITS
    EXPECT_TRUE(typen(bilder).contains(114u)); // EMR_ALPHABLEND
    EXPECT_TRUE(typen(kuchen).contains(5u));   // EMR_POLYBEZIERTO: the pie's arcs as curves

    if (!toolAvailable(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice missing";
    const QList<QImage> bild =
        office({datei, writeFile(QStringLiteral("balken.emf"), balken), writeFile(QStringLiteral("bilder.emf"), bilder)});
    ASSERT_EQ(bild.size(), 3);
    const QImage &a = bild[0], &b = bild[1], &c = bild[2];
    ASSERT_TRUE(Fast(a.size(), groesse)) << a.width() << "x" << a.height();
    EXPECT_LT(Abweichung(RenderChart(torte, groesse), a), 0.02);
    ASSERT_TRUE(Fast(b.size(), groesse)) << b.width() << "x" << b.height();
    EXPECT_LT(Abweichung(RenderChart(chart, groesse), b), 0.03);
    ASSERT_TRUE(Fast(c.size(), QSize(100, 100))) << c.width() << "x" << c.height();
    EXPECT_EQ(c.pixelColor(50, 50), QColor(Qt::blue));
    EXPECT_EQ(c.pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(ChartMetafileTest, PcxReadByImageMagickIsThePictureItself) {
    if (!toolAvailable(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick missing";
    // The chart, and pictures that reach the coding's edges: an odd width (each plane line padded
    // to an even length), runs longer than 63 and single bytes with the two top bits set.
    QImage kanten(67, 3, QImage::Format_RGB32);
    kanten.fill(QColor(0xC5, 0x10, 0xFF));
    for (int x = 0; x < 67; x += 2)
        kanten.setPixelColor(x, 1, QColor(0xC0 + x % 64, 0xFF - x, x));
    QString fehler;
    const QString pcx = path(QStringLiteral("grafik.pcx"));
    ASSERT_TRUE(SaveChartPicture(chart, pcx, {400, 300}, PictureFormatOfFile(pcx), {}, &fehler)) << fehler.toStdString();
    const QByteArray kopf = readFile(pcx).left(128);
    EXPECT_EQ(kopf.at(0), char(0x0A));
    EXPECT_EQ(kopf.at(1), char(5)); // version 5
    EXPECT_EQ(kopf.at(2), char(1)); // run-length coded
    const QList<QPair<QString, QImage>> faelle = {{pcx, RenderChart(chart, {400, 300})},
                                                  {writeFile(QStringLiteral("kanten.pcx"), PcxBytes(kanten)), kanten}};
    for (const auto& [datei, soll] : faelle) {
        const ToolResult r = runTool(QStringLiteral("convert"), {datei, QStringLiteral("png:-")});
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        const QImage gelesen = QImage::fromData(r.out, "PNG");
        ASSERT_EQ(gelesen.size(), soll.size()) << datei.toStdString();
        EXPECT_EQ(Abweichung(gelesen, soll, 0), 0.0) << datei.toStdString();
    }
    // Run-length coding shrinks the chart's large plain areas.
    EXPECT_LT(readFile(pcx).size(), 400 * 300 * 3 / 4);
}
