// OrvMix: joins two surveys into a new one. Takes no arguments.
#include "common/controls/colorscheme.h"
#include "common/controls/guiprompt.h"
#include "common/settings/settings.h"
#include "merge/orvmixassi.h"
#include "platform/ui/programstart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgrammStartEinrichten(app);
    QApplication::setApplicationName(QStringLiteral("OrvMix"));
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Satellite);
    Settings().IniEinlesen();
    TOrvMixForm form;
    form.show();
    return app.exec();
}
