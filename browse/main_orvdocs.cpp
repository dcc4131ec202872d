// OrvDocs, the document viewer: fetches new guides from the document service when there are any,
// then lists the guides of the program folder and of the shared document folder on one page.
// Argument: fields separated by ";" (field 2 "1": online addresses count as reachable; field 3 the
// user information); a second argument "--aktualisieren" only fetches new guides (the main program's
// "Anleitungen aktualisieren"). Without an argument the window waits for "Alle".
#include "browse/docservice.h"
#include "browse/doklist.h"
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/settings.h"
#include "platform/browser/browserview.h"
#include "platform/net/netwaitdialog.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OrvDocs"));
    InstallNetWaitDialog();
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    ReadDspSettings(Settings().SuiteIniPath);

    TDSPConnect dsp(TSettingsProgram::Satellite);
    TDocService dienst(dsp);
    TDokTestForm_CR fenster(dienst, QCoreApplication::arguments().mid(1));
    SetMainWindow(&fenster);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    fenster.show();
    const int rc = app.exec();
    SetMainWindow(nullptr);
    return rc;
}
