// The tools' windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox), each
// started as its main() starts it, with the default settings and a fresh home folder; the wizards
// page by page as far as they go without a server, with the dialogs their pages open: orvupdate
// (and its download window), ovconfig, ovconfigproxy, OrvManager with its pre-assignment editor,
// browser_wait, structure_guard, qr_maker and OVDBKonverter.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/updown/updownloadform.h"
#include "fensterpasst.h"
#include "tests/support/tempdir.h"
#include "tests/support/tooltest.h"
#include "tools/OVDBKonverter/uconvertwiz.h"
#include "tools/OrvManager/umanager.h"
#include "tools/browser_wait/ubrowser_wait.h"
#include "tools/orvupdate/wizupdate.h"
#include "tools/ovconfig/uwizovconfig.h"
#include "tools/ovconfigproxy/uproxyitems.h"
#include "tools/qr_maker/uqrwin.h"
#include "tools/structure_guard/core/strukturschutz.h"
#include "tools/structure_guard/ustructlock.h"

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringListModel>
#include <gtest/gtest.h>

namespace {

// Each test sets the application up under a tool's name, builds and shows that tool's window and
// hands it to FensterPruefen under a name of its own; wizards go through SeitenPruefen instead,
// which does this for every page it reaches. Tests whose windows may open modal dialogs create a
// TModalPruefer before the window, so it is in place at the first click and outlives the window.
// Most tools read the settings file that prog() writes, so prog() has to run before their window
// is built.
class ToolsFenster : public TempDirTest {
protected:
    // The program folder of a tool, with the default settings file (only the data folder named).
    QString prog() {
        QDir().mkpath(path("daten"));
        writeFile("prog/orvanto4.ini", "[Data]\r\nDatapath=" + path("daten").toUtf8() + "/\r\n");
        // The program folder is set with a closing slash but returned without one; callers put the
        // slash in front of the file name themselves.
        SetProgramFolder(path("prog") + QLatin1Char('/'));
        return path("prog");
    }
};

// A wizard of the tools' frame, page by page while "Weiter" leads on, each page checked.
void SeitenPruefen(TToolAssistent& w, const QString& name) {
    const auto pruefen = [&] {
        // Page numbers in the names start at 1, so index 0 is checked as "_seite1".
        FensterPruefen(w, QStringLiteral("%1_seite%2").arg(name).arg(w.Notebook1->currentIndex() + 1));
    };
    pruefen();
    // At most eight clicks, so a wizard that leads round in a circle cannot keep the test running;
    // with the first page that makes up to nine checks.
    for (int i = 0; i < 8 && w.nextBtn->isVisible() && w.nextBtn->isEnabled(); ++i) {
        const int vorher = w.Notebook1->currentIndex();
        w.nextBtn->click();
        // A click that leaves the index as it was means the page refused to go on; it has been
        // checked already.
        if (w.Notebook1->currentIndex() == vorher)
            break;
        pruefen();
    }
}

} // namespace

TEST_F(ToolsFenster, OrvUpdate) {
    SatellitEinrichten(*qApp, QStringLiteral("OrvUpdate"));
    // This settings file names a server on the machine itself, so the information request stays
    // local.
    writeFile("prog/orvanto4.ini", "[update]\r\nserver=https://127.0.0.1:9/u/\r\n");
    TModalPruefer pruefer(QStringLiteral("orvupdate"));
    TWizUpdate w({}, path("prog"));
    w.FormShow();
    w.show();
    SeitenPruefen(w, QStringLiteral("orvupdate"));
    // The download window is checked on its own, because the wizard needs a server to get as far
    // as a download.
    TUpDownLoadForm laden;
    laden.show();
    FensterPruefen(laden, QStringLiteral("orvupdate_download"));
}

TEST_F(ToolsFenster, OvConfig) {
    SatellitEinrichten(*qApp, QStringLiteral("Orvanto Configurator"));
    TModalPruefer pruefer(QStringLiteral("ovconfig"));
    TWizOvConfig w(prog());
    w.show();
    SeitenPruefen(w, QStringLiteral("ovconfig"));
}

TEST_F(ToolsFenster, OvConfigProxy) {
    SatellitEinrichten(*qApp, QStringLiteral("ovconfigproxy"));
    TProxyItemsForm f(prog() + QStringLiteral("/orvanto4.ini"));
    f.show();
    FensterPruefen(f, QStringLiteral("ovconfigproxy"));
}

TEST_F(ToolsFenster, OrvManagerAndItsEditor) {
    SatellitEinrichten(*qApp, QStringLiteral("OrvManager"));
    const QString ordner = prog();
    TSurveyGenerator g;
    // Four letters for four questions. The two leading free ones ("f") matter: with only one the
    // editor closes itself with a message instead of staying open.
    g.typen = QStringLiteral("ffas");
    g.fragen = 4;
    // The questionnaire has to be there before the form is built, since the constructor already
    // fills the list.
    ASSERT_TRUE(g.Generate(path("daten/umfrage.qdf")));
    TModalPruefer pruefer(QStringLiteral("orvmanager"));
    TOVManagerForm f(ordner);
    f.show();
    FensterPruefen(f, QStringLiteral("orvmanager"));
    // The editor opens for the chosen row, so a row is chosen before the button's handler is
    // called.
    f.ListBox1->setCurrentIndex(f.liste->index(0));
    f.VorbelegBtnClick();
    // The recorded name is the checker's prefix and the dialog's class; the comparison also proves
    // that no second dialog opened.
    EXPECT_EQ(pruefer.Gesehen().join(' '), QStringLiteral("orvmanager_TVorbelegForm"));
}

TEST_F(ToolsFenster, BrowserWait) {
    SatellitEinrichten(*qApp, QStringLiteral("browser_wait"));
    Settings().IniEinlesen(prog() + QStringLiteral("/orvanto4.ini"), path("prog"));
    TBrowserWaitForm f(path("tmp"));
    f.show();
    f.FormShow();
    FensterPruefen(f, QStringLiteral("browser_wait"));
}

TEST_F(ToolsFenster, StructureGuard) {
    SatellitEinrichten(*qApp, QStringLiteral("Structure locking"));
    const QString ini = prog() + QStringLiteral("/orvanto4.ini");
    // The settings are read before the window is built, because its constructor is given
    // Settings().DataFolder.
    Settings().IniEinlesen(ini, path("prog"));
    TModalPruefer pruefer(QStringLiteral("structure_guard"));
    TSurveyGenerator g;
    g.fragen = 3;
    ASSERT_TRUE(g.Generate(path("daten/umfrage.qdf")));
    TStructLockForm w(Settings().DataFolder, StrukturVorgabeKennwort(ini));
    w.show();
    // The start window is checked before a questionnaire is chosen; SeitenPruefen then begins with
    // whatever page BefragungWaehlen has led to.
    FensterPruefen(w, QStringLiteral("structure_guard_start"));
    w.BefragungWaehlen(path("daten/umfrage.qdf"));
    SeitenPruefen(w, QStringLiteral("structure_guard"));
}

TEST_F(ToolsFenster, QrMaker) {
    SatellitEinrichten(*qApp, QStringLiteral("qr_maker"));
    TQRForm f;
    f.show();
    f.FormShow({QStringLiteral("https://dsp.example/edit/umfrage")});
    FensterPruefen(f, QStringLiteral("qr_maker"));
}

TEST_F(ToolsFenster, OvDbKonverter) {
    SatellitEinrichten(*qApp, QStringLiteral("Orvanto Datenwandler"));
    // The script runs once per name and puts both old surveys into the same folder; the wizard is
    // started with the file of the first.
    for (const char* name : {"abc", "umfrage"})
        ASSERT_TRUE(runTool(QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral(ORV_SOURCE_DIR "/tests/tools/fixtures/altbefragung.py"),
                             path("alt"), QString::fromLatin1(name)})
                        .ok());
    TModalPruefer pruefer(QStringLiteral("ovdbkonverter"));
    TUConvertWizForm w(path("alt/abc.dbt"), prog());
    w.show();
    SeitenPruefen(w, QStringLiteral("ovdbkonverter"));
}
