// The layout window printing on a real print queue (a scheduler of the test's own with a PDF printer
// as default): the print dialog lists it, numbered copies, the printer's own copies, stapled jobs,
// the chosen paper, scanner-prepared pages with their codes, reprints of chosen records and the
// tick-box test page arrive as the user asked.
#include "fensterfixture.h"

#include "common/base/textfile.h"
#include "common/layout/layoutdatensaetze.h"
#include "common/layout/scancodes.h"
#include "common/layoutdialogs/ucrossboxcolordlg.h"
#include "common/layoutview/datensatzseite.h"
#include "common/settings/settings.h"
#include "tests/fixtures/cups/druckdialog.h"
#include "tests/fixtures/cups/druckertest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Code 39 frames its text with a star on either side, which a reader leaves out of the result. The
// expected texts therefore lose their first and last character before they are compared: "*AB12*"
// becomes "AB12". The characters are cut unchecked, so pass only a text that has both stars.
QString OhneSterne(const QString& code) { return code.mid(1, code.size() - 2); }

} // namespace

class DruckerFensterTest : public MitDruckwarteschlange<FensterTest> {
protected:
    // Presses "&Drucken" with the print dialog answered as `e` says.
    void Drucken(TFormularGestaltungsForm& f, const TDruckDialogEingabe& e) {
        // Must be in place before the click and live until it returns: the print dialog is modal,
        // so DruckBtnClick comes back only after the responder has answered it.
        ScopedModalResponder antwort(DruckDialogAntwort(e, anzeige));
        f.DruckBtnClick();
    }
    // Shared with the responder, which notes here what the dialog showed, so that a test can read
    // it after Drucken has returned.
    std::shared_ptr<TDruckDialogAnzeige> anzeige = std::make_shared<TDruckDialogAnzeige>();
};

// Two copies of three pages fill 2 x 3 = 6 sides. On a duplex printer copy 2 would begin on the
// back of copy 1's last page, so each copy is filled up to four sides, which makes 8.
TEST_F(DruckerFensterTest, NumberedCopiesOnADuplexPrinterAreOneJobWithABlankBackAfterEachOddCopy) {
    auto f = SeitenFenster(3, TGestaltungsProgramm::Hauptprogramm);
    EXPECT_EQ(f->TypPnl->text(), schlange->Name());
    f->BogenStartNrEd->setText(QStringLiteral("1"));
    Drucken(*f, {.kopien = 2, .duplex = QPrinter::DuplexLongSide});
    ASSERT_EQ(anzeige->geoeffnet, 1);
    EXPECT_TRUE(anzeige->drucker.contains(schlange->Name()));
    EXPECT_EQ(anzeige->vorgewaehlt, schlange->Name());
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    const TGedruckterAuftrag& a = jobs.first();
    EXPECT_EQ(a.titel, QStringLiteral("Orvanto - umfrage"));
    EXPECT_EQ(a.kopien, 1) << "the window prints each numbered copy itself";
    EXPECT_EQ(a.optionen.value(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    ASSERT_EQ(PdfSeiten(a.pdf), 8) << "two copies of three pages, each with a blank back side";
    // PDF sizes are in points of 1/72 inch: 210 mm / 25.4 x 72 = 595.3 and 297 mm / 25.4 x 72 =
    // 841.9, hence the tolerance of 1.
    const QSizeF a4 = PdfSeitenGroesse(a.pdf);
    EXPECT_NEAR(a4.width(), 595, 1);
    EXPECT_NEAR(a4.height(), 842, 1);
    EXPECT_EQ(PdfText(a.pdf).count(QStringLiteral("Frage 3")), 2);
    // Copy 1 takes sides 1 to 4 and copy 2 sides 5 to 8, so the blank backs are sides 4 and 8.
    for (int blank : {4, 8})
        EXPECT_TRUE(PdfText(a.pdf, blank, blank).trimmed().isEmpty()) << "side " << blank;
    // Starting at 1, the two copies used the numbers 1 and 2: the field moves on to the next free
    // number, while the survey keeps the last one used.
    EXPECT_EQ(f->BogenStartNrEd->text(), QStringLiteral("3"));
    EXPECT_EQ(tf->GetLastBogenNr(), 2);
}

TEST_F(DruckerFensterTest, UnnumberedCopiesAreMadeByThePrinterAndStaplingMakesAJobPerPage) {
    struct Fall {
        const char* name;
        bool heften;
        int auftraege, seitenJeAuftrag;
    } const faelle[] = {{"one job", false, 1, 2}, {"stapled", true, 2, 1}};
    int nr = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The queue still holds the jobs of the case before, so only the jobs past this count
        // belong to the current one.
        const int vorher = static_cast<int>(Auftraege().size());
        auto f = SeitenFenster(3, TGestaltungsProgramm::Rohdatenliste, false, 3, QStringLiteral("u%1").arg(++nr));
        // Without sheet numbers the copies are all alike, so the window sends one set and the job
        // carries the copy count of 3 for the printer.
        f->BogenNrCbx->setChecked(false);
        f->HeftenCbx->setChecked(fall.heften);
        // Pages 2 to 3 make one job of two pages, or with stapling two jobs of one page each.
        // Joining the text of the jobs below lets the same question counts hold for both cases.
        Drucken(*f, {.kopien = 3, .duplex = QPrinter::DuplexNone, .von = 2, .bis = 3});
        const QList<TGedruckterAuftrag> jobs = Auftraege().mid(vorher);
        ASSERT_EQ(jobs.size(), fall.auftraege) << Protokoll();
        QString text;
        for (const TGedruckterAuftrag& a : jobs) {
            EXPECT_EQ(a.kopien, 3);
            EXPECT_EQ(a.optionen.value(QStringLiteral("sides"), QStringLiteral("one-sided")), QStringLiteral("one-sided"));
            EXPECT_EQ(PdfSeiten(a.pdf), fall.seitenJeAuftrag);
            text += PdfText(a.pdf);
        }
        EXPECT_EQ(text.count(QStringLiteral("Frage 2")), 1);
        EXPECT_EQ(text.count(QStringLiteral("Frage 3")), 1);
        EXPECT_FALSE(text.contains(QStringLiteral("Frage 1 ")));
    }
}

TEST_F(DruckerFensterTest, TheChosenPaperAndOrientationAreWhatIsPrintedOn) {
    // The sizes are in points: A5 is 148 x 210 mm, about 420 x 595, and Letter is 8.5 x 11 inches,
    // which lying on its side gives 11 x 72 = 792 by 8.5 x 72 = 612.
    struct Fall {
        QString papier;
        int nummer;
        bool quer;
        QSizeF punkte;
    } const faelle[] = {{QStringLiteral("A5"), 11, false, {420, 595}},
                        {QStringLiteral("Letter"), 1, true, {792, 612}}};
    int nr = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.papier.toStdString());
        const int vorher = static_cast<int>(Auftraege().size());
        auto f = SeitenFenster(2, TGestaltungsProgramm::Hauptprogramm, false, 3, QStringLiteral("p%1").arg(++nr));
        const int i = f->PapierFormateLbx->findText(fall.papier);
        ASSERT_GE(i, 0);
        f->PapierFormateLbx->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test sends the signal itself.
        emit f->PapierFormateLbx->activated(i);
        ASSERT_EQ(f->PapierNr, fall.nummer);
        if (fall.quer)
            f->querBtn->click();
        Drucken(*f, {.kopien = 1});
        const QList<TGedruckterAuftrag> jobs = Auftraege().mid(vorher);
        ASSERT_EQ(jobs.size(), 1) << Protokoll();
        // The medium keeps its plain name even in landscape; the orientation shows only in the
        // page size checked below.
        EXPECT_EQ(jobs.first().optionen.value(QStringLiteral("media")), fall.papier);
        EXPECT_EQ(PdfSeiten(jobs.first().pdf), f->SeitenAnzahl());
        const QSizeF s = PdfSeitenGroesse(jobs.first().pdf);
        EXPECT_NEAR(s.width(), fall.punkte.width(), 1);
        EXPECT_NEAR(s.height(), fall.punkte.height(), 1);
    }
}

TEST_F(DruckerFensterTest, ScannerPreparedCopiesCarryTheirPageCodesAndOwnSheetNumbers) {
    auto f = SeitenFenster(2, TGestaltungsProgramm::Rohdatenliste);
    f->ScannerCbx->click();
    ASSERT_TRUE(f->ScanPrep);
    // Read before printing, because a numbered print moves this field on.
    const int start = f->BogenStartNrEd->text().toInt();
    Drucken(*f, {.kopien = 2});
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    EXPECT_EQ(jobs.first().kopien, 1);
    const QList<QStringList> gelesen = Code39JeSeite(jobs.first().pdf, 300, path());
    ASSERT_EQ(gelesen.size(), 4);
    // The page code is the layout code and the field after it in the scan list the print filed.
    QStringList scanliste;
    ASSERT_TRUE(ReadTextLines(Settings().DataFolder + QStringLiteral("scanlist.txt"), scanliste));
    const QStringList zeile = scanliste.last().split(QLatin1Char(';'));
    ASSERT_GE(zeile.size(), 3);
    ASSERT_EQ(zeile[0], f->codeID());
    // The pages arrive copy by copy, so page s of copy index k is entry k * 2 + s - 1: page 2 of
    // the second copy is entry 1 * 2 + 2 - 1 = 3, the last of four.
    for (int kopie = 0; kopie < 2; ++kopie)
        for (int s = 1; s <= 2; ++s) {
            // Each page carries two codes: the page code, which changes with the page, and the
            // sheet number code, which changes with the copy. With a start number of 1 the sheet
            // codes are made from 50001 and 50002.
            QStringList erwartet{OhneSterne(SeitencodeText(zeile[0] + zeile[2], s)),
                                 OhneSterne(BogenNrCodeText(start + kopie + 50000))};
            // The lists are compared as a whole, so the two codes must stand in sorted order,
            // whatever their place on the page.
            erwartet.sort();
            EXPECT_EQ(gelesen[kopie * 2 + s - 1], erwartet) << "copy " << kopie + 1 << " page " << s;
        }
}

TEST_F(DruckerFensterTest, AReprintPrintsAJobPerChosenRecordWithItsSheetNumber) {
    auto f = SeitenFenster(2, TGestaltungsProgramm::Rohdatenliste, true, 3);
    f->ScannerCbx->click();
    ASSERT_TRUE(f->ScanPrep);
    const QList<int> zeilen{0, 2};
    for (int z : zeilen)
        f->DatensatzSeite()->Modell->SetGewaehlt(z, true);
    // Set before printing, since the print stops to ask: two chosen records of two pages each make
    // the 4 pages named in the question.
    prompt->answer = mrYes;
    Drucken(*f, {.kopien = 1});
    EXPECT_TRUE(prompt->asked.contains(QStringLiteral("Es werden insgesamt 4 Seiten gedruckt!\r\nFortfahren?")));
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 2) << Protokoll();
    QList<int> boegen;
    for (int i = 0; i < 2; ++i) {
        // The row leads to the record's reference number, and that to the record, whose dataSetNr
        // is the sheet number expected on both pages of job i. Unlike the fresh copies above, no
        // 50000 is added.
        boegen << LayoutDatensatz(*tf, f->DatensatzSeite()->Modell->RefNrA(zeilen[i])).dataSetNr;
        const QList<QStringList> codes = Code39JeSeite(jobs[i].pdf, 300, path());
        ASSERT_EQ(codes.size(), 2);
        for (const QStringList& seite : codes)
            EXPECT_TRUE(seite.contains(OhneSterne(BogenNrCodeText(boegen.last())))) << "record " << i + 1;
    }
    // Without this, one record printed twice could pass the loop if both rows led to the same
    // number.
    EXPECT_NE(boegen[0], boegen[1]) << "each job is its own record";
}

TEST_F(DruckerFensterTest, TheTickBoxTestPageGoesToThePrinter) {
    // The dialog is never shown and no print dialog is answered here: the page goes straight to
    // the default queue.
    TCrossBoxColorDlg d;
    ASSERT_TRUE(d.TestseiteDrucken());
    const QList<TGedruckterAuftrag> jobs = Auftraege();
    ASSERT_EQ(jobs.size(), 1) << Protokoll();
    EXPECT_EQ(PdfSeiten(jobs.first().pdf), 1);
    EXPECT_TRUE(PdfText(jobs.first().pdf).contains(QStringLiteral("Testseite ausdrucken")));
}
