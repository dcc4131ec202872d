// screen_designer: shapes how a questionnaire looks as a screen interview, with a live preview.
// Started by the main program with the survey's path.
#include "common/controls/satellitenstart.h"
#include "common/surveydb/tableform.h"
#include "interview/bsigestalter.h"
#include "platform/browser/browserview.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("screen_designer"));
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
