// OVDBKonverter: turns surveys of the older suite generation (dBase tables and side files) into
// surveys of the current format in a parallel folder tree "<folder>_new".
#include "common/controls/satellitenstart.h"
#include "tools/OVDBKonverter/uconvertwiz.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("Orvanto Datenwandler"));
    const QStringList args = app.arguments();
    TUConvertWizForm wizard(args.value(1), QCoreApplication::applicationDirPath());
    wizard.show();
    return app.exec();
}
