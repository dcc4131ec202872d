// screen_designer: shapes how a questionnaire looks as a screen interview, with a live preview.
// Started by the main program with the survey's path.
#include "common/controls/colorscheme.h"
#include "common/controls/guiprogress.h"
#include "common/controls/guiprompt.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "interview/bsigestalter.h"
#include "platform/ui/programstart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgrammStartEinrichten(app);
    QApplication::setApplicationName(QStringLiteral("screen_designer"));
    SetSettingsProgram(TSettingsProgram::Satellite);
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Satellite);
    InstallGuiProgress();
    TableForm = new TTableForm;
    int rc = 0;
    {
        TBSIStarter start(TableForm, QCoreApplication::applicationDirPath());
        start.FormShow();
        rc = app.exec();
    }
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
