// The chart page follows the features: whichever way feature A or B changes while the chart is on
// show (a number typed, the question list, the second feature switched, the features swapped), the
// chart and the picture "Grafik sichern" writes show the question now named; a question whose text
// reads as the one before still brings its own button states.
#include "auswertfixture.h"

#include "main/eval/charts/ovtchart.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

QStringList zellen(const TResultGrid& g) {
    QStringList l;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            l << g.Cell(c, r);
    return l;
}

class GrafikMerkmalTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        datenOrdnerImTest();
    }

    // The window on the chart page, columns of feature A = question 1.
    TAuswertform& grafikFenster() {
        TAuswertform& f = fenster(4);
        f.BarBtn->click();
        return f;
    }

    // The picture the chart page's "Grafik sichern" (JPEG) writes.
    QImage bild(TAuswertform& f) {
        f.SaveJpgBtn->click();
        return QImage(path(QStringLiteral("daten/temp.jpg")));
    }

    static void tippen(QSpinBox* spin, int nr) {
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(nr));
        QTest::keyClick(spin, Qt::Key_Return);
    }

    // Feature `merkmal`'s question list opened with Enter in its edit, row `nr` chosen with Enter.
    static void ausListe(TAuswertform& f, int merkmal, int nr) {
        QTest::keyClick(merkmal == 2 ? f.mm2Ed : f.mm1Ed, Qt::Key_Return);
        f.FragenLbx->setCurrentRow(nr - 1);
        QTest::keyClick(f.FragenLbx, Qt::Key_Return);
    }
};

} // namespace

TEST_F(GrafikMerkmalTest, EveryFeatureChangeOnTheChartPageRedrawsTheChartAndItsPicture) {
    umfrage(QStringLiteral("aaaa"), 4);
    for (int i = 0; i < 24; ++i)
        sb->addRecord({1 << (i % 4), 1 << ((i / 2) % 4), 1 << ((i / 3) % 4), 1 << (i % 3)});
    TAuswertform& f = grafikFenster();
    ASSERT_EQ(f.Notebook1->currentIndex(), int(TAuswertform::SeiteGrafik));
    struct Fall {
        const char* name;
        std::function<void()> weg;
        int a, b; // the questions named afterwards (b 0: one feature)
    };
    const Fall faelle[] = {
        {"A getippt", [&] { tippen(f.MM1SpinEd, 3); }, 3, 0},
        {"A aus der Liste", [&] { ausListe(f, 1, 2); }, 2, 0},
        {"A aus der Liste per Maus",
         [&] {
             QTest::keyClick(f.mm1Ed, Qt::Key_Return);
             const QRect r = f.FragenLbx->visualItemRect(f.FragenLbx->item(0));
             QTest::mouseClick(f.FragenLbx->viewport(), Qt::LeftButton, {}, r.center());
             ereignisse();
         },
         1, 0},
        {"2. Merkmal an", [&] { f.merkmal2Btn->click(); }, 1, 2},
        {"B getippt", [&] { tippen(f.MM2SpinEd, 4); }, 1, 4},
        {"B aus der Liste", [&] { ausListe(f, 2, 3); }, 1, 3},
        {"Merkmale tauschen", [&] { f.Merkmaletauschen1->trigger(); }, 3, 1},
        {"2. Merkmal aus", [&] { f.merkmal2Btn->click(); }, 3, 0},
    };
    for (const Fall& fall : faelle) {
        fall.weg();
        ASSERT_EQ(f.MM1SpinEd->value(), fall.a) << fall.name;
        ASSERT_EQ(f.merkmal2Btn->isChecked(), fall.b > 0) << fall.name;
        if (fall.b) {
            ASSERT_EQ(f.MM2SpinEd->value(), fall.b) << fall.name;
        }
        const TChart& c = f.Chart1->chart();
        EXPECT_EQ(c.title.lines, QStringList{QStringLiteral("Frage %1").arg(fall.a)}) << fall.name;
        if (fall.b) {
            EXPECT_EQ(c.subTitle.lines, QStringList{QStringLiteral("Frage %1").arg(fall.b)}) << fall.name;
        }
        // The picture is the one the chart drawn afresh for these features gives.
        const QImage gesichert = bild(f);
        f.GrafikZeichnen();
        ASSERT_FALSE(gesichert.isNull()) << fall.name;
        EXPECT_TRUE(gesichert == bild(f)) << fall.name;
    }
}

TEST_F(GrafikMerkmalTest, AQuestionReadingAsTheOneBeforeBringsItsOwnButtonsAndChart) {
    umfrage(QStringLiteral("as"), 4);
    for (int i = 0; i < 12; ++i)
        sb->addRecord({1 << (i % 4), i % 3 + 1});
    TAuswertform& f = grafikFenster();
    // Both questions read "Gleiche Frage"; only the choice has an other-answer field.
    for (int nr : {1, 2})
        tf.Fragenliste()[nr]->FrageText = QStringLiteral("Gleiche Frage");
    tf.Fragenliste()[1]->Sonstiges = true;
    tippen(f.MM1SpinEd, 2);
    ASSERT_EQ(f.mm1Ed->text(), QStringLiteral("Gleiche Frage"));
    struct Fall {
        int nr;
        bool statistik, sonstige;
    } const faelle[] = {{1, false, true}, {2, true, false}};
    for (const Fall& fall : faelle) {
        tippen(f.MM1SpinEd, fall.nr);
        EXPECT_EQ(f.StatistikBtn->isEnabled(), fall.statistik) << fall.nr;
        EXPECT_EQ(f.SonstigeBtn->isEnabled(), fall.sonstige) << fall.nr;
        // The chart shows the counts of the question chosen.
        const QStringList gezeigt = zellen(f.GrafikGrid());
        f.GrafikZeichnen();
        EXPECT_EQ(gezeigt, zellen(f.GrafikGrid())) << fall.nr;
    }
}
