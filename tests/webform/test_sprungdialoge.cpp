// The section, jump and segment dialogs on a small survey with three sections: the strings they
// return, the jump table's choosers and drag copy, its notes written onto the long item texts, its
// CSV file read back by Python, and the jumps taken over from the answers.
#include "common/layoutdialogs/uabschnittdlg.h"
#include "common/layoutdialogs/uabschnittsteuerungsdlg.h"
#include "common/layoutdialogs/usegmentdlg.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tests/webform/designertest.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

TestFrage frage(QChar typ, const QString& items, const QString& kurz = {}) {
    TestFrage f;
    f.typ = typ;
    f.itemsText = items;
    // Items are separated by CR LF, so their number is the separators plus one: "c1", CR LF, "c2"
    // gives 2. Without text the number is 0 and not 1.
    f.items = items.isEmpty() ? 0 : int(items.count("\r\n")) + 1;
    f.shortItems = kurz;
    return f;
}

} // namespace

// Twelve questions with headings at 4, 7 and 11: questions 1 to 3 lie before the first section, 4
// to 6 in section 1, 7 to 10 in section 2, 11 and 12 in section 3. The numbers expected in the
// tests follow from this layout.
class SprungDialoge : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        QList<TestFrage> fragen;
        for (int i = 1; i <= 12; ++i)
            fragen << frage(u'm', {});
        // The list counts from 0 and the questions from 1, so index 2 is question 3. It has long
        // and short item texts, which shows which of them the table displays and which get the
        // notes.
        fragen[2] = frage(u'a', "Ja, das stimmt\r\nNein, gar nicht", "ja\r\nnein");
        // The first answer already carries a jump note to question 11, the start of section 3. It
        // is the one entry the takeover from the answers can find.
        fragen[6] = frage(u'a', "b1 -> F11\r\nb2\r\nb3");
        fragen[11] = frage(u'w', "c1\r\nc2");
        fragen[2].kurztext = "Umzug";
        SurveyBuilder(tf).create(path("s.qdf"), fragen);
        const QStringList titel = {"Wohnen", "Arbeit", "Freizeit"};
        const int starts[] = {4, 7, 11};
        // The headings are written straight into the table of the finished survey and read back
        // below.
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Ueberschrift = ? WHERE Nr = ?", {titel[k], starts[k]}));
        tf.Ueberschriftenauslesen(abschnitte, false);
        ASSERT_EQ(abschnitte.size(), 3);
    }

    // The jump dialog as the designer fills it.
    void fuellen(TAbschnittSteuerungsDlg& d) {
        d.SetFrageAnzahl(tf.FrageAnzahl());
        QStringList mitKurz, fragen;
        tf.Ueberschriftenauslesen(mitKurz, true);
        d.SetAbschnitte(mitKurz);
        // The letters choose the question types. Of the twelve questions this leaves 3, 7 and 12;
        // those of type m have no answers to jump from.
        tf.MakeFragenliste(fragen, "awsF");
        d.SetFragenListe(fragen.join('|'));
    }

    // Stands in for the message boxes: texts shown are collected in asked, and questions are
    // answered with answer, so no test waits for a click.
    TestPrompt prompt{true};
    TTableForm tf;
    QStringList abschnitte;
};

TEST_F(SprungDialoge, SectionDialogStringsAndSalutation) {
    TAbschnittDlg d;
    d.SetAbschnitttexte(abschnitte);
    d.SetAbschnittStr("f;1;2");
    d.SetAnredeText("Guten Tag");
    d.SetFrageAnzahl(12);
    EXPECT_EQ(d.AnredeAbschnitt(), 3);
    // The string set above named sections 1 and 2; the third section of the survey is added when
    // it is read back.
    EXPECT_EQ(d.AbschnittStr(), QString("f;1;2;3"));
    // The leading 0 belongs to the salutation, the rest are the first questions of the sections.
    EXPECT_EQ(d.StartStr(), QString("0;4;7;11"));
    // One entry for each question, holding the first question of its section: three times 0 for
    // questions 1 to 3, then 4, 7 and 11.
    EXPECT_EQ(d.FragePosStr(), QString("0;0;0;4;4;4;7;7;7;7;11;11"));
    EXPECT_EQ(d.Abschnitttexte().mid(0, 3), QStringList({"Nr;Überschrift;FrageNr", "f;Anrede;0", "1;Wohnen;4"}));
    // No salutation: only "permanent" is left.
    TAbschnittDlg o;
    o.SetAbschnitttexte(abschnitte);
    o.SetAbschnittStr("s");
    // An empty salutation leaves nothing to show separately, so the mode s set before gives way to
    // p.
    o.SetAnredeText("");
    EXPECT_TRUE(o.PermanentRb->isChecked());
    EXPECT_FALSE(o.SeparatRb->isEnabled());
    EXPECT_EQ(o.AbschnittStr(), QString("p;1;2;3"));
    // RunModal blocks until the dialog ends, so the click has to be arranged beforehand; the
    // responder then leaves the result to the dialog.
    ScopedModalResponder weiter([](QDialog* dlg) {
        static_cast<TAbschnittDlg*>(dlg)->WeitereBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&o), 1);
    EXPECT_TRUE(o.AbschnitteBilden());
}

TEST_F(SprungDialoge, JumpTableChoosersDragAndNotesOnTheLongItems) {
    TAbschnittSteuerungsDlg d(nullptr, &tf);
    fuellen(d);
    // One section number for each question, with 0 for those before the first section.
    EXPECT_EQ(d.FrageInAbschnitt(), QString("0;0;0;1;1;1;2;2;2;2;3;3"));
    d.NeueFrageWaehlen();
    ASSERT_EQ(d.FragenLb->count(), 3);
    // The questions are chosen out of order, 3, 12, 7, to show that the table sorts them by
    // number. A chosen question leaves the offer, which is empty after the third.
    d.FrageGewaehlt("3;Umzug");
    d.FrageGewaehlt("12;Frage");
    d.FrageGewaehlt("7;Frage");
    EXPECT_EQ(d.Tabelle().SteuerFragen(), QVector<int>({3, 7, 12}));
    EXPECT_EQ(d.FragenAngebot(), QStringList());
    // The short item texts are shown.
    EXPECT_EQ(d.Tabelle().Zelle(1, spAntwort), QString("nein"));

    // The table has one row for each answer: rows 0 and 1 are question 3, rows 2 to 4 question 7,
    // rows 5 and 6 question 12. Row 1 is therefore the answer "nein".
    d.ZelleKlick(1, spZiel1);
    ASSERT_FALSE(d.ZielPnl->isHidden());
    ASSERT_EQ(d.ZielLb->count(), 4); // [X] and the three sections after question 3
    // Entry 0 clears the target, so entry 2 is section 2. The note names the first question of
    // that section, F7, and not the section.
    d.ZielGewaehlt(d.ZielLb->item(2)->text());
    EXPECT_TRUE(d.ZielPnl->isHidden());
    EXPECT_EQ(d.Tabelle().Zelle(1, spAntwort), QString("nein -> F7"));
    // The last section is refused as jump-off and nothing changes.
    d.ZelleKlick(1, spAbsprung);
    d.ZielGewaehlt(d.ZielLb->item(d.ZielLb->count() - 1)->text());
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked.first(), QString("Letzter Abschnitt!\r\nKein Absprung mehr möglich."));
    EXPECT_TRUE(d.Tabelle().Zelle(1, spAbsprung).isEmpty());
    // A drag from question 7's first answer over the table stops at question 12.
    d.ZelleKlick(2, spZiel1);
    ASSERT_EQ(d.ZielLb->count(), 2); // question 7 lies in section 2
    d.ZielGewaehlt(d.ZielLb->item(1)->text());
    // The copy runs from row 2 to row 5. Rows 3 and 4 take the target, while row 5 belongs to
    // question 12 and keeps its empty chooser.
    d.Ziehen(2, 5, spZiel1);
    EXPECT_EQ(d.Tabelle().Zelle(4, spZiel1), d.Tabelle().Zelle(2, spZiel1));
    EXPECT_EQ(d.Tabelle().Zelle(5, spZiel1), QString("[X] Ziel wählen"));
    // Questions are divided by a bar and answers by a semicolon; X stands for no target, a number
    // for the section. So b/2-- sends the second answer of question 3 to section 2.
    EXPECT_EQ(d.SteuerString(), QString("3;a/X--;b/2--|7;a/3--;b/3--;c/3--|12;a/X--;b/X--"));

    // OK writes the targets as notes into the long item texts. The note b1 had from the start is
    // replaced, so it shows up once in the check below.
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    QStringList items;
    tf.LiesItems(3, items, false);
    EXPECT_EQ(items, QStringList({"Ja, das stimmt", "Nein, gar nicht -> F7"}));
    tf.LiesItems(7, items, false);
    EXPECT_EQ(items, QStringList({"b1 -> F11", "b2 -> F11", "b3 -> F11"}));
    if (!toolAvailable("sqlite3"))
        GTEST_SKIP() << "sqlite3 not installed";
    // The sqlite3 program reads the file independently of the dialog. Line breaks become slashes
    // to keep the result on one line, and # divides the long from the short texts, which must stay
    // without notes.
    const QString zeile = sqlite(tf.FragenDB().path(), "SELECT replace(Items, char(13) || char(10), '/') || '#' || "
                                                       "replace(Shortitems, char(13) || char(10), '/') FROM questions WHERE Nr = 3");
    EXPECT_TRUE(zeile.startsWith("Ja, das stimmt/Nein, gar nicht -> F7")) << zeile.toStdString();
    EXPECT_TRUE(zeile.contains("#ja/nein")) << zeile.toStdString();
}

TEST_F(SprungDialoge, CsvExportReadBackByPython) {
    if (!toolAvailable("python3"))
        GTEST_SKIP() << "python3 not installed";
    TAbschnittSteuerungsDlg d(nullptr, &tf);
    fuellen(d);
    // The short text holds a semicolon, the separator of the CSV file. The export writes a bar
    // instead, so the expected cells are changed the same way before they are compared.
    d.FrageGewaehlt("3;Umzug; alt");
    d.ZelleKlick(0, spZiel1);
    d.ZielGewaehlt(d.ZielLb->item(1)->text());
    ASSERT_TRUE(d.Exportieren(path("s-steuerung.csv")));
    const QList<QStringList> zeilen = csvZeilen(path("s-steuerung.csv"), u';', QString());
    const QVector<QStringList> tabelle = d.Tabelle().TabelleMitTitel();
    ASSERT_EQ(zeilen.size(), tabelle.size());
    for (int r = 0; r < tabelle.size(); ++r) {
        QStringList erwartet = tabelle.at(r);
        erwartet.replaceInStrings(";", "|");
        EXPECT_EQ(zeilen.at(r), erwartet) << r;
    }
    EXPECT_EQ(zeilen.at(1).at(spFrage), QString("Umzug| alt"));
    EXPECT_EQ(zeilen.at(1).at(spZiel1), QString("[1] Wohnen"));
}

TEST_F(SprungDialoge, JumpsTakenOverFromTheAnswers) {
    TAbschnittSteuerungsDlg d(nullptr, &tf);
    fuellen(d);
    // The dialog gets a function rather than a finished list; it reads the jump notes from the
    // survey.
    d.SetVorschlag([this] { return tf.getSprungvorschlaege(); });
    d.FrageGewaehlt("3;Umzug");
    // A table that holds entries is emptied only when the user agrees.
    prompt.answer = mrNo;
    d.UebernehmenBtn->click();
    EXPECT_EQ(d.Tabelle().SteuerFragen(), QVector<int>({3}));
    prompt.answer = mrYes;
    d.UebernehmenBtn->click();
    // Question 3 was chosen by hand and has no note, so it disappears. Question 7 comes in with
    // its note to question 11, which turns into section 3.
    EXPECT_EQ(d.Tabelle().SteuerFragen(), QVector<int>({7}));
    EXPECT_EQ(d.SteuerString(), QString("7;a/3--;b/X--;c/X--"));
}

TEST_F(SprungDialoge, SegmentsRespectCoupledBlocks) {
    TSegmentDlg d;
    // The three strings run in parallel, one entry for each question, divided by bars. The
    // coupling number 5 binds the second and third question into a block.
    d.SetFragStr("Eins|Zwei|Drei|Vier|Fünf");
    d.SetTypStr("a2|s5|s5|m1|f0");
    d.SetKoppelStr("0|5|5|0|0");
    d.SetSegmentStr("1;4");
    EXPECT_TRUE(d.ImBlock(2));
    d.AbschnittKlick(2); // inside block 5: no start
    EXPECT_EQ(d.SegmentStr(), QString("1;4"));
    // Clicks count rows from 0, the segment string counts questions from 1: row 1 is question 2,
    // the first of the block, where a segment may begin. Row 4 adds question 5 in the same way.
    d.AbschnittKlick(1);
    d.AbschnittKlick(4);
    EXPECT_EQ(d.SegmentStr(), QString("1;2;4;5"));
    // A second click on a start takes it away again, here question 4.
    d.AbschnittKlick(3);
    EXPECT_EQ(d.SegmentStr(), QString("1;2;5"));
    EXPECT_EQ(d.KoppelStr(), QString("0|5|5|0|0"));
}
