// orvtan, the TAN list generator: makes a list of unique random TANs for a survey and saves it as the
// survey's working and issued TAN lists. It reads no argument; the user picks the survey.
#include "common/controls/colorscheme.h"
#include "common/controls/guiprogress.h"
#include "common/controls/guiprompt.h"
#include "common/settings/settings.h"
#include "platform/ui/programstart.h"
#include "platform/ui/windowplacement.h"
#include "tools/orvtan/tandlg.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgrammStartEinrichten(app);
    InstallGuiProgress();
    QApplication::setApplicationName(QStringLiteral("orvtan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvanto TAN-Generator"));
    SetSettingsProgram(TSettingsProgram::Satellite);
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Satellite);
    TTanDlg dlg;
    SetMainWindow(&dlg);
    QObject::connect(&dlg, &QDialog::finished, &app, &QCoreApplication::quit);
    dlg.show();
    const int rc = app.exec();
    SetMainWindow(nullptr);
    return rc;
}
