// The question option dialogs of the web form designer: their option strings, click rules, count
// and label panels, and the designer storing what they return in the survey.
#include "common/controls/limitededit.h"
#include "common/layoutdialogs/frageoptionsraster.h"
#include "common/layoutdialogs/abs_kommentardlg.h"
#include "common/layoutdialogs/autorendlg.h"
#include "common/layoutdialogs/uabschnittdlg.h"
#include "common/layoutdialogs/uabschnittsteuerungsdlg.h"
#include "common/layoutdialogs/uschieberdlg.h"
#include "common/layoutdialogs/ufrageoptionendlg.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "tests/webform/designerfixture.h"
#include "tests/webform/designertest.h"
#include "webform/core/frageoptionen.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/webdialoge.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

using namespace Webform;

// Checks the separated lists that carry one setting per question between survey and option
// dialogs, from the plain functions up to the designer window. The functions are tried on
// hand-made rows; the dialogs get types, labels and lists through setters, take simulated cell
// clicks and return the lists through getters. The last fixture lets a ScopedModalResponder
// operate the dialogs opened from a window on the example survey, and reads the outcome from the
// survey or the form's options. Its tests must connect the dialogs before the first click and
// reset those shared connections at the end.
TEST(OptionsStrings, ColumnsInAndOut) {
    struct Fall {
        QString ein;
        int n;
        QString vorgabe;
        QStringList zellen;
    };
    // The result has exactly n cells: missing or empty columns take the default, a trailing
    // separator adds none, and surplus columns are dropped. "x;;x;" with n = 3 gives x, -, x;
    // "1;2;3;4" with n = 2 gives 1, 2.
    const Fall faelle[] = {
        {"", 3, "-", {"-", "-", "-"}},
        {"x;;x;", 3, "-", {"x", "-", "x"}},
        {"5;7", 3, "0", {"5", "7", "0"}},
        {"1;2;3;4", 2, "0", {"1", "2"}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(OptionsSpalte(f.ein, f.n, f.vorgabe), f.zellen) << f.ein.toStdString();
    // The filler replaces empty cells; a "-" is a value of its own and stays.
    EXPECT_EQ(OptionsString({"x", "", "-"}, "--"), QString("x;--;-"));
    EXPECT_EQ(OptionsSpalte("120|80|0", 3, "0", u'|'), QStringList({"120", "80", "0"}));
}

TEST(OptionsStrings, AnswerCheckClickRules) {
    // Single choice: min switches between optional and mandatory, and back.
    TPruefZeile z{"0", "0", "-"};
    EXPECT_FALSE(PruefMinMaxKlick(u'a', 5, z).Oeffnen);
    // The three fields are joined for one comparison: "11x" means min 1, max 1 and mandatory.
    EXPECT_EQ(z.Min + z.Max + z.Zwang, QString("11x"));
    PruefZwangKlick(u'a', z);
    EXPECT_EQ(z.Min + z.Max + z.Zwang, QString("00-"));
    // Free text made mandatory gets 1 .. 40; cleared, min goes back to 0 and max stays.
    z = {"0", "0", "-"};
    PruefZwangKlick(u'f', z);
    // The slash keeps the two numbers apart, since max has two digits here.
    EXPECT_EQ(z.Min + "/" + z.Max + z.Zwang, QString("1/40x"));
    PruefZwangKlick(u'f', z);
    EXPECT_EQ(z.Min + "/" + z.Max + z.Zwang, QString("0/40-"));
    // Multiple choice only loses a mandatory mark.
    z = {"0", "0", "-"};
    PruefZwangKlick(u'w', z);
    EXPECT_EQ(z.Zwang, QString("-"));
    z.Zwang = "x";
    PruefZwangKlick(u'w', z);
    EXPECT_EQ(z.Zwang, QString("-"));
    // Panels by type; a date question opens nothing.
    EXPECT_EQ(PruefMinMaxKlick(u'w', TypItems("w12"), z).Hoechstens, 12);
    EXPECT_EQ(PruefMinMaxKlick(u'm', 0, z).Titel, QString("Mindest- und Maximumwert:"));
    EXPECT_FALSE(PruefMinMaxKlick(u'd', 0, z).Oeffnen);
}

TEST(OptionsStrings, CountPanelComparesDecimals) {
    TPruefZeile z{"0", "0", "-"};
    // A min above max is lowered to max instead of being refused: 5 and 3 give 3/3.
    ASSERT_TRUE(ZaehlPanelUebernehmen("5", "3", z));
    EXPECT_EQ(z.Min + "/" + z.Max, QString("3/3"));
    // Comma and point both count as decimal separators, and the row keeps each text as it was
    // typed.
    ASSERT_TRUE(ZaehlPanelUebernehmen("2,5", "7.5", z));
    EXPECT_EQ(z.Min + "/" + z.Max, QString("2,5/7.5"));
    // Compared as numbers, 7,5 is greater than 7,25, so min drops to 7,25. Comparing whole parts
    // (7 and 7) or the digits after the comma (5 and 25) would miss this.
    ASSERT_TRUE(ZaehlPanelUebernehmen("7,5", "7,25", z));
    EXPECT_EQ(z.Min + "/" + z.Max, QString("7,25/7,25"));
    // Unreadable input is refused and the row keeps the values of the last successful call.
    EXPECT_FALSE(ZaehlPanelUebernehmen("abc", "3", z));
    EXPECT_EQ(z.Min, QString("7,25"));
}

TEST(OptionsStrings, SliderLabelsAndTheirSeparators) {
    EXPECT_EQ(SchieberBeschriftungstext({"3", "7"}, {"wenig", "nie"}, {"viel", "immer"}),
              QString::fromUtf8("3;wenig>viel\u00b47;nie>immer"));
    // An empty left text leaves nothing between semicolon and angle bracket; a single entry has no
    // accent.
    EXPECT_EQ(SchieberBeschriftungstext({"3"}, {""}, {"viel"}), QString("3;>viel"));
    // These three characters structure the label string, so an end text containing one could not
    // be told apart from it. An empty return value means that the text is accepted.
    for (const char* t : {"a;b", "a>b", "a\u00b4b"})
        EXPECT_FALSE(SchieberEndtextFehler(QString::fromUtf8(t)).isEmpty()) << t;
    EXPECT_TRUE(SchieberEndtextFehler("sehr gut").isEmpty());
}

// The prompt answers message boxes, so a refused entry cannot block the test, and it keeps their
// texts for checking.
class WebDialoge : public ::testing::Test {
protected:
    TestPrompt prompt{true};
};

TEST_F(WebDialoge, DropDownAndReadOnlyOfferTheirTypesOnly) {
    TDropDownDlg d;
    // A type is a letter followed by a number of items. The letter decides whether the dialog
    // offers the question: the row of a5 is visible, that of w3 too, those of f0 and m0 are not.
    d.SetTypListe({"a5", "w3", "f0", "m0"});
    d.SetmmListe({"Eins", "Zwei", "Drei", "Vier"});
    d.SetdropdownStr("x;x;x;x");
    EXPECT_TRUE(d.ZeileSichtbar(1));
    EXPECT_FALSE(d.ZeileSichtbar(2));
    EXPECT_EQ(d.Zelle(4, 0), QString("4"));
    // Multiple choice gets "-"; the hidden free-text and number rows keep what they had.
    EXPECT_EQ(d.dropdownStr(), QString("x;-;x;x"));
    // Rows are counted from 1 in these calls, so this click toggles the first entry of the list.
    d.ZelleKlick(1, 2);
    d.ZelleKlick(2, 2); // hidden: no change
    EXPECT_EQ(d.dropdownStr(), QString("-;-;x;x"));
    // An empty list gives "-" for each row, hidden ones included.
    d.SetdropdownStr("");
    EXPECT_EQ(d.dropdownStr(), QString("-;-;-;-"));

    TReadOnlyDlg r;
    r.SetTypListe({"f0", "a2", "F0"});
    r.SetmmListe({"A", "B", "C"});
    r.SetReadOnlyStr("x;x;x");
    r.SetHiddenStr("-;x;-");
    // The single choice in the middle cannot be read-only, so its x comes back as "-"; f and F are
    // treated alike. The hidden mark below has no such limit and keeps its x.
    EXPECT_EQ(r.ReadOnlyStr(), QString("x;-;x"));
    EXPECT_EQ(r.HiddenStr(), QString("-;x;-"));
    r.ZelleKlick(3, 3);
    EXPECT_EQ(r.HiddenStr(), QString("-;x;x"));
}

TEST_F(WebDialoge, AnswerChecksClicksAndCountPanel) {
    TFormularChecksDlg d;
    // The panel checks use isVisible(), which is true only inside a dialog that is shown.
    d.show();
    d.SetTypListe({"a3", "w4", "f0", "m0"});
    d.SetmmListe({"Eins", "Zwei", "Drei", "Vier"});
    d.SetminStr("");
    d.SetMaxStr("");
    d.SetZwangStr("");
    d.ZelleKlick(1, 2);
    // Empty lists start as 0, 0 and "-". Clicking min of the single choice sets min, max and the
    // mandatory mark in one go.
    EXPECT_EQ(d.minStr(), QString("1;0;0;0"));
    EXPECT_EQ(d.ZwangStr(), QString("x;-;-;-"));
    d.ZelleKlick(3, 4);
    // Column 4 is the mandatory mark; for free text it also sets the limits 1 to 40, seen here in
    // the third entry.
    EXPECT_EQ(d.MaxStr(), QString("1;0;40;0"));
    // Count panel of the multiple choice: min 5, max 3 gives 3 and 3.
    d.ZelleKlick(2, 3);
    ASSERT_TRUE(d.WahlenPnl->isVisible());
    EXPECT_EQ(d.PanelTitel->text(), QString("Anzahl der Auswahlantworten:"));
    // The limit comes from the four items in "w4".
    EXPECT_EQ(d.MinEd->max(), 4);
    d.MinEd->setText("5");
    d.MaxEd->setText("3");
    d.PanelOKBtn->click();
    EXPECT_FALSE(d.WahlenPnl->isVisible());
    EXPECT_EQ(d.minStr(), QString("1;3;1;0"));
    EXPECT_EQ(d.MaxStr(), QString("1;3;40;0"));
    // Decimal limits of a number question stay decimal; the dialog's OK applies an open panel.
    d.ZelleKlick(4, 2);
    d.MinEd->setText("2,5");
    d.MaxEd->setText("7,5");
    // The panel is still open here: its own OK has not been clicked, so the dialog's OK has to
    // carry the values over before closing.
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.minStr(), QString("1;3;1;2,5"));
    EXPECT_EQ(d.MaxStr(), QString("1;3;40;7,5"));
}

TEST_F(WebDialoge, CaptionsTakeTheirLines) {
    TSonstigeTextDlg d;
    // Lines fill the three fields in order. With two lines the third field still shows its own
    // name, and Texte() returns it as an ordinary line, without a line break at the end.
    d.SetTexte("Code\r\nEinheit\r\n");
    EXPECT_EQ(d.TanWdhEd->text(), QString("TanWdhEd"));
    EXPECT_EQ(d.Texte(), QString("Code\r\nEinheit\r\nTanWdhEd"));
    d.SetTexte("Codenummer\r\n(TAN)\r\nWiederholung der Codenummer\r\n");
    EXPECT_EQ(d.Texte(), QString("Codenummer\r\n(TAN)\r\nWiederholung der Codenummer"));
}

TEST_F(WebDialoge, SliderRowsGroupsAndLabels) {
    TSchieberDlg d;
    d.show();
    // The trailing semicolon is accepted on input and does not come back on output.
    d.Setnummernstr("3;7;9;");
    d.SetTypListe({"s5-2", "m0", "s5-2"});
    d.SetmmListe({"A", "B", "C"});
    d.SetminTextStr("wenig;;nie;");
    d.SetMaxTextStr("viel;;immer;");
    d.SetWertanzeigenStr("");
    d.SetLabelanzeigenStr("x;x;x;");
    d.SetSlidersStr("-;-;-;");
    ASSERT_EQ(d.Zeilen(), 3);
    EXPECT_EQ(d.nummernstr(), QString("3;7;9"));
    // The empty text of the middle row is returned as "--".
    EXPECT_EQ(d.minTextStr(), QString("wenig;--;nie"));
    // A block's rows share their settings and texts.
    d.ZelleKlick(1, TSchieberDlg::cSchieber);
    EXPECT_EQ(d.SlidersStr(), QString("x;-;x"));
    // Rows 1 and 3 form the block. Clicking row 1 also carries its texts over to row 3, so "nie"
    // gives way to "wenig"; row 2 is untouched.
    EXPECT_EQ(d.minTextStr(), QString("wenig;--;wenig"));
    d.ZelleKlick(2, TSchieberDlg::cWert);
    EXPECT_EQ(d.WertanzeigenStr(), QString("-;x;-"));
    // The label panel refuses separators and keeps the texts.
    d.ZelleKlick(2, TSchieberDlg::cMinText);
    ASSERT_TRUE(d.WahlenPnl->isVisible());
    d.MinEd->setText("gar nicht");
    d.MaxEd->setText("sehr > viel");
    // The angle bracket separates the two ends in the label string. After the refusal the panel
    // stays open, so the entry can be corrected in place.
    EXPECT_FALSE(d.PanelUebernehmen());
    EXPECT_TRUE(prompt.asked.last().contains("nicht enthalten"));
    EXPECT_TRUE(d.WahlenPnl->isVisible());
    d.MaxEd->setText("sehr viel");
    d.PanelOKBtn->click();
    // The entries carry the question numbers 3, 7 and 9 and not the row numbers. Question 9 shows
    // the texts taken from row 1, question 7 those just entered.
    EXPECT_EQ(d.beschriftungstext(), QString::fromUtf8("3;wenig>viel\u00b47;gar nicht>sehr viel\u00b49;wenig>viel"));
}

TEST_F(WebDialoge, ColumnWidthsOfCoupledBlocks) {
    TKoppelSpaltenDlg d;
    // Both lists are separated by "|" and run in parallel, one entry per column: the first two
    // belong to group 1, the third has 0 and shows an empty group cell.
    d.Setgstr("1|1|0");
    d.Setbstr("120|80|0");
    ASSERT_EQ(d.KGrid->rowCount(), 3);
    // The table's own items count rows from 0, while ZelleKlick() counts from 1: item(0, 1) lies
    // in the row that ZelleKlick(1, ...) hits.
    EXPECT_EQ(d.KGrid->item(0, 1)->text(), QString("1"));
    EXPECT_TRUE(d.KGrid->item(2, 1)->text().isEmpty());
    EXPECT_EQ(d.bstr(), QString("120|80|0"));
    // The editor over "Breite" takes digits only, three at most, and writes its cell when left.
    d.ZelleKlick(2, 1);
    EXPECT_TRUE(d.BreitenEd->isHidden());
    d.ZelleKlick(2, 2);
    EXPECT_FALSE(d.BreitenEd->isHidden());
    EXPECT_EQ(d.BreitenEd->text(), QString("80"));
    d.BreitenEd->clear();
    // Real key events are needed because setText() bypasses the input check. Of 9x5a07 the letters
    // are dropped, and the limit of three digits cuts off the 7: 950.
    QTest::keyClicks(d.BreitenEd, "9x5a07");
    EXPECT_EQ(d.BreitenEd->text(), QString("950"));
    // Moving to another row writes 950 into row 2 before the editor loads the 0 of row 3.
    d.ZelleKlick(3, 2);
    EXPECT_EQ(d.BreitenEd->text(), QString("0"));
    // Accepting also closes an open editor, so no value is left hanging in it.
    d.accept();
    EXPECT_TRUE(d.BreitenEd->isHidden());
    EXPECT_EQ(d.bstr(), QString("120|950|0"));
}

class OptionenImFenster : public DesignerTest {};

TEST_F(OptionenImFenster, ChecksAndDropDownsReachTheSurvey) {
    OptionsDialogeAnschliessen();
    TOVHtmlForm& f = fenster(beispiel());
    const QStringList typen = TypListe(tf);
    // indexOf() gives -1 when nothing matches, which becomes 0 here and fails the next check. The
    // dialogs count rows from 1, hence the + 1 here and the - 1 at each list access below.
    const int einfach = int(typen.indexOf(QRegularExpression("^a.*"))) + 1;
    ASSERT_GT(einfach, 0);
    // One responder serves both dialogs by testing their type. An unexpected dialog gets 2 and
    // closes without changes instead of waiting for input.
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* c = alsDialog<TFormularChecksDlg>(d)) {
            EXPECT_EQ(c->Zeilen(), tf.FrageAnzahl());
            c->ZelleKlick(einfach, 2);
            return 1;
        }
        if (auto* dd = alsDialog<TDropDownDlg>(d)) {
            dd->ZelleKlick(einfach, 2);
            return 1;
        }
        return 2;
    });
    f.specialFormChk->click();
    const TPruefListen p = PruefListen(tf);
    EXPECT_TRUE(ListenFlag(p.Zwang, einfach - 1));
    EXPECT_EQ(p.Min.at(einfach - 1), QString("1"));
    const QString vorher = tf.DropdownListe;
    f.dropdownchk->setChecked(true);
    // click() has no effect on a disabled button, so it is enabled by hand.
    f.DropDownWahlBtn->setEnabled(true);
    f.DropDownWahlBtn->click();
    // Compared with the earlier state, since the example survey may already have the flag set; the
    // click must toggle it.
    EXPECT_NE(ListenFlag(tf.DropdownListe, einfach - 1), ListenFlag(vorher, einfach - 1));
    DesignerAnschluesse() = TDesignerAnschluesse{};
}

TEST_F(OptionenImFenster, SectionsAndJumpsReachTheOptions) {
    OptionsDialogeAnschliessen();
    TOVHtmlForm& f = fenster(beispiel());
    // Three sections: headings wherever a question may carry one.
    ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Ueberschrift = ''"));
    QStringList abschnitte;
    // A heading is tried on each question in turn and the sections are read again. If their number
    // has not grown, the question cannot start a section and the heading is removed. The loop ends
    // at three sections.
    for (int nr = 1; nr <= tf.FrageAnzahl() && abschnitte.size() < 3; ++nr) {
        tf.FragenDB().exec("UPDATE questions SET Ueberschrift = ? WHERE Nr = ?", {QString("Teil %1").arg(nr), nr});
        const qsizetype vorher = abschnitte.size();
        tf.Ueberschriftenauslesen(abschnitte, false);
        if (abschnitte.size() == vorher)
            tf.FragenDB().exec("UPDATE questions SET Ueberschrift = '' WHERE Nr = ?", {nr});
    }
    ASSERT_EQ(abschnitte.size(), 3);
    tf.SetInfo("response", "Liebe Eltern");
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* a = alsDialog<TAbschnittDlg>(d)) {
            a->ImAbschnittRb->setChecked(true);
            return 1;
        }
        if (auto* s = alsDialog<TAbschnittSteuerungsDlg>(d)) {
            // The order matters: first the controlling question, then the target cell of its first
            // row, then the target from the list, here the last one.
            s->FrageGewaehlt(s->FragenAngebot().first());
            s->ZelleKlick(0, spZiel1);
            s->ZielGewaehlt(s->ZielLb->item(s->ZielLb->count() - 1)->text());
            s->OKBtn->click();
            // The dialog has already been closed by its own OK button, so its own result is kept.
            return kDialogResult;
        }
        return 2;
    });
    ASSERT_TRUE(f.SetAbschnitte2(true));
    const QStringList starts = f.Optionen().AbschnittStarts.split(';');
    EXPECT_EQ(f.Optionen().Abschnitte, QString("f;1;2;3"));
    // Must hold because starts.at(3) is read further down.
    ASSERT_EQ(starts.size(), 4);
    f.SprungsteuerungFestlegen(true);
    const QString jumps = f.Optionen().Jumpcondis;
    // The leading number is the controlling question and the 3 the last section, chosen above as
    // the target.
    EXPECT_TRUE(QRegularExpression("^\\d+;a/3--").match(jumps).hasMatch()) << jumps.toStdString();
    EXPECT_EQ(f.Optionen().Fragepositionen.split(';').size(), tf.FrageAnzahl());
    // The note went into the controlling question's item texts.
    QStringList items;
    // The question number is the first field of the jump string. Its first item must end with a
    // note naming the question at which section 3 starts.
    tf.LiesItems(jumps.section(';', 0, 0).toInt(), items, false);
    EXPECT_TRUE(items.value(0).endsWith(" -> F" + starts.at(3))) << items.value(0).toStdString();
    DesignerAnschluesse() = TDesignerAnschluesse{};
}

TEST_F(OptionenImFenster, ImprintAndInBetweenTextsOpenTheirDialogs) {
    OptionsDialogeAnschliessen();
    TOVHtmlForm& f = fenster(beispiel());
    tf.SetInfo("copyright", "Institut<br>Musterstadt\r\n");
    QString gezeigt;
    bool uebersicht = false;
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* a = alsDialog<TAutorenDlg>(d)) {
            // The stored <br> is shown as a line break, and the way back turns line breaks into
            // <br> again.
            gezeigt = a->Text();
            a->SetText("Institut\nMusterstadt\nTel. 1234");
            return 1;
        }
        if (auto* k = alsDialog<TAbsKommentarDlg>(d)) {
            uebersicht = !k->UebersichtPnl->isHidden() && !k->GrafikPnl->isHidden();
            return 2;
        }
        return 2;
    });
    f.AutorBtn->click();
    EXPECT_EQ(gezeigt, QString("Institut\nMusterstadt"));
    // Only the beginning is compared, up to the line end that closes the imprint; what follows in
    // the field is left open.
    EXPECT_TRUE(tf.GetInfo("copyright").startsWith("Institut<br>Musterstadt<br>Tel. 1234\r\n"))
        << tf.GetInfo("copyright").toStdString();
    f.KommentarBtn->click();
    EXPECT_TRUE(uebersicht);
    DesignerAnschluesse() = TDesignerAnschluesse{};
}
