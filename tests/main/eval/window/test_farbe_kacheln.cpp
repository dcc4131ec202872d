// Colours dropped on the chart, the statistics overlay, and the four-chart view: switching tiles
// keeps each tile's evaluation, and printing the four charts puts the four titles on one page.
#include "auswertfixture.h"

#include "common/controls/colorvalue.h"
#include "main/eval/charts/orvpanel.h"
#include "main/eval/charts/ovtchart.h"
#include "platform/print/printervars.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Sends a drag entering and a drop at p; returns whether the drag was accepted.
bool fallenLassen(QWidget* ziel, const QPoint& p, QMimeData* daten) {
    QDragEnterEvent rein(p, Qt::CopyAction, daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &rein);
    QDropEvent drop(QPointF(p), Qt::CopyAction, daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &drop);
    return rein.isAccepted();
}

QMimeData* farbe(const QColor& c) {
    auto* m = new QMimeData;
    m->setData(QLatin1String(TAuswertform::kFarbMime), c.name().toLatin1());
    return m;
}

} // namespace

class FarbeKachelTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("aasm"), 4);
        for (const QList<QVariant>& s : QList<QList<QVariant>>{{1, 2, 3, 10}, {2, 3, 1, 20}, {1, 4, 4, 35}, {3, 1, 2, 5}})
            sb->addRecord(s);
    }
    void TearDown() override {
        TOvTChart::FarbenZuruecksetzen();
        AuswertTest::TearDown();
    }
    TOvTChart* bereit() {
        TAuswertform& f = fenster(4);
        f.BarBtn->click();
        f.Chart1->repaint();
        return f.Chart1;
    }
};

TEST_F(FarbeKachelTest, DroppedColoursTakeTheElementUnderThem) {
    TOvTChart* c = bereit();
    TChart& ch = c->chart();
    const TChartLayout l = ch.layout();
    const QColor gruen(0, 160, 0);
    // An empty area: the chart's background.
    EXPECT_TRUE(fallenLassen(c, QPoint(3, l.bounds.bottom() - 3), farbe(gruen)));
    EXPECT_EQ(ch.backColor, gruen);
    // The title: its text, not its box.
    const QColor box = ch.title.backColor;
    fallenLassen(c, l.title.center(), farbe(Qt::blue));
    EXPECT_EQ(ch.title.color, QColor(Qt::blue));
    EXPECT_EQ(ch.title.backColor, box);
    fallenLassen(c, l.legend.center(), farbe(Qt::yellow));
    EXPECT_EQ(ch.legend.color, QColor(Qt::yellow));
    // A bar of one feature: that point's colour slot, kept through the redraw.
    c->repaint();
    ASSERT_FALSE(ch.layout().hits.isEmpty());
    const TChartSeries* serie = nullptr;
    int index = -1;
    QPoint balken;
    for (const TChartHit& h : ch.layout().hits) {
        balken = h.shape.boundingRect().center().toPoint();
        if (ch.clickedPart(balken, &serie, &index) == TChartPart::Series && index >= 0)
            break;
    }
    ASSERT_GE(index, 0);
    fallenLassen(c, balken, farbe(Qt::magenta));
    EXPECT_EQ(TColorToQColor(TOvTChart::Farbe(index)), QColor(Qt::magenta));
    EXPECT_EQ(ch.series(0)->pointColor(index), QColor(Qt::magenta));
    // Anything but a colour from the strip is refused.
    auto* text = new QMimeData;
    text->setText(QStringLiteral("#ff0000"));
    EXPECT_FALSE(fallenLassen(c, QPoint(3, l.bounds.bottom() - 3), text));
    EXPECT_EQ(ch.backColor, gruen);
    delete text;
}

TEST_F(FarbeKachelTest, StatisticsOverlayOnlyWithTheStatisticsButton) {
    TOvTChart* c = bereit();
    w->MM1SpinEd->setValue(1);
    w->merkmal2Btn->click();
    w->MM2SpinEd->setValue(4); // B: the number question
    w->BarBtn->click();
    c->repaint();
    EXPECT_EQ(w->StatistikLinien, 0);
    w->StatistikBtn->setChecked(true);
    w->GrafikButtonsAnpassen();
    w->GrafikZeichnen();
    c->repaint();
    ASSERT_GT(c->chart().seriesCount(), 0);
    EXPECT_GT(w->StatistikLinien, 0);
    // Without series nothing is drawn over the chart.
    const int vorher = w->StatistikLinien;
    c->chart().removeAllSeries();
    c->repaint();
    EXPECT_EQ(w->StatistikLinien, vorher);
}

TEST_F(FarbeKachelTest, FourChartViewKeepsEachTilesEvaluationAndPrintsFourTitles) {
    TOvTChart* c = bereit();
    w->NeuesFenster1Click();
    EXPECT_TRUE(w->VierGrafiken);
    EXPECT_TRUE(w->TileBtn->isChecked());
    EXPECT_EQ(w->NeuesFenster1->text(), QStringLiteral("Eine Grafik"));
    EXPECT_EQ(c->parentWidget(), w->Kachel(1));
    EXPECT_TRUE(w->Kachel(1)->Aktiv());
    // Each tile gets a question of its own.
    for (int k : {2, 3, 4}) {
        w->KachelWechseln(k);
        EXPECT_EQ(w->AktuelleKachel(), k);
        EXPECT_EQ(c->parentWidget(), w->Kachel(k));
        w->MM1SpinEd->setValue(k);
        w->BarBtn->click();
    }
    EXPECT_FALSE(w->Kachel(1)->Zeile.isEmpty());
    EXPECT_FALSE(w->Kachel(1)->Bild.isNull());
    EXPECT_FALSE(w->Kachel(1)->Aktiv());
    // Back to tile 1: its evaluation returns.
    w->KachelWechseln(1);
    EXPECT_EQ(w->MM1SpinEd->value(), 1);
    w->KachelWechseln(3);
    EXPECT_EQ(w->MM1SpinEd->value(), 3);

    if (PrinterVars().HatDrucker())
        GTEST_SKIP() << "a printer is installed";
    const QString datei = path(QStringLiteral("vier.pdf"));
    {
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* fd = qobject_cast<QFileDialog*>(d))
                fd->selectFile(datei);
            return 1;
        });
        w->PrintBtnClick();
    }
    ASSERT_TRUE(QFileInfo::exists(datei));
    // The tile shown before printing is current again.
    EXPECT_EQ(w->AktuelleKachel(), 3);
    EXPECT_EQ(w->MM1SpinEd->value(), 3);
    if (toolAvailable(QStringLiteral("pdftotext"))) {
        const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")}).out);
        for (int k = 1; k <= 4; ++k)
            EXPECT_TRUE(text.contains(QStringLiteral("Frage %1").arg(k))) << k;
    }
    // Off again: one chart in the panel.
    w->NeuesFenster1Click();
    EXPECT_FALSE(w->VierGrafiken);
    EXPECT_EQ(c->parentWidget(), w->chartPnl);
    EXPECT_FALSE(w->TileBtn->isChecked());
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(w->Kachel(k)->isVisible());
}
