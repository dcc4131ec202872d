// OrvTeam: exchanges saved evaluations of one survey between computers of a local network.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/windowplacement.h"
#include "present/orvteam/teamform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OrvTeam"));
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    TableForm = new TTableForm;
    ZaehlForm = new TZaehlForm(TableForm);
    int rc = 0;
    {
        TForm1 haupt;
        SetMainWindow(&haupt);
        QObject::connect(&haupt, &QDialog::finished, &app, &QCoreApplication::quit);
        haupt.show();
        rc = app.exec();
        SetMainWindow(nullptr);
    }
    delete ZaehlForm;
    ZaehlForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
