// The start of the main program (see hauptstart.h).
#include "main/start/hauptstart.h"

#include "common/controls/colorscheme.h"
#include "common/controls/guiprogress.h"
#include "common/controls/guiprompt.h"
#include "common/controls/mehrfachstart.h"
#include "common/counting/zaehlform.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/layoutview/gestaltungsdialoge.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/frageauslayout.h"
#include "main/design/rtfwiz/uovrtfwiz.h"
#include "main/eval/wicht/wichtwizard.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/mailanadminform.h"
#include "main/hub/netzanschluss.h"
#include "main/hub/scanmanager.h"
#include "main/hub/serverconnect.h"
#include "main/hub/splashform.h"
#include "main/hub/verwaltanschluesse.h"
#include "main/hub/version.h"
#include "platform/net/netwaitdialog.h"
#include "platform/ui/programstart.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>

// Builds the main program's long-lived objects in a fixed order and takes them down again.
// Program-wide services come first, then the splash, then the main window and the forms, some
// reached through global pointers, and last the hooks through which other parts open their
// dialogs. Orvanto4Beenden must get the window returned here, once the message loop is over.
THauptDlg* Orvanto4Starten(QApplication& app) {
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
    // Painted at once, because the message loop is not running yet while the forms below are
    // built.
    SplashForm->repaint();
    QApplication::setApplicationDisplayName(QString());

    // The paper layout's "Frage bearbeiten" opens the question builder.
    GestaltungsDialoge().FrageBearbeiten = [](QWidget* layout, TTableForm& tf, int nr) {
        FrageAusLayoutBearbeiten(layout, tf, nr);
        return true;
    };

    auto* haupt = new THauptDlg;
    SetMainWindow(haupt);
    // This form, TableForm and DSPConnect get no parent window, so Orvanto4Beenden deletes them
    // itself.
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

    // Shown last, because showing the window can already set off work that needs the forms and
    // hooks above.
    haupt->show();
    return haupt;
}

void Orvanto4Beenden(THauptDlg* haupt) {
    // The main window goes first, while the forms it may use still exist.
    delete haupt;
    delete ZaehlForm;
    // Set to null so that code running later in the shutdown does not find a deleted form.
    ZaehlForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    delete DSPConnect;
    DSPConnect = nullptr;
    delete SplashForm;
    SplashForm = nullptr;
}
