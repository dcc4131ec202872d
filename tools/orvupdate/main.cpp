// orvupdate: looks for an update of the suite, downloads and verifies it, and installs it through
// its signed installer when the user may, or keeps it where the user chooses; then starts the main
// program again with the survey it was started with, unless an installer took over.
#include "common/controls/satellitenstart.h"
#include "platform/net/netwaitdialog.h"
#include "tools/orvupdate/wizupdate.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OrvUpdate"));
    InstallNetWaitDialog();
    TWizUpdate wizard(app.arguments().mid(1), QCoreApplication::applicationDirPath());
    wizard.FormShow();
    wizard.show();
    return app.exec();
}
