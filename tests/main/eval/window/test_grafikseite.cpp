// The chart page offscreen: the kind and option buttons for each pair of feature types, the colour
// button's short and long press, the chart data grid from the window's tables, titles from the
// chart label file, the mean, box-plot, scatter, statistics and coupling-profile charts.
#include "auswertfixture.h"

#include "common/controls/colorpanel.h"
#include "common/controls/tabsetx.h"
#include "common/settings/settings.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/dialogs/farbopt.h"
#include "platform/chart/barseries.h"
#include "platform/ui/modalresponder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

QStringList spalte(const TResultGrid& g, int c) {
    QStringList l;
    for (int r = 0; r < g.RowCount(); ++r)
        l << (c == 0 ? g.Cell(c, r).trimmed() : g.Cell(c, r));
    return l;
}

QStringList zeile(const TResultGrid& g, int r) {
    QStringList l;
    for (int c = 0; c < g.ColCount(); ++c)
        l << g.Cell(c, r);
    return l;
}

void zweites(TAuswertform& w, int nr) {
    w.merkmal2Btn->setChecked(true);
    w.merkmal2BtnClick();
    w.MM2SpinEd->setValue(nr);
    w.CountBtnClick();
}

} // namespace

// The window on the chart page.
class GrafikTest : public AuswertTest {
protected:
    TAuswertform& grafikFenster() {
        TAuswertform& w = fenster(4);
        w.BarBtn->click();
        return w;
    }
};

class GrafikSeiteTest : public GrafikTest {
protected:
    // Questions: 1 a, 2 s (1..5), 3 m, 4 m, 5 f, 6 w.
    void SetUp() override {
        GrafikTest::SetUp();
        umfrage(QStringLiteral("asmmfw"), 5);
        const QList<QList<QVariant>> saetze = {
            {1, 1, 10, 1.5, 1, 1}, {1, 1, 12, 2.5, QVariant(), 2}, {2, 3, 14, 3, 1, 4},  {2, 5, 20, 4, QVariant(), 1},
            {4, 2, 16, 5.5, 1, 2}, {1, 2, 11, 1, QVariant(), 3},  {2, 4, 30, 2, 1, 1},   {4, 3, 25, 6, QVariant(), 8},
        };
        for (const auto& s : saetze)
            sb->addRecord(s);
    }
};

TEST_F(GrafikSeiteTest, KnoepfeNachMerkmalenUndArt) {
    TAuswertform& w = grafikFenster();
    EXPECT_EQ(w.Notebook1->currentIndex(), TAuswertform::SeiteGrafik);
    struct Fall {
        const char* name;
        int a, b;          // question of A; of B (0: one feature)
        bool statistik;
        QList<QToolButton*> sichtbar, versteckt, aus;
    };
    const QList<Fall> faelle = {
        {"Einfachwahl", 1, 0, false, {w.BarBtn, w.PieBtn, w.PointBtn, w.AreaBtn, w.TabellenBtn}, {w.StreuBtn, w.BoxPlotBtn, w.BarMWBtn}, {}},
        {"Zahl mit Statistik", 3, 0, true, {w.BoxPlotBtn, w.AreaBtn}, {w.PointBtn, w.StreuBtn, w.BarMWBtn}, {}},
        {"zwei Zahlen", 3, 4, false, {w.StreuBtn, w.BarBtn}, {w.PieBtn, w.BoxPlotBtn}, {}},
        {"Einfachwahl und Skala mit Statistik", 1, 2, true,
         {w.LineMwBtn, w.HorbarNullBtn, w.BarMWBtn, w.TabellenMwBtn, w.BoxPlotBtn},
         {w.LineBtn, w.HorBarBtn, w.BarBtn, w.TabellenBtn, w.PointBtn, w.AreaBtn}, {w.PieBtn}},
        {"zwei Auswahlfragen", 1, 6, false, {w.BarBtn, w.AreaBtn}, {w.StreuBtn, w.BoxPlotBtn}, {w.PieBtn}},
    };
    for (const Fall& f : faelle) {
        w.MM1SpinEd->setValue(f.a);
        if (f.b) {
            zweites(w, f.b);
        } else if (w.merkmal2Btn->isChecked()) {
            w.merkmal2Btn->setChecked(false);
            w.merkmal2BtnClick();
        }
        w.StatistikBtn->setChecked(f.statistik);
        w.GrafikButtonsAnpassen(1);
        for (QToolButton* k : f.sichtbar)
            EXPECT_FALSE(k->isHidden()) << f.name << " " << k->toolTip().toStdString();
        for (QToolButton* k : f.versteckt)
            EXPECT_TRUE(k->isHidden()) << f.name << " " << k->toolTip().toStdString();
        for (QToolButton* k : f.aus)
            EXPECT_FALSE(k->isEnabled()) << f.name << " " << k->toolTip().toStdString();
        EXPECT_FALSE(w.KeineGrafik()) << f.name;
    }
    // "alle Werte" only for one number or scale feature; it keeps table, bar and pie charts off.
    w.merkmal2Btn->setChecked(false);
    w.merkmal2BtnClick();
    w.StatistikBtn->setChecked(false);
    w.MM1SpinEd->setValue(3);
    w.GrafikButtonsAnpassen(1);
    EXPECT_TRUE(w.WerteCbx->isEnabled());
    w.WerteCbx->setChecked(true);
    w.GrafikButtonsAnpassen(1);
    for (QToolButton* k : {w.TabellenBtn, w.HorBarBtn, w.PieBtn})
        EXPECT_FALSE(k->isEnabled());
    w.WerteCbx->setChecked(false);
    w.MM1SpinEd->setValue(1);
    w.GrafikButtonsAnpassen(1);
    EXPECT_FALSE(w.WerteCbx->isEnabled());
}

TEST_F(GrafikSeiteTest, OptionenNachArt) {
    TAuswertform& w = grafikFenster();
    zweites(w, 6);
    w.dreiDBtn->setChecked(true);
    struct {
        int art;
        QString frei; // the enabled option buttons: 3 T S H F M
    } faelle[] = {{1, "3TSHFM"}, {4, "3THF"}, {7, "F"}, {6, "3FM"}, {3, "3HFM"}};
    const std::pair<QChar, QToolButton*> knoepfe[] = {{'3', w.dreiDBtn}, {'T', w.tiefBtn}, {'S', w.Stackedbtn},
                                                      {'H', w.HistoBtn}, {'F', w.FarbBtn}, {'M', w.GrauBtn}};
    for (const auto& f : faelle) {
        w.GrafikButtonsAnpassen(f.art);
        for (const auto& [c, k] : knoepfe)
            EXPECT_EQ(k->isEnabled(), f.frei.contains(c)) << f.art << " " << QString(c).toStdString();
    }
    // Without 3D "hintereinander" is not offered, and switching 3D off releases it.
    w.GrafikButtonsAnpassen(1);
    w.tiefBtn->setChecked(true);
    w.tiefBtnClick();
    EXPECT_TRUE(w.Chart1->Hintereinander);
    w.dreiDBtn->setChecked(false);
    w.dreiDbtnClick();
    EXPECT_FALSE(w.tiefBtn->isChecked());
    EXPECT_FALSE(w.Chart1->Hintereinander);
    EXPECT_FALSE(w.Chart1->DreiD);
    EXPECT_FALSE(w.tiefBtn->isEnabled());
    // Stacked is a layout of several series.
    w.Stackedbtn->setChecked(true);
    w.StackedbtnClick();
    EXPECT_EQ(w.Chart1->MultiModus, 3);
    w.Stackedbtn->setChecked(false);
    w.StackedbtnClick();
    EXPECT_EQ(w.Chart1->MultiModus, 1);
    // The actions work on the chart page only.
    w.GrafikAktionenFreigeben(TAuswertform::SeiteMerkmal);
    for (QToolButton* k : {w.TileBtn, w.PrintBtn, w.SaveOrvBtn, w.SaveJpgBtn})
        EXPECT_FALSE(k->isEnabled());
    w.GrafikAktionenFreigeben(TAuswertform::SeiteGrafik);
    for (QToolButton* k : {w.TileBtn, w.PrintBtn, w.SaveOrvBtn, w.SaveJpgBtn})
        EXPECT_TRUE(k->isEnabled());
}

TEST_F(GrafikSeiteTest, FreiesMerkmalGibtKeineGrafik) {
    TAuswertform& w = grafikFenster();
    w.MM1SpinEd->setValue(5);
    w.GrafikZeichnen(1);
    EXPECT_TRUE(w.KeineGrafik());
    EXPECT_FALSE(w.BarBtn->isEnabled());
    EXPECT_FALSE(w.PrintBtn->isEnabled());
    EXPECT_EQ(w.Notebook1->currentIndex(), TAuswertform::SeiteMerkmal);
    w.MM1SpinEd->setValue(1);
    w.BarBtn->click();
    EXPECT_FALSE(w.KeineGrafik());
    EXPECT_EQ(w.Notebook1->currentIndex(), TAuswertform::SeiteGrafik);
}

TEST_F(GrafikSeiteTest, FarbknopfKurzUndLang) {
    TAuswertform& w = grafikFenster();
    int popups = 0;
    ScopedModalResponder antwort([&](QDialog* d) {
        if (qobject_cast<TFarbOptform*>(d))
            ++popups;
        return -1;
    });
    // A short press: fill mode 4, the colour strip switched, no popup.
    w.Chart1->SetFarbModus(3);
    w.GrauBtn->setChecked(true);
    const bool vorher = w.ColorPanel1->isVisible();
    QTest::mousePress(w.FarbBtn, Qt::LeftButton);
    QTest::mouseRelease(w.FarbBtn, Qt::LeftButton);
    ereignisse();
    EXPECT_EQ(w.Chart1->FarbModus, 4);
    EXPECT_FALSE(w.GrauBtn->isChecked());
    EXPECT_NE(w.ColorPanel1->isVisible(), vorher);
    EXPECT_EQ(popups, 0);
    // Held (600 ms): the colour options, the strip stays as it is.
    const bool danach = w.ColorPanel1->isVisible();
    QTest::mousePress(w.FarbBtn, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popups > 0; }, 30000)); // held until the options come
    QTest::mouseRelease(w.FarbBtn, Qt::LeftButton);
    ereignisse();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(w.ColorPanel1->isVisible(), danach);
    // No fill and grey exclude each other.
    w.LeerBtn->setChecked(true);
    w.LeerBtnMouseUp();
    EXPECT_EQ(w.Chart1->FarbModus, 2);
    w.GrauBtn->setChecked(true);
    w.GrauBtnMouseUp();
    EXPECT_EQ(w.Chart1->FarbModus, 3);
    EXPECT_FALSE(w.LeerBtn->isChecked());
}

TEST_F(GrafikSeiteTest, DatenGitterEinMerkmal) {
    TAuswertform& w = grafikFenster();
    // Question 1, single choice of 5 (bit masks 1, 2, 4): counts 3, 3, 2, 0, 0.
    const TResultGrid& g = w.GrafikGrid();
    ASSERT_EQ(g.ColCount(), 2);
    EXPECT_EQ(spalte(g, 0).mid(1, 5),
              (QStringList{"Antwort 1", "Antwort 2", "Antwort 3", "Antwort 4", "Antwort 5"}));
    EXPECT_EQ(spalte(g, 1).mid(1), (QStringList{"3", "3", "2", "0", "0", "8"}));
    EXPECT_EQ(w.Chart1->chart().seriesCount(), 1);
    EXPECT_EQ(w.Chart1->chart().series(0)->count(), 5);
    // The question's own texts replace the labels.
    tf.Fragenliste()[1]->userText = QStringList{QStringLiteral("eins"), QStringLiteral("zwei")};
    w.GrafikZeichnen(1);
    EXPECT_EQ(spalte(w.GrafikGrid(), 0).mid(1, 3), (QStringList{"eins", "zwei", "Antwort 3"}));
    // Area-true lines and areas start and end on the zero line.
    w.HistoBtn->setChecked(true);
    w.HistoBtnClick();
    w.LineBtn->click();
    EXPECT_EQ(spalte(w.GrafikGrid(), 1), (QStringList{"Anzahl", "0", "3", "3", "2", "0", "0", "0", "8"}));
    EXPECT_EQ(w.GrafikGrid().Cell(0, 1), QStringLiteral(" "));
    EXPECT_EQ(w.GrafikGrid().Cell(0, 7), QStringLiteral(" "));
    // The table kind of a cross table shows its transposed grid.
    w.HistoBtn->setChecked(false);
    w.HistoBtnClick();
    zweites(w, 6);
    w.BarBtn->click();
    const TResultGrid& k = w.GrafikGrid();
    EXPECT_EQ(k.ColCount(), w.Kreuz->ColCount());
    EXPECT_EQ(k.RowCount(), w.Kreuz->RowCount());
    EXPECT_EQ(zeile(k, 0).mid(1, 2), (QStringList{"eins", "zwei"}));
    EXPECT_EQ(w.Chart1->chart().seriesCount(), k.ColCount() - 2);
    EXPECT_TRUE(w.Chart1->chart().legend.visible);
}

TEST_F(GrafikSeiteTest, TitelAusDerBeschriftungsdatei) {
    TAuswertform& w = fenster(4);
    const QString a = sb->feld(1);
    w.ChartBeschriftungen = {QStringLiteral("R999|-|fremd||"),
                             a + QStringLiteral("|-|Schule$0C$0AZeile 2") + QChar(0xFE) + QStringLiteral("Untertitel|Jahr| ")};
    w.BarBtn->click();
    const TChart& c = w.Chart1->chart();
    EXPECT_EQ(c.title.lines, (QStringList{"Schule", "Zeile 2"}));
    EXPECT_EQ(c.subTitle.lines, QStringList{"Untertitel"});
    EXPECT_EQ(c.bottomAxis.title, QStringLiteral("Jahr"));
    // A left caption of one blank is no caption.
    EXPECT_EQ(c.leftAxis.title, QStringLiteral("Anzahl"));
    w.ProzentChkClick(true);
    w.GrafikZeichnen(1);
    EXPECT_EQ(c.leftAxis.title, QStringLiteral("Anteil in %"));
    // Without a line the title is feature A's text.
    w.ChartBeschriftungen.clear();
    w.GrafikZeichnen(1);
    EXPECT_EQ(c.title.lines, QStringList{w.mm1Ed->text()});
}

TEST_F(GrafikSeiteTest, MittelwerteEinerSkala) {
    TAuswertform& w = grafikFenster();
    w.StatistikBtn->setChecked(true);
    zweites(w, 2);
    w.BarMWBtn->click();
    const TResultGrid& g = w.GrafikGrid();
    // Item 1 of A: scale values 1, 1, 2 -> 1,33; item 2: 3, 5, 4 -> 4,00; item 3: 2, 3 -> 2,50;
    // item 4 none -> 0
    ASSERT_EQ(g.ColCount(), 2);
    EXPECT_EQ(g.Cell(1, 0), QStringLiteral("Mittelwert"));
    EXPECT_EQ(spalte(g, 1).mid(1, 4), (QStringList{"1,33", "4,00", "2,50", "0,00"}));
    EXPECT_EQ(g.Cell(0, g.RowCount() - 1), QStringLiteral("Mittelwert"));
    EXPECT_EQ(w.Chart1->chart().subTitle.lines, QStringList{QStringLiteral("(Mittelwerte)")});
    EXPECT_EQ(w.Chart1->chart().leftAxis.title, QStringLiteral("Skala"));
}

TEST_F(GrafikTest, MittelwertAusDreiNennungen) {
    // A scale of 1 to 5 with the counts 2, 0, 1 in one column of A: (2 x 1 + 0 x 2 + 1 x 3) / 3.
    umfrage(QStringLiteral("as"), 5);
    for (const auto& s : QList<QList<QVariant>>{{1, 1}, {1, 1}, {1, 3}})
        sb->addRecord(s);
    TAuswertform& w = grafikFenster();
    w.StatistikBtn->setChecked(true);
    zweites(w, 2);
    w.BarMWBtn->click();
    EXPECT_EQ(w.GrafikGrid().Cell(1, 1), QStringLiteral("1,67"));
}

TEST_F(GrafikTest, BoxplotJeKategorieAusDemZaehlkern) {
    // Nine answers of B in category 1 of A, p = 0.1: the median is the fifth value, the quartiles
    // the third and seventh, the whiskers the first and the ninth.
    umfrage(QStringLiteral("am"), 3);
    for (int v : {9, 1, 8, 2, 7, 3, 6, 4, 5})
        sb->addRecord({1, v * 10});
    sb->addRecord({QVariant(), 500});  // no category of A: counts nowhere
    sb->addRecord({2, QVariant()});    // no value of B
    sb->addRecord({4, 70});            // category 3
    Settings().boxplotantenna = 0.1;
    TAuswertform& w = grafikFenster();
    w.StatistikBtn->setChecked(true);
    zweites(w, 2);
    w.BoxPlotBtn->click();
    const TResultGrid& g = w.GrafikGrid();
    ASSERT_EQ(g.ColCount(), 6);
    ASSERT_EQ(g.RowCount(), 5); // heading, three categories, totals
    EXPECT_EQ(zeile(g, 1).mid(1), (QStringList{"50", "90", "10", "70", "30"}));
    EXPECT_EQ(zeile(g, 2).mid(1), (QStringList{"", "", "", "", ""})); // no values: no box
    EXPECT_EQ(zeile(g, 3).mid(1), (QStringList{"70", "70", "70", "70", "70"}));
    EXPECT_EQ(w.Chart1->Art, 15);
    // Categories as grouped: items 1 and 3 in one group give that group's values.
    TFrage* a = tf.Fragenliste()[1];
    a->GruppenText = {QStringLiteral("eins und drei"), QStringLiteral("zwei")};
    a->GruppenWahl = {QStringLiteral("AC"), QStringLiteral("B")};
    a->gruppiert = true;
    w.ZaehlungVerwerfen(false);
    w.BoxPlotBtn->click();
    const TResultGrid& gg = w.GrafikGrid();
    ASSERT_EQ(gg.RowCount(), 4);
    EXPECT_EQ(gg.Cell(0, 1), QStringLiteral("eins und drei"));
    EXPECT_EQ(zeile(gg, 1).mid(1), (QStringList{"50", "80", "10", "70", "30"}));
}

TEST_F(GrafikSeiteTest, StatistikUndStreudiagramm) {
    TAuswertform& w = grafikFenster();
    w.MM1SpinEd->setValue(3);
    w.WerteCbx->click();
    w.GrafikZeichnen(3);
    const TResultGrid& g = w.GrafikGrid();
    EXPECT_EQ(g.RowCount(), 9); // eight values
    EXPECT_EQ(spalte(g, 1).mid(1), (QStringList{"10", "12", "14", "20", "16", "11", "30", "25"}));
    EXPECT_TRUE(w.Chart1->XYModus);
    ASSERT_EQ(w.Chart1->LegendenTexte.size(), 6);
    EXPECT_TRUE(w.Chart1->LegendenTexte.at(0).startsWith(QStringLiteral("Mittelwert:  ")));
    EXPECT_TRUE(w.Chart1->LegendenTexte.at(0).endsWith(QStringLiteral("17,25")));
    // Unticking "alle Werte" takes the statistics out of the legend.
    w.WerteCbx->click();
    EXPECT_TRUE(w.Chart1->LegendenTexte.isEmpty());
    EXPECT_FALSE(w.Chart1->XYModus);
    // Two number features: their value pairs.
    zweites(w, 4);
    w.StreuBtn->click();
    const TResultGrid& s = w.GrafikGrid();
    EXPECT_EQ(s.RowCount(), 9);
    EXPECT_EQ(zeile(s, 1), (QStringList{"10", "1.5"}));
    EXPECT_EQ(w.Chart1->Art, 19);
    EXPECT_EQ(w.Chart1->chart().series(0)->count(), 8);
}

TEST_F(GrafikSeiteTest, KoppelProfilAchse) {
    // The value axis of a coupling profile: item count + Round(lowest scale value - 0.5).
    TAuswertform& w = fenster(4);
    seiteWaehlen(w, TAuswertform::SeiteKopplung);
    w.KopplungSetzen(1, QStringLiteral("Profil"), QStringLiteral("1;6"));
    for (const auto& [minimum, max] : {std::pair{1, 5.0}, std::pair{0, 5.0}, std::pair{2, 7.0}}) {
        tf.Fragenliste()[1]->min = minimum;
        w.KopplungWaehlen(1);
        w.PolProfBtnClick();
        EXPECT_TRUE(w.KoppelProfil());
        EXPECT_EQ(w.Chart1->Art, 20);
        EXPECT_EQ(w.Chart1->AchsenMax, max) << minimum;
        EXPECT_EQ(w.Chart1->chart().title.lines, QStringList{QStringLiteral("Profil")});
        EXPECT_FALSE(w.Chart1->chart().legend.visible);
    }
    const TResultGrid& g = w.GrafikGrid();
    EXPECT_EQ(g.RowCount(), 4); // heading, the two questions, the row the chart leaves out
    EXPECT_EQ(g.Cell(1, 0), QStringLiteral("Mittelwert"));
    EXPECT_EQ(w.Chart1->chart().series(0)->count(), 2);
}
