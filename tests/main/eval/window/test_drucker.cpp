// The evaluation window printing on a real print queue (a scheduler of the test's own with a PDF
// printer as default): the print button's preview prints the chart, or the four charts of the tile
// view, through the print dialog with its copies and sides, on the page layout of the print page;
// the printer panel's dialog lists the queues and the chosen one prints.
#include "auswertfixture.h"

#include "main/eval/charts/ovtchart.h"
#include "pdfauslesen.h"
#include "platform/ui/modalresponder.h"
#include "tests/fixtures/cups/druckdialog.h"
#include "tests/fixtures/cups/druckertest.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QSpinBox>
#include <QToolButton>

// Each test fills a survey, opens the evaluation window on it, draws a bar chart and sends it to
// the queue that the fixture provides. Printing passes through two nested dialogs, the preview and
// the print dialog it opens, and both are answered from code while the button click is still
// running. What the print dialog showed is collected in one shared record, and the finished jobs
// are read back from the queue, so a test can compare the choices made with the pages that came
// out.
class EvalDruckerTest : public MitDruckwarteschlange<AuswertTest> {
protected:
    void SetUp() override {
        MitDruckwarteschlange::SetUp();
        // A skip or fatal failure in the base set-up ends only that function, so without this
        // check the survey would be built with no queue behind it.
        if (IsSkipped() || HasFatalFailure())
            return;
        umfrage(QStringLiteral("aasm"), 4);
        for (const QList<QVariant>& s : QList<QList<QVariant>>{{1, 2, 3, 10}, {2, 3, 1, 20}, {1, 4, 4, 35}, {3, 1, 2, 5}})
            sb->addRecord(s);
    }
    // Presses "Grafik drucken" and, in the print preview, its print button; the print dialog is
    // answered as `e` says.
    void GrafikDrucken(const TDruckDialogEingabe& e) {
        TDruckDialogWaechter waechter(e, anzeige);
        ScopedModalResponder antwort([this](QDialog* d) {
            auto* vorschau = qobject_cast<QPrintPreviewDialog*>(d);
            if (!vorschau)
                return 2;
            ++vorschauen;
            // The action is found by its label, translated in Qt's own context, so the search also
            // works when a translation of Qt's texts is loaded.
            const QString drucken = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            for (QAction* a : vorschau->findChildren<QAction*>())
                if (a->text() == drucken) {
                    a->trigger();
                    return kDialogResult;
                }
            return 2;
        });
        w->PrintBtn->click();
    }
    std::shared_ptr<TDruckDialogAnzeige> anzeige = std::make_shared<TDruckDialogAnzeige>();
    int vorschauen = 0;
};

TEST_F(EvalDruckerTest, TheChartPrintsThroughThePreviewWithTheDialogsCopiesAndSidesOnItsPageLayout) {
    TAuswertform& f = fenster(4);
    f.BarBtn->click();
    EXPECT_EQ(f.TypPnl->text(), schlange->Name());
    struct Fall {
        const char* name;
        void (TAuswertform::*layout)();
        // Page size in PDF points, 72 to the inch: A4 is 297 x 210 mm, which gives about 842 x
        // 595.
        QSizeF punkte;
    } const faelle[] = {{"Querformat", &TAuswertform::QuerBtnClick, {842, 595}},
                        {"Hochformat, untere Hälfte", &TAuswertform::hochuntenBtnClick, {595, 842}}};
    int vorher = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        (f.*fall.layout)();
        GrafikDrucken({.kopien = 2, .duplex = QPrinter::DuplexLongSide});
        EXPECT_TRUE(anzeige->drucker.contains(schlange->Name()));
        EXPECT_EQ(anzeige->vorgewaehlt, schlange->Name());
        // The queue still holds the jobs of earlier passes, so those already checked are cut off:
        // the second pass sees two jobs, skips one and must find exactly one new.
        const QList<TGedruckterAuftrag> jobs = Auftraege().mid(vorher);
        ASSERT_EQ(jobs.size(), 1) << Protokoll();
        vorher += 1;
        const TGedruckterAuftrag& a = jobs.first();
        EXPECT_EQ(a.titel, QStringLiteral("umfrage"));
        EXPECT_EQ(a.kopien, 2);
        EXPECT_EQ(a.optionen.value(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
        // Copies travel as a job attribute, so two copies still mean one page in the document.
        EXPECT_EQ(PdfSeiten(a.pdf), 1);
        const QSizeF s = PdfSeitenGroesse(a.pdf);
        EXPECT_NEAR(s.width(), fall.punkte.width(), 1);
        EXPECT_NEAR(s.height(), fall.punkte.height(), 1);
        const QString text = PdfText(a.pdf);
        EXPECT_TRUE(text.contains(f.mm1Ed->text())) << text.toStdString();
        // One for each of the four records added in the set-up.
        EXPECT_TRUE(text.contains(QStringLiteral("N [4]"))) << text.toStdString();
    }
    EXPECT_EQ(vorschauen, 2);
    EXPECT_EQ(anzeige->geoeffnet, 2);
    EXPECT_FALSE(prompt.asked.contains(QStringLiteral("Druck wurde abgebrochen")));
}

TEST_F(EvalDruckerTest, TheFourChartsOfTheTileViewPrintOnOnePage) {
    TAuswertform& f = fenster(4);
    f.BarBtn->click();
    f.NeuesFenster1Click();
    ASSERT_TRUE(f.VierGrafiken);
    // Tile 1 keeps the chart drawn before the switch; the others each get the question with their
    // own number, so the page must show Frage 1 to 4.
    for (int k : {2, 3, 4}) {
        f.KachelWechseln(k);
        f.MM1SpinEd->setValue(k);
        f.BarBtn->click();
    }
    GrafikDrucken({.kopien = 1});
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    EXPECT_EQ(PdfSeiten(jobs.first().pdf), 1);
    const QString text = PdfText(jobs.first().pdf);
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(text.contains(QStringLiteral("Frage %1").arg(k))) << k;
    EXPECT_EQ(f.AktuelleKachel(), 4) << "the tile shown before printing is current again";
}

TEST_F(EvalDruckerTest, ThePrinterPanelsDialogListsTheQueuesAndTheChosenOnePrints) {
    // Added before the window is opened; the fixture's queue stays the default.
    ASSERT_TRUE(schlange->WeitereWarteschlange(QStringLiteral("Zweiter_Drucker"))) << schlange->Fehler().toStdString();
    TAuswertform& f = fenster(4);
    f.BarBtn->click();
    {
        ScopedModalResponder antwort(DruckDialogAntwort({.drucker = QStringLiteral("Zweiter_Drucker")}, anzeige));
        f.TypPnlDblClick();
    }
    ASSERT_EQ(anzeige->geoeffnet, 1);
    EXPECT_TRUE(anzeige->drucker.contains(schlange->Name()));
    EXPECT_TRUE(anzeige->drucker.contains(QStringLiteral("Zweiter_Drucker")));
    EXPECT_EQ(f.TypPnl->text(), QStringLiteral("Zweiter_Drucker"));
    // No printer is named here, so the job can reach the second queue only through the choice made
    // in the panel.
    GrafikDrucken({.kopien = 1});
    EXPECT_EQ(anzeige->vorgewaehlt, QStringLiteral("Zweiter_Drucker"));
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    EXPECT_EQ(jobs.first().drucker, QStringLiteral("Zweiter_Drucker"));
}
