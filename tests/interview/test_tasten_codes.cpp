// The answer buttons hint "Antwort anklicken oder Zeichen auf der Tastatur eintippen": a typed key
// picks the button whose code it is (the letter of a choice, the number of a scale point) also
// while the codes are hidden and the buttons read "°" and "#". The closing page offers one "Nein",
// the save panel's, never the button bar's beside it.
#include "interviewtest.h"

#include "interview/antwortform.h"
#include "interview/speedbutton.h"
#include "platform/ui/modalresponder.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class TastenCodesTest : public AntwortFormSurveyTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(TastenCodesTest, AKeyPicksTheButtonOfItsCodeWhetherCodesAreShownOrNot) {
    const struct {
        int frage;
        Qt::Key taste;
        int knopf;   // the button it picks (0-based)
        double wert; // stored when the page is left
        const char* caption;
    } faelle[] = {
        {kEinfach, Qt::Key_C, 2, 4, "°"},
        {kMehrfach, Qt::Key_B, 1, 2, "#"},
        {kSkala, Qt::Key_4, 3, 4, "°"},
    };
    for (bool codes : {false, true}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(testing::Message() << "Frage " << f.frage << (codes ? " mit Codes" : " ohne Codes"));
            TAntwortForm_s form(tf);
            ASSERT_TRUE(form.vorbereiten());
            form.SetCodeZeigen(codes);
            form.VorwaertsBtnClick();
            while (form.Seite < f.frage)
                form.VorwaertsBtnClick();
            ASSERT_GT(form.ButtonList.size(), f.knopf);
            if (!codes) {
                EXPECT_EQ(form.ButtonList[f.knopf]->text(), QString::fromUtf8(f.caption));
            }
            EXPECT_EQ(form.ButtonList[f.knopf]->toolTip(),
                      QStringLiteral("Antwort anklicken oder Zeichen auf der Tastatur eintippen"));
            QTest::keyClick(&form, f.taste);
            for (int i = 0; i < form.ButtonList.size(); ++i)
                EXPECT_EQ(form.ButtonList[i]->isChecked(), i == f.knopf) << "Knopf " << i;
            form.VorwaertsBtnClick();
            EXPECT_EQ(form.Interview().Wert(f.frage), f.wert);
        }
    }
}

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
