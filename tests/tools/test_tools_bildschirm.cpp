// The tools' windows on a real X display with a window manager (run by mit_fenstermanager.sh under
// a virtual screen): each window is shown on the page in question, taken from the screen and saved as a
// picture into ORV_SCREENSHOT_DIR (default: screenshots/ in the build folder).
#include "tests/support/fensteraufnahme.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/support/tooltest.h"
#include "tools/OVDBKonverter/uconvertwiz.h"
#include "tools/ovconfig/uwizovconfig.h"

#include <QCheckBox>
#include <QDir>
#include <QTableView>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

void aufnehmen(QWidget& w, const QString& name) {
    FensterAufnehmen(w, QDir(FensterBilderOrdner(QStringLiteral(ORV_BUILD_DIR))).filePath(name));
}

} // namespace

class ToolsBildschirm : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
    }
    TestPrompt prompt{true};
};

TEST_F(ToolsBildschirm, OvConfigPageThree) {
    QDir().mkpath(path("daten"));
    writeFile("prog/orvanto4.ini", "[Data]\r\nDatapath=" + path("daten").toUtf8() +
                                       "/\r\n[Start]\r\nnetmode=master\r\nMasterIP=192.168.1.10\r\n");
    TWizOvConfig w(path("prog"));
    w.nextBtn->click();
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 2);
    EXPECT_EQ(w.HeaderPnl->text(), QString("Weitere Einstellungen"));
    aufnehmen(w, QStringLiteral("ovconfig_seite3.png"));
}

TEST_F(ToolsBildschirm, ConverterChoiceGrid) {
    for (const char* name : {"abc", "umfrage"})
        ASSERT_TRUE(runTool(QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral(ORV_SOURCE_DIR "/tests/tools/fixtures/altbefragung.py"), path("alt"),
                             QString::fromLatin1(name)})
                        .ok());
    ASSERT_TRUE(runTool(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(ORV_SOURCE_DIR "/tests/tools/fixtures/altbefragung.py"), path("alt/sub"),
                         QStringLiteral("alt2")})
                    .ok());
    TUConvertWizForm w(path("alt/abc.dbt"), path("prog"));
    w.SubfolderCbx->setChecked(true);
    w.nextBtn->click();
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 2);
    ASSERT_EQ(w.wahl->rowCount(), 3);
    emit w.WahlGrid->clicked(w.wahl->index(1, 1)); // one row without its mark
    aufnehmen(w, QStringLiteral("ovdbkonverter_auswahl.png"));
}
