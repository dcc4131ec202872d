#include "present/host/programmstart.h"

#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>

int PraesentationAusfuehren(QApplication& app, const QString& name, const std::function<std::unique_ptr<QDialog>()>& machen,
                            const std::function<void(QDialog&)>& zeigen) {
    SatellitEinrichten(app, name);
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    TableForm = new TTableForm;
    ZaehlForm = new TZaehlForm(TableForm);
    int rc = 0;
    {
        std::unique_ptr<QDialog> form = machen();
        SetMainWindow(form.get());
        QObject::connect(form.get(), &QDialog::finished, &app, &QCoreApplication::quit);
        zeigen(*form);
        rc = app.exec();
        SetMainWindow(nullptr);
    }
    delete ZaehlForm;
    ZaehlForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
