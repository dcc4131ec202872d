// A number offered as a list ("M") is a number question to the evaluation window: chosen after a
// choice, as feature A or B of a cross table, as a filter, with classes and in a saved evaluation
// it shows exactly what the same answers stored as a number ("m") show, never the counters of the
// feature chosen before it.
#include "auswertfixture.h"

#include "common/controls/tabsetx.h"
#include "common/filterdlg/filterdlg.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/dialogs/koppldlg.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace {

// These numbers are the places in the list that SetUp() hands to create(), counted from 1.
// Changing the order there means changing them here.
constexpr int kWahl = 1;
constexpr int kListe = 2; // "M"
constexpr int kZahl = 3;  // "m", the same answers
constexpr int kDauer = 4; // another number, for a coupling

// What a case shows, row by row.
using Bild = QList<QStringList>;

// Flags go into a Bild as text, so visibility and enabling are compared in the same rows as the
// table cells.
QString jaNein(bool b) { return b ? QStringLiteral("ja") : QStringLiteral("nein"); }

} // namespace

class ZahlAlsListeTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        qdf = path(QStringLiteral("umfrage.qdf"));
        TestFrage zahl{QLatin1Char('m'), 1, QStringLiteral("Jahre")};
        zahl.minWert = 0;
        zahl.maxWert = 20;
        // The entries are 5, 10 and 15, while most of the answers given below (3, 7, 12 and so on)
        // are none of them. A count per list entry would therefore look different from the
        // number's table.
        TestFrage liste = ListenFrage(
            QLatin1Char('M'), {QStringLiteral("5;5"), QStringLiteral("10;10"), QStringLiteral("15;15")},
            QStringLiteral("Jahre"));
        liste.minWert = zahl.minWert;
        liste.maxWert = zahl.maxWert;
        TestFrage wahl{QLatin1Char('a'), 3, QStringLiteral("eins\r\nzwei\r\ndrei")};
        wahl.frage = QStringLiteral("Wahl");
        liste.frage = QStringLiteral("Alter aus der Liste");
        zahl.frage = QStringLiteral("Alter");
        TestFrage dauer = zahl;
        dauer.frage = QStringLiteral("Dauer");
        sb->create(qdf, {wahl, liste, zahl, dauer});
        sb->createAnswers();
        // The values include both bounds, 0 and 20, a 7 that comes three times and one missing
        // answer (the empty QVariant). Each value is stored twice, once for the list and once for
        // the number, beside a choice that goes round 1, 2, 4 and a running number for the
        // coupling.
        const QList<QVariant> werte = {3, 7, 7, 12, 20, 1, QVariant(), 15, 9, 7, 0, 18};
        for (int i = 0; i < werte.size(); ++i)
            sb->addRecord({1 << (i % 3), werte.at(i), werte.at(i), i});
    }

    // The statistics on (its information dialog answered), while a number question is feature A.
    void statistikEin(TAuswertform& f) {
        // Feature A is left on kZahl whichever question is under test, so both runs start from the
        // same state and the caller sets its own feature afterwards. The button is clicked only
        // when it is off, since a second click would switch the statistics off again.
        f.MM1SpinEd->setValue(kZahl);
        ereignisse();
        ScopedModalResponder r([](QDialog*) { return int(mrCancel); });
        if (!f.StatistikBtn->isChecked())
            f.StatistikBtn->click();
        ereignisse();
    }
    void merkmalB(TAuswertform& f, int nr) {
        // The button toggles, so it is clicked only when feature B is not shown yet.
        if (!f.merkmal2Btn->isChecked())
            f.merkmal2Btn->click();
        f.MM2SpinEd->setValue(nr);
        ereignisse();
    }
    // The cross table of A and B, and B's table.
    Bild kreuztabelle(TAuswertform& f, int a, int b) {
        f.MM1SpinEd->setValue(a);
        merkmalB(f, b);
        f.KreuzAuszaehlen();
        return f.Kreuz->Rows() + f.TabelleB->Rows();
    }
    // The row holds two flags and six label texts, so a value left over from the feature before
    // shows up as a different cell.
    static QStringList statistik(const TAuswertform& f) {
        QStringList s{jaNein(f.StatistikBtn->isEnabled()), jaNein(f.StatistikPnlA->isVisible())};
        for (const QLabel* l :
             {f.MittelWertLblA, f.AbweichungsLblA, f.StandardabwLblA, f.MedianLblA, f.Q1LblA, f.Q3LblA})
            s << l->text();
        return s;
    }
    // Ends one run of a case. The reference to the window is dead after the reset, so a picture
    // has to be taken before this is called.
    void schliessen() {
        w->SetSteuermodus(true);
        w->close();
        w.reset();
    }
    // The filter of question `nr` as the filter page's dialog takes it, switched on.
    void filterSetzen(TAuswertform& f, int nr, const QString& filter) {
        {
            // The responder has to be in place before FilterDialogZeigen() opens the dialog. A
            // dialog of another type, or a filter dialog without the edit field, is cancelled and
            // the filter stays as it was.
            ScopedModalResponder r([filter](QDialog* d) {
                auto* dlg = qobject_cast<TFilterDLG*>(d);
                if (!dlg || !dlg->MEd)
                    return int(mrCancel);
                dlg->MEd->setText(filter);
                dlg->OKBtn->click();
                return kDialogResult;
            });
            f.FilterDialogZeigen(nr, QPoint());
        }
        // The filter is switched on only if the dialog left a text behind, and FilterGeaendert()
        // comes last so that the window counts with both values set.
        tf.Fragenliste()[nr]->FilterAn = !tf.Fragenliste()[nr]->Filter.isEmpty();
        f.FilterGeaendert();
    }
};

TEST_F(ZahlAlsListeTest, ANumberOfferedAsAListShowsWhatTheSameNumberQuestionShows) {
    // Each case drives a fresh window for question `nr` and returns what it shows as rows of text.
    // It must not put the question's number or name into them, because these differ between the
    // two questions compared.
    const std::pair<const char*, std::function<Bild(TAuswertform&, int)>> faelle[] = {
        {"Merkmal A nach der Einfachwahl",
         [this](TAuswertform& f, int nr) {
             statistikEin(f);
             f.MM1SpinEd->setValue(kWahl);
             ereignisse();
             f.MM1SpinEd->setValue(nr);
             ereignisse();
             Bild b = f.TabelleA->Rows();
             b << statistik(f) << f.Beschriftungen(1);
             // The chart of the statistics: a box plot whose value axis carries the unit.
             b << QStringList{jaNein(f.BoxPlotBtn->isVisible()), jaNein(f.WerteCbx->isEnabled())};
             f.BoxPlotBtn->click();
             ereignisse();
             b << QStringList{QString::number(f.AktuelleArt()), f.AktiverChart()->chart().leftAxis.title};
             return b;
         }},
        {"Merkmal B der Kreuztabelle", [this](TAuswertform& f, int nr) { return kreuztabelle(f, kWahl, nr); }},
        {"Merkmal A der Kreuztabelle", [this](TAuswertform& f, int nr) { return kreuztabelle(f, nr, kWahl); }},
        {"Streudiagramm zweier Zahlen",
         [this](TAuswertform& f, int nr) {
             // The question is feature A and B at once, so both sides are numbers. Only the offer
             // of the two chart buttons is compared.
             statistikEin(f);
             f.MM1SpinEd->setValue(nr);
             merkmalB(f, nr);
             return Bild{{jaNein(f.StreuBtn->isVisible()), jaNein(f.BoxPlotBtn->isVisible())}};
         }},
        {"gefiltert nach der Zahl",
         [this](TAuswertform& f, int nr) {
             // Of the twelve answers 7, 7, 12, 9 and 7 lie in this range, at i = 1, 2, 3, 8 and 9.
             // The table of the choice then rests on these five records: "eins" and "drei" twice,
             // "zwei" once.
             filterSetzen(f, nr, QStringLiteral("5 .. 12"));
             f.MM1SpinEd->setValue(kWahl);
             ereignisse();
             Bild b = f.TabelleA->Rows();
             // Only what follows the first "  N" of the filter line is kept, so the comparison
             // does not depend on the text before it.
             b << QStringList{tf.Fragenliste()[nr]->Filter,
                              f.FilterZeile().section(QStringLiteral("  N"), 1)};
             // The filter belongs to the question in `tf`, not to the window, and would otherwise
             // still be set for the runs that follow. It is cleared only after the rows have been
             // read.
             tf.Fragenliste()[nr]->Filter.clear();
             tf.Fragenliste()[nr]->FilterAn = false;
             f.FilterGeaendert();
             return b;
         }},
        {"Kopplung mit einer anderen Zahl",
         [this](TAuswertform& f, int nr) {
             seiteZeigen(f, TAuswertform::SeiteKopplung);
             {
                 ScopedModalResponder r([nr](QDialog* d) {
                     auto* dlg = qobject_cast<TKoppelDlg*>(d);
                     if (!dlg)
                         return int(mrCancel);
                     dlg->ZeileKlicken(nr);
                     dlg->ZeileKlicken(kDauer);
                     dlg->SetBezeichnung(QStringLiteral("Zahlen"));
                     dlg->OKBtn->click();
                     return kDialogResult;
                 });
                 f.KoppelGridMouseUp(2, 1);
             }
             // The coupling is kept as the question numbers joined by a semicolon, "3;4" for the
             // number and "2;4" for the list.
             EXPECT_EQ(f.KoppelListeModell->Cell(2, 1), QStringLiteral("%1;%2").arg(nr).arg(kDauer));
             // The coupled questions' rows without their numbers and names.
             Bild b = f.KoppelDaten->Rows();
             // Only the rows of `nr` lose their first two cells. The rows of kDauer are the same
             // in both runs and stay whole.
             for (QStringList& zeile : b)
                 if (zeile.value(0) == QString::number(nr))
                     zeile = zeile.mid(2);
             return b;
         }},
        {"Klassen",
         [this](TAuswertform& f, int nr) {
             f.MM1SpinEd->setValue(kWahl);
             ereignisse();
             f.MM1SpinEd->setValue(nr);
             f.KlassenSpinEdA->setValue(4);
             ereignisse();
             Bild b = f.TabelleA->Rows();
             b << f.KlassenA->Rows();
             return b;
         }},
        {"gespeicherte Auswertung",
         [this](TAuswertform& f, int nr) {
             f.MM1SpinEd->setValue(nr);
             f.KlassenSpinEdA->setValue(5);
             ereignisse();
             f.BarBtn->click();
             const QString zeile = f.AuswertungZuText(QStringLiteral("Zahl"));
             // Feature A moves to the choice before the saved line is read back, so the table, the
             // five classes and the chart type can only come from the line.
             f.MM1SpinEd->setValue(kWahl);
             ereignisse();
             EXPECT_TRUE(f.AuswertungAusText(zeile));
             ereignisse();
             Bild b = f.TabelleA->Rows();
             b << QStringList{QString::number(f.KlassenSpinEdA->value()), QString::number(f.AktuelleArt())};
             return b;
         }},
    };
    for (const auto& [name, bild] : faelle) {
        SCOPED_TRACE(name);
        // The number question runs first and gives the expected picture, then the list runs in a
        // second window, so nothing the first window held can reach the second.
        TAuswertform& f = fenster(4);
        const Bild zahl = bild(f, kZahl);
        schliessen();
        TAuswertform& g = fenster(4);
        const Bild liste = bild(g, kListe);
        schliessen();
        EXPECT_EQ(liste, zahl);
        // The number question's own picture is not the choice's.
        EXPECT_FALSE(zahl.isEmpty());
    }
}
