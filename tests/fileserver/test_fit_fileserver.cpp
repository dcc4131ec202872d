// OVFileServer's windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox): the
// program started as its main() starts it, with the default settings and a fresh home folder: its
// start window, the server window it leaves behind (shown by itself where there is no tray) and the
// folder chooser of the root.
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
#include <QSystemTrayIcon>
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
    // Once started, the start window goes. This desktop has no tray: the server window stands for
    // the program, shown by itself and not minimised (a desktop without a task bar would lose it),
    // and it fits the screen.
    EXPECT_TRUE(QTest::qWaitFor([&start] { return !start.isVisible(); }, 60000));
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        start.Merkzettelanzeigen1Click();
    } else {
        EXPECT_TRUE(QTest::qWaitFor([&server] { return server.isVisible() && !server.isMinimized(); }, 60000));
        EXPECT_TRUE(server.isActiveWindow() || QTest::qWaitForWindowActive(&server, 60000));
    }
    FensterPruefen(server, QStringLiteral("ovfileserver_server"));
    server.btnBrowseClick();
    EXPECT_EQ(pruefer.Gesehen().join(' '), QStringLiteral("ovfileserver_QFileDialog"));
    server.SetNurVerbergen(false);
}
