// The chart under the mouse (offscreen mouse events): the legend dragged to a side or beyond the
// right edge, the value axis dragged past its origin, a press and release on the value labels that
// opens the scale dialog; the editors writing the chart label file, and the scale dialog storing
// only what changed.
#include "auswertfixture.h"

#include "common/base/textfile.h"
#include "main/eval/charts/chartheaderform.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/skalendialog.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

void maus(QWidget* w, QEvent::Type typ, const QPoint& p, Qt::MouseButtons gedrueckt) {
    const Qt::MouseButton knopf = typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(typ, QPointF(p), QPointF(w->mapToGlobal(p)), knopf, gedrueckt, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void ziehen(QWidget* w, const QPoint& von, const QPoint& nach) {
    maus(w, QEvent::MouseButtonPress, von, Qt::LeftButton);
    maus(w, QEvent::MouseMove, (von + nach) / 2, Qt::LeftButton);
    maus(w, QEvent::MouseMove, nach, Qt::LeftButton);
    maus(w, QEvent::MouseButtonRelease, nach, Qt::NoButton);
}

} // namespace

class MausTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("as"), 4);
        for (const QList<QVariant>& s : QList<QList<QVariant>>{{1, 2}, {2, 3}, {1, 4}, {3, 1}, {1, 1}})
            sb->addRecord(s);
    }
    TOvTChart* bereit() {
        TAuswertform& w = fenster(4);
        w.BarBtn->click();
        w.Chart1->repaint();
        return w.Chart1;
    }
};

TEST_F(MausTest, LegendDraggedToASideOrBeyondTheRightEdge) {
    TOvTChart* c = bereit();
    const QRect legende = c->chart().layout().legend;
    ASSERT_TRUE(legende.isValid());
    const QPoint griff = legende.center();
    const QPoint versatz = griff - legende.topLeft();
    // Its corner dropped at 30 % across and 60 % down: the bottom side.
    ziehen(c, griff, QPoint(c->width() * 30 / 100, c->height() * 60 / 100) + versatz);
    EXPECT_TRUE(w->LegendeBewegt());
    EXPECT_EQ(c->chart().legend.alignment, TLegendAlignment::Bottom);
    EXPECT_TRUE(c->chart().legend.visible);
    // At 30 % and 20 %: the top side.
    c->repaint();
    const QRect l2 = c->chart().layout().legend;
    ziehen(c, l2.center(), QPoint(c->width() * 30 / 100, c->height() * 20 / 100) + (l2.center() - l2.topLeft()));
    EXPECT_EQ(c->chart().legend.alignment, TLegendAlignment::Top);
    // Beyond the right edge: hidden.
    c->repaint();
    const QRect l3 = c->chart().layout().legend;
    ziehen(c, l3.center(), QPoint(c->width() + 40, c->height() / 2) + (l3.center() - l3.topLeft()));
    EXPECT_FALSE(c->chart().legend.visible);
    EXPECT_FALSE(w->LegendeAn);
}

TEST_F(MausTest, AxisDraggedPastItsOriginAndAPressWithoutMoving) {
    TOvTChart* c = bereit();
    const TChartLayout& l = c->chart().layout();
    const QPoint labels(l.plot.left() - 8, l.plot.top() + l.plot.height() / 2);
    TFrage* f = tf.Fragenliste()[1];
    double groesster = 0;
    for (int i = 0; i < c->chart().seriesCount(); ++i)
        groesster = std::max(groesster, c->chart().series(i)->valueRange().maxY);
    ASSERT_GT(groesster, 0);
    const int erwartet = int(std::lround(1.1 * groesster));
    ziehen(c, labels, QPoint(labels.x(), l.plot.bottom() + 30));
    EXPECT_EQ(f->SkalenMin, 0);
    EXPECT_EQ(f->SkalenMax, erwartet); // 110 % of the largest value, rounded
    EXPECT_EQ(w->GewaehltesElement(), 2);

    // A press and release within 5 pixels opens the scale dialog instead.
    int dialoge = 0;
    ScopedModalResponder r([&](QDialog* d) {
        if (qobject_cast<TSkalenDialog*>(d))
            ++dialoge;
        return 2;
    });
    c->repaint();
    const TChartLayout& l2 = c->chart().layout();
    const QPoint p(l2.plot.left() - 8, l2.plot.top() + l2.plot.height() / 2);
    ziehen(c, p, p + QPoint(0, 3));
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(f->SkalenMin, 0);
    EXPECT_EQ(f->SkalenMax, erwartet);
}

TEST_F(MausTest, ScaleDialogStoresOnlyChangedValues) {
    bereit();
    TFrage* f = tf.Fragenliste()[1];
    f->SkalenMin = 0;
    f->SkalenMax = 4;
    f->SkalenAbstand = 0.5;
    {
        ScopedModalResponder r([](QDialog*) { return 1; });
        w->SkalaBearbeiten();
    }
    EXPECT_DOUBLE_EQ(f->SkalenAbstand, 0.5);
    EXPECT_EQ(f->SkalenMax, 4);
    {
        ScopedModalResponder r([](QDialog* d) {
            auto* s = qobject_cast<TSkalenDialog*>(d);
            if (s)
                s->MaxEd->setValue(9);
            return 1;
        });
        w->SkalaBearbeiten();
    }
    EXPECT_EQ(f->SkalenMax, 9);
    EXPECT_DOUBLE_EQ(f->SkalenAbstand, 0.5);
}

TEST_F(MausTest, TitleEditorWritesTheChartLabelFile) {
    TOvTChart* c = bereit();
    const QString qau = w->ChartBeschriftungsDatei();
    const QString a = sb->feld(1);
    {
        ScopedModalResponder r([](QDialog* d) {
            if (auto* h = qobject_cast<TChartHeaderForm*>(d))
                h->edit1->setPlainText(QStringLiteral("Umsatz | Kosten\nzweite Zeile"));
            return 1;
        });
        const QPoint titel = c->chart().layout().title.center();
        maus(c, QEvent::MouseButtonPress, titel, Qt::LeftButton);
        maus(c, QEvent::MouseButtonRelease, titel, Qt::NoButton);
        maus(c, QEvent::MouseButtonDblClick, titel, Qt::LeftButton);
        maus(c, QEvent::MouseButtonRelease, titel, Qt::NoButton);
    }
    QStringList zeilen;
    ASSERT_TRUE(ReadTextLines(qau, zeilen));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen.first(), a + QStringLiteral("|-|Umsatz $7C Kosten$0C$0Azweite Zeile||"));
    EXPECT_EQ(c->chart().title.lines.value(0), QStringLiteral("Umsatz | Kosten"));
    EXPECT_TRUE(w->UserTitelBearbeitet);

    // A later value-axis title of the same pair changes only its own field.
    w->UeberschriftMerken(3, QStringLiteral("Anteil\r\n"));
    ASSERT_TRUE(ReadTextLines(qau, zeilen));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen.first(), a + QStringLiteral("|-|Umsatz $7C Kosten$0C$0Azweite Zeile||Anteil"));
    // And the chart reads the title back through the same mapping.
    w->MM1SpinEd->setValue(2);
    w->MM1SpinEd->setValue(1);
    w->BarBtn->click();
    EXPECT_EQ(c->chart().title.lines.value(0), QStringLiteral("Umsatz | Kosten"));
}
