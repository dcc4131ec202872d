// basic_eval: the basic count of one survey, started by the main program with the survey's path
// (or through the hand-over file); on close the main program is started again with it.
#include "basiceval/auswertstartform.h"
#include "common/controls/colorscheme.h"
#include "common/controls/guiprogress.h"
#include "common/controls/guiprompt.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/programstart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgrammStartEinrichten(app);
    QApplication::setApplicationName(QStringLiteral("basic_eval"));
    SetSettingsProgram(TSettingsProgram::Satellite);
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Satellite);
    InstallGuiProgress();

    TableForm = new TTableForm;
    int rc = 0;
    {
        TAuswertstartform start(TableForm, QCoreApplication::applicationDirPath());
        start.FormShow();
        rc = app.exec();
    }
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
