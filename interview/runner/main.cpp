// screen_runner: respondents fill in a questionnaire on a kiosk screen, one after the other. Started
// by the main program with the survey's path, or by the interview starter with "IM*" and the path.
#include "common/controls/colorscheme.h"
#include "common/controls/guiprogress.h"
#include "common/controls/guiprompt.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "interview/bsistarterform.h"
#include "platform/ui/programstart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgrammStartEinrichten(app);
    QApplication::setApplicationName(QStringLiteral("screen_runner"));
    SetSettingsProgram(TSettingsProgram::Satellite);
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Satellite);
    InstallGuiProgress();
    TableForm = new TTableForm;
    int rc = 0;
    {
        TBSIstarterForm start(TableForm, QCoreApplication::applicationDirPath());
        start.FormShow();
        rc = app.exec();
    }
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
