// browser_wait: asks for patience while a web page preview opens. Its argument is the program name
// of the web form designer it waits for (the launcher starts it beside the designer); the notice
// ends when that designer no longer runs.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/launch/programtable.h"
#include "common/settings/settings.h"
#include "tools/browser_wait/ubrowser_wait.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("browser_wait"));
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    // The designer is known by its program file in the program folder; a name that is none, or no
    // name, leaves the notice to the marker and its time.
    const QString name = QCoreApplication::arguments().value(1);
    const QString designer = ProgrammDatei(ProgramFolder(), name);
    const bool bekannt = !name.isEmpty() && !name.contains(u'/') && QFileInfo(designer).isFile();
    TBrowserWaitForm form(GetTempFolder(), bekannt ? designer : QString());
    form.show();
    form.FormShow();
    return app.exec();
}
