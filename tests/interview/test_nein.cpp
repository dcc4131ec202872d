// "Nein" on the save panel ends the interview run, as the runner shows the answer form: modally,
// for respondent after respondent. Nothing is stored; with the interview lock the run ends only
// after the right password, as every other way out.
#include "interviewtest.h"

#include "common/controls/passworddlg.h"
#include "common/settings/settings.h"
#include "interview/antwortform.h"
#include "interview/speedbutton.h"
#include "platform/ui/modalresponder.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

class NeinTest : public AntwortFormSurveyTest {
protected:
    // The answer form run as the runner runs it; `schritte` act while it is up. Its modal result.
    int laufen(TAntwortForm_s& f, const std::function<void()>& schritte, const QStringList& passwoerter = {}) {
        int versuch = 0;
        ScopedModalResponder r([&](QDialog* d) {
            if (d == &f) {
                schritte();
                return kDialogResult;
            }
            if (auto* p = qobject_cast<TPasswordDlg*>(d))
                p->Password->setText(passwoerter.value(versuch++));
            return int(mrOk);
        });
        return RunModal(&f);
    }
    // From the start page to the save panel with the first answer of question 1 chosen.
    static void bisZumSichern(TAntwortForm_s& f) {
        f.VorwaertsBtnClick();
        f.ButtonList[0]->click();
        while (!f.SichernModus && f.Seite != 0)
            f.VorwaertsBtnClick();
    }
    TestPrompt prompt{true};
};

TEST_F(NeinTest, NeinOnTheSavePanelEndsTheRunAndStoresNothing) {
    TAntwortForm_s f(tf);
    ASSERT_TRUE(f.vorbereiten());
    bool panel = false;
    const int ergebnis = laufen(f, [&] {
        bisZumSichern(f);
        panel = f.SichernModus && f.SichernPanel->isVisible();
        f.NeinBtn2->click();
    });
    EXPECT_TRUE(panel);
    EXPECT_EQ(ergebnis, mrNo);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(tf->AntwortenDB().recordCount(QStringLiteral("answers")), 0);
}

TEST_F(NeinTest, WithTheLockTheRunEndsOnlyAfterThePassword) {
    Settings().interviewlock = true;
    Settings().interviewpassword = QStringLiteral("Geheim");
    TAntwortForm_s f(tf);
    ASSERT_TRUE(f.vorbereiten());
    bool offenNachFalschem = false;
    int seiteNachFalschem = -1;
    const int ergebnis = laufen(
        f,
        [&] {
            f.NeinBtn2->click(); // wrong password: the next respondent's start page
            offenNachFalschem = f.isVisible();
            seiteNachFalschem = f.Seite;
            f.NeinBtn2->click();
        },
        {QStringLiteral("geheim"), QStringLiteral("Geheim")});
    EXPECT_TRUE(offenNachFalschem);
    EXPECT_EQ(seiteNachFalschem, 0);
    EXPECT_EQ(ergebnis, mrNo);
    EXPECT_EQ(tf->AntwortenDB().recordCount(QStringLiteral("answers")), 0);
}
