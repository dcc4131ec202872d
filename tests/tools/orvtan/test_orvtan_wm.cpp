// orvtan's window on a 1024x768 screen with a real window manager (xvfb-run, openbox): each page
// keeps the frame on the screen. With ORV_SCREENSHOT_DIR set the pages are saved as pictures.
#include "bildschirmfoto.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tools/orvtan/tandlg.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include "fensterwarten.h"

#include <gtest/gtest.h>

class TanFensterTest : public TempDirTest {};

TEST_F(TanFensterTest, EveryPageLiesOnTheScreen) {
    TestPrompt prompt(true);
    TTanDlg dlg;
    dlg.show();
    const QRect bildschirm = dlg.screen()->availableGeometry();
    const auto pruefen = [&](const QString& name) {
        WarteAufRahmenAmSchirm(dlg);
        EXPECT_TRUE(IstGerahmt(dlg)) << name.toStdString();
        EXPECT_TRUE(bildschirm.contains(dlg.frameGeometry())) << name.toStdString();
        BildschirmfotoSpeichern(&dlg, "tan_" + name);
    };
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
}
