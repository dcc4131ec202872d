// OrvMat, the automat: shows the saved evaluations of a survey one after another and writes their
// charts as picture files; started by the main program with the survey, which it starts again at
// the end.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/windowplacement.h"
#include "present/orvmat/ovmatwiz.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OrvMat"));
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    TableForm = new TTableForm;
    ZaehlForm = new TZaehlForm(TableForm);
    int rc = 0;
    {
        TForm1 haupt(QCoreApplication::arguments());
        SetMainWindow(&haupt);
        QObject::connect(&haupt, &QDialog::finished, &app, &QCoreApplication::quit);
        // The main form stays hidden; the wizard comes a moment after the start.
        QTimer::singleShot(1000, &haupt, [&haupt] { haupt.Starten(); });
        rc = app.exec();
        SetMainWindow(nullptr);
    }
    delete ZaehlForm;
    ZaehlForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
