// orvtan's window fits the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox): the
// generator started as its main() starts it, with the default settings and a fresh home folder;
// each page checked and saved as a picture.
#include "common/controls/satellitenstart.h"
#include "fensterpasst.h"
#include "platform/ui/windowplacement.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tools/orvtan/tandlg.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

class TanFensterTest : public TempDirTest {};

TEST_F(TanFensterTest, EveryPageLiesOnTheScreen) {
    SatellitEinrichten(*qApp, QStringLiteral("orvtan"));
    TestPrompt prompt(true);
    TTanDlg dlg;
    SetMainWindow(&dlg);
    dlg.show();
    const auto pruefen = [&](const QString& name) { FensterPruefen(dlg, QStringLiteral("orvtan_") + name); };
    pruefen("0_aufgabe");
    dlg.nextBtnClick();
    dlg.SetSurveyPath(path("Umfrage.qdf"));
    pruefen("1_befragung");
    dlg.nextBtnClick();
    dlg.SpeedButton3Click();
    dlg.TanGridClick(2);
    pruefen("2_tans");
    dlg.fertigbtnClick();
    pruefen("3_gesichert");
    SetMainWindow(nullptr);
}
