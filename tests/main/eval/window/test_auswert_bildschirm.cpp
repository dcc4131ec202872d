// The evaluation window on a real X display with a window manager (run by mit_fenstermanager.sh
// on a virtual screen): on the example survey it opens as "Auswertung der Befragung ..." wholly on the
// screen with the table of question 1; then with a second feature it shows the cross table. Its
// pictures (auswertung_merkmal.png, auswertung_kreuztabelle.png) are saved to ORV_SCREENSHOT_DIR,
// or else to the build's screenshots folder.
#include "beispielumfrage.h"
#include "common/controls/colorscheme.h"
#include "common/controls/tabsetx.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "farbanzahl.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/window/auswertform.h"
#include "testprompt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(AuswertBildschirm, MerkmalsseiteUndKreuztabelle) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "no X display";
    Beispielumfrage beispiel;
    ASSERT_TRUE(beispiel.oeffnen());
    TTableForm& tf = beispiel.tf;
    {
        TAuswertform w;
        w.SetStufe(4);
        w.InitAuswertung();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
        EXPECT_TRUE(WarteAufRahmenAmSchirm(w)) << "window without its frame or beyond the screen";
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Auswertung der Befragung   SCHUELERBEFRAGUNG_2026"));
        EXPECT_EQ(w.mm1Ed->text(), QStringLiteral("In welcher Jahrgangsstufe bist du?"));
        EXPECT_EQ(w.TabelleA->RowCount(), 8);
        w.ProzentChk->click();
        const QImage merkmal = bild(w, QStringLiteral("auswertung_merkmal.png"));
        EXPECT_GE(merkmal.width(), 1000);
        EXPECT_GT(Farbanzahl(merkmal), 40);

        w.merkmal2Btn->click();
        w.MM2SpinEd->setValue(2);
        w.TabSet1->setCurrentIndex(int(w.TabSet1->TabPageRef().indexOf(QStringLiteral("3"))));
        EXPECT_EQ(w.Notebook1->currentIndex(), 3);
        EXPECT_EQ(w.Kreuz->RowCount(), 7); // five answers of the scale, heading and total
        EXPECT_EQ(w.Kreuz->ColCount(), 8); // six years, heading and total
        const QImage kreuz = bild(w, QStringLiteral("auswertung_kreuztabelle.png"));
        EXPECT_GT(Farbanzahl(kreuz), 40);
        // The other pages, for a look.
        for (const auto& [seite, name] : {std::pair{QStringLiteral("1"), QStringLiteral("auswertung_gruppen.png")},
                                          std::pair{QStringLiteral("4"), QStringLiteral("auswertung_filter.png")},
                                          std::pair{QStringLiteral("8"), QStringLiteral("auswertung_kopplung.png")}}) {
            if (seite == QLatin1String("8")) {
                // The scales of the survey of as many steps as the first.
                QStringList skalen;
                for (int i = 1; i < tf.Fragenliste().count(); ++i)
                    if (tf.Fragenliste()[i]->Typ == QLatin1Char('s') && tf.Fragenliste()[i]->items == 5)
                        skalen << QString::number(i);
                w.KopplungSetzen(1, QStringLiteral("Schule"), skalen.join(QLatin1Char(';')));
                w.KopplungWaehlen(1);
            }
            w.TabSet1->setCurrentIndex(int(w.TabSet1->TabPageRef().indexOf(seite)));
            EXPECT_GT(Farbanzahl(bild(w, name)), 20) << seite.toStdString();
        }
        w.SetSteuermodus(true);
        w.close();
    }
}
