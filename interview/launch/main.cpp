// interview_launch: lists the questionnaires below the data folder and starts the interview runner
// for the chosen one; the runner starts it again when the interview ends.
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "interview/interviewlaunchform.h"
#include "platform/browser/browserview.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("interview_launch"));
    const QString ordner = QCoreApplication::applicationDirPath();
    Settings().IniEinlesen(QDir(ordner).filePath(QStringLiteral("orvanto4.ini")), ordner);
    TInterview_launchForm fenster(ordner);
    SetMainWindow(&fenster);
    fenster.show();
    return app.exec();
}
