// The link form fits the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox): in the main
// program with its page shown, 10 pixels below the top of the free area and centred, as far as the
// screen allows; in the other programs compact and with "Browseransicht" pressed.
#include "browserumgebung.h"
#include "common/layoutdialogs/ulinkform.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/settings/settings.h"
#include "fensterpasst.h"
#include "platform/ui/windowplacement.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The program's forms belong to the test's main window and go with it.
class LinkformFenster : public ::testing::Test {
protected:
    void SetUp() override {
        haupt = std::make_unique<QWidget>();
        SetMainWindow(haupt.get());
    }
    void TearDown() override {
        haupt.reset();
        SetMainWindow(nullptr);
        SetSettingsProgram(TSettingsProgram::Satellite);
    }
    // The main window of `breite` x `hoehe` shown, its forms made.
    void starten(int breite, int hoehe) {
        haupt->resize(breite, hoehe);
        haupt->show();
        LayoutFormenAnlegen(haupt.get());
        Linkform->show();
    }
    std::unique_ptr<QWidget> haupt;
};

} // namespace

TEST_F(LinkformFenster, MainProgramWithThePageShown) {
    SetSettingsProgram(TSettingsProgram::MainProgram);
    starten(700, 500);
    FensterPruefen(*Linkform, QStringLiteral("linkform_hauptprogramm"));
    const QRect frei = Linkform->screen()->availableGeometry();
    const QRect rahmen = Linkform->frameGeometry();
    EXPECT_LE(rahmen.top(), frei.top() + 10);
    // Centred, within what the frame estimated before the window manager framed it may differ.
    EXPECT_LE(std::abs(rahmen.center().x() - frei.center().x()), 5) << rahmen.x() << " " << rahmen.width();
    // 1024 x 720 inside, less what the frame needs where the screen is smaller.
    EXPECT_LE(Linkform->width(), 1024);
    EXPECT_GE(Linkform->width(), std::min(1024, frei.width() - 20));
    EXPECT_LE(Linkform->height(), 720);
    EXPECT_GE(Linkform->height(), std::min(720, frei.height() - 60));
}

TEST_F(LinkformFenster, OtherProgramsCompactAndWithThePage) {
    starten(900, 650);
    FensterPruefen(*Linkform, QStringLiteral("linkform_kompakt"));
    Linkform->BrowserBtn->click();
    FensterPruefen(*Linkform, QStringLiteral("linkform_browseransicht"));
}
