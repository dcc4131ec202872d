// OrvMix: joins two surveys into a new one. Takes no arguments.
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "merge/orvmixassi.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("OrvMix"));
    Settings().IniEinlesen();
    TOrvMixForm form;
    form.show();
    return app.exec();
}
