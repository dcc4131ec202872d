// basic_eval: the basic count of one survey, started by the main program with the survey's path
// (or through the hand-over file); on close the main program is started again with it.
#include "basiceval/auswertstartform.h"
#include "common/controls/satellitenstart.h"
#include "common/surveydb/tableform.h"
#include "platform/browser/browserview.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("basic_eval"));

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
