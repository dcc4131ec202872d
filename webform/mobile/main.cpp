// webform_mobile: the mobile form designer. The main program starts it with the survey as its
// argument (blanks written as "+"); a survey given that way makes it start the main program again
// with that survey when it ends.
//
// With WEBFORM_MOBILE_BERICHT set the program reports once its preview has loaded and closes (see
// vorschaubericht.h; used by the tests on a virtual display).
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/satellitenplatz.h"
#include "common/controls/satellitenstart.h"
#include "common/dsp/dspconnect.h"
#include "common/launch/startargument.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/settings/settings.h"
#include "platform/browser/browserview.h"
#include "platform/net/netwaitdialog.h"
#include "platform/ui/windowplacement.h"
#include "webform/designer/vorschaubericht.h"
#include "webform/designer/webdialoge.h"
#include "webform/mobile/ovcrhtml.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("webform_mobile"));
    // The engine would end the program without a word where it cannot start.
    if (const QString hindernis = BrowserStartHindernis(); !hindernis.isEmpty()) {
        StartMeldungBerichten("WEBFORM_MOBILE", hindernis);
        AskUser(hindernis, mtError, mbOK);
        return 1;
    }
    const QString ordner = ProgramFolder();
    Settings().IniEinlesen(ordner + QStringLiteral("orvanto4.ini"), ordner);
    InstallNetWaitDialog();
    TDSPConnect sammelpunkt(TSettingsProgram::Satellite);
    DSPConnect = &sammelpunkt;
    Webform::OptionsDialogeAnschliessen();
    TOVCRhtml fenster(ordner);
    TableForm = &fenster.Tabelle();
    SetMainWindow(&fenster);
    LayoutFormenAnlegen(&fenster);
    LayoutFormenWebProfil();
    VorschauBerichtEinrichten("WEBFORM_MOBILE", &fenster, fenster.crm, [&fenster] { return fenster.FbgEd->text(); },
                              [&fenster] { fenster.OrvantoStarten = false; });
    const TStartArgument a = StartArgumentLesen(QCoreApplication::arguments(), false, QString(), QString());
    SatellitenFensterPlatzieren(&fenster, true);
    fenster.show();
    // A survey named on the command line that cannot be opened is reported, never left as "--".
    if (!a.path.isEmpty()) {
        if (fenster.BefragungOeffnen(a.path)) {
            fenster.OrvantoStarten = a.vonAufrufer;
            fenster.OeffnenBtn->hide();
        } else {
            StartMeldungBerichten("WEBFORM_MOBILE", fenster.LetzterFehler());
            AskUser(fenster.LetzterFehler(), mtError, mbOK);
        }
    }
    const int rc = app.exec();
    SetMainWindow(nullptr);
    TableForm = nullptr;
    DSPConnect = nullptr;
    if (fenster.OrvantoStarten)
        HauptprogrammStarten(ordner, a.path);
    return rc;
}
