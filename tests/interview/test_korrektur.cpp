// The kiosk's correction dialog of a number outside its range cannot be left with Escape: it stays
// until a value within the range is typed, and that value is the answer (not an empty slot).
#include "interviewtest.h"

#include "common/controls/minmaxdlg.h"
#include "common/controls/numedit.h"
#include "interview/antwortform.h"
#include "platform/ui/modalresponder.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

class KorrekturTest : public AntwortFormSurveyTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(KorrekturTest, EscapeKeepsTheDialogUntilTheValueAskedForIsTyped) {
    QStringList verlauf;
    ScopedModalResponder r([&](QDialog* d) {
        auto* m = qobject_cast<Tminmaxdlg*>(d);
        if (!m)
            return int(mrOk);
        QTest::keyClick(m->MinMaxEdit, Qt::Key_Escape); // still 12
        verlauf << (m->isVisible() ? "offen" : "zu");
        m->MinMaxEdit->setText(QStringLiteral("7"));
        QTest::keyClick(m->MinMaxEdit, Qt::Key_Escape);
        verlauf << (m->isVisible() ? "offen" : "zu");
        return kDialogResult;
    });
    TAntwortForm_s f(tf);
    ASSERT_TRUE(f.vorbereiten());
    f.VorwaertsBtnClick();
    while (f.Seite < kZahl)
        f.VorwaertsBtnClick();
    ASSERT_EQ(f.Seite, kZahl);
    f.MassEdit->setText(QStringLiteral("12"));
    QTest::keyClick(f.MassEdit, Qt::Key_Return);
    EXPECT_EQ(verlauf, (QStringList{"offen", "zu"}));
    EXPECT_EQ(f.Seite, kZahlFrei);
    EXPECT_EQ(f.Interview().Wert(kZahl), 7);
}
