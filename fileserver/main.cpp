// OVFileServer: the survey file server. Starts the server at once from the settings file beside
// the program, shows the start window for a moment and then waits in the tray.
#include "common/base/pathutils.h"
#include "common/controls/colorscheme.h"
#include "common/controls/guiprompt.h"
#include "common/settings/settings.h"
#include "fileserver/ov_server.h"
#include "fileserver/ovservstart.h"
#include "platform/ui/programstart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgrammStartEinrichten(app);
    QApplication::setApplicationName(QStringLiteral("Orvanto Server Starter"));
    QApplication::setQuitOnLastWindowClosed(false);
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Satellite);
    Settings().IniEinlesen();

    // The root defaults to the suite's data folder, never to a shared temporary folder.
    const QString einstellungen = ChangeExtension(QApplication::applicationFilePath(), QStringLiteral("ini"));
    auto* server = new TOVServerForm(einstellungen, Settings().DataFolder);
    auto* start = new TServerStartForm(server);
    start->show();
    const int rc = app.exec();
    delete start;
    delete server;
    return rc;
}
