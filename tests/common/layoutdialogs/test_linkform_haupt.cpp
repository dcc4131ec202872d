// The link form as each program opens it: in the main program "Webseite aufsuchen - Link
// festlegen" with the page shown at 1024 x 720 (as far as the screen allows), elsewhere compact as
// "Link festlegen - Webseite ansehen"; the caption edit is labelled "Beschriftung:".
#include "common/layoutdialogs/ulinkform.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/settings/settings.h"
#include "platform/browser/browserview.h"
#include "platform/ui/windowplacement.h"
#include "tests/support/browserumgebung.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

QString LabelVon(QWidget* feld) {
    for (QLabel* l : feld->window()->findChildren<QLabel*>())
        if (l->buddy() == feld)
            return l->text();
    return {};
}

// The program's forms belong to a window of the test and go with it.
class LinkformArt : public ::testing::Test {
protected:
    void TearDown() override {
        programm.reset();
        SetSettingsProgram(TSettingsProgram::Satellite);
    }
    std::unique_ptr<QWidget> programm = std::make_unique<QWidget>();
};

} // namespace

TEST_F(LinkformArt, TheMainProgramOpensItWithThePageShown) {
    SetSettingsProgram(TSettingsProgram::MainProgram);
    LayoutFormenAnlegen(programm.get());
    EXPECT_EQ(Linkform->windowTitle(), QStringLiteral("Webseite aufsuchen - Link festlegen"));
    Linkform->show();
    EXPECT_EQ(Linkform->windowTitle(), QStringLiteral("Webseite aufsuchen - Link festlegen"));
    EXPECT_TRUE(Linkform->BrowserBtn->isChecked());
    ASSERT_NE(Linkform->WebBrowser1, nullptr);
    EXPECT_FALSE(Linkform->WebBrowser1->isHidden());
    EXPECT_EQ(Linkform->size(), SizeOnScreen(Linkform, QSize(1024, 720)).expandedTo(Linkform->minimumSize()));
    EXPECT_EQ(LabelVon(Linkform->BeschriftungsEd), QStringLiteral("Beschriftung:"));
    // Released, the form takes its compact place; pressed again, the page view comes back.
    Linkform->BrowserBtn->click();
    EXPECT_TRUE(Linkform->WebBrowser1->isHidden());
    Linkform->BrowserBtn->click();
    EXPECT_FALSE(Linkform->WebBrowser1->isHidden());
    EXPECT_EQ(Linkform->size(), SizeOnScreen(Linkform, QSize(1024, 720)).expandedTo(Linkform->minimumSize()));
}

TEST_F(LinkformArt, TheOtherProgramsOpenItCompact) {
    SetSettingsProgram(TSettingsProgram::Satellite);
    LayoutFormenAnlegen(programm.get());
    Linkform->show();
    EXPECT_EQ(Linkform->windowTitle(), QStringLiteral("Link festlegen - Webseite ansehen"));
    EXPECT_FALSE(Linkform->BrowserBtn->isChecked());
    ASSERT_NE(Linkform->WebBrowser1, nullptr);
    EXPECT_TRUE(Linkform->WebBrowser1->isHidden());
    EXPECT_EQ(LabelVon(Linkform->BeschriftungsEd), QStringLiteral("Beschriftung:"));
}
