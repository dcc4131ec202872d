// orvtan, the TAN list generator: makes a list of unique random TANs for a survey and saves it as the
// survey's working and issued TAN lists. It reads no argument; the user picks the survey.
#include "common/controls/satellitenstart.h"
#include "platform/ui/windowplacement.h"
#include "tools/orvtan/tandlg.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("orvtan"));
    // The window's caption already names the program; a display name would be added to it in the
    // title bar ("TAN-Generator     TAN-Listen erzeugen — Orvanto TAN-Generator").
    TTanDlg dlg;
    SetMainWindow(&dlg);
    QObject::connect(&dlg, &QDialog::finished, &app, &QCoreApplication::quit);
    dlg.show();
    const int rc = app.exec();
    SetMainWindow(nullptr);
    return rc;
}
