// The evaluation tile on the offscreen platform: the saved-evaluation lists go to their side files
// for the window and back into the survey afterwards; the window is prepared for the survey at the
// level of the main window; the start action "auswerten" in the mode "ovx10" ends the program
// after it; without answers no window opens.
#include "common/controls/tabsetx.h"
#include "main/eval/window/auswertform.h"
#include "hubfixture.h"
#include "platform/ui/modalresponder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>

class AuswertBefehlTest : public HubFixture {
protected:
    QString survey(int antworten) { return hubSurvey(QStringLiteral("umfrage.qdf"), 4, antworten); }
};

TEST_F(AuswertBefehlTest, ListenHinUndZurueckUndDieStufe) {
    survey(30);
    const QString liste = QStringLiteral("sig~v2007.11\r\nAuswertung 1;R1;x\r\n");
    ASSERT_TRUE(TableForm->AntwortenDB().exec(QStringLiteral("UPDATE evalists SET fm_qal = ?"), {liste}));
    dlg->Auswertungsstufe = 1;
    const int oben = dlg->y();
    int fenster = 0;
    ScopedModalResponder r([&](QDialog* d) {
        auto* w = qobject_cast<TAuswertform*>(d);
        if (!w)
            return 2;
        ++fenster;
        // The list stands beside the survey while the window is open; the main window is away.
        EXPECT_TRUE(QFile::exists(path("daten/umfrage.qal")));
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Auswertung der Befragung   UMFRAGE"));
        QCoreApplication::sendPostedEvents(w); // its first count
        EXPECT_EQ(w->TabSet1->TabPageRef(), (QStringList{"0", "5", "9"}));
        EXPECT_GT(w->MerkmalA()->fNr, 0);
        w->SetSteuermodus(true);
        w->close();
        return kDialogResult;
    });
    dlg->AuswertBtnClick();
    EXPECT_EQ(fenster, 1);
    EXPECT_FALSE(QFile::exists(path("daten/umfrage.qal")));
    EXPECT_EQ(TableForm->AntwortenDB().scalar(QStringLiteral("SELECT fm_qal FROM evalists")).toString(), liste);
    EXPECT_EQ(dlg->y(), oben);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(AuswertBefehlTest, AuswertenImModusOvx10BeendetDasProgramm) {
    survey(10);
    dlg->Startaktion = QStringLiteral("auswerten");
    dlg->Startmodus = QStringLiteral("ovx10");
    ScopedModalResponder r([](QDialog* d) {
        if (auto* w = qobject_cast<TAuswertform*>(d)) {
            w->SetSteuermodus(true);
            w->close();
        }
        return kDialogResult;
    });
    dlg->AuswertBtnClick();
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(AuswertBefehlTest, OhneAntwortenKeinFenster) {
    survey(0);
    int fenster = 0;
    ScopedModalResponder r([&](QDialog*) {
        ++fenster;
        return 2;
    });
    dlg->AuswertBtnClick();
    EXPECT_EQ(fenster, 0);
    EXPECT_TRUE(dlg->isVisible());
}
