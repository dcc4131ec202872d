// OrvTexter: edits the texts of a survey's questions. Started by the main program with the path of
// its open survey (or "---.qdf").
#include "catalogue/windows/orvtexterform.h"
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/browser/browserview.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OrvTexter"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvanto Texter"));
    Settings().IniEinlesen();
    TableForm = new TTableForm;
    int rc = 0;
    {
        TOrvTexterForm form(QCoreApplication::applicationDirPath());
        QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
        form.show();
        form.FormShow(QCoreApplication::arguments());
        rc = app.exec();
    }
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
