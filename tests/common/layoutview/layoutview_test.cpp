// Printer page values without a printer, the print preview sheet and the page thumbnails.
#include "common/layout/seitenausgabe.h"
#include "common/layoutview/miniaturbild.h"
#include "common/layoutview/printpreview.h"
#include "platform/print/printervars.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>

// Checks page measures, the PDF output used when no printer is installed, the preview sheet and
// the thumbnails. Lengths are tenths of a millimetre, so 2100 by 2970 is A4. PrinterVars() hands
// out one shared object, so SetUp puts paper and orientation back before each test of this
// fixture. With a real printer the expected values would not hold and the tests are skipped.
class PrintTest : public TempDirTest {
protected:
    void SetUp() override {
        if (PrinterVars().HatDrucker())
            GTEST_SKIP() << "a printer is installed; the model page is not in use";
        PrinterVars().SetModellPapier(2100, 2970);
        PrinterVars().SetOrientation(QPageLayout::Portrait);
    }
};

TEST_F(PrintTest, ModelPageHoldsThePaperInItsOrientation) {
    TPrinterVars& v = PrinterVars();
    EXPECT_EQ(v.DruckerName(), QStringLiteral("kein Drucker"));
    EXPECT_EQ(v.PaperWidth(), 2100);
    EXPECT_EQ(v.PaperHeight(), 2970);
    EXPECT_EQ(v.LeftBorder(), 85);
    // The border is taken off on both sides: 2100 - 2 * 85 = 1930 and 2970 - 2 * 85 = 2800.
    EXPECT_EQ(v.PrintArea(), QPoint(1930, 2800));
    EXPECT_EQ(v.GetRaender(), (TRandRec{50, 150, 50, 150, 150}));
    v.SetOrientation(QPageLayout::Landscape);
    EXPECT_EQ(v.PaperWidth(), 2970);
    EXPECT_EQ(v.PaperHeight(), 2100);
    EXPECT_EQ(v.PrintArea(), QPoint(2800, 1930));
    v.SetModellPapier(4200, 2970);
    EXPECT_EQ(v.PaperWidth(), 4200) << "A3, still landscape";
    v.SetOrientation(QPageLayout::Portrait);
    // Turning back to portrait swaps the new paper, not the A4 sheet set before it.
    EXPECT_EQ(v.PageDims(), QPoint(2970, 4200));
}

TEST_F(PrintTest, WithoutPrinterPagesGoToPdf) {
    const QString pdf = path(QStringLiteral("druck.pdf"));
    auto drucker = PrinterVars().NeuerDrucker(pdf);
    QPicture seite;
    {
        // The painter must end before the picture is used, so it lives in a block of its own.
        QPainter p(&seite);
        p.drawText(QPointF(200, 300), QStringLiteral("Probeseite"));
    }
    // The pair {1, 0} puts page 1 alone on a side; 0 means there is no second page beside it.
    ASSERT_TRUE(SeitenDrucken(*drucker, {seite}, 2100, 2970, {{1, 0}}));
    const ToolResult info = runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(QStringLiteral("595 x 842 pts (A4)"))) << info.out.toStdString();
    // The words can be read back, so the page is printed as text and not as an image.
    EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out.contains("Probeseite"));
}

TEST_F(PrintTest, PreviewSizeReductionAndFont) {
    TPrintPreview pv;
    EXPECT_EQ(pv.Reduction(), 10);
    EXPECT_EQ(pv.size(), QSize(210, 297));
    // 0 and 26 are outside the accepted range and leave the reduction at 10; 10 itself changes
    // nothing.
    for (int v : {0, 26, 10}) {
        pv.SetReduction(v);
        EXPECT_EQ(pv.size(), QSize(210, 297)) << v;
    }
    pv.SetReduction(5);
    // The sheet is paper size divided by reduction: 2100 / 5 = 420 and 2970 / 5 = 594.
    EXPECT_EQ(pv.size(), QSize(420, 594));
    pv.SetReduction(2);
    EXPECT_EQ(pv.size(), QSize(1050, 1485));
    pv.SetPaperHeight(2970);
    EXPECT_EQ(pv.size(), QSize(1050, 1485));
    pv.SetOrientation(QPageLayout::Landscape);
    EXPECT_EQ(pv.size(), QSize(1485, 1050));
    pv.SetOrientation(QPageLayout::Portrait);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    pv.SetFont(f);
    const int einmal = pv.Font().pointSize();
    EXPECT_EQ(pv.Font().pointSize(), einmal) << "reading the font leaves the stored font as it is";
    EXPECT_NEAR(einmal, 12, 1);
    QSignalSpy gemalt(&pv, &TPrintPreview::OnPaint);
    pv.SetTestBild(true);
    const QImage bild = pv.grab().toImage();
    // One grab must paint once, so OnPaint is sent a single time even with the test picture
    // switched on.
    EXPECT_EQ(gemalt.count(), 1);
    // At reduction 2, pixel 2 is 4 tenths of a millimetre from the edge, well inside the border of
    // 85.
    EXPECT_EQ(QColor(bild.pixel(2, 2)), QColor(0xE0, 0xE0, 0xE0)) << "unprintable border shaded";
}

TEST(MiniaturBild, OrientationSwapsOnceAndThePageIsPainted) {
    TMiniaturBild b;
    EXPECT_EQ(b.size(), QSize(89, 127));
    b.Setorientation(TMiniaturBild::Ausrichtung::Quer);
    // Setting the same orientation again must not swap width and height back.
    b.Setorientation(TMiniaturBild::Ausrichtung::Quer);
    EXPECT_EQ(b.size(), QSize(127, 89));
    b.Setorientation(TMiniaturBild::Ausrichtung::Hoch);
    auto seite = std::make_shared<QPicture>();
    {
        QPainter p(seite.get());
        // Blackens 1050 of 2100 units, the left half, so the grey checks below can tell the sides
        // apart.
        p.fillRect(QRect(0, 0, 1050, 2970), Qt::black);
    }
    b.SetMetafile(seite, 2100, 2970);
    b.SetTag(12);
    const QImage bild = b.grab().toImage();
    EXPECT_LT(qGray(bild.pixel(10, 60)), 50) << "left half of the page is black";
    EXPECT_GT(qGray(bild.pixel(70, 40)), 200);
    QSignalSpy klick(&b, &TMiniaturBild::geklickt);
    // A release on its own is enough to report the click, and the signal carries the tag set
    // above.
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &e);
    ASSERT_EQ(klick.count(), 1);
    EXPECT_EQ(klick.at(0).at(0).toInt(), 12);

    TMiniBildList liste;
    QWidget streifen;
    liste.newBild(&streifen);
    liste.newBild(&streifen);
    liste.Setorientation(TMiniaturBild::Ausrichtung::Quer);
    EXPECT_EQ(liste.GetPicItem(1)->size(), QSize(127, 89));
    liste.ItemsFree();
    EXPECT_EQ(liste.Count(), 0);
    // The thumbnails are children of streifen and no event loop runs in between, so ItemsFree has
    // to delete them at once.
    EXPECT_TRUE(streifen.findChildren<TMiniaturBild*>().isEmpty());
}
