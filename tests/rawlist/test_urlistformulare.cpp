// The raw-data list's "Formulare": the paper layout in reprint mode with the survey's paper and
// format, the answers of the first record on its pages, printing to PDF without a printer, the
// link and picture tools of its in-between texts (the main program's layout hides them); an
// invalid questionnaire opens no layout.
#include "common/layoutview/datensatzseite.h"
#include "common/layoutdialogs/abs_kommentardlg.h"
#include "common/layoutdialogs/uholegrafikdlg.h"
#include "common/layoutview/formulargestaltung.h"
#include "platform/ui/modalresponder.h"
#include "rawlist/urlistdlg.h"
#include "rawlisttest.h"
#include "tooltest.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

// Drives a chain of modal dialogs from one callback. A test builds the survey and its records,
// installs a ScopedModalResponder and then calls formulareOeffnen, whose click runs the dialogs.
// The responder tells them apart by qobject_cast, acts on them and returns their result. Flags
// captured by reference record that a dialog came up, since expectations inside the callback would
// otherwise pass unnoticed by never running. What came out is then checked from outside the
// dialogs, through the PDF, the question file or the prompts.
class UrlistFormulareTest : public RawlistTest {
protected:
    // The raw-data list with "Formulare" clicked (the responder answers the layout).
    std::unique_ptr<TUrlistDlg> formulareOeffnen() {
        auto dlg = std::make_unique<TUrlistDlg>(&tf);
        dlg->show();
        dlg->DSbtn->click();
        return dlg;
    }
};

TEST_F(UrlistFormulareTest, FormulareOpensTheLayoutInReprintModeAndPrintsToPdf) {
    erstellen({TestFrage{QLatin1Char('a'), 3, items(3)}, TestFrage{QLatin1Char('w'), 3, items(3)},
               TestFrage{QLatin1Char('f'), 1}});
    // Choice answers are bit masks, one bit per item: 2 is the second item, 5 = 1 + 4 the first
    // and third.
    sb.addRecord({2.0, 5.0, QVariant()});
    sb.addRecord({1.0, 1.0, QVariant()});
    // Has to be written before the list opens the layout, which shows these values again as
    // PapierNr 8, a checked querBtn and a width of 4200, the 420 mm long side of A3 in tenths of a
    // millimetre.
    writeFile(QStringLiteral("umfrage.cfg"), "[Print]\r\nFormat=Landscape\r\nPaper=8\r\n");
    const QString pdf = path(QStringLiteral("formulare.pdf"));
    prompt.answer = mrYes;
    bool gezeigt = false;
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        // Reached from within DruckBtnClick below, so the responder is entered again while its
        // layout branch is still running. The file name makes QPrinter write a PDF, which is why
        // no printer is needed.
        if (auto* pd = qobject_cast<QPrintDialog*>(d)) {
            pd->printer()->setOutputFileName(pdf);
            return 1;
        }
        if (auto* f = qobject_cast<TFormularGestaltungsForm*>(d)) {
            gezeigt = true;
            EXPECT_TRUE(f->Reprint());
            EXPECT_EQ(f->Programm(), TGestaltungsProgramm::Rohdatenliste);
            EXPECT_TRUE(f->querBtn->isChecked());
            EXPECT_EQ(f->PapierNr, 8);
            EXPECT_EQ(f->Ergebnis().breite, 4200) << "A3 landscape";
            EXPECT_EQ(f->TypPnl->text(), QStringLiteral("kein Drucker"));
            EXPECT_GT(f->fSetNr, 0) << "the first record is shown";
            EXPECT_NE(f->DatensatzSeite(), nullptr);
            // EXPECT_NE does not stop the run, and the ASSERT macros cannot be used in a lambda
            // that returns a value, so this return keeps the null pointer from being used below.
            if (!f->DatensatzSeite())
                return 2;
            EXPECT_EQ(f->DatensatzSeite()->LetzteZeile(), 2);
            // Only one of the two records is chosen, hence the single page in both the question
            // and the PDF.
            f->DatensatzSeite()->Modell->SetGewaehlt(1, true);
            f->DruckBtnClick();
            f->SchliessenWieZurueck();
            return kDialogResult;
        }
        return 2;
    });
    auto dlg = formulareOeffnen();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(dlg->y(), 0);
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}).out);
    // The line break after the 1 matters: without it, 10 or 12 pages would match too.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A3)"))) << info.toStdString();
    EXPECT_TRUE(
        prompt.asked.contains(QStringLiteral("Es werden insgesamt 1 Seiten gedruckt!\r\nFortfahren?")));
}

TEST_F(UrlistFormulareTest, TheInBetweenTextsOfferTheLinkAndPictureTools) {
    erstellen({TestFrage{QLatin1Char('a'), 3, items(3)}, TestFrage{QLatin1Char('f'), 1}});
    sb.addRecord({2.0, QVariant()});
    // The picture tag stands between two bars, and "Markieren" is expected to select the bars
    // along with it.
    ASSERT_TRUE(tf.FragenDB().exec(
        QStringLiteral("UPDATE questions SET Kommentar = 'Vorher |<img src=\"alt.png\">| danach' WHERE Nr = 1")));
    QImage bild(8, 6, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    ASSERT_TRUE(bild.save(path(QStringLiteral("quelle.png"))));
    bool gezeigt = false;
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        if (auto* t = qobject_cast<TAbsKommentarDlg*>(d)) {
            gezeigt = true;
            EXPECT_TRUE(t->GrafikPnl->isVisible());
            EXPECT_FALSE(t->UebersichtPnl->isVisible());
            // "Markieren" finds the picture behind the caret, "Entfernen" takes it out.
            t->MarkierenBtn->click();
            EXPECT_EQ(t->VortextDBMemo->textCursor().selectedText(), QStringLiteral("|<img src=\"alt.png\">|"));
            t->EntfernenBtn->click();
            // "Grafik" puts a new picture at the caret.
            t->GrafikBtn->click();
            // GrafikBtn's click comes back only after the picture dialog was answered by the next
            // branch, so OK stores the text with the new picture in it.
            t->OKBtn->click();
            return kDialogResult;
        }
        if (auto* g = qobject_cast<THoleGrafikDlg*>(d)) {
            EXPECT_TRUE(g->BildZeigen(path(QStringLiteral("quelle.png"))));
            g->UebernehmenBtnClick();
            return kDialogResult;
        }
        if (auto* f = qobject_cast<TFormularGestaltungsForm*>(d)) {
            f->ZwischenBtn->click();
            f->SchliessenWieZurueck();
            return kDialogResult;
        }
        return 2;
    });
    auto dlg = formulareOeffnen();
    ASSERT_TRUE(gezeigt);
    // Read with sqlite from the file itself, so the edit must have been saved and not merely be
    // held by the dialog.
    const QString kommentar = sqlite(qdf, QStringLiteral("SELECT Kommentar FROM questions WHERE Nr = 1"));
    EXPECT_FALSE(kommentar.contains(QStringLiteral("alt.png"))) << kommentar.toStdString();
    EXPECT_TRUE(kommentar.contains(QStringLiteral("<img src=\"quelle.png\""))) << kommentar.toStdString();
    EXPECT_TRUE(kommentar.contains(QStringLiteral("danach"))) << kommentar.toStdString();

    // The main program's layout keeps the tools hidden.
    bool versteckt = false;
    // Has to answer in place of the responder above, which is still in scope and expects the tools
    // to be visible. Because versteckt starts as false, the check also fails if the text dialog
    // never opens.
    ScopedModalResponder haupt([&](QDialog* d) -> int {
        if (auto* t = qobject_cast<TAbsKommentarDlg*>(d))
            versteckt = !t->GrafikPnl->isVisible();
        return 2;
    });
    TFormularGestaltungsForm layout(tf, TGestaltungsProgramm::Hauptprogramm);
    layout.ZwischenBtn->click();
    EXPECT_TRUE(versteckt);
}

TEST_F(UrlistFormulareTest, AChoiceQuestionWithOneAnswerOpensNoLayout) {
    erstellen({TestFrage{QLatin1Char('a'), 1, items(1)}});
    bool gezeigt = false;
    ScopedModalResponder antwort([&](QDialog*) {
        // Any dialog counts here, whatever its type. The error message does not set the flag, as
        // it arrives through prompt.asked.
        gezeigt = true;
        return 2;
    });
    auto dlg = formulareOeffnen();
    EXPECT_FALSE(gezeigt);
    EXPECT_TRUE(
        prompt.asked.last().contains(QStringLiteral("Auswahlfragen müssen mindestens 2 Antworten haben!")));
}
