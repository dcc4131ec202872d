// OVFileServer's windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox): the
// program started as its main() starts it, with the default settings and a fresh home folder: its
// start window, the server window it leaves behind and the folder chooser of the root.
#include "common/controls/colorscheme.h"
#include "common/controls/guiprompt.h"
#include "common/settings/settings.h"
#include "fensterpasst.h"
#include "fileserver/ov_server.h"
#include "fileserver/ovservstart.h"
#include "platform/ui/programstart.h"
#include "tempdir.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class FileserverFenster : public TempDirTest {};
} // namespace

TEST_F(FileserverFenster, StartWindowServerWindowAndFolderChooser) {
    ProgrammStartEinrichten(*qApp);
    InitColorScheme();
    InstallGuiPrompt(TMsgDlgLayout::Satellite);
    Settings().IniEinlesen();
    QDir().mkpath(path(QStringLiteral("daten")));
    TModalPruefer pruefer(QStringLiteral("ovfileserver"));
    TOVServerForm server(path(QStringLiteral("OVFileServer.ini")), path(QStringLiteral("daten")), 0);
    TServerStartForm start(&server);
    start.show();
    FensterPruefen(start, QStringLiteral("ovfileserver_start"));
    // Once started, the start window goes; without a tray the server window stands minimised for
    // the program, and "Dateiserver anzeigen" shows it.
    EXPECT_TRUE(QTest::qWaitFor([&start] { return !start.isVisible(); }, 20000));
    start.Merkzettelanzeigen1Click();
    FensterPruefen(server, QStringLiteral("ovfileserver_server"));
    server.btnBrowseClick();
    EXPECT_EQ(pruefer.Gesehen().join(' '), QStringLiteral("ovfileserver_QFileDialog"));
    server.SetNurVerbergen(false);
}
