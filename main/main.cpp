// The main program orvanto4: start lock and warning, splash, the long-lived forms in their order,
// the message loop. With ORVANTO4_BERICHT set to a file name the program writes its main window's
// title, survey name and visibility into that file as soon as the window is shown, and ends; with
// ORVANTO4_ENDE also set to a file name it ends only once that file exists (used by the tests,
// which wait for these files instead of sleeping).
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/controls/colorscheme.h"
#include "common/controls/guiprogress.h"
#include "common/controls/guiprompt.h"
#include "common/counting/zaehlform.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/layoutview/gestaltungsdialoge.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/design/rtfwiz/uovrtfwiz.h"
#include "main/design/builder/frageauslayout.h"
#include "main/eval/wicht/wichtwizard.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/mailanadminform.h"
#include "main/hub/mehrfachstart.h"
#include "main/hub/netzanschluss.h"
#include "main/hub/scanmanager.h"
#include "main/hub/serverconnect.h"
#include "main/hub/verwaltanschluesse.h"
#include "main/hub/splashform.h"
#include "main/hub/version.h"
#include "platform/browser/browserview.h"
#include "platform/net/netwaitdialog.h"
#include "platform/ui/programstart.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>

namespace {

void berichtSchreiben(const QString& file) {
    // Written under another name and renamed, so a reader never sees half a report.
    const QString text = HauptDlg->windowTitle() + QLatin1Char('\n') + HauptDlg->FBGname->text() +
                         QLatin1Char('\n') + QString::number(HauptDlg->isVisible()) + QLatin1Char('\n');
    WriteFileAtomically(file, text.toUtf8());
}

// Ends the program once `file` exists.
void endeAbwarten(QApplication& app, const QString& file) {
    auto* timer = new QTimer(&app);
    QObject::connect(timer, &QTimer::timeout, &app, [file] {
        if (QFile::exists(file))
            QCoreApplication::exit(0);
    });
    timer->start(50);
}

} // namespace

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    ProgrammStartEinrichten(app);
    QApplication::setApplicationName(ProgrammTitel);
    SetSettingsProgram(TSettingsProgram::MainProgram);
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Main);
    InstallGuiProgress();
    InstallNetWaitDialog();
    MehrfachstartWarnung();
    NetzAssistentenAnschliessen();

    SplashForm = new TSplashForm(nullptr);
    SplashForm->show();
    SplashForm->repaint();
    QApplication::setApplicationDisplayName(QString());

    // The paper layout's "Frage bearbeiten" opens the question builder.
    GestaltungsDialoge().FrageBearbeiten = [](QWidget* layout, TTableForm& tf, int nr) {
        FrageAusLayoutBearbeiten(layout, tf, nr);
        return true;
    };

    auto* haupt = new THauptDlg;
    SetMainWindow(haupt);
    ZaehlForm = new TZaehlForm(nullptr);
    TableForm = new TTableForm;
    ReadDspSettings(Settings().SuiteIniPath);
    DSPConnect = new TDSPConnect(TSettingsProgram::MainProgram);
    auto* mailanadmin = new TMailanadminform(haupt); // never shown; the command makes its own
    mailanadmin->hide();
    ServerConnect = new TServerConnect(haupt);
    auto* scanmanager = new TScanmanager(haupt);
    scanmanager->hide();
    // Picture picker, list drop-down dialog, link form and link memo form, in this order.
    LayoutFormenAnlegen(haupt);
    VerwaltAnschluesse().rtfExport = RtfExportStarten;
    VerwaltAnschluesse().gewichten = GewichtungStarten;

    haupt->show();

    const QString bericht = qEnvironmentVariable("ORVANTO4_BERICHT");
    if (!bericht.isEmpty()) {
        const QString ende = qEnvironmentVariable("ORVANTO4_ENDE");
        QTimer::singleShot(0, &app, [&app, bericht, ende] {
            berichtSchreiben(bericht);
            if (ende.isEmpty())
                QCoreApplication::exit(0);
            else
                endeAbwarten(app, ende);
        });
    }

    // A program started during the first show (interview_launch) has already taken over.
    const int rc = haupt->EndeAngefordert() ? 0 : app.exec();
    delete haupt;
    delete ZaehlForm;
    ZaehlForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    delete DSPConnect;
    DSPConnect = nullptr;
    delete SplashForm;
    SplashForm = nullptr;
    return rc;
}
