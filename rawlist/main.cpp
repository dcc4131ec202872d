// rawdata_view: the raw-data list of one survey, started by the main program with the survey's
// path (or through the hand-over file).
#include "common/controls/satellitenstart.h"
#include "common/layoutview/gestaltungsdialoge.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/frageauslayout.h"
#include "platform/browser/browserview.h"
#include "rawlist/rawdataviewform.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("rawdata_view"));

    // The paper layout's "Frage bearbeiten" opens the question builder.
    GestaltungsDialoge().FrageBearbeiten = [](QWidget* layout, TTableForm& tf, int nr) {
        FrageAusLayoutBearbeiten(layout, tf, nr);
        return true;
    };

    TableForm = new TTableForm;
    int rc = 0;
    {
        Trawdata_viewForm start(TableForm, QCoreApplication::applicationDirPath());
        start.FormShow();
        rc = app.exec();
    }
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
