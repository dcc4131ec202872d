// The presentation programs' windows on a real X display with a window manager (run by
// mit_fenstermanager.sh on a virtual screen): the page editor after "Alle Auswertungen" and the
// automat's selection page, saved to ORV_SCREENSHOT_DIR (else the build's screenshots folder).
#include "beispielumfrage.h"
#include "farbanzahl.h"
#include "praesentfixture.h"
#include "present/orvmat/ovmatwiz.h"
#include "present/orvshow/showform.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QTest>

class PraesentBildschirm : public PraesentTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
        AuswertTest::SetUp();
        auswertungenAnlegen({{"Jahrgang", 1}, {"Zufriedenheit", 2}, {"Schulweg", 3}});
    }
};

TEST_F(PraesentBildschirm, SeiteneditorUndAutomat) {
    {
        TShowForm s(QStringList{"OrvShow", qdf});
        s.MitBefragung = false;
        s.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
        s.PanelAnpassen();
        s.AlleBtnClick();
        s.SeiteZeigen(1);
        s.Auswaehlen(1);
        EXPECT_GT(Farbanzahl(bild(s, "orvshow_seiteneditor.png")), 40);
        s.Geaendert = false;
        s.close();
    }
    {
        OrvMat::TForm1 haupt(QStringList{"OrvMat", qdf});
        haupt.ProgrammOrdner = path("bin");
        haupt.Starten();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(haupt.Wizard()));
        haupt.Wizard()->AlleUebernehmen();
        EXPECT_EQ(haupt.Wizard()->Seite(), 2);
        EXPECT_GT(Farbanzahl(bild(*haupt.Wizard(), "orvmat_auswahl.png")), 10);
        haupt.MitBefragung = false;
        haupt.Wizard()->SteuerlisteGeaendert = false;
        haupt.close();
    }
}
