// The print page offscreen: the four page layouts and the printer page values they set, the
// comment dialog, printing into PDF files (read back with pdfinfo and pdftotext), the print of
// four charts, the print button without a printer, and message 1170.
#include "auswertfixture.h"

#include "common/controls/tabsetx.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/dialogs/komtadlg.h"
#include "platform/print/printervars.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowmessage.h"
#include "tooltest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The dash makes pdftotext write to standard output instead of a file beside the PDF.
QString pdfText(const QString& datei) {
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")}).out);
}

// Tells whether the page is landscape. For "Page size: 842 x 595 pts" the words at index 2 and 4
// are 842 and 595, so the result is true; simplified() first reduces the padding after the colon
// to one space. Output with fewer than five words counts as not landscape.
bool quer(const QString& datei) {
    const ToolResult info = runTool(QStringLiteral("pdfinfo"), {datei});
    const QByteArray groesse = info.out.mid(info.out.indexOf("Page size:"));
    // "Page size: w x h pts": landscape when the first number is the larger.
    const QList<QByteArray> teile = groesse.simplified().split(' ');
    return teile.size() > 4 && teile.at(2).toDouble() > teile.at(4).toDouble();
}

} // namespace

class DruckSeiteTest : public AuswertTest {
protected:
    // Five records on two questions; the printed count "N [5]" further down depends on this
    // number.
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("as"), 4);
        for (const auto& s : QList<QList<QVariant>>{{1, 1}, {2, 2}, {2, 3}, {4, 4}, {1, 2}})
            sb->addRecord(s);
    }
};

// Calls each layout's handler and checks three things it must set together: the printer's
// orientation, the chart's print margins and the printer's page margins. In the three portrait
// layouts the chart's top and bottom margins add up to 58 (53 + 5, 15 + 43, 5 + 53), so the chart
// keeps its height and only moves on the page.
TEST_F(DruckSeiteTest, LayoutsSetzenAusrichtungUndRaender) {
    TAuswertform& w = fenster(4);
    w.BarBtn->click();
    struct Fall {
        QToolButton* knopf;
        void (TAuswertform::*klick)();
        QPageLayout::Orientation richtung;
        QMargins chart;
        TRandRec seite;
    } faelle[] = {
        {w.HochUntenBtn, &TAuswertform::hochuntenBtnClick, QPageLayout::Portrait, {5, 53, 5, 5}, {200, 1600, 200, 200, 0}},
        {w.QuerBtn, &TAuswertform::QuerBtnClick, QPageLayout::Landscape, {5, 5, 5, 5}, {200, 200, 200, 200, 0}},
        {w.HochBtn, &TAuswertform::hochBtnClick, QPageLayout::Portrait, {5, 15, 5, 43}, {200, 400, 200, 200, 0}},
        {w.HochObenBtn, &TAuswertform::hochObenBtnClick, QPageLayout::Portrait, {5, 5, 5, 53}, {200, 200, 200, 200, 0}},
    };
    for (const Fall& f : faelle) {
        (w.*f.klick)();
        // The handler was called directly and not through a click, so it has to check the button
        // itself.
        EXPECT_TRUE(f.knopf->isChecked());
        EXPECT_EQ(PrinterVars().GetOrientation(), f.richtung) << f.knopf->toolTip().toStdString();
        const TChartPrintMargins& m = w.Chart1->chart().printMargins;
        EXPECT_EQ(QMargins(m.left, m.top, m.right, m.bottom), f.chart) << f.knopf->toolTip().toStdString();
        EXPECT_EQ(PrinterVars().GetRaender(), f.seite) << f.knopf->toolTip().toStdString();
    }
    // A refresh (all sides -1) keeps the page margins of the layout.
    w.hochBtnClick();
    w.DruckVorschauSetzen(-1, -1, -1, -1);
    // 400 is the top margin of this layout alone; the others have 1600 or 200, so falling back to
    // one of them would show here.
    EXPECT_EQ(PrinterVars().GetRaender().top, 400);
    w.AlignChkClick();
    EXPECT_EQ(PrinterVars().GetRaender().top, 400);
}

// The same dialog is answered twice, first with Cancel and then with OK. Each responder lives in
// its own block, so the first is gone before the second takes over.
TEST_F(DruckSeiteTest, KommentarDialog) {
    TAuswertform& w = fenster(4);
    const QString vorher = w.Kommentarmemo->toPlainText();
    {
        ScopedModalResponder abbrechen([](QDialog* d) {
            auto* k = qobject_cast<TOrvKommentarDlg*>(d);
            EXPECT_NE(k, nullptr);
            k->SetZeilen({QStringLiteral("verworfen")});
            return mrCancel;
        });
        w.BitBtn1Click();
    }
    // The dialog did receive new lines, so this shows that Cancel drops them and leaves the
    // checkbox off.
    EXPECT_EQ(w.Kommentarmemo->toPlainText(), vorher);
    EXPECT_FALSE(w.KommentarChk->isChecked());
    {
        ScopedModalResponder ok([](QDialog* d) {
            qobject_cast<TOrvKommentarDlg*>(d)->SetZeilen({QStringLiteral("Zeile eins"), QStringLiteral("Zeile zwei")});
            return mrOk;
        });
        w.BitBtn1Click();
    }
    // Accepting joins the lines with a newline and also switches on the display of the comment.
    EXPECT_EQ(w.Kommentarmemo->toPlainText(), QStringLiteral("Zeile eins\nZeile zwei"));
    EXPECT_TRUE(w.KommentarChk->isChecked());
    EXPECT_TRUE(w.AlignChk->isEnabled());
    EXPECT_TRUE(w.KommentarGezeigt);
}

TEST_F(DruckSeiteTest, DruckInPdfMitTitelFussUndKommentar) {
    if (!toolAvailable(QStringLiteral("pdfinfo")) || !toolAvailable(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler missing";
    TAuswertform& w = fenster(4);
    w.BarBtn->click();
    w.Kommentarmemo->setPlainText(QStringLiteral("Ein Kommentar unter der Grafik"));
    w.KommentarChk->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand after the state has
    // changed.
    w.KommentarChkClick();
    w.AlignChk->setChecked(true);
    w.RahmenChk->setChecked(true);
    struct {
        void (TAuswertform::*klick)();
        bool quer;
    } faelle[] = {{&TAuswertform::QuerBtnClick, true}, {&TAuswertform::hochBtnClick, false},
                  {&TAuswertform::hochObenBtnClick, false}, {&TAuswertform::hochuntenBtnClick, false}};
    int i = 0;
    for (const auto& f : faelle) {
        (w.*f.klick)();
        // Each layout writes a file of its own, seite1.pdf to seite4.pdf, so a page left from an
        // earlier pass cannot satisfy the checks.
        const QString datei = path(QStringLiteral("seite%1.pdf").arg(++i));
        QString fehler;
        ASSERT_TRUE(w.DruckInPdf(datei, {w.Chart1}, &fehler)) << fehler.toStdString();
        EXPECT_EQ(quer(datei), f.quer) << i;
        const QString text = pdfText(datei);
        EXPECT_TRUE(text.contains(w.mm1Ed->text())) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("N [5]"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Ein Kommentar unter der Grafik"))) << text.toStdString();
    }
    // Without "zeigen" the comment stays off the page.
    w.KommentarChk->setChecked(false);
    w.KommentarChkClick();
    ASSERT_TRUE(w.DruckInPdf(path(QStringLiteral("ohne.pdf")), {w.Chart1}));
    // Looks for the single word rather than the whole sentence, so even a part of the comment on
    // the page would fail the test.
    EXPECT_FALSE(pdfText(path(QStringLiteral("ohne.pdf"))).contains(QStringLiteral("Kommentar")));
    // Four charts on one page: four titles.
    TOvTChart weitere[2];
    // The first chart keeps the title of its evaluation; the other three get fixed titles, so each
    // can be told apart in the extracted text.
    QList<TOvTChart*> vier{w.Chart1, w.ExportChart};
    w.ExportChart->chart().title.lines = {QStringLiteral("Kachel zwei")};
    for (int k = 0; k < 2; ++k) {
        weitere[k].chart().title.lines = {QStringLiteral("Kachel %1").arg(k == 0 ? QStringLiteral("drei") : QStringLiteral("vier"))};
        vier << &weitere[k];
    }
    ASSERT_TRUE(w.DruckInPdf(path(QStringLiteral("vier.pdf")), vier));
    const QString text = pdfText(path(QStringLiteral("vier.pdf")));
    for (const QString& titel : QStringList{w.mm1Ed->text(), QStringLiteral("Kachel zwei"), QStringLiteral("Kachel drei"),
                                            QStringLiteral("Kachel vier")})
        EXPECT_TRUE(text.contains(titel)) << titel.toStdString();
}

// Without a printer the print button asks for a file name and writes a PDF there. On a machine
// with a printer the click would take another path, hence the skip.
TEST_F(DruckSeiteTest, DruckknopfOhneDruckerSchreibtPdf) {
    if (PrinterVars().HatDrucker())
        GTEST_SKIP() << "a printer is installed";
    TAuswertform& w = fenster(4);
    w.BarBtn->click();
    EXPECT_TRUE(w.PrintBtn->isEnabled());
    const QString datei = path(QStringLiteral("gedruckt.pdf"));
    ScopedModalResponder r([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        // An ASSERT cannot be used in a lambda that returns a value, so the check only records the
        // failure and the condition below guards the pointer.
        EXPECT_NE(fd, nullptr);
        if (fd)
            fd->selectFile(datei);
        return mrOk;
    });
    w.PrintBtn->click();
    EXPECT_TRUE(QFileInfo::exists(datei));
    // Only the text check needs the tool; that the file was written is checked in any case.
    if (toolAvailable(QStringLiteral("pdftotext"))) {
        EXPECT_TRUE(pdfText(datei).contains(w.mm1Ed->text()));
    }
}

TEST_F(DruckSeiteTest, Nachricht1170MeldetAbbruch) {
    TAuswertform& w = fenster(4);
    // A posted event belongs to Qt's queue, which deletes it after delivery, so it has to be
    // created with new. It is handled only when events are processed on the next line.
    QCoreApplication::postEvent(&w, new QEvent(WindowMessage(TAuswertform::NachrichtDruckAbgebrochen)));
    ereignisse();
    EXPECT_TRUE(prompt.asked.contains(QStringLiteral("Druck wurde abgebrochen")));
}
