// The print layer on a real print queue (a scheduler of the test's own with a PDF printer): the
// printer system lists it as the default printer with its papers and both sides, the settings
// component's wanted values and its print dialog reach the job, and the printer page values print
// on the printer, not into a file.
#include "platform/print/druckersystem.h"
#include "platform/print/papiercodes.h"
#include "platform/print/printervars.h"
#include "platform/print/xprintset.h"
#include "platform/ui/modalresponder.h"
#include "tests/fixtures/cups/druckdialog.h"
#include "tests/fixtures/cups/druckertest.h"
#include "pdfauslesen.h"

#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// Tests print the same two pages through different ways of setting up a printer, then read back
// the job that reached the queue: its printer, title, copies, options and PDF.
class DruckerTest : public MitDruckwarteschlange<::testing::Test> {
protected:
    // Two pages with their numbers as text.
    static void ZweiSeiten(QPrinter& p) {
        // Positions are fractions of the page size, so the text lands on the page in every paper
        // and orientation used here.
        QPainter maler(&p);
        maler.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
        maler.drawText(QPointF(p.width() / 4.0, p.height() / 4.0), QStringLiteral("Erste Seite Größe"));
        p.newPage();
        maler.drawText(QPointF(p.width() / 4.0, p.height() / 4.0), QStringLiteral("Zweite Seite"));
        // Ending the painter finishes the document, and only then is the job complete. A failure
        // here leaves just this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(maler.end());
    }
};

} // namespace

TEST_F(DruckerTest, ThePrinterSystemListsTheQueueAsDefaultWithItsPapersAndBothSides) {
    const QString q = schlange->Name();
    EXPECT_EQ(DruckerSystem().Drucker(), QStringList{q});
    EXPECT_EQ(DruckerSystem().Standarddrucker(), q);
    EXPECT_TRUE(DruckerSystem().Duplex(q));
    EXPECT_GT(DruckerSystem().MaxKopien(q), 1);
    TXPrintSet x;
    ASSERT_TRUE(x.PrintersAvailable());
    EXPECT_EQ(x.CurrentPrinterName(), q);
    EXPECT_TRUE(x.Capabilities().Duplex);
    // A negative index means that the printer does not offer the paper.
    for (int papier : {8, 9, 11, 1, 5}) // A3, A4, A5, Letter, Legal
        EXPECT_GE(x.Capabilities().PrinterPaper.GetIndex(papier), 0) << papier;
    EXPECT_EQ(x.CurrentSettings().Paper(), 9);
    EXPECT_TRUE(PrinterVars().HatDrucker());
    EXPECT_EQ(PrinterVars().DruckerName(), q);
}

TEST_F(DruckerTest, WantedSettingsReachTheJob) {
    TXPrintSet x;
    // A reference into x: the wanted values have no effect on the printer until
    // SetNewPrinterSettings applies them.
    TNewSettings& n = x.NewSettings();
    n.WantPaper = 11; // A5
    n.WantCopies = 2;
    n.WantDuplex = TDuplexMode::DuplexVertical;
    ASSERT_TRUE(n.SetNewPrinterSettings());
    // Trays are not read from the printer system: the default tray is always named as replaced.
    EXPECT_EQ(n.LastSetFailures & ~sfTray, 0u);
    x.Drucker().setDocName(QStringLiteral("Gewünschte Werte"));
    ZweiSeiten(x.Drucker());
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    const TGedruckterAuftrag& a = jobs.first();
    EXPECT_EQ(a.drucker, schlange->Name());
    EXPECT_EQ(a.titel, QStringLiteral("Gewünschte Werte"));
    EXPECT_EQ(a.kopien, 2);
    // DuplexVertical turns along the long edge; the dialog test below covers the short edge.
    EXPECT_EQ(a.optionen.value(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    EXPECT_EQ(a.optionen.value(QStringLiteral("media")), QStringLiteral("A5"));
    // Two pages for two copies: four would mean that the copies had been written into the
    // document, and the printer would then double them again.
    EXPECT_EQ(PdfSeiten(a.pdf), 2) << "the printer makes the copies";
    const QSizeF a5 = PdfSeitenGroesse(a.pdf);
    // A5 is 148 x 210 mm; at 72 points per 25.4 mm that is about 419.5 x 595.3 points, hence the
    // tolerance of 1.
    EXPECT_NEAR(a5.width(), 420, 1);
    EXPECT_NEAR(a5.height(), 595, 1);
    EXPECT_TRUE(PdfText(a.pdf, 1, 1).contains(QStringLiteral("Erste Seite Größe")));
    EXPECT_TRUE(PdfText(a.pdf, 2, 2).contains(QStringLiteral("Zweite Seite")));
}

TEST_F(DruckerTest, ThePrintDialogListsTheQueueAndHandsCopiesAndSidesToTheJob) {
    TXPrintSet x;
    // Shared with the responder, which notes in it what the dialog showed while it was open, so it
    // can be checked after the dialog has closed.
    auto anzeige = std::make_shared<TDruckDialogAnzeige>();
    TDruckDialogWerte werte;
    werte.maxSeite = werte.bis = 2;
    werte.kopien = 4;
    {
        // The responder has to be in place before the dialog opens, since the modal call returns
        // only once the dialog is answered.
        ScopedModalResponder antwort(DruckDialogAntwort({.kopien = 3, .duplex = QPrinter::DuplexShortSide}, anzeige));
        ASSERT_TRUE(x.ExecPrintDialog(nullptr, werte));
    }
    ASSERT_EQ(anzeige->geoeffnet, 1);
    EXPECT_TRUE(anzeige->drucker.contains(schlange->Name())) << anzeige->drucker.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(anzeige->vorgewaehlt, schlange->Name());
    EXPECT_EQ(anzeige->kopienVorgabe, 4) << "the copies the caller presets";
    // The preset 4 and the chosen 3 differ, so a dialog that ignored either value would be
    // noticed.
    EXPECT_EQ(werte.kopien, 3);
    EXPECT_EQ(x.CurrentSettings().Copies(), 3);
    EXPECT_EQ(x.CurrentSettings().Duplex(), TDuplexMode::DuplexHorizontal);
    ZweiSeiten(x.Drucker());
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    EXPECT_EQ(jobs.first().kopien, 3);
    EXPECT_EQ(jobs.first().optionen.value(QStringLiteral("sides")), QStringLiteral("two-sided-short-edge"));
    EXPECT_EQ(PdfSeiten(jobs.first().pdf), 2);
}

TEST_F(DruckerTest, AnotherPrinterChosenInTheDialogBecomesTheCurrentOneAndGetsTheJob) {
    // Added before x is created, so x finds two printers; the first queue remains the default.
    ASSERT_TRUE(schlange->WeitereWarteschlange(QStringLiteral("Zweiter_Drucker"))) << schlange->Fehler().toStdString();
    TXPrintSet x;
    ASSERT_EQ(x.Printers().size(), 2);
    EXPECT_EQ(x.CurrentPrinterName(), schlange->Name());
    int gewechselt = 0;
    x.OnPrinterChanged = [&] { ++gewechselt; };
    auto anzeige = std::make_shared<TDruckDialogAnzeige>();
    TDruckDialogWerte werte;
    {
        ScopedModalResponder antwort(DruckDialogAntwort({.drucker = QStringLiteral("Zweiter_Drucker")}, anzeige));
        ASSERT_TRUE(x.ExecPrintDialog(nullptr, werte));
    }
    EXPECT_TRUE(anzeige->drucker.contains(QStringLiteral("Zweiter_Drucker")));
    EXPECT_EQ(x.CurrentPrinterName(), QStringLiteral("Zweiter_Drucker"));
    // Exactly one notification for one change, not one per setting taken from the dialog.
    EXPECT_EQ(gewechselt, 1);
    ZweiSeiten(x.Drucker());
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    EXPECT_EQ(jobs.first().drucker, QStringLiteral("Zweiter_Drucker"));
}

TEST_F(DruckerTest, ThePrinterPageValuesPrintOnThePrinterInTheirPaper) {
    // This object is shared beyond the test, so the paper and orientation set here last until they
    // are set back at the end.
    TPrinterVars& pv = PrinterVars();
    pv.SetPapier(QPageSize(QPageSize::Letter));
    pv.SetOrientation(QPageLayout::Landscape);
    // Tenths of a millimetre: Letter is 215.9 x 279.4 mm, and landscape swaps the two sides.
    EXPECT_EQ(pv.PaperWidth(), 2794);
    EXPECT_EQ(pv.PaperHeight(), 2159);
    std::unique_ptr<QPrinter> p = pv.NeuerDrucker();
    // The native format sends the pages to the printer system; a PDF format would write a file
    // instead.
    EXPECT_EQ(p->outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(p->printerName(), schlange->Name());
    ZweiSeiten(*p);
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    const QSizeF s = PdfSeitenGroesse(jobs.first().pdf);
    // Letter across is 11 x 8.5 inches, at 72 points per inch 792 x 612.
    EXPECT_NEAR(s.width(), 792, 1) << "Letter across";
    EXPECT_NEAR(s.height(), 612, 1);
    // Back to no chosen paper and to portrait, so that later users of the shared values do not
    // print on Letter across.
    pv.SetPapier(QPageSize());
    pv.SetOrientation(QPageLayout::Portrait);
}
