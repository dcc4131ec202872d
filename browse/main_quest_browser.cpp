// quest_browser: finds the questionnaires around the surveys the main program used last, shows
// their state and starts the main program with the one chosen. The main program starts it with a
// survey argument, which it does not need.
#include "browse/questbrowser.h"
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "platform/browser/browserview.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("quest_browser"));
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    TForm1 fenster;
    SetMainWindow(&fenster);
    fenster.show();
    if (!fenster.Starten())
        return 0;
    const int rc = app.exec();
    SetMainWindow(nullptr);
    return rc;
}
