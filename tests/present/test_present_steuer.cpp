// The evaluation window steered by a host: keys and the chart menu step, closing is refused and
// reported to the host, the host ends the mode and closes; the chart rendered at a size.
#include "praesentfixture.h"

#include "main/eval/charts/ovtchart.h"
#include "platform/chart/chartexport.h"
#include "platform/ui/windowmessage.h"

#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {
// Records the window messages it gets: number and first parameter.
class Empfaenger : public QObject {
public:
    QList<QPair<int, qintptr>> nachrichten;
    bool event(QEvent* e) override {
        for (int n : {2295, 2296, 2297, 2298})
            if (e->type() == WindowMessage(n)) {
                nachrichten.append({n, WindowMessageWParam(e)});
                return true;
            }
        return QObject::event(e);
    }
};
} // namespace

class SteuerTest : public PraesentTest {
protected:
    // The window with three saved evaluations "Frage 1" to "Frage 3", the first applied.
    TAuswertform& gesteuert(QObject* host, QObject* control) {
        auswertungenAnlegen({{"Frage 1", 1}, {"Frage 2", 2}, {"Frage 3", 3}});
        EXPECT_TRUE(tf.BefragungZurArbeitOeffnen(qdf));
        tf.ExtractEvaLists();
        TAuswertform& w = fenster(4);
        w.BarBtn->click();
        w.SetHostHandle(host);
        w.SetHostControl(control);
        return w;
    }
};

TEST_F(SteuerTest, KeysStepOnlyWhileSteered) {
    Empfaenger host, control;
    TAuswertform& w = gesteuert(&host, &control);
    QTest::keyClick(w.Chart1, Qt::Key_Right);
    ereignisse();
    EXPECT_TRUE(control.nachrichten.isEmpty());

    w.SetSteuermodus(true);
    struct Fall {
        Qt::Key taste;
        int richtung;
    };
    const Fall faelle[] = {{Qt::Key_Return, 1}, {Qt::Key_Space, 1}, {Qt::Key_PageDown, 1}, {Qt::Key_Up, 1},
                           {Qt::Key_Right, 1},  {Qt::Key_PageUp, -1}, {Qt::Key_Left, -1}, {Qt::Key_Down, -1}};
    for (const Fall& f : faelle) {
        control.nachrichten.clear();
        QTest::keyClick(w.Chart1, f.taste);
        ereignisse();
        ASSERT_EQ(control.nachrichten.size(), 1) << f.taste;
        EXPECT_EQ(control.nachrichten[0], (QPair<int, qintptr>(2298, f.richtung))) << f.taste;
    }
    // Esc asks the host control; the window stays.
    control.nachrichten.clear();
    QTest::keyClick(w.Chart1, Qt::Key_Escape);
    ereignisse();
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(control.nachrichten.isEmpty());
    EXPECT_EQ(control.nachrichten[0].first, 2297);
    EXPECT_TRUE(host.nachrichten.isEmpty());
    EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(SteuerTest, WithoutControlItStepsItsOwnListAndClosingTellsTheHost) {
    Empfaenger host;
    TAuswertform& w = gesteuert(&host, nullptr);
    w.SetSteuermodus(true);
    w.AuswertungenCombo->setCurrentIndex(-1);
    w.close();
    ereignisse();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(host.nachrichten.size(), 1);
    EXPECT_EQ(host.nachrichten[0], (QPair<int, qintptr>(2296, -1)));

    w.SetAuswertNr(3);
    QTest::keyClick(w.Chart1, Qt::Key_Return); // after the last comes the first
    EXPECT_EQ(w.AuswertNr(), 1);
    EXPECT_EQ(w.MM1SpinEd->value(), 1);
    QTest::keyClick(w.Chart1, Qt::Key_Left); // before the first comes the last
    EXPECT_EQ(w.AuswertNr(), 3);
    EXPECT_EQ(w.MM1SpinEd->value(), 3);
    host.nachrichten.clear();
    QTest::keyClick(w.Chart1, Qt::Key_Escape);
    ereignisse();
    ASSERT_FALSE(host.nachrichten.isEmpty());
    EXPECT_EQ(host.nachrichten[0], (QPair<int, qintptr>(2296, 2)));

    // The chart's menu is the short one.
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(10, 10), w.Chart1->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(w.Chart1, &ereignis);
    ereignisse();
    QMenu* offen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(offen, nullptr);
    QStringList texte;
    for (QAction* a : offen->actions())
        texte << a->text();
    EXPECT_EQ(texte, QStringList({"Nächste Auswertung", "Vorhergehende Auswertung"}));
    offen->close();

    // The host leaves the mode and closes without a question; the window says it has ended.
    host.nachrichten.clear();
    w.SteuerungBeenden();
    ereignisse();
    EXPECT_FALSE(w.isVisible());
    ASSERT_FALSE(host.nachrichten.isEmpty());
    EXPECT_EQ(host.nachrichten.last().first, 2295);
    EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(SteuerTest, LineByNameAndTheChartAtASize) {
    Empfaenger host;
    TAuswertform& w = gesteuert(&host, nullptr);
    EXPECT_TRUE(w.AuswertZeileHolen("Frage 2").startsWith("Frage 2;"));
    EXPECT_TRUE(w.AuswertZeileHolen("Frage").isEmpty());
    const double zoom = w.Chart1->Zoom;
    const QImage bild = w.GrafikAlsBild(QSize(400, 300));
    EXPECT_EQ(bild.size(), QSize(400, 300));
    EXPECT_EQ(w.Chart1->Zoom, zoom);
    // The same as the chart rendered alone with its fonts sized for that width.
    w.Chart1->SetZoom(0.5);
    const QImage allein = RenderChart(w.Chart1->chart(), QSize(400, 300));
    w.Chart1->SetZoom(zoom);
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), allein.convertToFormat(QImage::Format_RGB32));
}
