// The TAN list generator after it has saved: a list changed afterwards (generated again, loaded, a
// TAN typed over) brings saving back, so the files always hold the TANs the grid shows, while a
// mark, which is never saved, keeps "schließen". The page counter counts to 8.
#include "common/base/tanliste.h"
#include "qstringprint.h" // readable QString values in failure messages
#include "tempdir.h"
#include "testprompt.h"
#include "tools/orvtan/tandlg.h"
#include "tools/orvtan/tanlistenmodell.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

class OrvtanZweiterLauf : public TempDirTest {
protected:
    void SetUp() override { SetPrompt(&prompt); }
    void TearDown() override { SetPrompt(nullptr); }

    // The wizard on the TAN page of a chosen survey, with one run of 10 TANs saved.
    void gesichert(TTanDlg& dlg) {
        dlg.show();
        dlg.nextBtnClick();
        dlg.SetSurveyPath(path("Umfrage.qdf"));
        dlg.nextBtnClick();
        ASSERT_EQ(dlg.Seite(), 2);
        dlg.SpeedButton3Click();
        dlg.fertigbtnClick();
        ASSERT_EQ(dlg.Seite(), 3);
        ASSERT_EQ(dlg.fertigbtn->text(), QString("schließen"));
        ASSERT_EQ(gespeichert(), dlg.Modell()->tans());
        dlg.backbtnClick();
        ASSERT_EQ(dlg.Seite(), 2);
    }
    QStringList gespeichert() {
        QStringList tans, ta0;
        EXPECT_TRUE(TanListeLesen(path("Umfrage.tan"), tans));
        EXPECT_TRUE(TanListeLesen(path("Umfrage.ta0"), ta0));
        EXPECT_EQ(tans, ta0);
        return tans;
    }

    TestPrompt prompt;
};

} // namespace

TEST_F(OrvtanZweiterLauf, AListChangedAfterSavingIsSavedAgainAMarkIsNot) {
    ASSERT_TRUE(TanListeSchreiben(path("liste.ta0"), {"L1", "L2", "L3"}));
    struct Fall {
        const char* name;
        std::function<void(TTanDlg&)> aendern;
        int zeilen; // rows afterwards
    } faelle[] = {
        {"generated again (nur ergänzen)", [](TTanDlg& d) { d.SpeedButton3Click(); }, 20},
        {"generated anew (komplett)",
         [this](TTanDlg& d) {
             d.tanskomplettBtn->setChecked(true);
             prompt.answer = mrYes;
             d.SpeedButton3Click();
         },
         10},
        {"a list loaded", [this](TTanDlg& d) { d.LoadTanList(path("liste.ta0")); }, 13},
        {"a TAN typed over", [](TTanDlg& d) { d.Modell()->setData(d.Modell()->index(4, 1), "Hand"); }, 10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TTanDlg dlg;
        gesichert(dlg);
        // A mark is never saved: it leaves "schließen".
        dlg.TanGridClick(3);
        ASSERT_TRUE(dlg.Modell()->markiert(3));
        EXPECT_EQ(dlg.fertigbtn->text(), QString("schließen"));
        const QStringList vorher = dlg.Modell()->tans();
        f.aendern(dlg);
        ASSERT_EQ(dlg.Modell()->tans().size(), f.zeilen);
        ASSERT_NE(dlg.Modell()->tans(), vorher);
        EXPECT_EQ(dlg.fertigbtn->text(), QString("Fertig"));
        EXPECT_TRUE(dlg.fertigbtn->isEnabled());
        dlg.fertigbtnClick();
        EXPECT_TRUE(dlg.isVisible()) << "closed instead of saving";
        EXPECT_EQ(dlg.Seite(), 3);
        EXPECT_EQ(gespeichert(), dlg.Modell()->tans());
        EXPECT_EQ(dlg.fertigbtn->text(), QString("schließen"));
        dlg.fertigbtnClick();
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(OrvtanZweiterLauf, ThePageCounterCountsToEight) {
    TTanDlg dlg;
    EXPECT_EQ(dlg.SeitenPnl->text(), QString("[1 von 8]"));
    dlg.nextBtnClick();
    EXPECT_EQ(dlg.SeitenPnl->text(), QString("[2 von 8]"));
    dlg.SetSurveyPath(path("Umfrage.qdf"));
    dlg.nextBtnClick();
    EXPECT_EQ(dlg.SeitenPnl->text(), QString("[3 von 8]"));
    dlg.SpeedButton3Click();
    dlg.fertigbtnClick();
    EXPECT_EQ(dlg.Seite(), 3);
    EXPECT_EQ(dlg.SeitenPnl->text(), QString("[3 von 8]")); // the log page keeps the TAN page's counter
}
