// The computed-variables dialog: composing a variable through the coupling and rule dialogs, the
// rule dialogs' own rules, add-only mode, the questions before variables go, and computing.
#include "designfixture.h"
#include "main/design/core/variablenspeicher.h"
#include "main/design/variablen/formeldlg.h"
#include "main/design/variablen/variablenform.h"
#include "main/eval/dialogs/koppldlg.h"
#include "platform/sql/sqlquery.h"
#include "platform/ui/modalresponder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QTableWidget>

// Drives the computed-variables dialog and its rule dialogs against a real survey with five
// questions and five records. The tests call the form's click handlers directly, while a scoped
// responder answers the nested dialogs that would otherwise wait for a user. Results are read from
// the grid first, then from the stored definitions and the answers table, since changes to the
// grid reach the survey only with OK.
class VariablenFormTest : public DesignTest {
protected:
    void SetUp() override {
        // The base goes first, so that prompt and TableForm are in place before the survey is
        // made.
        DesignTest::SetUp();
        makeSurvey("ssawm", 4);
        // For i from 0 to 4 question 1 gets 1, 2, 3, 4, 1 and question 2 the reverse, 4, 3, 2, 1,
        // 4; question 4 gets i itself.
        for (int i = 0; i < 5; ++i)
            addRecord({double(1 + i % 4), double(4 - i % 4), 2.0, double(i), i * 1.5});
    }
    // Answers the coupling dialog with a choice of rows and the rule dialog with a computation.
    ModalResponder antworten(QList<int> zeilen, int berechnung) {
        // Captures by value, because the responder is called after this function has returned and
        // its parameters are gone. A dialog of another kind is cancelled rather than left open.
        return [=](QDialog* d) {
            if (auto* k = qobject_cast<TKoppelDlg*>(d)) {
                // Row numbers match question numbers here: rows 1 and 2 give the features "1;2".
                for (int r : zeilen)
                    k->ZeileKlicken(r);
                return int(mrOk);
            }
            if (auto* f = qobject_cast<TFormelBasisDlg*>(d)) {
                f->Berechnung->button(berechnung)->click();
                return int(mrOk);
            }
            return int(mrCancel);
        };
    }
};

TEST_F(VariablenFormTest, ComposingStoringAndComputing) {
    TVariablenForm form;
    form.show();
    // The one row is the empty one for the next variable, so the grid has one row more than there
    // are variables.
    ASSERT_EQ(form.VariablenGrid->rowCount(), 1);
    {
        ScopedModalResponder r(antworten({1, 2}, baSum));
        form.NeuBtnClick();
    }
    EXPECT_EQ(form.Zelle(0, TVariablenForm::colName), "Variable 1");
    EXPECT_EQ(form.Zelle(0, TVariablenForm::colMerkmale), "1;2");
    EXPECT_EQ(form.Zelle(0, TVariablenForm::colRegel), "Masszahl;sum");
    EXPECT_EQ(form.VariablenGrid->rowCount(), 2);
    {
        // A choice question: the multiple-choice rule; the number question cannot join it.
        ScopedModalResponder r(antworten({3, 5}, baSetbits));
        form.NeuBtnClick();
    }
    EXPECT_EQ(form.Zelle(1, TVariablenForm::colMerkmale), "3");
    EXPECT_EQ(form.Zelle(1, TVariablenForm::colRegel), "Einfachwahl;setbits");
    form.OKBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QList<TVariablenDefinition> defs = VariablenLaden(tf);
    ASSERT_EQ(defs.size(), 2);
    // OK has computed the values as well as stored the definitions: all five records are filled
    // without a call to VariablenBerechnen.
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM answers WHERE R%1 IS NOT NULL").arg(defs[0].refNrQ)).toInt(), 5);

    // In add-only mode the stored variables stay as they are; the empty row takes a new one.
    TVariablenForm nur;
    nur.SetNurHinzufuegen(true);
    nur.show();
    EXPECT_FALSE(nur.AlleLoeschenBtn->isEnabled());
    {
        ScopedModalResponder r(antworten({1}, baMax));
        // If this row could be edited, the responder's click would change its features, so the
        // unchanged "1;2" shows that it is locked.
        nur.ZelleKlicken(0, TVariablenForm::colMerkmale);
        EXPECT_EQ(nur.Zelle(0, TVariablenForm::colMerkmale), "1;2");
        nur.ZelleKlicken(2, TVariablenForm::colMerkmale);
        EXPECT_EQ(nur.Zelle(2, TVariablenForm::colMerkmale), "1");
    }
}

TEST_F(VariablenFormTest, RemovingAsksFirst) {
    ASSERT_TRUE(VariablenSpeichern(tf, {{0, "A", "1;2", "Masszahl;mitte"}, {0, "B", "4", "Mehrfachwahl;or"}}));
    TVariablenForm form;
    form.show();
    ASSERT_EQ(form.VariablenGrid->rowCount(), 3);
    // Taking B's features away removes it from the list; storing asks before it goes.
    {
        ScopedModalResponder r([](QDialog* d) {
            auto* k = qobject_cast<TKoppelDlg*>(d);
            // B's only feature, question 4, is already marked when the dialog opens, so this click
            // unmarks it and leaves the choice empty.
            if (k)
                k->ZeileKlicken(4);
            return int(k ? mrOk : mrCancel);
        });
        form.ZelleKlicken(1, TVariablenForm::colMerkmale);
    }
    ASSERT_EQ(form.VariablenGrid->rowCount(), 2);
    prompt.answer = mrNo;
    form.OKBtnClick();
    EXPECT_TRUE(prompt.asked.last().startsWith("Diese Variablen werden entfernt:\r\nB"));
    // "No" leaves the survey untouched and the dialog open; B is still missing from the grid, so
    // the next OK asks again.
    EXPECT_EQ(VariablenLaden(tf).size(), 2);
    EXPECT_NE(form.result(), QDialog::Accepted);
    prompt.answer = mrYes;
    form.OKBtnClick();
    EXPECT_EQ(VariablenLaden(tf).size(), 1);

    // "alle Variablen löschen" asks as well.
    prompt.answer = mrNo;
    form.AlleLoeschenBtnClick();
    // This button works on the survey at once, without waiting for OK, so the count is checked
    // right after it.
    EXPECT_EQ(tf.HoleVariablenAnzahl(), 1);
    prompt.answer = mrYes;
    form.AlleLoeschenBtnClick();
    EXPECT_EQ(tf.HoleVariablenAnzahl(), 0);
    EXPECT_EQ(form.VariablenGrid->rowCount(), 1);
}

TEST_F(VariablenFormTest, RuleDialogs) {
    TFormelDlg zahl;
    zahl.Berechnung->button(baSum)->click();
    // A rule is the result type and the computation, joined by a semicolon.
    EXPECT_EQ(zahl.Regel(), "Masszahl;sum");
    EXPECT_FALSE(zahl.Ergebnistyp->button(etSkalaR)->isEnabled());
    zahl.Berechnung->button(baMax)->click();
    // click() does nothing on a disabled button, so the rule below also shows that max leaves this
    // result type open.
    zahl.Ergebnistyp->button(etSkalaK)->click();
    EXPECT_EQ(zahl.Regel(), "Skala-K;max");
    zahl.SetRegel("Skala-R;mitte");
    EXPECT_EQ(zahl.Regel(), "Skala-R;mitte");

    TFormelWahlenDlg wahl;
    wahl.SetName("V");
    EXPECT_EQ(wahl.windowTitle(), "Berechnungsvorschrift für \"V\"");
    EXPECT_EQ(wahl.Regel(), "Mehrfachwahl;or");
    wahl.Berechnung->button(baSetbits)->click();
    // The computation decides the result type too: setbits switches from multiple to single
    // choice, and combi further down switches back.
    EXPECT_EQ(wahl.Regel(), "Einfachwahl;setbits");
    // isHidden() reports an explicit hide, so it works although the dialog is never shown.
    EXPECT_TRUE(wahl.Ergebnistyp->button(etMehrfachwahl)->isHidden());
    wahl.Berechnung->button(baKombi)->click();
    EXPECT_EQ(wahl.Regel(), "Mehrfachwahl;combi");
}

TEST_F(VariablenFormTest, VariablenBerechnenFillsNewRecords) {
    ASSERT_TRUE(VariablenSpeichern(tf, {{0, "A", "4", "Masszahl;max"}}));
    // The number under which the variable was stored names its answer column, R followed by that
    // number.
    const int ref = VariablenLaden(tf).first().refNrQ;
    TVariablenForm form; // not shown: as before starting the raw-data list
    EXPECT_TRUE(form.VariablenBerechnen());
    // Counts values that are not NULL, so the first record, whose result is 0, is included.
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM answers WHERE R%1 IS NOT NULL").arg(ref)).toInt(), 5);
    addRecord({1.0, 1.0, 1.0, 42.0});
    EXPECT_TRUE(form.VariablenBerechnen());
    // The highest RefNrA belongs to the record just added; the maximum of its single source value
    // 42 is 42.
    EXPECT_EQ(a(QStringLiteral("SELECT R%1 FROM answers ORDER BY RefNrA DESC LIMIT 1").arg(ref)).toDouble(), 42.0);
    // Computing again fills the existing column and gives the variable no new number.
    EXPECT_EQ(VariablenLaden(tf).first().refNrQ, ref);
}
