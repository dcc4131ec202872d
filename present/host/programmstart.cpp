/*
 * Sets up the global survey module and the counting form, runs one main dialog in the event loop
 * and takes everything down in reverse order. The settings are read before the modules are made,
 * and the dialog is made after them. Its finished signal quits the loop.
 */
#include "present/host/programmstart.h"

#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

int PraesentationAusfuehren(QApplication& app, const QString& name, const std::function<std::unique_ptr<QDialog>()>& machen,
                            const std::function<void(QDialog&)>& zeigen) {
    SatellitEinrichten(app, name);
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    TableForm = new TTableForm;
    ZaehlForm = new TZaehlForm(TableForm);
    int rc = 0;
    {
        // The block ends the form's life before the globals are deleted: a TAuswertHost in it
        // still closes its survey through TableForm when destroyed.
        std::unique_ptr<QDialog> form = machen();
        SetMainWindow(form.get());
        QObject::connect(form.get(), &QDialog::finished, &app, &QCoreApplication::quit);
        zeigen(*form);
        // For tests of the whole program: after the given time a line on the main form and the
        // survey goes to the named file, then the form closes as the user would close it.
        const QString bericht = qEnvironmentVariable("ORV_PRAESENT_BERICHT");
        if (!bericht.isEmpty()) {
            QDialog* f = form.get();
            // With f as context object the call is dropped if the form goes first.
            QTimer::singleShot(qEnvironmentVariableIntValue("ORV_PRAESENT_BERICHT_MS"), f, [f, bericht] {
                QFile aus(bericht);
                if (aus.open(QIODevice::Append)) {
                    aus.write((QStringLiteral("fenster|") + f->windowTitle() + QLatin1Char('|') +
                               (TableForm ? TableForm->GetFrageDateiName() : QString()) + QLatin1Char('\n'))
                                  .toUtf8());
                    aus.close();
                }
                f->close();
            });
        }
        rc = app.exec();
        SetMainWindow(nullptr);
    }
    // ZaehlForm was built on TableForm, so it goes first.
    delete ZaehlForm;
    ZaehlForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
