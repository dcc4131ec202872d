// ovconfig: the set-up wizard of the suite's main settings file orvanto4.ini in the program folder.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "tools/ovconfig/uwizovconfig.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("Orvanto Configurator"));
    TWizOvConfig wizard(ProgramFolder());
    wizard.show();
    return app.exec();
}
