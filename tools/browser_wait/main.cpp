// browser_wait: asks for patience while a web page preview opens (its argument is not used).
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "tools/browser_wait/ubrowser_wait.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("browser_wait"));
    TBrowserWaitForm form(GetTempFolder());
    form.show();
    form.FormShow();
    return app.exec();
}
