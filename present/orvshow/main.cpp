// OrvShow: slide shows of a survey's saved evaluations; started by the main program with the
// survey, which it starts again when it closes.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/windowplacement.h"
#include "present/orvshow/showform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OrvShow"));
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    TableForm = new TTableForm;
    ZaehlForm = new TZaehlForm(TableForm);
    int rc = 0;
    {
        TShowForm form(QCoreApplication::arguments());
        SetMainWindow(&form);
        QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
        form.show();
        rc = app.exec();
        SetMainWindow(nullptr);
    }
    delete ZaehlForm;
    ZaehlForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
