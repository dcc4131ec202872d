// browser_wait: asks for patience while a web page preview opens (its argument is not used).
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "tools/browser_wait/ubrowser_wait.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("browser_wait"));
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    TBrowserWaitForm form(GetTempFolder());
    form.show();
    form.FormShow();
    return app.exec();
}
