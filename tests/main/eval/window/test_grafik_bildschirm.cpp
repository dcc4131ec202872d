// The chart page on a real X display with a window manager (run by mit_fenstermanager.sh under
// a virtual screen): on the example survey a column chart of two features, with its legend and a comment
// bubble, and the print page. The pictures (grafik_saeulen.png, grafik_druck.png) are saved to
// ORV_SCREENSHOT_DIR, or else to the build's screenshots folder.
#include "beispielumfrage.h"
#include "common/controls/colorscheme.h"
#include "common/controls/colorvalue.h"
#include "common/controls/tabsetx.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/eval/charts/orvpanel.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/window/auswertform.h"
#include "testprompt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The share of pixels of the chart area in a colour near `farbe`.
double anteil(const QImage& img, const QRect& r, const QColor& farbe) {
    int n = 0, treffer = 0;
    for (int y = r.top(); y < r.bottom(); y += 2)
        for (int x = r.left(); x < r.right(); x += 2) {
            const QColor c = img.pixelColor(x, y);
            ++n;
            if (std::abs(c.red() - farbe.red()) + std::abs(c.green() - farbe.green()) + std::abs(c.blue() - farbe.blue()) < 40)
                ++treffer;
        }
    return n ? double(treffer) / n : 0;
}

// The example survey open and the evaluation window shown on the display.
class GrafikBildschirm : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(beispiel.oeffnen());
    }
    static bool zeigen(TAuswertform& w) {
        w.SetStufe(4);
        w.InitAuswertung();
        w.show();
        return QTest::qWaitForWindowExposed(&w, 60000);
    }
    Beispielumfrage beispiel;
};

} // namespace

TEST_F(GrafikBildschirm, SaeulenMitLegendeUndKommentar) {
    {
        TAuswertform w;
        ASSERT_TRUE(zeigen(w));
        WarteAufRahmenAmSchirm(w);
        w.merkmal2Btn->click();
        w.MM2SpinEd->setValue(2);
        w.BarBtn->click();
        ASSERT_EQ(w.Notebook1->currentIndex(), TAuswertform::SeiteGrafik);
        TZrShape* k = w.Chart1->GetKommentar1();
        k->Lines = {QStringLiteral("Die meisten antworten"), QStringLiteral("mit \"eher gut\".")};
        k->Visible = true;
        w.Chart1->update();
        const QImage saeulen = bild(w, QStringLiteral("grafik_saeulen.png"));
        // The chart shows columns in the palette's colours, a legend and the bubble.
        const QRect chart(w.Chart1->mapTo(&w, QPoint(0, 0)) + (w.geometry().topLeft() - w.frameGeometry().topLeft()),
                          w.Chart1->size());
        EXPECT_GT(anteil(saeulen, chart, TColorToQColor(TOvTChart::Farbe(0))), 0.005);
        EXPECT_TRUE(w.Chart1->chart().legend.visible);
        EXPECT_FALSE(w.Chart1->chart().layout().legend.isEmpty());
        EXPECT_GT(anteil(saeulen, chart, w.Chart1->GetKommentar1()->Farbe), 0.005);

        w.TabSet1->TabPageRef() << QStringLiteral("6");
        w.TabSet1->addTab(QStringLiteral("&Druck"));
        w.TabSet1->setCurrentIndex(int(w.TabSet1->TabPageRef().size()) - 1);
        w.hochBtnClick();
        EXPECT_EQ(w.Notebook1->currentIndex(), TAuswertform::SeiteDruck);
        bild(w, QStringLiteral("grafik_druck.png"));
        w.SetSteuermodus(true);
        w.close();
    }
}

TEST_F(GrafikBildschirm, VierGrafiken) {
    {
        TAuswertform w;
        ASSERT_TRUE(zeigen(w));
        w.BarBtn->click();
        w.TileBtn->click();
        ASSERT_TRUE(w.VierGrafiken);
        // Tiles 2 to 4 get a question each; tile 1 is current again at the end.
        for (int k : {2, 3, 4}) {
            w.KachelWechseln(k);
            w.MM1SpinEd->setValue(k);
            w.PieBtn->click();
        }
        w.KachelWechseln(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Kachel(4)->isVisible() && !w.Kachel(4)->Bild.isNull(); }, 30000));
        const QImage vier = bild(w, QStringLiteral("grafik_vier.png"));
        const QPoint rand = w.geometry().topLeft() - w.frameGeometry().topLeft();
        // Every tile stands in its quarter and shows a chart (the palette's first colour in it).
        for (int k = 1; k <= 4; ++k) {
            TOrvPanel* p = w.Kachel(k);
            EXPECT_TRUE(p->isVisible()) << k;
            const QRect r(p->mapTo(&w, QPoint(0, 0)) + rand, p->size());
            EXPECT_GT(anteil(vier, r, TColorToQColor(TOvTChart::Farbe(0))), 0.003) << k;
        }
        EXPECT_EQ(w.Kachel(2)->geometry().left(), w.Kachel(1)->width());
        EXPECT_EQ(w.Kachel(3)->geometry().top(), w.Kachel(1)->geometry().bottom() + 1);
        w.SetSteuermodus(true);
        w.close();
    }
}
