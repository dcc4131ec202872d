// OVwwwAdd, the web data wizard: fetches the web answers of a survey from the data collection point
// (or a saved file or a folder of e-mails), checks them and appends them to the survey; started by
// the main program with the survey, which it starts again when it closes.
#include "common/base/pathutils.h"
#include "common/base/timinglog.h"
#include "common/controls/satellitenstart.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/net/netwaitdialog.h"
#include "platform/ui/windowplacement.h"
#include "webfetch/wizwwwadd.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OVwwwAdd"));
    InstallNetWaitDialog();
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    ReadDspSettings(Settings().SuiteIniPath);
    SetTimingLogFileName(Settings().DataFolder + QStringLiteral("OVwwwAdd.log"));

    TableForm = new TTableForm;
    DSPConnect = new TDSPConnect(TSettingsProgram::Satellite);
    int rc = 0;
    {
        TWWWaddWizard wizard(*TableForm, DSPConnect, QCoreApplication::arguments());
        SetMainWindow(&wizard);
        QObject::connect(&wizard, &QDialog::finished, &app, &QCoreApplication::quit);
        wizard.show();
        rc = app.exec();
        SetMainWindow(nullptr);
    }
    delete TableForm;
    TableForm = nullptr;
    delete DSPConnect;
    DSPConnect = nullptr;
    return rc;
}
