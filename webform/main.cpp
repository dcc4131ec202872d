// webform_legacy: the designer of the classic web form. The main program starts it with the path of
// the open survey (blanks written as "+"); the window opens that survey once its preview exists and,
// when it closes, saves the survey and starts the main program again with it.
#include "common/controls/colorscheme.h"
#include "common/controls/guiprogress.h"
#include "common/controls/guiprompt.h"
#include "common/dsp/dspconnect.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/browser/browserview.h"
#include "platform/net/netwaitdialog.h"
#include "platform/ui/programstart.h"
#include "platform/ui/windowplacement.h"
#include "webform/designer/ovhtmlform.h"

#include <QApplication>

#include <unistd.h>

int main(int argc, char** argv) {
    // The browser engine refuses to run its sandbox for the administrator; there it runs without.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS") && ::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    BrowserVorbereiten();
    QApplication app(argc, argv);
    ProgrammStartEinrichten(app);
    QApplication::setApplicationName(QStringLiteral("webform_legacy"));
    SetSettingsProgram(TSettingsProgram::Satellite);
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Satellite);
    InstallGuiProgress();
    InstallNetWaitDialog();

    TableForm = new TTableForm;
    DSPConnect = new TDSPConnect(TSettingsProgram::Satellite);
    int rc = 0;
    {
        Webform::TOVHtmlForm fenster(*TableForm, *DSPConnect, QCoreApplication::applicationDirPath());
        SetMainWindow(&fenster);
        LayoutFormenAnlegen(&fenster);
        fenster.Argumente = QCoreApplication::arguments();
        fenster.show();
        rc = app.exec();
    }
    delete DSPConnect;
    DSPConnect = nullptr;
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
