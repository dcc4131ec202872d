// OrvReport: reports with a small chart per question of a survey, started by the main program
// with the survey's path (or through the hand-over file); on close the main program is started
// again with it.
#include "common/controls/satellitenstart.h"
#include "common/counting/frabosform.h"
#include "common/surveydb/tableform.h"
#include "report/windows/ovreportform.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OrvReport"));
    QApplication::setApplicationDisplayName(QStringLiteral("OrvReport"));

    TableForm = new TTableForm;
    frabosForm = new TfrabosForm(TableForm);
    int rc = 0;
    {
        TOVReportForm form(*frabosForm, QCoreApplication::applicationDirPath());
        form.show();
        QTimer::singleShot(0, &form, [&form] { form.FormShow(QCoreApplication::arguments()); });
        rc = app.exec();
    }
    delete frabosForm;
    frabosForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
