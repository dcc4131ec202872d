// The block, scale, tick-box, picture-format, picture picker and list drop-down dialogs offscreen,
// with what they store checked through sqlite3 and the files they write.
#include "common/layoutdialogs/dlg_bildformat.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutdialogs/ucrossboxcolordlg.h"
#include "common/layoutdialogs/uholegrafikdlg.h"
#include "common/layoutdialogs/ukoppelfragendlg.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/layoutdialogs/ulistdropdowndlg.h"
#include "common/layoutdialogs/uskalendarstelldlg.h"
#include "common/layoutdialogs/anreddlg.h"
#include "platform/ui/modalresponder.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

// Runs the dialogs without showing them, by calling their click handlers or clicking their buttons
// from code, and checks cell texts, stored survey rows and written files. SetUp builds one survey:
// question 1 is a choice, 2 to 5 are scales, and 3 and 4 form a block. Message boxes are answered
// by prompt.answer and their texts collect in prompt.asked, so a test sets the answer before the
// step that asks. Dialogs opened modally from inside a call need a ScopedModalResponder that is
// alive during that call.
class WeitereDialogeTest : public TempDirTest {
protected:
    void SetUp() override {
        TableForm = &tf;
        qdf = path("umfrage.qdf");
        SurveyBuilder(tf).create(qdf, {
                                          {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")},
                                          {QLatin1Char('s'), 3, QStringLiteral("A\r\nB\r\nC"), false, 1},
                                          {QLatin1Char('s'), 5, QStringLiteral("m2\r\nm1\r\nnull\r\np1\r\np2"), false, -2},
                                          {QLatin1Char('s'), 5, QStringLiteral("v\r\nw\r\nx\r\ny\r\nz"), false, -2},
                                          {QLatin1Char('s'), 5, QStringLiteral("1\r\n2\r\n3\r\n4\r\n5"), false, 1},
                                      });
        // Questions 3 and 4 become one block, named by the number of its first question. Question
        // 5 also has five steps from type s but stays outside, so a test can tell "same block"
        // from "same kind of scale".
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = 3 WHERE Nr IN (3, 4)"));
        tf.UpdateFrageanzahl(false);
    }
    // The global pointer must be cleared here, because tf is destroyed with the fixture object
    // after TearDown.
    void TearDown() override { TableForm = nullptr; }
    // Reads the scales through the sqlite helper instead of the dialog, so it sees what really
    // reached the file. Each entry is number, the flags descending and noCenter, then the labels
    // with line breaks as commas: "3:11:p2,p1,..." is question 3 with both flags set. The sorted
    // inner SELECT feeds group_concat in question order.
    QString skalen() {
        return sqlite(qdf, QStringLiteral("SELECT group_concat(Nr || ':' || descending || noCenter || ':' || "
                                          "replace(Items, char(13,10), ','), ' ') FROM (SELECT * FROM questions "
                                          "WHERE Typ = 's' ORDER BY Nr)"));
    }
    TestPrompt prompt{true};
    TTableForm tf;
    QString qdf;
};

TEST_F(WeitereDialogeTest, ScaleDisplay) {
    // Kept to prove later that answering No leaves the stored scales exactly as they were.
    const QString vorher = skalen();
    TSkalenDarstellDlg d(nullptr, &tf);
    // Every scale on "absteigend", the ones below zero also on "ohne Null".
    ASSERT_EQ(d.Zeilen(0), 4);
    // Only questions 3 and 4 start at -2, so the second list has two rows. Rows count from 1: row
    // 2 of list 0 and row 1 of list 1 are both question 3.
    ASSERT_EQ(d.Zeilen(1), 2);
    EXPECT_EQ(d.Zelle(1, 1, 1), QStringLiteral("3"));
    // Five steps from -2 give -2 to +2, each padded to three characters, which is why the zero has
    // two blanks before it.
    EXPECT_EQ(d.Zelle(0, 2, 3), QStringLiteral(" -2 -1  0 +1 +2"));
    EXPECT_EQ(d.Zelle(0, 2, 4), QStringLiteral("m2.m1.null.p1.p2"));
    // A block switches together; the labels follow the marks of both lists.
    d.ZelleKlick(0, 2, 0);
    // Row 3 is question 4, the block partner of the clicked question 3. Row 1 is question 2, which
    // has no block and keeps its blank mark.
    EXPECT_EQ(d.Zelle(0, 3, 0), QStringLiteral("x"));
    EXPECT_EQ(d.Zelle(0, 1, 0), QStringLiteral(" "));
    d.ZelleKlick(1, 1, 0);
    // Question 3 is now marked in both lists: descending turns the order round and "ohne Null"
    // drops the 0, leaving four values.
    EXPECT_EQ(d.Zelle(0, 2, 3), QStringLiteral(" +2 +1 -1 -2"));
    // Question 5 flipped twice stores nothing.
    d.ZelleKlick(0, 4, 0);
    d.ZelleKlick(0, 4, 0);
    // "Nein" stores nothing and still closes with OK.
    prompt.answer = mrNo;
    d.OKBtnClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(skalen(), vorher);
    prompt.answer = mrYes;
    // The same dialog is confirmed a second time, so its marks must have survived the No.
    d.OKBtnClick();
    // Question 4 is stored along with 3 although only 3 was clicked. The labels are turned round
    // and end in a line break, hence the last comma. The middle label "null" stays in Items; only
    // the flag noCenter records that zero is left out. Questions 2 and 5 are unchanged.
    EXPECT_EQ(skalen(), QStringLiteral("2:00:A,B,C 3:11:p2,p1,null,m1,m2, 4:11:z,y,x,w,v, 5:00:1,2,3,4,5"));
}

TEST_F(WeitereDialogeTest, ScaleDisplayWithoutScales) {
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Typ = 'a'"));
    TSkalenDarstellDlg d(nullptr, &tf);
    EXPECT_EQ(d.Zeilen(0), 0);
    EXPECT_EQ(d.Zeilen(1), 0);
    // With both lists empty there is no question in row 1, so the click must change nothing and OK
    // must close without asking.
    d.ZelleKlick(0, 1, 0);
    d.OKBtnClick();
    EXPECT_FALSE(d.geaendert);
    EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(WeitereDialogeTest, BlocksFromTheLayout) {
    // The raw-data list's layout blocks scale questions: 2 joins nothing (another type code), 3..4
    // are a block of s5, 5 joins them by a click; a typed width lands in the question's MinWert.
    ScopedModalResponder r([](QDialog* dlg) {
        auto* d = qobject_cast<TKoppelFragenDlg*>(dlg);
        EXPECT_EQ(d->Raster().Zelle(1, TKoppelRaster::Block), QStringLiteral("-"));
        EXPECT_EQ(d->Raster().Zelle(3, TKoppelRaster::Block), QStringLiteral("3"));
        // Question 5 has the same type and step count as block 3..4, so it can take over Gruppe 3.
        d->ZelleKlick(5, TKoppelRaster::Block);
        d->ZelleKlick(2, TKoppelRaster::Block, true);
        EXPECT_TRUE(d->BreiteEingeben(5, QStringLiteral("120")));
        // "+-" is not a number: the entry is refused, the cell keeps its 0 and a message names the
        // allowed range, which is checked after the dialog has closed.
        EXPECT_FALSE(d->BreiteEingeben(4, QStringLiteral("+-")));
        EXPECT_EQ(d->Raster().Zelle(4, TKoppelRaster::Breite), QStringLiteral("0"));
        return 1;
    });
    ASSERT_TRUE(FragenBlocken(nullptr, tf, RohdatenBloecke));
    // Each pair is Gruppe and MinWert in question order. Question 2 ends in a block of its own
    // with a width of 80 that was not typed, while the typed 120 reaches question 5 alone and not
    // its partners 3 and 4.
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT group_concat(Gruppe || ':' || MinWert, ' ') FROM (SELECT * FROM "
                                         "questions ORDER BY Nr)")),
              QStringLiteral("0:0.0 2:80.0 3:0.0 3:0.0 3:120.0"));
    EXPECT_TRUE(prompt.asked.join(QString()).contains(QStringLiteral("0 bis 2000")));
}

TEST_F(WeitereDialogeTest, TickBoxGreyAndItsTestPage) {
    TCrossBoxColorDlg d;
    d.SetLevel(3);
    d.SetScanner(false);
    EXPECT_EQ(d.height(), 144);
    d.SetScanner(true);
    // Switching the scanner part on makes the form 179 pixels taller, from 144 to 323.
    EXPECT_EQ(d.height(), 323);
    // Panels is indexed by level, so the chosen level 3 is the panel that stands out in bold 16
    // point.
    EXPECT_TRUE(d.Panels.at(3)->font().bold());
    EXPECT_EQ(d.Panels.at(3)->font().pointSize(), 16);
    ASSERT_TRUE(d.TestseiteDrucken(path("test.pdf")));
    // The page has already been printed at this point; without the tool only the checks of its
    // text and squares are left out.
    if (!toolAvailable(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    const ToolResult t = runTool(QStringLiteral("pdftotext"), {path("test.pdf"), QStringLiteral("-")});
    const QString text = QString::fromUtf8(t.out);
    EXPECT_TRUE(text.contains(QStringLiteral("Grauton der Ankreuzkästchen für Scannererfassung ermitteln")));
    EXPECT_TRUE(text.contains(QStringLiteral("Die höchste Zahl, die noch auf weißem Grund erscheint.")));
    // The squares are 80/300 inch wide wherever they are printed: at 300 dpi the grey of level 8
    // (C0C0C0) spans about 80 pixels of a row through the squares.
    if (!toolAvailable(QStringLiteral("pdftoppm")))
        return;
    // With -singlefile the picture is named seite.png, without a page number added to it.
    ASSERT_TRUE(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), path("test.pdf"), path("seite")})
                    .ok());
    const QImage seite(path("seite.png"));
    ASSERT_FALSE(seite.isNull());
    int grau8 = 0;
    // Row 840 lies 2.8 inches below the top edge at 300 dpi. Only pixels of exactly C0 count, so
    // blended edge pixels drop out and the check below allows three pixels either way.
    for (int x = 0; x < seite.width(); ++x)
        if (qRed(seite.pixel(x, 840)) == 0xC0)
            ++grau8;
    EXPECT_NEAR(grau8, 80, 3);
}

TEST_F(WeitereDialogeTest, PictureFormatWithoutTheClipboard) {
    QImage bild(30, 20, QImage::Format_RGB32);
    bild.fill(qRgb(128, 128, 128));
    ASSERT_TRUE(bild.save(path("X.JPG"), "JPEG"));
    ASSERT_TRUE(bild.save(path("png.bmp"), "PNG"));
    // A marker text: if the dialog used the clipboard on its way to the preview, the last check
    // would no longer find it.
    QApplication::clipboard()->setText(QStringLiteral("was der Benutzer kopiert hat"));
    TBildFormatDlg d;
    d.tempfile = path("temp.bmp");
    // A missing file: no preview.
    d.SetQuellbildname(path("fehlt.bmp"));
    EXPECT_FALSE(d.quellbildDa());
    EXPECT_TRUE(d.Vorschau().isNull());
    // A JPEG named in capitals and a PNG named ".bmp" both load; they go through the bitmap file.
    for (const char* name : {"X.JPG", "png.bmp"}) {
        d.SetQuellbildname(path(QString::fromUtf8(name)));
        EXPECT_TRUE(d.quellbildDa()) << name;
        EXPECT_EQ(d.BildDatei(), path("temp.bmp")) << name;
        EXPECT_EQ(d.Vorschau().size(), QSize(30, 20)) << name;
    }
    // The loop ended with the PNG named ".bmp", so the answer must belong to the picture loaded
    // last and not to the JPEG before it.
    EXPECT_FALSE(d.isJpeg());
    d.SetQuellbildname(path("X.JPG"));
    EXPECT_TRUE(d.isJpeg());
    // Every preview starts from the picture: black and white, then colour again.
    d.SchwarzWeissBtn->click();
    EXPECT_EQ(d.conversion(), 1);
    EXPECT_EQ(d.Vorschau().depth(), 1);
    d.FarbeBtn->click();
    EXPECT_EQ(d.Vorschau().depth(), 24);
    d.Setconversion(2);
    EXPECT_EQ(d.conversion(), 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("was der Benutzer kopiert hat"));
}

TEST_F(WeitereDialogeTest, PicturePickerCopiesAndAsksBeforeReplacing) {
    // Creates the shared dialogs, among them HoleGrafikDlg, which is used directly further down.
    LayoutFormenAnlegen();
    QImage bild(120, 80, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QDir().mkpath(path("quelle"));
    ASSERT_TRUE(bild.save(path("quelle/logo.png")));
    // A different file already holds the name in the target folder, which forces the question
    // about replacing it.
    const QString fremd = writeFile(QStringLiteral("logo.png"), "eine andere Datei");
    // Serves two dialogs. Clicking BildWaehlenBtn opens the file dialog, which calls this function
    // again before the click returns; the inner call picks the picture and the outer one then
    // takes it over. If the picker was not accepted, 2 ends it like a cancel.
    auto waehlen = [this](QDialog* dlg) {
        if (auto* fd = qobject_cast<QFileDialog*>(dlg)) {
            fd->selectFile(path("quelle/logo.png"));
            return 1;
        }
        auto* h = qobject_cast<THoleGrafikDlg*>(dlg);
        h->BildWaehlenBtn->click();
        h->UebernehmenBtn->click();
        return h->result() == QDialog::Accepted ? 1 : 2;
    };
    TAnrededialog anrede;
    anrede.SetText(QStringLiteral("Hallo "));
    // The mark goes in at the cursor, so the cursor has to stand behind "Hallo " for the expected
    // text.
    anrede.AnredMemo->moveCursor(QTextCursor::End);
    // No to replacing the other file: it survives and nothing is inserted.
    prompt.answer = mrNo;
    {
        ScopedModalResponder r(waehlen);
        anrede.GrafikBtnClick();
    }
    EXPECT_EQ(readFile(fremd), QByteArray("eine andere Datei"));
    EXPECT_EQ(anrede.Text(), QStringLiteral("Hallo "));
    // Yes: the copy replaces it and the mark names the picture twice with its size.
    prompt.answer = mrYes;
    {
        ScopedModalResponder r(waehlen);
        anrede.GrafikBtnClick();
    }
    EXPECT_EQ(QImage(fremd).size(), QSize(120, 80));
    EXPECT_EQ(anrede.Text(),
              QStringLiteral("Hallo |<img src=\"logo.png\" alt=\"Bild: logo.png\" width=\"120\" height=\"80\">|"));
    // A name with "|" is refused.
    ASSERT_TRUE(bild.save(path("quelle/a|b.png"), "PNG"));
    // The picker is used here without GrafikBtnClick, so the target folder has to be set by hand.
    HoleGrafikDlg->zieldir = path();
    ASSERT_TRUE(HoleGrafikDlg->BildZeigen(path("quelle/a|b.png")));
    HoleGrafikDlg->UebernehmenBtnClick();
    // In the text a bar opens and closes the picture mark, so a bar inside the name would be
    // ambiguous. Nothing is copied and the message asks for another name.
    EXPECT_FALSE(QFile::exists(path("a|b.png")));
    EXPECT_TRUE(prompt.asked.last().contains(QStringLiteral("umbenennen")));
}

TEST_F(WeitereDialogeTest, ListDropDownMarks) {
    LayoutFormenAnlegen();
    TListDropDownDlg& d = *ListDropDownDlg;
    d.SetZeilen(6);
    for (int r = 1; r <= 6; ++r)
        d.SetMarkierbar(r, r != 3);
    d.ZelleKlick(2, 0);
    d.ZelleKlick(5, 0);
    d.ZelleKlick(3, 0); // not markable
    EXPECT_EQ(d.Zelle(2, 0), QStringLiteral("1"));
    EXPECT_EQ(d.Zelle(5, 0), QStringLiteral("2"));
    EXPECT_EQ(d.Zelle(3, 0), QString());
    d.ZelleKlick(2, 0);
    EXPECT_EQ(d.Zelle(2, 0), QString());
    // The numbers run without gaps: once row 2 loses its 1, row 5 moves up from 2 to 1.
    EXPECT_EQ(d.Zelle(5, 0), QStringLiteral("1"));
    EXPECT_EQ(d.Zelle(4, 2), QStringLiteral("4"));
}
