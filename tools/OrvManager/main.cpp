// OrvManager: lists the questionnaires of the data folder, starts the main program with one of
// them and edits the pre-assignments of its leading free-text questions.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "tools/OrvManager/umanager.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OrvManager"));
    TOVManagerForm form(ProgramFolder());
    form.show();
    return app.exec();
}
