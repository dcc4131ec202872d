// Start of a satellite program.
#include "common/controls/satellitenstart.h"

#include "common/controls/colorscheme.h"
#include "common/controls/guiprogress.h"
#include "common/controls/guiprompt.h"
#include "common/settings/settings.h"
#include "platform/ui/programstart.h"

#include <QApplication>

void SatellitEinrichten(QApplication& app, const QString& name) {
    ProgrammStartEinrichten(app);
    QApplication::setApplicationName(name);
    SetSettingsProgram(TSettingsProgram::Satellite);
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Satellite);
    InstallGuiProgress();
}
