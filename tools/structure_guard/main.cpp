// structure_guard: sets, changes or removes the structure password of a survey.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "tools/structure_guard/core/strukturschutz.h"
#include "tools/structure_guard/ustructlock.h"

#include <QApplication>

// Starts the password wizard; the settings must be read before the form is built, because its data
// folder comes from Settings(), while the proposed password is read from the same ini file.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("Structure locking"));
    const QString ini = ProgramFolder() + QStringLiteral("orvanto4.ini");
    Settings().IniEinlesen(ini, ProgramFolder());
    TStructLockForm form(Settings().DataFolder, StrukturVorgabeKennwort(ini));
    form.show();
    return app.exec();
}
