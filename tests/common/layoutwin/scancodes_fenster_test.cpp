// Scanner-prepared pages of the layout window read back by a bar-code reader, the scan list they
// are filed in, the record page of reprint mode and reprinting chosen records.
#include "fensterfixture.h"

#include "common/base/textfile.h"
#include "common/controls/colorscheme.h"
#include "common/layout/scancodes.h"
#include "common/layout/scanliste.h"
#include "common/layoutview/datensatzseite.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveyschema.h"
#include "filesizelimit.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <ostream>

// Lists of codes print as text when they differ.
void PrintTo(const QStringList& l, std::ostream* os) {
    *os << l.join(QStringLiteral(", ")).toStdString();
}

namespace {

// Code 39 frames its data with an asterisk at each end, and the codes read back are compared
// without them. The first and last characters go whatever they are: *AB1* has 5, so mid(1, 3)
// leaves AB1.
QString OhneSterne(const QString& code) {
    return code.mid(1, code.size() - 2);
}

// Takes the last line of the scan list as the entry just written and splits it at semicolons, with
// empty fields kept. A list without lines gives an empty result, so callers check the size before
// they index.
QStringList ScanlistenFelder() {
    QStringList zeilen;
    ReadTextLines(Settings().DataFolder + QStringLiteral("scanlist.txt"), zeilen);
    return zeilen.isEmpty() ? QStringList() : zeilen.last().split(QLatin1Char(';'));
}

} // namespace

class ScanFensterTest : public FensterTest {
protected:
    // The window goes before the base fixture is taken down. googletest calls TearDown before it
    // destroys the fixture object, so without the reset the member would outlive whatever the base
    // class releases here.
    void TearDown() override {
        fenster.reset();
        FensterTest::TearDown();
    }
    std::unique_ptr<TFormularGestaltungsForm> fenster;
};

// Each case prints to PDF and compares three traces of that print: the scan list entry, the head
// of positions.txt and the bar codes on the pages.
TEST_F(ScanFensterTest, EveryPageCarriesItsPageCodeAndSheetNumber) {
    if (!toolAvailable(QStringLiteral("zbarimg")) || !toolAvailable(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "zbarimg or pdftoppm missing";
    struct Fall {
        const char* name;
        int seiten;
        bool rechts, reprint;
        QList<int> dpis;
    } const faelle[] = {
        {"portrait", 12, false, false, {300, 200}},
        {"number code right", 2, true, false, {300}},
        {"reprint", 2, false, true, {300}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Closes the window of the previous case first. Assignment alone would build the new
        // window while the old one still exists.
        fenster.reset();
        fenster = SeitenFenster(f.seiten, TGestaltungsProgramm::Rohdatenliste, f.reprint, 3,
                                QStringLiteral("umfrage_%1").arg(QString::fromLatin1(f.name).left(4)));
        // Reprint mode prints chosen records, so one must be marked. The model counts from 0, so
        // index 1 is the second row.
        if (f.reprint) {
            fenster->DatensatzSeite()->ZeileWaehlen(2, true);
            fenster->DatensatzSeite()->Modell->SetGewaehlt(1, true);
        }
        fenster->ScannerCbx->click();
        fenster->NumCodePosRightCbx->setChecked(f.rechts);
        prompt->answer = mrYes;
        // Read before printing, because the print stores a new sheet number in this field; the
        // check on zeile[4] below reads the field again for that reason.
        const int start = fenster->BogenStartNrEd->text().toInt();
        const QString pdf = path(QStringLiteral("%1.pdf").arg(f.name));
        {
            // The responder has to exist before the click, since the print dialog is modal and
            // blocks until it is answered.
            ScopedModalResponder antwort(DruckDialog(1, f.seiten, 1, pdf));
            fenster->DruckBtnClick();
        }
        ASSERT_EQ(PdfSeiten(pdf), f.seiten);
        const QString code = fenster->codeID();
        const QStringList zeile = ScanlistenFelder();
        ASSERT_EQ(zeile.size(), 7);
        EXPECT_EQ(zeile[0], code) << "the pages are filed under the printed layout";
        EXPECT_EQ(zeile[1], qdf);
        const QString seitencode = zeile[0] + zeile[2];
        // Sheet numbers appear in the codes 50000 above the number in the edit, so a start of 1 is
        // expected as 50001. In reprint mode the expected number comes from the window's
        // fBogenNummer instead.
        const int bogen = f.reprint ? fenster->fBogenNummer : start + 50000;
        EXPECT_EQ(zeile[4], QString::number(fenster->BogenStartNrEd->text().toInt() + 50000))
            << "the sheet number stored after the print";
        const QByteArray kopf = readFile(path(QStringLiteral("positions.txt"))).split('\r').first();
        EXPECT_TRUE(kopf.contains(
            QStringLiteral("%1|%2|%3|").arg(code, QFileInfo(qdf).fileName(), zeile[2]).toUtf8()))
            << kopf.toStdString();
        for (int dpi : f.dpis) {
            const QList<QStringList> gelesen = Code39JeSeite(pdf, dpi, path());
            ASSERT_EQ(gelesen.size(), f.seiten) << dpi << " dpi";
            for (int s = 1; s <= f.seiten; ++s) {
                QStringList erwartet{OhneSterne(SeitencodeText(seitencode, s)),
                                     OhneSterne(BogenNrCodeText(bogen))};
                // Sorting removes the layout from the comparison, since the number code can stand
                // on either side of the page.
                erwartet.sort();
                EXPECT_EQ(gelesen[s - 1], erwartet) << "page " << s << " at " << dpi << " dpi";
            }
        }
    }
}

TEST_F(ScanFensterTest, AScanListThatCannotBeWrittenStopsTheScannerPrintAndStaysWhole) {
    fenster = SeitenFenster(3, TGestaltungsProgramm::Rohdatenliste, false);
    fenster->ScannerCbx->click();
    const QString liste = Settings().DataFolder + QStringLiteral("scanlist.txt");
    // A list with broken lines, long enough that the disk below takes the style files but not it.
    QByteArray alt = readFile(liste);
    // Switching scanner preparation on has already written the list; without content here the
    // comparison at the end would prove nothing.
    ASSERT_FALSE(alt.isEmpty());
    // Each line takes 29 to 31 bytes with its line end, so the 200 lines add 6090 bytes.
    for (int i = 0; i < 200; ++i)
        alt += "kaputte Zeile ohne Felder " + QByteArray::number(i) + "\r\n";
    {
        QFile f(liste);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alt);
    }
    prompt->answer = mrYes;
    const QString pdf = path(QStringLiteral("nie.pdf"));
    {
        // Files may grow to 16 bytes more than the present list, so a list with a longer entry
        // added no longer fits, while small files still do.
        const FileSizeLimit voll(alt.size() + 16);
        ScopedModalResponder antwort(DruckDialog(1, 3, 1, pdf));
        fenster->DruckBtnClick();
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(readFile(liste), alt);
    ASSERT_FALSE(prompt->asked.isEmpty());
    EXPECT_TRUE(prompt->asked.last().startsWith(QStringLiteral("Der Fragebogen wird nicht gedruckt")));
    EXPECT_TRUE(prompt->asked.last().contains(QStringLiteral("Die Scanliste")))
        << prompt->asked.last().toStdString();
}

// The refusal comes at the switch, before any print: both the flag and the check box fall back,
// the message names the file, and no list is created.
TEST_F(ScanFensterTest, APathTheScanListCannotHoldRefusesScannerPreparation) {
    fenster = SeitenFenster(2, TGestaltungsProgramm::Rohdatenliste, false, 3, QStringLiteral("опрос"));
    fenster->ScannerCbx->click();
    EXPECT_FALSE(fenster->ScanPrep);
    EXPECT_FALSE(fenster->ScannerCbx->isChecked());
    ASSERT_FALSE(prompt->asked.isEmpty());
    EXPECT_TRUE(prompt->asked.last().contains(QStringLiteral("опрос.qdf")))
        << prompt->asked.last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(Settings().DataFolder + QStringLiteral("scanlist.txt")));
}

class DatensatzSeiteTest : public ScanFensterTest {
protected:
    // Six records, the second marked (left out); question 12 "Alter"; free texts of question 10
    // for the first and third record.
    void SetUp() override {
        ScanFensterTest::SetUp();
        Umfrage(QStringLiteral("awsmf"), 12, 6);
        Setze(12, QStringLiteral("Kurztext"), QStringLiteral("Alter"));
        ASSERT_TRUE(tf->AntwortenDBOeffnen());
        SqlDatabase& db = tf->AntwortenDB();
        // Maps a question's number to its answer column. The column is named after the reference
        // RefNrQ, which need not equal the number, so the database is asked. An unknown number
        // gives an empty name.
        auto feld = [this](int nr) {
            SqlQuery q(tf->FragenDB(), QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = %1").arg(nr));
            return q.next() ? SurveySchema::AntFeldName(static_cast<int>(q.intValue(0))) : QString();
        };
        const QString frei = feld(10), alter = feld(12);
        // A mark in MX takes a record off the page: records 1, 3, 4, 5 and 6 remain as rows 1 to
        // 5.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET MX = 1 WHERE RefNrA = 2")));
        // The age is the record number plus 20, so record 1 shows 21 and record 6 shows 26.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET \"%1\" = RefNrA + 20").arg(alter)));
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM openanswers")));
        for (int ref : {1, 3})
            ASSERT_TRUE(
                db.exec(QStringLiteral("INSERT INTO openanswers (AntRef, \"%1\") VALUES (?, ?)").arg(frei),
                        {ref, QStringLiteral("Freitext %1").arg(ref)}));
        fenster = Fenster(TGestaltungsProgramm::Rohdatenliste, true);
        seite = fenster->DatensatzSeite();
        ASSERT_NE(seite, nullptr);
    }
    QString Zelle(int zeile, int spalte) const {
        return seite->Modell->index(zeile - 1, spalte).data().toString();
    }
    // visualRect gives viewport coordinates, and an item view takes its mouse events there, so the
    // click goes to the viewport.
    void Klick(int zeile, int spalte) {
        const QModelIndex i = seite->Modell->index(zeile - 1, spalte);
        QTest::mouseClick(seite->DSWahlGrid->viewport(), Qt::LeftButton, {},
                          seite->DSWahlGrid->visualRect(i).center());
    }
    void Taste(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(seite->DSWahlGrid, k, m); }
    // Not owned here. It comes from fenster and has to be fetched again whenever fenster is
    // replaced.
    TDatensatzSeite* seite = nullptr;
};

TEST_F(DatensatzSeiteTest, RecordsMarksBrowsingAndTheShownQuestion) {
    EXPECT_FALSE(fenster->TabSet1->isVisible());
    ASSERT_EQ(seite->LetzteZeile(), 5) << "the marked record is left out";
    EXPECT_EQ(seite->Modell->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Datensatznummer"));
    QStringList nummern;
    for (int z = 1; z <= 5; ++z)
        nummern << Zelle(z, 1);
    EXPECT_EQ(nummern, (QStringList{"1", "3", "4", "5", "6"}));
    EXPECT_EQ(seite->AktuelleZeile(), 1);
    EXPECT_EQ(fenster->fSetNr, 1) << "row 1 is shown when the window opens";

    // Marks by mouse and keys; every change shows the row's record.
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        int zeile;
        QString marke;
    } const schritte[] = {
        {"click column 0", [&] { Klick(3, 0); }, 3, "+"},
        {"click again", [&] { Klick(3, 0); }, 3, " "},
        {"click column 2", [&] { Klick(2, 2); }, 2, " "},
        {"Enter marks", [&] { Taste(Qt::Key_Return); }, 2, "+"},
        {"Enter unmarks", [&] { Taste(Qt::Key_Return); }, 2, " "},
        {"keypad + marks", [&] { Taste(Qt::Key_Plus, Qt::KeypadModifier); }, 2, "+"},
        {"space unmarks", [&] { Taste(Qt::Key_Space); }, 2, " "},
        {"arrow down then keypad +",
         [&] {
             // Row 2 was current, so the arrow leads to row 3 and the plus marks record 4, the one
             // mark left after the loop.
             Taste(Qt::Key_Down);
             Taste(Qt::Key_Plus, Qt::KeypadModifier);
         },
         3, "+"},
    };
    // The steps build on each other: each starts from the row and marks the one before left, so
    // their order matters.
    for (const Schritt& s : schritte) {
        s.tun();
        // The pages follow the row the keys stop on, once the keys rest.
        const bool gefolgt = QTest::qWaitFor(
            [&] {
                // The page display lags behind the keys. qWaitFor runs the event loop until edit
                // and shown record both match, for at most 30 seconds.
                return seite->NrEd->text() == QString::number(s.zeile) &&
                       fenster->fSetNr == Zelle(s.zeile, 1).toInt();
            },
            30000);
        EXPECT_TRUE(gefolgt) << s.was;
        EXPECT_EQ(Zelle(s.zeile, 0), s.marke) << s.was;
        EXPECT_EQ(seite->AktuelleZeile(), s.zeile) << s.was;
        EXPECT_EQ(fenster->fSetNr, Zelle(s.zeile, 1).toInt()) << s.was;
        EXPECT_EQ(seite->NrEd->text(), QString::number(s.zeile)) << s.was;
    }
    // Gewaehlte returns record numbers, not rows: row 3 holds record 4.
    EXPECT_EQ(seite->Gewaehlte(), QList<int>{4});
    // Row colours of the suite's palette: the selected row wins over its mark; chosen rows grey
    // with a bold mark; even rows striped.
    seite->Modell->SetGewaehlt(3, true);
    auto farbe = [&](int zeile) {
        return seite->Modell->index(zeile - 1, 1).data(Qt::BackgroundRole).value<QColor>();
    };
    // Row 3 is current and chosen, row 4 chosen through index 3, row 2 even and row 1 plain, so
    // each colour rule decides one row.
    EXPECT_EQ(farbe(3), ColorScheme[csGridHighlight]);
    EXPECT_EQ(farbe(4), ColorScheme[csGridGrey]);
    EXPECT_EQ(farbe(2), ColorScheme[csGridOddRow]);
    EXPECT_EQ(farbe(1), ColorScheme[csGrid]);
    EXPECT_TRUE(seite->Modell->index(3, 0).data(Qt::FontRole).value<QFont>().bold());
    seite->Modell->SetGewaehlt(3, false);

    seite->AlleBtn->click();
    EXPECT_EQ(seite->Gewaehlte(), (QList<int>{1, 3, 4, 5, 6}));
    seite->KeineBtn->click();
    EXPECT_TRUE(seite->Gewaehlte().isEmpty());

    // Navigation and the number edit take grid rows.
    seite->LetzterBtn->click();
    EXPECT_EQ(seite->AktuelleZeile(), 5);
    EXPECT_FALSE(seite->NaechsterBtn->isEnabled());
    EXPECT_FALSE(seite->LetzterBtn->isEnabled());
    EXPECT_TRUE(seite->ErsterBtn->isEnabled());
    EXPECT_TRUE(seite->VorigerBtn->isEnabled());
    seite->ErsterBtn->click();
    EXPECT_EQ(seite->AktuelleZeile(), 1);
    EXPECT_FALSE(seite->VorigerBtn->isEnabled());
    seite->NrEd->setText(QStringLiteral("9"));
    QTest::keyClick(seite->NrEd, Qt::Key_Return);
    EXPECT_EQ(seite->AktuelleZeile(), 5);
    EXPECT_EQ(fenster->fSetNr, 6);
    const qsizetype fragen = prompt->asked.size();
    for (const char* falsch : {"", "+-"}) {
        seite->NrEd->setText(QString::fromLatin1(falsch));
        QTest::keyClick(seite->NrEd, Qt::Key_Return);
        EXPECT_EQ(seite->AktuelleZeile(), 5) << falsch;
    }
    EXPECT_EQ(prompt->asked.size(), fragen + 2);
    EXPECT_TRUE(prompt->asked.last().contains(QStringLiteral("keine gültige Zeilennummer")));

    // A record that does not exist changes nothing.
    const int gezeigt = fenster->fSetNr;
    EXPECT_FALSE(fenster->DatensatzZeigen(999));
    EXPECT_EQ(fenster->fSetNr, gezeigt);

    // The shown question: its answers, the free texts of a free-text question (empty without one).
    seite->FragenWahlOeffnen();
    ASSERT_TRUE(seite->FragenPnl->isVisible());
    ASSERT_EQ(seite->FragenLbx->count(), 12);
    EXPECT_TRUE(seite->FragenLbx->item(11)->text().startsWith(QStringLiteral("012 ")));
    seite->FragenLbx->setCurrentRow(11);
    seite->FragenOkBtn->click();
    EXPECT_FALSE(seite->FragenPnl->isVisible());
    EXPECT_EQ(seite->Modell->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("12) Alter"));
    EXPECT_EQ(Zelle(1, 2), QStringLiteral("21"));
    EXPECT_EQ(Zelle(5, 2), QStringLiteral("26"));
    seite->Modell->SetGewaehlt(0, true);
    seite->FragenWahlOeffnen();
    seite->FragenLbx->setCurrentRow(9);
    seite->FragenOkBtn->click();
    EXPECT_EQ(Zelle(1, 2), QStringLiteral("Freitext 1"));
    EXPECT_EQ(Zelle(2, 2), QStringLiteral("Freitext 3"));
    EXPECT_EQ(Zelle(3, 2), QString()) << "no open answer: empty, not the last question's value";
    EXPECT_EQ(seite->Gewaehlte(), QList<int>{1}) << "marks stay when the column changes";
}

TEST_F(DatensatzSeiteTest, ReprintingChosenRecordsPrintsEachWithItsAnswers) {
    // Two pages: a break before question 7.
    writeFile(QStringLiteral("umfrage.pfm"), "[Page]\r\nColstarts=7\r\n");
    // The first window was built before the style file existed, so a new one is opened to read the
    // page break. The page pointer belongs to the old window and is renewed with it.
    fenster = Fenster(TGestaltungsProgramm::Rohdatenliste, true);
    seite = fenster->DatensatzSeite();
    ASSERT_EQ(fenster->SeitenAnzahl(), 2);
    // Rows 1, 2 and 4 hold records 1, 3 and 5. Record 5 has no free text, which makes it the
    // counterexample.
    for (int z : {1, 2, 4})
        seite->Modell->SetGewaehlt(z - 1, true);
    prompt->answer = mrYes;
    const QString pdf = path(QStringLiteral("nachdruck.pdf"));
    {
        ScopedModalResponder antwort(DruckDialog(1, 2, 1, pdf));
        fenster->DruckBtnClick();
    }
    EXPECT_TRUE(
        prompt->asked.contains(QStringLiteral("Es werden insgesamt 6 Seiten gedruckt!\r\nFortfahren?")));
    ASSERT_EQ(PdfSeiten(pdf), 6);
    // Each record's free text on its own first page, and no other record's.
    const struct {
        int seite;
        QString text;
    } erwartet[] = {{1, QStringLiteral("Freitext 1")}, {3, QStringLiteral("Freitext 3")}, {5, QString()}};
    for (const auto& e : erwartet) {
        const QString text =
            QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-f"), QString::number(e.seite), QStringLiteral("-l"),
                                       QString::number(e.seite + 1), pdf, QStringLiteral("-")})
                                  .out);
        // Both texts are looked for in each pair of pages, so a text that slipped to another
        // record fails as well as a missing one. For record 5 neither may appear.
        for (const QString& t : {QStringLiteral("Freitext 1"), QStringLiteral("Freitext 3")})
            EXPECT_EQ(text.contains(t), t == e.text)
                << "pages " << e.seite << "-" << e.seite + 1 << ": " << t.toStdString();
    }

    // Each record's crosses in its ticked boxes only, on its own pages (254 dpi: one pixel per page
    // unit); the records differ, so pages printed with another record's answers would show.
    QSet<QString> muster;
    const QList<int> refs{1, 3, 5}; // rows 1, 2 and 4
    for (int i = 0; i < refs.size(); ++i) {
        // Shows the record in the window so that Ergebnis() holds the values its printed pages are
        // measured against.
        ASSERT_TRUE(fenster->DatensatzZeigen(refs[i]));
        QString kreuze;
        for (int p = 1; p <= 2; ++p) {
            // The record's page p is PDF page i * 2 + p, so the third record's first page is 2 * 2
            // + 1 = 5.
            const QString nr = QString::number(i * 2 + p), praefix = path(QStringLiteral("kreuze") + nr);
            // 254 dpi is 10 pixels per millimetre. With -gray and -singlefile pdftoppm writes
            // exactly the prefix plus .pgm, which is the name loaded below.
            ASSERT_TRUE(runTool(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                                 QStringLiteral("-f"), nr, QStringLiteral("-l"), nr,
                                 QStringLiteral("-singlefile"), pdf, praefix})
                            .ok());
            const QImage bild(praefix + QStringLiteral(".pgm"));
            ASSERT_FALSE(bild.isNull());
            for (const QString& k : fenster->Ergebnis().Positionsliste.Zeilen) {
                const QStringList f = k.split(QLatin1Char(';'));
                if (f.value(0) != QLatin1String("k") || f.value(1).toInt() != p)
                    continue;
                // Centre of the box from two opposite corners: x from fields 6 and 8, y from 7 and
                // 9. Edges at 100 and 140 give 120.
                const int xm = (f[6].toInt() + f[8].toInt()) / 2, ym = (f[7].toInt() + f[9].toInt()) / 2;
                // Starts at white and takes the darkest of 5 x 5 pixels round the centre, so a
                // cross that rendering shifted by a pixel or two is still met.
                int dunkelst = 255;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        dunkelst = qMin(dunkelst, qGray(bild.pixel(xm + dx, ym + dy)));
                const bool wert = f.value(11) == QLatin1String("1");
                EXPECT_EQ(dunkelst < 128, wert) << "record " << refs[i] << ": " << k.toStdString();
                kreuze += wert ? QLatin1Char('x') : QLatin1Char('.');
            }
        }
        muster.insert(kreuze);
    }
    // Three different patterns, one per record. Equal patterns would let swapped answers pass the
    // pixel check unnoticed.
    EXPECT_EQ(muster.size(), 3);

    // Nothing chosen: nothing printed, and the user is told why.
    seite->KeineBtn->click();
    const QString leer = path(QStringLiteral("leer.pdf"));
    // The responder names a valid target, so a print that went ahead would leave leer.pdf behind
    // and be caught.
    ScopedModalResponder antwort(DruckDialog(1, 2, 1, leer));
    fenster->DruckBtnClick();
    EXPECT_FALSE(QFileInfo::exists(leer));
    EXPECT_TRUE(
        prompt->asked.last().startsWith(QStringLiteral("Es ist kein Datensatz zum Drucken gewählt.")));
}
