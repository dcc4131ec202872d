// The filter page: conditions set through the filter dialogs (answered by the responder), the
// states in the grid, the logic, clearing, and the marks the filters write in the background;
// hostile input: letters as a number filter and a damaged filter list file.
#include "auswertfixture.h"

#include "common/filterdlg/filterdlg.h"
#include "common/filterdlg/filtertypdlg.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/window/filtertyp2dlg.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Answers the filter dialog of a choice question by checking the items (from 1) given.
ModalResponder haken(QList<int> items) {
    return [items](QDialog* d) {
        auto* dlg = qobject_cast<TFilterDLG*>(d);
        if (!dlg)
            return 2;
        for (int i : items)
            dlg->Boxen.at(i - 1)->setChecked(true);
        dlg->OKBtn->click();
        return kDialogResult;
    };
}

} // namespace

class FilterSeiteTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("awsmf"), 4);
        // a, w (bit masks), s, m, f
        const QList<QList<QVariant>> saetze = {
            {1, 3, 1, 10}, {2, 1, 2, 20}, {4, 2, 3, 30}, {8, 4, 4, 40}, {1, 5, 2, 50}, {2, 6, 3, 60},
            {4, 8, 1, 70}, {8, 12, 2, 80}, {1, QVariant(), 3, QVariant()}, {QVariant(), 1, 4, 5},
        };
        for (const auto& s : saetze)
            sb->addRecord(s);
    }
    // The counted records of feature A's last count (its table's total in count mode).
    int gezaehlt() { return zaehl->Anzahl; }
    QString marken() {
        w->MarkenWarten();
        return sqlite(tf.GetAntwortenDateiName(),
                      QStringLiteral("SELECT group_concat(CAST(MX AS INTEGER), '') FROM (SELECT MX FROM answers ORDER BY rowid)"));
    }
};

TEST_F(FilterSeiteTest, BedingungZustandUndTyp) {
    TAuswertform& f = fenster(4);
    TGridModel& g = *f.FilterModell;
    ASSERT_EQ(g.RowCount(), 6);
    EXPECT_EQ(g.Cell(1, 2), QStringLiteral("Frage 2"));
    EXPECT_EQ(g.Cell(3, 2), QStringLiteral("---"));
    // A condition on the multiple-choice question: "ein" and "oder" (its blank type becomes "o").
    {
        ScopedModalResponder r(haken({1, 2}));
        f.FilterGridMouseUp(2, 2, false);
    }
    EXPECT_EQ(g.Cell(2, 2), QStringLiteral("AB"));
    EXPECT_EQ(g.Cell(3, 2), QStringLiteral("ein"));
    EXPECT_EQ(g.Cell(4, 2), QStringLiteral("oder"));
    EXPECT_EQ(tf.Fragenliste()[2]->FilterTyp, QLatin1Char('o'));
    // Records with item A or B of question 2 (masks 3, 1, 2, 5, 6, 1): 1, 2, 3, 5, 6, 10; question 1
    // is answered in five of them.
    EXPECT_EQ(gezaehlt(), 5);
    EXPECT_EQ(marken(), QStringLiteral("0001001110"));
    // The type dialog: "und" (A and B both chosen): masks 3 only.
    {
        ScopedModalResponder r([](QDialog* d) {
            auto* dlg = qobject_cast<TFilterTypDlg*>(d);
            dlg->Knoepfe.at(1)->setChecked(true);
            dlg->OKBtn->click();
            return kDialogResult;
        });
        f.FilterGridMouseUp(4, 2, false);
    }
    EXPECT_EQ(g.Cell(4, 2), QStringLiteral("und"));
    EXPECT_EQ(gezaehlt(), 1);
    // A double-click on "ein" switches the filter off; the next count ignores it.
    f.FilterGridMouseUp(3, 2, true);
    EXPECT_EQ(g.Cell(3, 2), QStringLiteral("aus"));
    EXPECT_EQ(gezaehlt(), 9);
    EXPECT_EQ(marken(), QStringLiteral("0000000000"));
    // A double-click on a row without a condition changes nothing.
    f.FilterGridMouseUp(3, 3, true);
    EXPECT_EQ(g.Cell(3, 3), QStringLiteral("---"));
    // The group dialog of a scale.
    {
        ScopedModalResponder r([](QDialog* d) {
            auto* dlg = qobject_cast<TFilterTyp2Dlg*>(d);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Filtertyp"));
            dlg->Knoepfe.at(2)->setChecked(true);
            dlg->OKBtn->click();
            return kDialogResult;
        });
        f.FilterGridMouseUp(4, 3, false);
    }
    EXPECT_EQ(g.Cell(4, 3), QStringLiteral("oder[Gruppe 3]"));
}

TEST_F(FilterSeiteTest, LogikUndLoeschen) {
    TAuswertform& f = fenster(4);
    {
        ScopedModalResponder r(haken({1}));
        f.FilterGridMouseUp(0, 1, false); // question 1: item a
    }
    {
        ScopedModalResponder r(haken({1, 2}));
        f.FilterGridMouseUp(1, 3, false); // scale positions 1 and 2
    }
    // a = item 1: records 1, 5, 9; scale 1 or 2: records 1, 2, 5, 7, 8
    f.MM1SpinEd->setValue(4);
    EXPECT_EQ(marken(), QStringLiteral("0111011111"));
    f.OderBtn->click();
    EXPECT_EQ(f.GetFilterLogik(), 2);
    EXPECT_EQ(marken(), QStringLiteral("0011010001"));
    f.xoderBtn->click();
    EXPECT_EQ(marken(), QStringLiteral("1011110001"));
    f.SetFilterLogik(7); // ignored
    EXPECT_EQ(f.GetFilterLogik(), 3);
    f.SetFilterLogik(1);
    EXPECT_TRUE(f.UndBtn->isChecked());
    f.FilterEraseBtnClick();
    for (int r = 1; r < f.FilterModell->RowCount(); ++r) {
        EXPECT_EQ(f.FilterModell->Cell(3, r), QStringLiteral("---"));
        EXPECT_TRUE(tf.Fragenliste()[r]->Filter.isEmpty());
        EXPECT_FALSE(tf.Fragenliste()[r]->FilterAn);
    }
    EXPECT_EQ(marken(), QStringLiteral("0000000000"));
}

TEST_F(FilterSeiteTest, ZahlfilterAusBuchstabenAendertNichts) {
    TAuswertform& f = fenster(4);
    tf.Fragenliste()[4]->Filter = QStringLiteral("20 .. 60");
    f.FilterModell->SetCell(2, 4, QStringLiteral("20 .. 60"));
    f.FilterModell->SetCell(3, 4, QStringLiteral("ein"));
    f.FilterGridMouseUp(5, 4, false); // a cell that opens nothing applies the filter set
    EXPECT_EQ(marken(), QStringLiteral("1000001111"));
    {
        ScopedModalResponder r([](QDialog* d) {
            auto* dlg = qobject_cast<TFilterDLG*>(d);
            dlg->MEd->setText(QStringLiteral("zwanzig"));
            dlg->OKBtn->click(); // empty after the letters go: a valid, empty filter
            return kDialogResult;
        });
        prompt.asked.clear();
        f.FilterGridMouseUp(2, 4, false);
    }
    EXPECT_TRUE(tf.Fragenliste()[4]->Filter.isEmpty());
    {
        // Letters around a range: "Ungültiger Filter", and cancel keeps the old condition.
        tf.Fragenliste()[4]->Filter = QStringLiteral("20 .. 60");
        ScopedModalResponder r([](QDialog* d) {
            auto* dlg = qobject_cast<TFilterDLG*>(d);
            dlg->MEd->setText(QStringLiteral("a..b"));
            dlg->OKBtn->click();
            dlg->AbbrechenBtn->click();
            return kDialogResult;
        });
        prompt.asked.clear();
        f.FilterGridMouseUp(2, 4, false);
    }
    EXPECT_EQ(prompt.asked, QStringList{QStringLiteral("Ungültiger Filter")});
    EXPECT_EQ(tf.Fragenliste()[4]->Filter, QStringLiteral("20 .. 60"));
    EXPECT_EQ(f.FilterModell->Cell(2, 4), QStringLiteral("20 .. 60"));
}

TEST_F(FilterSeiteTest, BeschaedigteFilterdateiWirdGemeldet) {
    // Lines that name no question, a damaged line and a number filter that is no number.
    const QString flt = QString(qdf).replace(QStringLiteral(".qdf"), QStringLiteral(".flt"));
    QFile file(flt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x01\x02\xfc;;;\nR99999;A;w;o;f\nsieben;X\n4;abc..;1;0\n1;A;1;0\n");
    file.close();
    tf.FilterListImport(); // the survey keeps its filter list in its saved-evaluation store
    TAuswertform& f = fenster(4);
    EXPECT_TRUE(f.isVisible());
    bool gemeldet = false;
    for (const QString& t : prompt.asked)
        gemeldet |= t.contains(QStringLiteral("Ungültiger Filter"));
    EXPECT_TRUE(gemeldet) << prompt.asked.join(QLatin1Char('|')).toStdString();
    // The window works on: nothing was marked by the damaged set, counting goes on.
    EXPECT_EQ(marken(), QStringLiteral("0000000000"));
    EXPECT_GT(f.TabelleA->RowCount(), 2);
}

TEST(DatumsBereich, Faelle) {
    struct {
        const char* antworten;
        const char* bereich;
    } faelle[] = {
        {"2024-03-05\n2023-12-01\n2024-03-05", "01.12.2023 - 05.03.2024"},
        {"2024-03-05;2023-12-01", "01.12.2023 - 05.03.2024"},
        {"2022-01-09", "09.01.2022 - 09.01.2022"},
        {"", ""},
        {"kein Datum\n2021-06-30", "30.06.2021 - 30.06.2021"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(TAuswertform::DatumsBereich(QString::fromUtf8(fall.antworten)).toStdString(), fall.bereich)
            << fall.antworten;
}
