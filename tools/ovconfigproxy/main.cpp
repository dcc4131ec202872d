// ovconfigproxy: the proxy keys of orvanto4.ini in the program folder.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "tools/ovconfigproxy/uproxyitems.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("ovconfigproxy"));
    TProxyItemsForm form(ProgramFolder() + QStringLiteral("orvanto4.ini"));
    form.show();
    return app.exec();
}
