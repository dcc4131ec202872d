// webform_legacy: the designer of the classic web form. The main program starts it with the path of
// the open survey (blanks written as "+"); the window opens that survey once its preview exists and,
// when it closes, saves the survey and starts the main program again with it.
//
// With WEBFORM_LEGACY_BERICHT set to a file name the program writes, once the preview has loaded,
// one line "fenster|<window title>|<survey>|<page title>" into it, saves a picture of the screen to
// WEBFORM_LEGACY_BILD when that is set, and closes without starting the main program (used by the
// tests on a virtual display).
#include "common/base/prompt.h"
#include "common/controls/satellitenstart.h"
#include "common/dsp/dspconnect.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/browser/browserview.h"
#include "platform/net/netwaitdialog.h"
#include "platform/ui/windowplacement.h"
#include "webform/designer/ovhtmlform.h"
#include "webform/designer/vorschaubericht.h"
#include "webform/designer/webdialoge.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("webform_legacy"));
    // The engine would end the program without a word where it cannot start.
    if (const QString hindernis = BrowserStartHindernis(); !hindernis.isEmpty()) {
        StartMeldungBerichten("WEBFORM_LEGACY", hindernis);
        AskUser(hindernis, mtError, mbOK);
        return 1;
    }
    InstallNetWaitDialog();

    TableForm = new TTableForm;
    DSPConnect = new TDSPConnect(TSettingsProgram::Satellite);
    Webform::OptionsDialogeAnschliessen();
    int rc = 0;
    {
        Webform::TOVHtmlForm fenster(*TableForm, *DSPConnect, QCoreApplication::applicationDirPath());
        SetMainWindow(&fenster);
        LayoutFormenAnlegen(&fenster);
        LayoutFormenWebProfil();
        fenster.Argumente = QCoreApplication::arguments();
        fenster.show();
        VorschauBerichtEinrichten("WEBFORM_LEGACY", &fenster, fenster.Crm, [&fenster] { return fenster.Befragung(); },
                                  [&fenster] { fenster.orvantostarten = false; });
        rc = app.exec();
    }
    delete DSPConnect;
    DSPConnect = nullptr;
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
