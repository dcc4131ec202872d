// webform_legacy: the designer of the classic web form. The main program starts it with the path of
// the open survey (blanks written as "+"); the window opens that survey once its preview exists and,
// when it closes, saves the survey and starts the main program again with it.
//
// With WEBFORM_LEGACY_BERICHT set to a file name the program writes, once the preview has loaded,
// one line "fenster|<window title>|<survey>|<page title>" into it, saves a picture of the screen to
// WEBFORM_LEGACY_BILD when that is set, and closes without starting the main program (used by the
// tests on a virtual display).
#include "common/controls/satellitenstart.h"
#include "common/dsp/dspconnect.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/browser/browserview.h"
#include "platform/net/netwaitdialog.h"
#include "platform/ui/windowplacement.h"
#include "webform/designer/ovhtmlform.h"
#include "webform/designer/webdialoge.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>

#include <unistd.h>

int main(int argc, char** argv) {
    // The browser engine refuses to run its sandbox for the administrator; there it runs without.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS") && ::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    BrowserVorbereiten();
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("webform_legacy"));
    InstallNetWaitDialog();

    TableForm = new TTableForm;
    DSPConnect = new TDSPConnect(TSettingsProgram::Satellite);
    Webform::OptionsDialogeAnschliessen();
    int rc = 0;
    {
        Webform::TOVHtmlForm fenster(*TableForm, *DSPConnect, QCoreApplication::applicationDirPath());
        SetMainWindow(&fenster);
        LayoutFormenAnlegen(&fenster);
        fenster.Argumente = QCoreApplication::arguments();
        fenster.show();
        const QString bericht = qEnvironmentVariable("WEBFORM_LEGACY_BERICHT");
        if (!bericht.isEmpty() && fenster.Crm) {
            QObject::connect(fenster.Crm, &TBrowserView::NavigationFertig, &fenster, [&fenster, bericht](bool ok) {
                if (!ok)
                    return;
                QTimer::singleShot(800, &fenster, [&fenster, bericht] {
                    const QString bild = qEnvironmentVariable("WEBFORM_LEGACY_BILD");
                    if (!bild.isEmpty() && QGuiApplication::primaryScreen())
                        QGuiApplication::primaryScreen()->grabWindow(0).save(bild);
                    QSaveFile out(bericht);
                    if (out.open(QIODevice::WriteOnly)) {
                        out.write((QStringLiteral("fenster|%1|%2|%3\n")
                                       .arg(fenster.windowTitle(), fenster.Befragung(), fenster.Crm->Titel()))
                                      .toUtf8());
                        out.commit();
                    }
                    fenster.orvantostarten = false;
                    fenster.close();
                });
            });
        }
        rc = app.exec();
    }
    delete DSPConnect;
    DSPConnect = nullptr;
    delete TableForm;
    TableForm = nullptr;
    return rc;
}
