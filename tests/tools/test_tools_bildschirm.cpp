// The tools' windows on a real X display with a window manager (run by mit_fenstermanager.sh under
// xvfb-run): each window is shown on the page in question, taken from the screen and saved as a
// picture into ORV_SCREENSHOT_DIR (default: screenshots/ in the build folder).
#include "tests/support/fensterwarten.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/support/tooltest.h"
#include "tools/OVDBKonverter/uconvertwiz.h"
#include "tools/ovconfig/uwizovconfig.h"

#include <QCheckBox>
#include <QDir>
#include <QTableView>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QString bilderOrdner() {
    const QString ordner = qEnvironmentVariableIsEmpty("ORV_SCREENSHOT_DIR")
                               ? QStringLiteral(ORV_BUILD_DIR "/screenshots")
                               : qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    QDir().mkpath(ordner);
    return ordner;
}

// Takes the window from the screen (frame included) once it has settled, saves it and checks that
// it is a drawn window: its size and many colours.
void aufnehmen(QWidget& w, const QString& name) {
    w.show();
    w.raise();
    w.activateWindow();
    // Exposed and settled so; the window manager's frame is taken when it came in that time (the
    // picture is the point here, not the frame).
    ASSERT_TRUE(WarteBisStabil([&w] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
    WarteBisStabil([&w] { return IstGerahmt(w); }, 200, 5000);
    const QRect r = w.frameGeometry();
    QPixmap bild = w.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    // The X server may refuse the read-back while another program holds the screen: then the
    // window draws itself (without the frame).
    if (bild.width() < w.width() || bild.height() < w.height())
        bild = w.grab();
    const QString datei = QDir(bilderOrdner()).filePath(name);
    ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
    const QImage img(datei);
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.width(), w.width());
    EXPECT_GE(img.height(), w.height());
    QSet<QRgb> farben;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            farben.insert(img.pixel(x, y));
    EXPECT_GT(farben.size(), 20) << name.toStdString();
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
