// Printing from the layout window: page ranges and numbered copies, booklet sides, blank back sides
// on duplex printers, stapling, the scale correction, scanner preparation and its bookkeeping, and
// printing to PDF without a printer.
#include "fensterfixture.h"

#include "common/base/textfile.h"
#include "common/layout/seitenausgabe.h"
#include "common/layoutview/datensatzseite.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

// Prints by way of the layout window's print button and checks what arrives. AufDouble replaces
// the print target with one that records page numbers and job limits in protokoll; without it the
// output goes to the PDF named in the answered print dialog and is read back with tools. The
// responder from DruckDialog must be alive while the button handler runs, because the dialog opens
// inside it. ScanDruckTest adds a window prepared for scanning and collects its bookings in a
// list.
class DruckTest : public FensterTest {
protected:
    // Prints to a recording target; the protocol is given the window's pages to tell them apart.
    TDruckProtokoll* AufDouble(TFormularGestaltungsForm& f, bool duplex = false, bool kopien = false) {
        protokoll = TDruckProtokoll();
        // The pages are taken as they stand now, so call AufDouble after anything that lays them
        // out again, as the booklet test does after HeftBtn.
        protokoll.bekannt = f.Ergebnis().seiten;
        // The window owns the target it gets here, but the record belongs to the fixture and can
        // still be read after the target is gone. The next call of AufDouble empties it.
        f.DruckzielFuer = [this, duplex, kopien](int, int) {
            return std::unique_ptr<TDruckZiel>(new TDruckDouble(protokoll, duplex, kopien));
        };
        return &protokoll;
    }
    TDruckProtokoll protokoll;
};

TEST_F(DruckTest, ARangeOfTwoNumberedCopiesPrintsItTwiceAndCountsTheSheets) {
    auto f = SeitenFenster(5, TGestaltungsProgramm::Hauptprogramm);
    f->BogenStartNrEd->setText(QStringLiteral("1"));
    TDruckProtokoll* d = AufDouble(*f);
    ScopedModalResponder antwort(DruckDialog(2, 3, 2));
    f->DruckBtnClick();
    // The range is repeated as a whole, 2, 3, 2, 3 and not 2, 2, 3, 3, so each numbered copy comes
    // out complete.
    EXPECT_EQ(d->Folge(), (QList<int>{2, 3, 2, 3}));
    EXPECT_EQ(d->auftragsGrenzen.size(), 1);
    EXPECT_TRUE(d->abgeschlossen);
    // The copies carry the numbers 1 and 2; the field moves on to the next free number, 3, while
    // the last one used is stored as 2.
    EXPECT_EQ(f->BogenStartNrEd->text(), QStringLiteral("3"));
    EXPECT_EQ(tf->GetLastBogenNr(), 2);
    EXPECT_EQ(f->PrintCount(), 2);
}

TEST_F(DruckTest, ABookletOfFivePagesPrintsFourSidesPairedRight) {
    auto f = SeitenFenster(5, TGestaltungsProgramm::Hauptprogramm);
    f->HeftBtn->click();
    ASSERT_EQ(f->SeitenAnzahl(), 5);
    TDruckProtokoll* d = AufDouble(*f);
    // A range of 0 to 0 stands for no range, so the whole booklet is printed.
    ScopedModalResponder antwort(DruckDialog(0, 0, 1));
    f->DruckBtnClick();
    // A folded booklet needs a multiple of four pages, so five are laid out as eight. Partners on
    // a side add up to 9: 1+8, 2+7, 3+6 and 4+5. Pages 6 to 8 do not exist, so three sides hold
    // one page and only the last holds two.
    ASSERT_EQ(d->seiten.size(), 4);
    EXPECT_EQ(d->seiten.at(0), QList<int>{1});
    EXPECT_EQ(d->seiten.at(1), QList<int>{2});
    EXPECT_EQ(d->seiten.at(2), QList<int>{3});
    EXPECT_EQ(d->seiten.at(3), (QList<int>{4, 5}));
    EXPECT_EQ(HeftSeiten(4), (QList<QPair<int, int>>{{1, 4}, {2, 3}}));
    // The same rule with six pages: 8 and 7 are missing and appear as 0, then 3 meets 6 and 4
    // meets 5.
    EXPECT_EQ(HeftSeiten(6), (QList<QPair<int, int>>{{1, 0}, {2, 0}, {3, 6}, {4, 5}}));
}

TEST_F(DruckTest, ADuplexPrinterGetsABlankSideAfterEveryCopyOfAnOddNumberOfSides) {
    struct Fall {
        int seiten, von, bis, kopien;
        QList<int> folge;
    };
    // A 0 in the expected order is a blank side. With three sides, the second copy would otherwise
    // start on the back of the first copy's last sheet; two sides fill the sheet, so the last case
    // has no blank.
    const Fall faelle[] = {
        {3, 1, 3, 2, {1, 2, 3, 0, 1, 2, 3, 0}},
        {5, 2, 4, 2, {2, 3, 4, 0, 2, 3, 4, 0}}, // three sides that do not begin at page 1
        {5, 2, 3, 2, {2, 3, 2, 3}},
    };
    int nr = 0;
    for (const Fall& fall : faelle) {
        // Each case gets a survey name of its own, umfrage1 to umfrage3, so no window opens the
        // files of the one before.
        auto f = SeitenFenster(fall.seiten, TGestaltungsProgramm::Hauptprogramm, false, 3,
                               QStringLiteral("umfrage%1").arg(++nr));
        TDruckProtokoll* d = AufDouble(*f, true);
        ScopedModalResponder antwort(DruckDialog(fall.von, fall.bis, fall.kopien));
        f->DruckBtnClick();
        EXPECT_EQ(d->Folge(), fall.folge) << fall.seiten << " " << fall.von << "-" << fall.bis;
        f->SchliessenWieZurueck();
    }
}

TEST_F(DruckTest, StaplingPrintsEachPageAsAJobAndIntoOneFile) {
    auto f = SeitenFenster(3, TGestaltungsProgramm::Rohdatenliste, true);
    f->BogenNrCbx->setChecked(false); // routine A
    f->HeftenCbx->setChecked(true);
    f->DatensatzSeite()->Modell->SetGewaehlt(0, true);
    prompt->answer = mrYes;
    TDruckProtokoll* d = AufDouble(*f, false, true);
    {
        ScopedModalResponder antwort(DruckDialog(1, 3, 1));
        f->DruckBtnClick();
    }
    EXPECT_EQ(d->Folge(), (QList<int>{1, 2, 3}));
    // The limits are the positions in the page order at which a job starts: three pages, three
    // jobs.
    EXPECT_EQ(d->auftragsGrenzen, (QList<int>{0, 1, 2}));
    const QString pdf = path(QStringLiteral("geheftet.pdf"));
    // Without the recording target the window prints to the named file again.
    f->DruckzielFuer = nullptr;
    ScopedModalResponder antwort(DruckDialog(1, 3, 1, pdf));
    f->DruckBtnClick();
    // One job per page would overwrite the same file each time, so all three pages must arrive in
    // a single job.
    EXPECT_EQ(PdfSeiten(pdf), 3);
}

TEST_F(DruckTest, WithoutAPrinterThePrintGoesToThePdfFileTheUserNames) {
    auto f = SeitenFenster(4, TGestaltungsProgramm::Hauptprogramm);
    EXPECT_EQ(f->TypPnl->text(), QStringLiteral("kein Drucker"));
    const QString pdf = path(QStringLiteral("ausdruck.pdf"));
    ScopedModalResponder antwort(DruckDialog(1, 4, 2, pdf));
    f->DruckBtnClick();
    // Four pages in two copies. The text of question 3 must therefore turn up twice in the check
    // below.
    EXPECT_EQ(PdfSeiten(pdf), 8);
    const QString text =
        QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out);
    EXPECT_EQ(text.count(QStringLiteral("Frage 3")), 2);
    EXPECT_TRUE(
        QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}).out).contains(QStringLiteral("(A4)")));
}

TEST_F(DruckTest, TheScaleCorrectionShrinksThePrintFromTheTopLeftCorner) {
    auto f = SeitenFenster(2, TGestaltungsProgramm::Hauptprogramm);
    // The last box of page 1 lies far enough from the corner to tell the two places apart.
    QStringList box;
    // Each hit replaces the one before, which leaves the last box of page 1. Its fields 6, 7 and 9
    // are used below as left, top and bottom edge.
    for (const QString& z : f->Ergebnis().Positionsliste.Zeilen)
        if (z.startsWith(QLatin1String("k;1;")))
            box = z.split(QLatin1Char(';'));
    ASSERT_FALSE(box.isEmpty());
    // The outline's left edge without scanner preparation: x1 - 7 - 8.
    const int x = box.at(6).toInt() - 15, y1 = box.at(7).toInt(), y2 = box.at(9).toInt(), ym = (y1 + y2) / 2;
    // 3.2 is the neutral factor. 3.52 is a tenth larger and shrinks the print to 3.2 / 3.52, about
    // 0.909 of its size.
    for (double faktor : {3.2, 3.52}) {
        f->KorrekturX = faktor;
        f->KorrekturY = 1.0;
        const QString pdf = path(QStringLiteral("skala%1.pdf").arg(faktor));
        ScopedModalResponder antwort(DruckDialog(1, 1, 1, pdf));
        f->DruckBtnClick();
        const QString stamm = path(QStringLiteral("skala"));
        // At 254 dpi one pixel is a tenth of a millimetre, so page coordinates serve directly as
        // pixel coordinates.
        ASSERT_TRUE(runTool(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stamm})
                        .ok());
        const QImage bild(stamm + QStringLiteral(".png"));
        const double k = 3.2 / faktor;
        // Returns the darkest of five neighbouring pixels, so a thin line is still found when
        // rounding moves it by a pixel or two. Only px is kept inside the image; py has to be
        // valid already.
        auto dunkel = [&](int px, int py) {
            int m = 255;
            for (int dx = -2; dx <= 2; ++dx)
                m = qMin(m, qGray(bild.pixel(qBound(0, px + dx, bild.width() - 1), py)));
            return m;
        };
        // The expected place is scaled by k in both directions, although only KorrekturX differs
        // between the two rounds.
        EXPECT_LT(dunkel(qRound(x * k), qRound(ym * k)), 250) << faktor;
        // In the neutral round both places are the same, so this check makes sense only for the
        // shrunken print.
        if (faktor != 3.2) {
            EXPECT_EQ(dunkel(x, ym), 255) << "nothing where the unscaled outline would be";
        }
    }
}

class ScanDruckTest : public DruckTest {
protected:
    // The window has to go before the base class takes down what it works on.
    void TearDown() override {
        fenster.reset();
        DruckTest::TearDown();
    }
    // Opens the window twice: the first one brings the survey into being, then the pre-assignment
    // file is written, and the second window starts with that file in place. A failed ASSERT in
    // here ends only this method, not the test that called it.
    void Vorbereiten() {
        fenster = SeitenFenster(3, TGestaltungsProgramm::Rohdatenliste, true);
        writeFile(QStringLiteral("umfrage.vblg"), ";1:aktuell\r\n");
        // Destroys the first window before the second is built; a direct assignment would have
        // both open on the same survey for a moment.
        fenster = nullptr;
        fenster = Fenster(TGestaltungsProgramm::Rohdatenliste, true);
        fenster->ScanDruckGebucht = [this](const QString& code, int bogen) {
            gebucht << QStringLiteral("%1/%2").arg(code).arg(bogen);
        };
        fenster->DatensatzSeite()->Modell->SetGewaehlt(0, true);
        // A click also runs the handler that prepares the sheet and gives it a code; the two
        // checks below depend on that.
        fenster->ScannerCbx->click();
        ASSERT_TRUE(fenster->ScanPrep);
        ASSERT_FALSE(fenster->codeID().isEmpty());
        prompt->answer = mrYes;
    }
    std::unique_ptr<TFormularGestaltungsForm> fenster;
    QStringList gebucht;
};

TEST_F(ScanDruckTest, APrintFilesItsPositionsSheetNumberAndPreAssignmentLine) {
    Vorbereiten();
    const QString pdf = path(QStringLiteral("scan.pdf"));
    ScopedModalResponder antwort(DruckDialog(1, 3, 1, pdf));
    fenster->DruckBtnClick();
    const QString code = fenster->codeID();
    EXPECT_EQ(PdfSeiten(pdf), 3);
    const QByteArray positionen = readFile(path(QStringLiteral("positions.txt")));
    EXPECT_TRUE(positionen.startsWith("p;1;1;1;0;0;2100;2970;0;0;" + code.toLatin1() + "|umfrage.qdf|"));
    // The same positions are kept three times: in positions.txt, under the code of this print, and
    // as the newest.
    EXPECT_EQ(readFile(path(QStringLiteral("positions/positions-%1.txt").arg(code))), positionen);
    EXPECT_EQ(readFile(path(QStringLiteral("positions/positions-newest.txt"))), positionen);
    // The sheet number is booked with 50000 added, so 1 in the field is booked as 50001.
    EXPECT_EQ(gebucht, QStringList{QStringLiteral("%1/%2").arg(code).arg(
                           fenster->BogenStartNrEd->text().toInt() + 50000)});
    QStringList vblg;
    ASSERT_TRUE(ReadTextLines(path(QStringLiteral("umfrage.vblg")), vblg));
    EXPECT_EQ(vblg.last(), QStringLiteral(";1:%1").arg(code));
}

TEST_F(ScanDruckTest, ACancelledPrintBooksNothing) {
    Vorbereiten();
    const QByteArray vorher = readFile(path(QStringLiteral("umfrage.vblg")));
    // The first round says No to the page count question; the second says Yes and then cancels the
    // print dialog with result 2. Neither may leave a trace in files or bookings.
    for (bool dialogAbbruch : {false, true}) {
        prompt->answer = dialogAbbruch ? mrYes : mrNo; // the question of the page count
        ScopedModalResponder antwort(DruckDialog(1, 3, 1, path(QStringLiteral("nie.pdf")), 2));
        fenster->DruckBtnClick();
        EXPECT_TRUE(QDir(path(QStringLiteral("positions"))).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nie.pdf"))));
        EXPECT_TRUE(gebucht.isEmpty());
        EXPECT_EQ(readFile(path(QStringLiteral("umfrage.vblg"))), vorher);
    }
    // One chosen record of three pages gives the total of 3.
    EXPECT_TRUE(
        prompt->asked.contains(QStringLiteral("Es werden insgesamt 3 Seiten gedruckt!\r\nFortfahren?")));
}

TEST_F(ScanDruckTest, PositionsThatCannotBeWrittenStopThePrint) {
    Vorbereiten();
    QFile::remove(path(QStringLiteral("positions.txt")));
    // A folder of the same name makes it impossible to write the file. An existing file has to be
    // removed first, or mkdir would fail.
    ASSERT_TRUE(QDir(path()).mkdir(QStringLiteral("positions.txt")));
    const QString pdf = path(QStringLiteral("nie.pdf"));
    ScopedModalResponder antwort(DruckDialog(1, 3, 1, pdf));
    fenster->DruckBtnClick();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(gebucht.isEmpty());
    EXPECT_TRUE(prompt->asked.last().startsWith(QStringLiteral("Der Fragebogen wird nicht gedruckt")));
}

TEST_F(ScanDruckTest, AScannerPrintOfSeveralPagesNeedsBothCodes) {
    Vorbereiten();
    fenster->FrageBogenCodeCbx->setChecked(false);
    // Starts on another tab, so that index 3 afterwards proves that the refusal brought its tab to
    // the front.
    fenster->TabSet1->setCurrentIndex(0);
    const QString pdf = path(QStringLiteral("nie.pdf"));
    ScopedModalResponder antwort(DruckDialog(1, 3, 1, pdf));
    fenster->DruckBtnClick();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(fenster->TabSet1->currentIndex(), 3);
    EXPECT_EQ(prompt->asked.last(),
              QStringLiteral("Mehrseitiger Fragebogen!\r\nScannerverarbeitung erfordert beide "
                             "Strichcodes.\r\n\r\nAusdrucken nicht zugelassen!"));
}

TEST_F(DruckTest, ReprintPrintsEachChosenRecordWithItsAnswers) {
    auto f = SeitenFenster(2, TGestaltungsProgramm::Rohdatenliste, true, 3);
    prompt->answer = mrYes;
    const QString pdf = path(QStringLiteral("nachdruck.pdf"));
    // Chooses all three records; with two pages each that makes the 6 pages asked about and
    // printed.
    f->DatensatzSeite()->AlleBtn->click();
    ScopedModalResponder antwort(DruckDialog(1, 2, 1, pdf));
    f->DruckBtnClick();
    EXPECT_TRUE(
        prompt->asked.contains(QStringLiteral("Es werden insgesamt 6 Seiten gedruckt!\r\nFortfahren?")));
    EXPECT_EQ(PdfSeiten(pdf), 6);
}

TEST_F(ScanDruckTest, TheTestSheetIsThePageShownInOneBitAt300Dpi) {
    Vorbereiten();
    fenster->TestbogenBtn->click();
    const QString datei = path(QStringLiteral("scannertest.bmp"));
    ASSERT_TRUE(QFileInfo::exists(datei));
    if (!toolAvailable(QStringLiteral("identify")))
        GTEST_SKIP() << "identify (ImageMagick) missing";
    const ToolResult r = runTool(QStringLiteral("identify"),
                                 {QStringLiteral("-units"), QStringLiteral("PixelsPerInch"),
                                  QStringLiteral("-format"), QStringLiteral("%m %w %h %z %x"), datei});
    ASSERT_TRUE(r.ok());
    const QStringList werte = QString::fromUtf8(r.out).simplified().split(QLatin1Char(' '));
    ASSERT_EQ(werte.size(), 5) << r.out.toStdString();
    EXPECT_TRUE(werte.at(0).startsWith(QStringLiteral("BMP"))) << werte.at(0).toStdString();
    EXPECT_EQ(werte.at(1).toInt(), 2480); // 210 mm at 300 dpi
    EXPECT_EQ(werte.at(2).toInt(), 3508); // 297 mm
    EXPECT_EQ(werte.at(3).toInt(), 1);
    // A BMP stores its resolution in whole pixels per metre, so 300 dpi comes back slightly off.
    EXPECT_NEAR(werte.at(4).toDouble(), 300.0, 0.1);
    // The page's dark marks survive the threshold: the corner codes of the scanner preparation among them.
    const QImage bild(datei);
    int dunkel = 0;
    // Only the top eighth of the sheet is counted, about 438 of 3508 rows.
    for (int y = 0; y < bild.height() / 8; ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128;
    EXPECT_GT(dunkel, 1000);
}
