// What the main window holds for the rest of the run: the open survey's data folder and rights
// stay when the program information is shown, and the server collection wizard gets the network
// role the window works with ("automatic" resolved), so a master reaches its survey choice.
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "hubfixture.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/netzanschluss.h"
#include "main/hub/wizservadd.h"
#include "platform/ui/modalresponder.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

class HubLaufeinstellungen : public HubFixture {
protected:
    HubLaufeinstellungen() { fensterBeimStart = false; }
};

TEST_F(HubLaufeinstellungen, TheProgramInformationKeepsTheSurveysDataFolderAndRights) {
    // A survey outside the data folder of the settings whose status allows no design (bit 2 off).
    ASSERT_TRUE(QDir().mkpath(path("anderswo")));
    const QString p = path("anderswo/umfrage.qdf");
    {
        TSurveyGenerator g;
        g.fragen = 3;
        g.antworten = 2;
        QString fehler;
        ASSERT_TRUE(g.Generate(p, &fehler)) << fehler.toStdString();
        TTableForm tf;
        tf.SetFragebogenDateiName(p);
        ASSERT_TRUE(tf.FragenDBConnect(true));
        ASSERT_TRUE(tf.SetFormularStatus(13));
        tf.BefragungSchliessen();
    }
    starten();
    ASSERT_TRUE(dlg->BefragungOeffnen(p, false)) << prompt.asked.join('|').toStdString();
    dlg->KachelnAktualisieren();
    const QString ordner = Settings().DataFolder;
    ASSERT_EQ(QDir(ordner).absolutePath().toStdString(), QDir(path("anderswo")).absolutePath().toStdString());
    ASSERT_EQ(Settings().userrights, 13);
    ASSERT_FALSE(dlg->FormularAendernBtn->isEnabled());
    ASSERT_EQ(dlg->GestaltBtn->property("tag").toInt(), 0);

    for (QAction* befehl : {dlg->Programm1, dlg->Programm1}) {
        befehl->trigger();
        EXPECT_EQ(Settings().DataFolder.toStdString(), ordner.toStdString());
        EXPECT_EQ(Settings().userrights, 13);
        // The questionnaire stays closed to changes, and the layout opens without its design panel.
        dlg->KachelnAktualisieren();
        EXPECT_FALSE(dlg->FormularAendernBtn->isEnabled());
        EXPECT_EQ(dlg->GestaltBtn->property("tag").toInt(), 0);
    }
}

TEST_F(HubLaufeinstellungen, TheCollectionWizardOfAnAutomaticMasterReachesItsSurveyChoice) {
    const QString eigene = THauptDlg::EigeneIPAdresse();
    starten("[network]\r\nnetmode=automatic\r\nmasterip=" + eigene.toLatin1() + "\r\n");
    ASSERT_EQ(Settings().NetMode, nmAutomatic);
    ASSERT_EQ(Settings().WorkingMode, nmMaster);
    NetzAssistentenAnschliessen();

    int seite = -1;
    bool auswahlGezeigt = false;
    ScopedModalResponder antwort([&](QDialog* d) {
        auto* w = qobject_cast<TServerAddWizard*>(d);
        if (!w)
            return 2;
        auswahlGezeigt = w->OeffnenRb->isVisibleTo(w) && w->NurServerRb->isVisibleTo(w);
        w->nextBtn->click();
        seite = w->Seite();
        return 2;
    });
    dlg->VerwaltungAusfuehren(10);
    EXPECT_TRUE(auswahlGezeigt);
    EXPECT_EQ(seite, 5);
}

} // namespace
