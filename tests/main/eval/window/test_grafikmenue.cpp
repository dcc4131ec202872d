// The chart menu and its commands: stepping features at the ends, the view switches and what the
// chart draws for them, the subtitle dialog only the first time, the background picture copied
// safely into the survey's folder, the keys, the axis-title dialog, the chart panel's page format.
#include "auswertfixture.h"

#include "common/base/textfile.h"
#include "common/controls/colorscheme.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/charts/chartheaderform.h"
#include "main/eval/charts/ovtchart.h"
#include "platform/ui/modalresponder.h"

#include <QAction>

#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QComboBox>
#include <QFrame>
#include <QTableView>
#include <QToolButton>

// Calls the evaluation window's menu handlers directly and then checks two things: the window's
// own switches and the chart data they end up in. The window tests begin with bereit(), which
// opens the window over a small survey and draws a bar chart, and they then share that window
// through w. Check marks, enabled states and captions of the menu are read after
// AuswertPopupPopup(), which brings them up to date with the switches. Dialogs are answered by a
// scoped responder that has to exist before the handler runs. The page format test at the end
// needs no window at all.
class GrafikMenueTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        // Answers of type a are stored as bit masks, so a 4 means the third option, while type s
        // holds the scale value itself. With three questions, 3 is the last feature number the
        // stepping can reach.
        umfrage(QStringLiteral("aas"), 4);
        for (const QList<QVariant>& s : QList<QList<QVariant>>{{1, 2, 3}, {2, 3, 1}, {1, 4, 4}, {3, 1, 2}})
            sb->addRecord(s);
    }
    // Clicking the bar button sets kind 1, which the key test relies on. repaint() paints a
    // visible widget at once, where update() would wait for the event loop, so the chart can be
    // checked right after the return. The chart still belongs to the window.
    TOvTChart* bereit() {
        TAuswertform& f = fenster(4);
        f.BarBtn->click();
        f.Chart1->repaint();
        return f.Chart1;
    }
    // sendEvent() delivers synchronously and does not take ownership, so the event can live on the
    // stack and its effects can be checked on the next line.
    int taste(int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::AltModifier);
        return QApplication::sendEvent(w.get(), &e);
    }
};

TEST_F(GrafikMenueTest, SteppingFeaturesStopsAtBothEnds) {
    bereit();
    w->MM1SpinEd->setValue(3);
    w->NaechstesMerkmal1Click();
    EXPECT_EQ(w->MM1SpinEd->value(), 3);
    w->MM1SpinEd->setValue(1);
    // Cleared here so that the check below shows the flag was set by the stepping, not by
    // something earlier.
    w->UserTitelBearbeitet = false;
    w->VorangehendesMerkmal1Click();
    EXPECT_EQ(w->MM1SpinEd->value(), 1);
    w->NaechstesMerkmal1Click();
    EXPECT_EQ(w->MM1SpinEd->value(), 2);
    EXPECT_TRUE(w->UserTitelBearbeitet);
    // With the second feature shown the steps move feature B.
    w->merkmal2Btn->click();
    // Read after the click, because switching the second feature on may choose the numbers. The
    // check for b - 1 only holds if B does not already stand on 1.
    const int a = w->MM1SpinEd->value(), b = w->MM2SpinEd->value();
    w->VorangehendesMerkmal1Click();
    EXPECT_EQ(w->MM1SpinEd->value(), a);
    EXPECT_EQ(w->MM2SpinEd->value(), b - 1);
    w->AuswertPopupPopup();
    EXPECT_TRUE(w->nur1Merkmal1->isEnabled());
    w->nur1Merkmal1Click();
    EXPECT_FALSE(w->ZweiMerkmale());
    w->AuswertPopupPopup();
    EXPECT_FALSE(w->nur1Merkmal1->isEnabled());
}

TEST_F(GrafikMenueTest, DoubleClickOnANamePanelOpensThatFeaturesQuestionList) {
    bereit();
    // The event is sent to the panel itself, so the position is relative to the panel and needs no
    // real cursor.
    QMouseEvent d(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->mmATextPnl, &d);
    ereignisse();
    EXPECT_TRUE(w->FragenLbx->isVisible());
}

TEST_F(GrafikMenueTest, CrossTableSwapAndClassBoundInput) {
    bereit();
    w->merkmal2Btn->click();
    // The two numbers must differ, or a swap could not be told from no change.
    w->MM1SpinEd->setValue(1);
    w->MM2SpinEd->setValue(2);
    w->TauschenBtn->click();
    EXPECT_EQ(w->MM1SpinEd->value(), 2);
    EXPECT_EQ(w->MM2SpinEd->value(), 1);
    struct Fall {
        const char* text;
        double wert;
    };
    // Blank input counts as 0, dots and blanks before the number are skipped, and a comma is the
    // decimal separator. So "..5" gives 5 and not 0.5, and the minus sign after the skipped dot in
    // ". -3" is kept.
    for (const Fall& f : {Fall{"", 0}, Fall{"   ", 0}, Fall{"..5", 5}, Fall{" 2,5 ", 2.5}, Fall{". -3", -3}})
        EXPECT_DOUBLE_EQ(TAuswertform::KlassenGrenzeLesen(QString::fromUtf8(f.text)), f.wert) << f.text;
}

TEST_F(GrafikMenueTest, ViewSwitchesReachTheDrawingAndTheTicks) {
    TOvTChart* c = bereit();
    const TChart& ch = c->chart();
    // Axis lines, scale labels and the frame are hidden by drawing them in the background colour,
    // not by a visibility flag, so the checks below compare colours with this copy.
    const QColor hinten = ch.backColor;
    w->Linienraster1Click();
    EXPECT_FALSE(ch.leftAxis.gridVisible);
    EXPECT_FALSE(ch.bottomAxis.gridVisible);
    // Switches the grid lines back on, so that the next checks can show that hiding the X axis
    // leaves them alone.
    w->Linienraster1Click();
    // X axis off: only the bottom axis line vanishes.
    w->XAchse1Click();
    EXPECT_EQ(ch.bottomAxis.axisColor, hinten);
    EXPECT_EQ(ch.leftAxis.axisColor, QColor(Qt::black));
    EXPECT_TRUE(ch.leftAxis.gridVisible);
    EXPECT_TRUE(ch.bottomAxis.gridVisible);
    // The value scale off: the labels vanish, the axis line stays.
    w->WerteSkala1Click();
    EXPECT_EQ(ch.leftAxis.labelColor, hinten);
    EXPECT_EQ(ch.leftAxis.axisColor, QColor(Qt::black));
    w->Rahmen1Click();
    EXPECT_EQ(ch.walls.frameColor, hinten);
    w->Titel1Click();
    EXPECT_FALSE(ch.title.visible);
    w->AuswertPopupPopup();
    EXPECT_FALSE(w->XAchse1->isChecked());
    EXPECT_TRUE(w->YAchse1->isChecked());
    EXPECT_FALSE(w->WerteSkala1->isChecked());
    EXPECT_FALSE(w->Rahmen1->isChecked());
    EXPECT_FALSE(w->Titel1->isChecked());
    EXPECT_TRUE(w->Linienraster1->isChecked());
    // The switches travel with a saved evaluation.
    const QString zeile = w->AuswertungZuText(QStringLiteral("Schalter"));
    // The line was saved with the X axis and the value scale off. Both are switched on again
    // first, so a load that did nothing would fail the checks below.
    w->XAchse1Click();
    w->WerteSkala1Click();
    ASSERT_TRUE(w->AuswertungAusText(zeile));
    EXPECT_TRUE(w->XAchseAus);
    EXPECT_TRUE(w->WerteSkalaAus);
    // The counting caption follows the percent box.
    w->ProzentChk->setChecked(false);
    w->AuswertPopupPopup();
    // The caption names the mode a click would switch to, not the current one: with percent off it
    // offers "prozentual", after the click "absolut".
    EXPECT_EQ(w->prozentualabsolut1->text(), QStringLiteral("prozentual"));
    w->prozentualabsolut1Click();
    w->AuswertPopupPopup();
    EXPECT_EQ(w->prozentualabsolut1->text(), QStringLiteral("absolut"));
    w->SortierungWaehlen(-1);
    w->AuswertPopupPopup();
    EXPECT_TRUE(w->GrafikAbsteigend->isChecked());
    EXPECT_EQ(w->Sortierung(), -1);
}

TEST_F(GrafikMenueTest, SubtitleDialogOpensOnlyTheFirstTime) {
    TOvTChart* c = bereit();
    int dialoge = 0;
    // The responder stays in place for the whole test, so an unwanted second dialog would be
    // answered and counted too.
    ScopedModalResponder r([&](QDialog* d) {
        if (auto* h = qobject_cast<TChartHeaderForm*>(d)) {
            ++dialoge;
            h->edit1->setPlainText(QStringLiteral("Frühjahr"));
        }
        return 1;
    });
    w->Untertitel1Click();
    EXPECT_EQ(dialoge, 1);
    EXPECT_TRUE(c->chart().subTitle.visible);
    EXPECT_EQ(w->Untertiteltext, QStringLiteral("Frühjahr"));
    w->Untertitel1Click();
    EXPECT_FALSE(c->chart().subTitle.visible);
    // The third call shows the subtitle again from the stored text, which is why the counter must
    // still be 1.
    w->Untertitel1Click();
    EXPECT_EQ(dialoge, 1);
    EXPECT_TRUE(c->chart().subTitle.visible);
    // value(0) gives an empty string for an empty list, so a missing subtitle fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(c->chart().subTitle.lines.value(0), QStringLiteral("Frühjahr"));
}

TEST_F(GrafikMenueTest, BackgroundPictureIsCopiedSafelyIntoTheSurveyFolder) {
    TOvTChart* c = bereit();
    QDir(path()).mkpath(QStringLiteral("fremd"));
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const QString quelle = path(QStringLiteral("fremd/wolken.png"));
    ASSERT_TRUE(bild.save(quelle));
    // The returned responder keeps its own copy of the file name, as it runs after this lambda has
    // returned.
    auto waehle = [](const QString& datei) {
        return [datei](QDialog* d) {
            if (auto* fd = qobject_cast<QFileDialog*>(d))
                fd->selectFile(datei);
            return 1;
        };
    };
    {
        ScopedModalResponder r(waehle(quelle));
        w->Hintergrundbild1Click();
    }
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("wolken.png"))));
    EXPECT_TRUE(w->HintergrundBildAn);
    EXPECT_EQ(w->HintergrundBildName, QStringLiteral("wolken.png"));
    EXPECT_FALSE(c->chart().backImage.isNull());
    // The saved line names the picture without a folder.
    const QString zeile = w->AuswertungZuText(QStringLiteral("Bild"));
    EXPECT_TRUE(zeile.contains(QStringLiteral(";wolken.png;")));
    EXPECT_FALSE(zeile.contains(QStringLiteral("fremd")));
    // Unticking removes it.
    w->Hintergrundbild1Click();
    EXPECT_FALSE(w->HintergrundBildAn);
    EXPECT_TRUE(c->chart().backImage.isNull());

    // A file of the survey's name is never replaced; neither is anything by a file that is no picture.
    const QString eigene = path(QStringLiteral("fremd/umfrage.png"));
    ASSERT_TRUE(bild.save(eigene));
    ASSERT_TRUE(WriteFileAtomically(path(QStringLiteral("umfrage.png")), QByteArray("eigene Datei")));
    {
        ScopedModalResponder r(waehle(eigene));
        w->Hintergrundbild1Click();
    }
    QFile f(path(QStringLiteral("umfrage.png")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("eigene Datei"));
    EXPECT_FALSE(w->HintergrundBildAn);
    // The name ends in .png but the content is text, so a check of the ending alone would let it
    // through.
    const QString keinBild = path(QStringLiteral("fremd/notiz.png"));
    ASSERT_TRUE(WriteFileAtomically(keinBild, QByteArray("kein Bild")));
    {
        ScopedModalResponder r(waehle(keinBild));
        w->Hintergrundbild1Click();
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("notiz.png"))));
    // Another file of that name is replaced only when the user agrees.
    QImage blau(8, 8, QImage::Format_RGB32);
    // The copy in the survey folder is now blue and the source is red, so one pixel read back from
    // disk tells which file is there.
    blau.fill(Qt::blue);
    ASSERT_TRUE(blau.save(path(QStringLiteral("wolken.png"))));
    prompt.answer = mrNo;
    {
        ScopedModalResponder r(waehle(quelle));
        w->Hintergrundbild1Click();
    }
    EXPECT_EQ(QImage(path(QStringLiteral("wolken.png"))).pixelColor(0, 0), QColor(Qt::blue));
    prompt.answer = mrYes;
    {
        ScopedModalResponder r(waehle(quelle));
        w->Hintergrundbild1Click();
    }
    EXPECT_EQ(QImage(path(QStringLiteral("wolken.png"))).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(w->HintergrundBildAn);
}

TEST_F(GrafikMenueTest, AltKeys) {
    TOvTChart* c = bereit();
    const int serien = c->chart().seriesCount();
    // Without a series to begin with, the comparison after the key would prove nothing.
    ASSERT_GT(serien, 0);
    // Kind 11 has no series: the chart stays as it is.
    EXPECT_TRUE(taste(Qt::Key_T));
    EXPECT_EQ(c->chart().seriesCount(), serien);
    EXPECT_EQ(c->Art, 1);
    EXPECT_TRUE(taste(Qt::Key_K));
    EXPECT_EQ(c->Art, 5);
    // The starting state is read, not assumed; the key must flip the button and the chart's own
    // flag together.
    const bool dreiD = w->dreiDBtn->isChecked();
    taste(Qt::Key_Cancel);
    EXPECT_NE(w->dreiDBtn->isChecked(), dreiD);
    EXPECT_EQ(c->DreiD, !dreiD);
}

TEST_F(GrafikMenueTest, AxisTitleDialogWritesTheChartLabelFile) {
    TOvTChart* c = bereit();
    ScopedModalResponder r([](QDialog* d) {
        if (auto* h = qobject_cast<TChartHeaderForm*>(d)) {
            EXPECT_EQ(h->windowTitle(), QStringLiteral("Beschriftung der Y-Achse"));
            // The line break at the end must not reach the title. "Anzahl" is also the caption a
            // count chart has by default, so the stored title and the file below are the stronger
            // proof.
            h->edit1->setPlainText(QStringLiteral("Anzahl\n"));
        }
        return 1;
    });
    w->AchsenTitelBearbeiten(true);
    EXPECT_EQ(c->chart().leftAxis.title, QStringLiteral("Anzahl"));
    EXPECT_EQ(w->LinksTitel, QStringLiteral("Anzahl"));
    QStringList zeilen;
    ASSERT_TRUE(ReadTextLines(w->ChartBeschriftungsDatei(), zeilen));
    ASSERT_EQ(zeilen.size(), 1);
    // The fields are feature A, feature B ("-" for none), title, bottom caption and left caption.
    // Only the left one is filled here, hence the empty fields before it.
    EXPECT_TRUE(zeilen.first().endsWith(QStringLiteral("|-|||Anzahl")));
}

TEST_F(GrafikMenueTest, ChartPanelKeepsItsPageFormatWhenTheWindowResizes) {
    bereit();
    // One wide and one tall size, so that the height limits the panel once and the width once.
    for (const QSize& groesse : {QSize(1100, 640), QSize(760, 900)}) {
        w->resize(groesse);
        ereignisse();
        const QWidget* flaeche = w->chartPnl->parentWidget();
        EXPECT_EQ(w->chartPnl->geometry(), TAuswertform::ChartPanelRechteck(flaeche->size()));
        // The sides are whole pixels, so the ratio can only come close to 30 / 21.
        EXPECT_NEAR(double(w->chartPnl->width()) / w->chartPnl->height(), 30.0 / 21, 0.01);
        EXPECT_EQ(w->Chart1->size(), w->chartPnl->size());
    }
}

TEST_F(GrafikMenueTest, ButtonColumnAndControlPanelFollowTheWindowSize) {
    bereit();
    // The window may not go below its minimum size: the expectations follow the size it took.
    for (const QSize& groesse : {QSize(1080, 720), QSize(900, 1300), QSize(870, 900), QSize(871, 900)}) {
        w->resize(groesse);
        ereignisse();
        // The smaller of the two scales decides. At 900 x 1300 that is 900 / 720 = 1.25, and 45 *
        // 1.25 = 56.25 gives a column of 56 pixels.
        const double c = std::min(w->height() / 540.0, w->width() / 720.0);
        EXPECT_EQ(w->GrafikBtnPnl->width(), int(std::nearbyint(45 * c))) << w->width() << "x" << w->height();
        // The widths 870 and 871 in the list test both sides of this limit: 870 still gets the
        // narrow panel.
        const bool schmal = w->width() <= 870;
        EXPECT_EQ(w->AuswertSteuerung->width(), schmal ? 249 : 330) << w->width();
        EXPECT_LT(w->AuswertungenCombo->geometry().right(), w->AuswertNrLbl->geometry().left()) << w->width();
    }
    // The column's figures: 1080 x 720 gives c = 720 / 540 and a column 60 pixels wide.
    if (w->minimumHeight() <= 720) {
        w->resize(1080, 720);
        ereignisse();
        EXPECT_EQ(w->GrafikBtnPnl->width(), 60);
    }
}

TEST_F(GrafikMenueTest, ClassGridsAndTheChosenCouplingRow) {
    bereit();
    // The class grid: fixed heading, greyed computed bounds while the own bounds show, light grey cells.
    QTableView* v = w->KlassenGridA;
    auto* m = qobject_cast<TGridModel*>(v->model());
    ASSERT_NE(m, nullptr);
    m->SetColCount(3);
    m->SetRowCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m->SetCell(c, r, QStringLiteral("x"));
    // Column 1 is painted in the button colour while column 2 is visible, so column 2 has to be
    // shown before the colours are read.
    v->setColumnHidden(2, false);
    v->setColumnWidth(2, 60);
    // The cell as the grid's delegate paints it.
    auto farbe = [](QTableView* view, int c, int r) {
        QImage bild(80, 20, QImage::Format_RGB32);
        bild.fill(Qt::black);
        QPainter p(&bild);
        QStyleOptionViewItem o;
        o.rect = QRect(0, 0, 80, 20);
        o.palette = view->palette();
        o.font = view->font();
        view->itemDelegate()->paint(&p, o, view->model()->index(r, c));
        p.end();
        // A point near the top right corner, away from the short text at the left, so the
        // background is read and not a letter.
        return bild.pixelColor(70, 2);
    };
    EXPECT_EQ(farbe(v, 0, 1), QColor(0xEB, 0xEB, 0xEB)); // the class grids' own fixed colour
    EXPECT_EQ(farbe(v, 1, 1), v->palette().color(QPalette::Button));
    EXPECT_EQ(farbe(v, 2, 1), QColor(0xEB, 0xEB, 0xEB));
    // The coupling list: the chosen row is highlighted, an even one as well.
    QTableView* k = w->KoppelGrid;
    k->setCurrentIndex(k->model()->index(2, 1));
    EXPECT_EQ(farbe(k, 1, 2), ColorScheme[csGridHighlight]);
    EXPECT_NE(farbe(k, 1, 3), ColorScheme[csGridHighlight]);
}

TEST(ChartPanelFormat, ThirtyToTwentyOneCentred) {
    struct Fall {
        QSize bereich;
        QRect erwartet;
    };
    // 500 high allows 500 * 30 / 21 = 714 in width, leaving (1000 - 714) / 2 = 143 at the left.
    // 700 wide allows 700 * 21 / 30 = 490 in height, leaving 105 above. The last area has the
    // format already and is filled completely.
    const Fall faelle[] = {
        {QSize(1000, 500), QRect(143, 0, 714, 500)},
        {QSize(700, 700), QRect(0, 105, 700, 490)},
        {QSize(300, 210), QRect(0, 0, 300, 210)},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TAuswertform::ChartPanelRechteck(f.bereich), f.erwartet) << f.bereich.width() << "x" << f.bereich.height();
}
