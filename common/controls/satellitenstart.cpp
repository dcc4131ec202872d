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
    // Every program starts from the settings' own defaults and the main settings file, also where
    // its window reads them again: a program that never did worked without a data folder.
    Settings().IniEinlesen();
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Satellite);
    InstallGuiProgress();
}
