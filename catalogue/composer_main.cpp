// OrvComposer: keeps question catalogues and composes questionnaires from them. Started by the main
// program with the path of its open survey (or "---.qdf").
#include "catalogue/windows/composerform.h"
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/browser/browserview.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OrvComposer"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvanto Composer"));
    Settings().IniEinlesen();
    TableForm = new TTableForm;
    int rc = 0;
    {
        TComposerForm form(TableForm, QCoreApplication::applicationDirPath());
        form.show();
        form.FormShow(QCoreApplication::arguments());
        rc = app.exec();
    }
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
