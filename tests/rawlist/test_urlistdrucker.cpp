// The raw-data list's "Formulare" printing reprints of chosen records on a real print queue (a
// scheduler of the test's own with a PDF printer as default): the layout shows the queue, each
// record is a job of its own on the survey's paper and format, with the record's answers.
#include "common/layoutview/datensatzseite.h"
#include "common/layoutview/formulargestaltung.h"
#include "pdfauslesen.h"
#include "platform/ui/modalresponder.h"
#include "rawlist/urlistdlg.h"
#include "rawlisttest.h"
#include "tests/fixtures/cups/druckdialog.h"
#include "tests/fixtures/cups/druckertest.h"
#include "tooltest.h"

#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>

using UrlistDruckerTest = MitDruckwarteschlange<RawlistTest>;

namespace {

// The first page of a PDF as a grey picture at 50 dpi.
QImage ErsteSeite(const QString& pdf) {
    const QString stamm = pdf + QStringLiteral("-seite");
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                                         QStringLiteral("-singlefile"), pdf, stamm});
    return QImage(stamm + QStringLiteral(".pgm"));
}

} // namespace

TEST_F(UrlistDruckerTest, FormularePrintsEachChosenRecordAsAJobOnTheSurveysPaper) {
    erstellen({TestFrage{QLatin1Char('a'), 3, items(3)}, TestFrage{QLatin1Char('w'), 3, items(3)}});
    sb.addRecord({2.0, 5.0});
    sb.addRecord({1.0, 1.0});
    writeFile(QStringLiteral("umfrage.cfg"), "[Print]\r\nFormat=Landscape\r\nPaper=8\r\n");
    prompt.answer = mrYes;
    auto anzeige = std::make_shared<TDruckDialogAnzeige>();
    const auto dialog = DruckDialogAntwort({.kopien = 1}, anzeige);
    bool gezeigt = false;
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        if (qobject_cast<QPrintDialog*>(d))
            return dialog(d);
        auto* f = qobject_cast<TFormularGestaltungsForm*>(d);
        if (!f || !f->DatensatzSeite())
            return 2;
        gezeigt = true;
        EXPECT_EQ(f->TypPnl->text(), schlange->Name());
        f->DatensatzSeite()->AlleBtn->click();
        f->DruckBtnClick();
        f->SchliessenWieZurueck();
        return kDialogResult;
    });
    auto dlg = std::make_unique<TUrlistDlg>(&tf);
    dlg->show();
    dlg->DSbtn->click();
    ASSERT_TRUE(gezeigt);
    EXPECT_TRUE(prompt.asked.contains(QStringLiteral("Es werden insgesamt 2 Seiten gedruckt!\r\nFortfahren?")));
    EXPECT_EQ(anzeige->vorgewaehlt, schlange->Name());
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 2) << Protokoll();
    for (const TGedruckterAuftrag& a : jobs) {
        EXPECT_EQ(PdfSeiten(a.pdf), 1);
        EXPECT_EQ(a.optionen.value(QStringLiteral("media")), QStringLiteral("A3"));
        const QSizeF s = PdfSeitenGroesse(a.pdf);
        EXPECT_NEAR(s.width(), 1191, 1) << "A3 landscape";
        EXPECT_NEAR(s.height(), 842, 1);
    }
    const QImage erste = ErsteSeite(jobs[0].pdf), zweite = ErsteSeite(jobs[1].pdf);
    ASSERT_FALSE(erste.isNull());
    EXPECT_NE(erste, zweite) << "each record's page with its own answers";
}
