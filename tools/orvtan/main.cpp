// orvtan, the TAN list generator: makes a list of unique random TANs for a survey and saves it as the
// survey's working and issued TAN lists. It reads no argument; the user picks the survey.
#include "common/controls/satellitenstart.h"
#include "platform/ui/windowplacement.h"
#include "tools/orvtan/tandlg.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("orvtan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvanto TAN-Generator"));
    TTanDlg dlg;
    SetMainWindow(&dlg);
    QObject::connect(&dlg, &QDialog::finished, &app, &QCoreApplication::quit);
    dlg.show();
    const int rc = app.exec();
    SetMainWindow(nullptr);
    return rc;
}
