// The font panel above the chart, the comment bubbles with their menu and handles, the chart's
// releases in the axis areas, and the editors of legend texts, all sizes and item texts.
#include "auswertfixture.h"

#include "common/controls/slider.h"
#include "main/eval/charts/kommentarcolorpanel.h"
#include "main/eval/charts/legendendlg.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/zrshape.h"
#include "main/eval/charts/zrsizinghandles.h"
#include "main/eval/core/gridmodell.h"
#include "platform/ui/modalresponder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Sends a press and a release straight to `w`, without the event queue, so the effects can be
// checked as soon as it returns. `p` is in the widget's own coordinates. The press lists `knopf`
// among the held buttons, the release lists none, because Qt's buttons() no longer contains the
// button just let go.
void klick(QWidget* w, const QPoint& p, Qt::MouseButton knopf = Qt::LeftButton) {
    QMouseEvent an(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)), knopf, knopf, Qt::NoModifier);
    QApplication::sendEvent(w, &an);
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(p), QPointF(w->mapToGlobal(p)), knopf, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &los);
}

// Follows the order Qt uses for a real double click: press, release, double click, release. The
// single-click handling of the widget therefore runs first, and the last release arrives with the
// double click already handled.
void doppelklick(QWidget* w, const QPoint& p) {
    klick(w, p);
    QMouseEvent d(QEvent::MouseButtonDblClick, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &d);
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(w, &los);
}

} // namespace

class SchriftPanelTest : public AuswertTest {
protected:
    // The second values 2, 3, 4 and 1 use each position of the four-step scale once. The base
    // SetUp has to run first, since `umfrage` and `sb` come from the fixture.
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("as"), 4);
        for (const QList<QVariant>& s : QList<QList<QVariant>>{{1, 2}, {2, 3}, {1, 4}, {3, 1}})
            sb->addRecord(s);
    }
    // Every test calls this before it touches `w` or the chart. repaint() paints at once, where
    // update() would only queue it, so the tests can take click positions from the chart's layout
    // right afterwards.
    TOvTChart* bereit() {
        TAuswertform& f = fenster(4);
        f.BarBtn->click();
        f.Chart1->repaint();
        return f.Chart1;
    }
};

// The slider stands 50 below the percentage: 100 % shows as 50, and moving it to 100 gives 150 %.
// Sizes are kept per element in GroessenProzent, where index 0 is the title (element 4) and index
// 3 the legend (element 1).
TEST_F(SchriftPanelTest, PanelShowsAndChangesTheSelectedElement) {
    TOvTChart* c = bereit();
    c->SetTitelProzent(100);
    w->ElementWaehlen(4);
    EXPECT_EQ(w->fontlabel->text(), QStringLiteral("Überschrift"));
    EXPECT_EQ(w->Slider2->Value(), 50);
    w->Slider2->SetValue(100);
    EXPECT_EQ(w->ProzentPnl->text(), QStringLiteral("150%"));
    EXPECT_EQ(c->GroessenProzent[0], 150);
    // A font the box does not list leaves it without a selection.
    c->chart().title.font.setFamily(QStringLiteral("Keine Solche Schrift"));
    // The font was changed behind the panel's back, so the title is selected again to make the
    // panel read it.
    w->ElementWaehlen(4);
    EXPECT_EQ(w->Fontbox1->currentIndex(), -1);
    // The whole chart shows the title's values and changes nothing.
    w->ElementWaehlen(6);
    EXPECT_EQ(w->fontlabel->text(), QStringLiteral("alles"));
    EXPECT_EQ(w->Slider2->Value(), 100);
    // With a single element selected, 20 would store 70 %; here the title has to stay at 150.
    w->Slider2->SetValue(20);
    EXPECT_EQ(c->GroessenProzent[0], 150);
    // The legend: its own size.
    w->ElementWaehlen(1);
    EXPECT_EQ(w->fontlabel->text(), QStringLiteral("Legende"));
    w->Slider2->SetValue(30);
    EXPECT_EQ(c->GroessenProzent[3], 80);
    // A platform without fonts leaves the box empty, and there would be no entry to choose.
    if (w->Fontbox1->count() > 0) {
        w->Fontbox1->setCurrentIndex(0);
        // Choosing an index from code does not emit QComboBox's activated(), so the handler is
        // called directly.
        w->Fontbox1Change();
        EXPECT_EQ(c->chart().legend.font.family(), w->Fontbox1->itemText(0));
    }
}

TEST_F(SchriftPanelTest, BubbleStripNarrowsTheControlPanel) {
    bereit();
    w->resize(900, w->height());
    w->ElementWaehlen(9);
    EXPECT_EQ(w->AuswertSteuerung->width(), 225);
    // The name box ends before the number.
    EXPECT_LT(w->AuswertungenCombo->geometry().right(), w->AuswertNrLbl->geometry().left());
    // isVisibleTo() asks only about the strip relative to the chart, whatever the state of the
    // window around them.
    EXPECT_TRUE(w->Chart1->Farbleiste()->isVisibleTo(w->Chart1));
    w->ElementWaehlen(1);
    EXPECT_EQ(w->AuswertSteuerung->width(), 330);
    EXPECT_LT(w->AuswertungenCombo->geometry().right(), w->AuswertNrLbl->geometry().left());
    EXPECT_FALSE(w->Chart1->Farbleiste()->isVisibleTo(w->Chart1));
}

TEST_F(SchriftPanelTest, BubblesShowHideAndTheirMenu) {
    TOvTChart* c = bereit();
    TZrShape* b = c->GetKommentar2();
    w->KommentarABtn->setChecked(true);
    // The button's state is set first because the same call both shows and hides the bubble. The
    // selected element is 8 plus the bubble's number, so 10 here; hiding the bubble moves the
    // selection to the title, 4.
    w->KommentarbtnClick(2);
    EXPECT_TRUE(b->Visible);
    EXPECT_EQ(b->Bounds(), QRect(90, 90, 280, 140));
    EXPECT_EQ(w->GewaehltesElement(), 10);
    ASSERT_NE(w->Griffe(), nullptr);
    EXPECT_EQ(w->Griffe()->Shape(), b);
    EXPECT_EQ(w->fontlabel->text(), QStringLiteral("2. Kommentar"));
    // Moved, hidden and shown again: it keeps its place.
    b->SetBounds(120, 100, 200, 120);
    w->KommentarABtn->setChecked(false);
    w->KommentarbtnClick(2);
    EXPECT_FALSE(b->Visible);
    EXPECT_EQ(w->GewaehltesElement(), 4);
    w->KommentarABtn->setChecked(true);
    w->KommentarbtnClick(2);
    c->repaint();
    EXPECT_EQ(b->Bounds().topLeft(), QPoint(120, 100));
    // The menu: outlines, shadow, text editing, alignment.
    w->BubblePopupClick(25);
    EXPECT_EQ(b->GetStyle(), int(chsxRectangle));
    // A marker rectangle: applying the outline anew would replace it, so finding it unchanged
    // proves that the second click was ignored.
    b->EntwurfsRect = QRect(0, 0, 77, 77);
    w->BubblePopupClick(25); // the same outline changes nothing
    EXPECT_EQ(b->EntwurfsRect, QRect(0, 0, 77, 77));
    w->BubblePopupClick(22);
    EXPECT_EQ(b->GetStyle(), int(chsxArrowLeft));
    w->BubblePopupClick(7);
    // Menu number 7 is the outline six after chsxBubble1.
    EXPECT_EQ(b->GetStyle(), chsxBubble1 + 6);
    const bool schatten = b->Shadow;
    w->SchattenClick();
    EXPECT_NE(b->Shadow, schatten);
    // The argument is not the stored value: 3 stores alignment 1, while 2 stores 2.
    w->ausrichtung_linksClick(3);
    EXPECT_EQ(b->Ausrichtung, 1);
    w->ausrichtung_linksClick(2);
    EXPECT_EQ(b->Ausrichtung, 2);
    w->TextClick();
    EXPECT_TRUE(b->Bearbeitung);
    // Brings the menu's check marks up to date with the bubble. Alignment 2 is the action at index
    // 1.
    w->BubblePopupPopup();
    EXPECT_TRUE(w->Text1->isChecked());
    EXPECT_TRUE(w->Ausrichtungen[1]->isChecked());
    // Another element ends the editing and takes the handles off.
    w->ElementWaehlen(4);
    EXPECT_FALSE(b->Bearbeitung);
    EXPECT_EQ(w->Griffe()->Shape(), nullptr);
}

TEST_F(SchriftPanelTest, ReleasesOnTheChart) {
    TOvTChart* c = bereit();
    const TChartLayout& l = c->chart().layout();
    // A press on a shown bubble puts the handles on it.
    w->Kommentarbtn->setChecked(true);
    w->KommentarbtnClick(1);
    // Showing a bubble already selects it, so another element is chosen first; otherwise the check
    // after the click would hold without it.
    w->ElementWaehlen(4);
    c->repaint();
    TZrShape* a = c->GetKommentar1();
    klick(c, a->Bounds().center());
    EXPECT_EQ(w->GewaehltesElement(), 9);
    EXPECT_EQ(w->Griffe()->Shape(), a);
    // Hidden again so that the bubble cannot catch the clicks that follow.
    w->Kommentarbtn->setChecked(false);
    w->KommentarbtnClick(1);
    c->repaint();
    // A right-button release does nothing.
    w->ElementWaehlen(5);
    klick(c, c->chart().layout().title.center(), Qt::RightButton);
    // A click on the title while it is empty selects the subtitle.
    c->chart().title.lines = QStringList{QString()};
    // No repaint since the title was emptied: the click goes to the place it had while it still
    // held text.
    klick(c, l.title.center());
    EXPECT_EQ(w->GewaehltesElement(), 8);
    // A release in the value axis' title area chooses the left axis title.
    w->LinksTitel = QStringLiteral("Anzahl");
    w->AchsentitelZeigen(true);
    c->repaint();
    ASSERT_FALSE(c->chart().leftAxis.title.isEmpty());
    const TChartLayout& l2 = c->chart().layout();
    // Two pixels inside the outer edge of the axis area lies the title; the value labels are
    // nearer the plot.
    klick(c, QPoint(l2.leftAxisArea.left() + 2, l2.plot.top() + l2.plot.height() / 2));
    EXPECT_EQ(w->AchsenBuchstabe(), QLatin1Char('L'));
    EXPECT_EQ(w->GewaehltesElement(), 2);
    EXPECT_EQ(w->fontlabel->text(), QStringLiteral("Y-Titel"));
}

TEST_F(SchriftPanelTest, LegendTextsAndAllSizes) {
    TOvTChart* c = bereit();
    TFrage* f = tf.Fragenliste()[1];
    int dialoge = 0;
    {
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* l = qobject_cast<TLegendenDlg*>(d)) {
                ++dialoge;
                EXPECT_EQ(l->windowTitle(), QStringLiteral("Legendentexte bearbeiten"));
                // One line per item of question 1, separated by CR LF; the new texts go back in
                // the same form.
                EXPECT_EQ(l->GetAlt().split(QStringLiteral("\r\n")).size(), 4);
                l->SetNeu(QStringLiteral("eins\r\nzwei\r\ndrei\r\nvier"));
                l->LegendenProzent = 120;
            }
            return 1;
        });
        c->repaint();
        doppelklick(c, c->chart().layout().legend.center());
    }
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(f->userText, (QStringList{"eins", "zwei", "drei", "vier"}));
    EXPECT_EQ(c->GroessenProzent[3], 120);
    // A grouped question opens no dialog.
    f->gruppiert = true;
    {
        // Counts any dialog, not just the legend editor, so the unchanged count of 1 shows that
        // nothing opened at all.
        ScopedModalResponder r([&](QDialog*) {
            ++dialoge;
            return 1;
        });
        w->LegendentexteBearbeiten(1);
    }
    EXPECT_EQ(dialoge, 1);
    // All sizes at once.
    {
        ScopedModalResponder r([](QDialog* d) {
            if (auto* l = qobject_cast<TLegendenDlg*>(d)) {
                EXPECT_EQ(l->windowTitle(), QStringLiteral("Alle Schriftgrößen anpassen"));
                l->LegendenProzent = 70;
            }
            return 1;
        });
        w->SchriftgroessenAnpassen();
    }
    // The legend's 120 from the first dialog is overwritten too. The axis titles keep their sizes
    // outside this list and are checked separately.
    for (int p : c->GroessenProzent)
        EXPECT_EQ(p, 70);
    EXPECT_EQ(c->XTitelProzent, 70);
    EXPECT_EQ(c->YTitelProzent, 70);
}

TEST_F(SchriftPanelTest, CountTableTextsGoIntoTheShortItems) {
    bereit();
    {
        ScopedModalResponder r([](QDialog* d) {
            if (auto* l = qobject_cast<TLegendenDlg*>(d)) {
                EXPECT_EQ(l->windowTitle(), QStringLiteral("Texte bearbeiten"));
                l->SetNeu(QStringLiteral("A\r\nB\r\nC\r\nD"));
            }
            return 1;
        });
        w->AusTabelleADblClick(1);
    }
    TFrage* f = tf.Fragenliste()[1];
    // Only the first four entries are compared, as the list may be longer than the question's
    // items.
    EXPECT_EQ(f->itemKurzText.mid(0, 4), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(w->TabelleA->Cell(1, 1), QStringLiteral("A"));
}
