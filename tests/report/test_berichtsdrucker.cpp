// The report printed from its preview on a real print queue (a scheduler of the test's own with a
// PDF printer as default): the print dialog lists the queue, the report arrives whole on A4 with the
// rows of its PDF export, with the copies and sides chosen; a page range prints those pages.
#include "pdfauslesen.h"
#include "platform/ui/modalresponder.h"
#include "report/windows/berichtsvorschau.h"
#include "reportfenster.h"
#include "tests/fixtures/cups/druckdialog.h"
#include "tests/fixtures/cups/druckertest.h"

#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using BerichtsDrucker = MitDruckwarteschlange<ReportFenster>;

namespace {

// Text without the layout's white space, to compare what two PDFs say.
QString Woerter(const QString& text) { return text.simplified(); }

// Pages that name themselves.
TPreparedReport Seiten(int n) {
    TPreparedReport r;
    for (int i = 1; i <= n; ++i) {
        TPageItem text;
        text.rect = QRectF(20, 20, 170, 10);
        text.text = QStringLiteral("Seite %1 des Berichts").arg(i);
        text.fontFamily = QStringLiteral("DejaVu Sans");
        TPreparedPage p;
        p.items << text;
        r.pages << p;
    }
    return r;
}

} // namespace

TEST_F(BerichtsDrucker, TheReportPrintsWithTheDialogsCopiesAndSidesAndTheRowsOfItsExport) {
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), qdf});
    f.AlleBtn->click();
    const QString pdf = path(QStringLiteral("export.pdf"));
    auto anzeige = std::make_shared<TDruckDialogAnzeige>();
    int seiten = 0;
    bool gedruckt = false;
    f.VorschauGezeigt = [&](TBerichtsVorschau& v) {
        seiten = v.SeitenAnzahl();
        ASSERT_TRUE(v.Exportieren(QStringLiteral("pdf"), pdf));
        ScopedModalResponder antwort(DruckDialogAntwort({.kopien = 2, .duplex = QPrinter::DuplexLongSide}, anzeige));
        gedruckt = v.Drucken();
    };
    ASSERT_TRUE(f.BerichtBtnClick(Boxplots));
    ASSERT_TRUE(gedruckt);
    EXPECT_EQ(anzeige->geoeffnet, 1);
    EXPECT_TRUE(anzeige->drucker.contains(schlange->Name()));
    EXPECT_EQ(anzeige->vorgewaehlt, schlange->Name());
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    const TGedruckterAuftrag& a = jobs[0];
    EXPECT_EQ(a.titel, QStringLiteral("Meine Umfrage"));
    EXPECT_EQ(a.kopien, 2);
    EXPECT_EQ(a.optionen.value(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    EXPECT_EQ(PdfSeiten(a.pdf), seiten);
    const QSizeF a4 = PdfSeitenGroesse(a.pdf);
    EXPECT_NEAR(a4.width(), 595, 1);
    EXPECT_NEAR(a4.height(), 842, 1);
    EXPECT_TRUE(PdfText(a.pdf).contains(QStringLiteral("Median:")));
    EXPECT_EQ(Woerter(PdfText(a.pdf)), Woerter(PdfText(pdf))) << "printing uses the rows of the export";
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_F(BerichtsDrucker, APageRangeOfTheDialogPrintsThosePagesAndCancelPrintsNothing) {
    TBerichtsVorschau v(Seiten(3), qdf);
    auto anzeige = std::make_shared<TDruckDialogAnzeige>();
    {
        ScopedModalResponder antwort(DruckDialogAntwort({.von = 2, .bis = 3}, anzeige));
        ASSERT_TRUE(v.Drucken());
    }
    {
        ScopedModalResponder antwort(DruckDialogAntwort({.abbrechen = true}, anzeige));
        EXPECT_FALSE(v.Drucken());
    }
    EXPECT_EQ(anzeige->geoeffnet, 2);
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    ASSERT_EQ(PdfSeiten(jobs[0].pdf), 2);
    EXPECT_TRUE(PdfText(jobs[0].pdf, 1, 1).contains(QStringLiteral("Seite 2 des Berichts")));
    EXPECT_TRUE(PdfText(jobs[0].pdf, 2, 2).contains(QStringLiteral("Seite 3 des Berichts")));
}
