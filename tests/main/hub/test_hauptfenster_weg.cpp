// While list entry is open the main window is out of sight, its frame included, under a real window
// manager (run on a virtual 1024x768 screen with openbox by mit_fenstermanager.sh): no pixel of it
// is on the screen while list entry shows a message box, and afterwards it stands where it was.
#include "common/controls/zrmessagedlg.h"
#include "common/controls/zrmsgdlg.h"
#include "fensterwarten.h"
#include "hubfixture.h"
#include "main/hub/antwortformneu.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/programstart.h"

#include <QScreen>
#include <QTest>

class HauptfensterWeg : public HubFixture {
protected:
    void SetUp() override {
        ProgrammStartEinrichten(*qApp);
        HubFixture::SetUp();
        ASSERT_EQ(qApp->primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    }
};

TEST_F(HauptfensterWeg, NoPixelOfTheMainWindowShowsWhileListEntryShowsAMessageBox) {
    ASSERT_TRUE(WarteAufRahmenAmSchirm(*dlg));
    hubSurvey(QStringLiteral("umfrage.qdf"), 4, 3);
    ASSERT_TRUE(WarteAufRahmenAmSchirm(*dlg));
    const QRect vorher = dlg->frameGeometry();
    ASSERT_FALSE(RahmenAmSchirm(*dlg).isEmpty());

    int eingaben = 0, meldungen = 0;
    ScopedModalResponder r([&](QDialog* d) {
        if (qobject_cast<TZRMsgDlg*>(d)) {
            ++meldungen;
            EXPECT_TRUE(WarteAufRahmenAmSchirm(*d));
            // The message box stands; the main window stays out of sight, also a moment later.
            EXPECT_EQ(AusserSicht(*dlg), "") << "the main window";
            return 1;
        }
        if (!qobject_cast<TAntwortFormNeu*>(d))
            return 2;
        ++eingaben;
        EXPECT_TRUE(WarteAufRahmenAmSchirm(*d));
        EXPECT_TRUE(RahmenAmSchirm(*dlg).isEmpty()) << "the main window shows beside list entry";
        // Two message boxes over list entry, as its checks show them.
        for (int i = 0; i < 2; ++i)
            ZRMessageDlg(QStringLiteral("Kein gültiger Wert"), mtWarning, mbOK, 0);
        return 2;
    });
    dlg->AendernBtnClick();
    EXPECT_EQ(eingaben, 1);
    EXPECT_EQ(meldungen, 2);
    // Back where it was, whole on the screen.
    EXPECT_TRUE(WarteAufRahmenAmSchirm(*dlg));
    EXPECT_EQ(dlg->frameGeometry().topLeft(), vorher.topLeft());
    EXPECT_EQ(RahmenAmSchirm(*dlg), vorher);
}
