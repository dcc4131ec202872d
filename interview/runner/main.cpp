// screen_runner: respondents fill in a questionnaire on a kiosk screen, one after the other. Started
// by the main program with the survey's path, or by the interview starter with "IM*" and the path.
#include "common/controls/satellitenstart.h"
#include "common/surveydb/tableform.h"
#include "interview/bsistarterform.h"
#include "platform/browser/browserview.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("screen_runner"));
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
