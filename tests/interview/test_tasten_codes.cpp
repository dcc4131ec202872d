// The closing page offers one "Nein", the save panel's, never the button bar's beside it.
#include "interviewtest.h"

#include "interview/antwortform.h"
#include "interview/speedbutton.h"
#include "platform/ui/modalresponder.h"

#include <QPushButton>

#include <gtest/gtest.h>

class TastenCodesTest : public AntwortFormSurveyTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(TastenCodesTest, TheClosingPageShowsOnlyTheSavePanelsNein) {
    TAntwortForm_s f(tf);
    ASSERT_TRUE(f.vorbereiten());
    f.VorwaertsBtnClick();
    f.ButtonList[0]->click();
    while (!f.SichernModus && f.Seite != 0)
        f.VorwaertsBtnClick();
    ASSERT_TRUE(f.SichernModus);
    EXPECT_TRUE(f.SichernPanel->isVisibleTo(&f));
    EXPECT_TRUE(f.NeinBtn2->isVisibleTo(&f));
    EXPECT_FALSE(f.NeinBtn->isVisibleTo(&f));
}
