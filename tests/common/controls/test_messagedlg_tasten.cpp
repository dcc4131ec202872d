// The message box answered from the keyboard, as AskUser shows it in the windowed programs: Return
// presses the focused button, a caption's letter its button, Escape closes the box; any other key
// rings the bell and the box keeps waiting.
#include "common/controls/guiprompt.h"
#include "common/controls/zrmsgdlg.h"
#include "platform/ui/klingel.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>

#include "controlstest.h"

namespace {

class MessageDlgKeys : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        InstallGuiPrompt(TMsgDlgLayout::Main);
        previousBell_ = SetKlingelHook([this] { ++bells; });
    }
    void TearDown() override {
        SetKlingelHook(previousBell_);
        SetMsgDlgLayout(TMsgDlgLayout::Satellite);
        SetPrompt(nullptr);
        ControlsTest::TearDown();
    }
    int bells = 0;

private:
    std::function<void()> previousBell_;
};

// A key as the keyboard gives it: to the widget that has the focus, a button of the box.
void press(TZRMsgDlg* box, int key) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target && target->window() == box);
    QTest::keyClick(target, Qt::Key(key));
}

TEST_F(MessageDlgKeys, KeysAnswerTheBoxAndOtherKeysRing) {
    struct Case {
        const char* name;
        TMsgDlgButtons buttons;
        std::vector<int> keys;
        int result;
        int bells;
    };
    const Case cases[] = {
        {"Return presses Ja, which has the focus", mbYesNo, {Qt::Key_Return}, mrYes, 0},
        {"Enter of the number block too", mbYesNo, {Qt::Key_Enter}, mrYes, 0},
        {"Return presses the button the focus went to", mbYesNo, {Qt::Key_Tab, Qt::Key_Return}, mrNo, 0},
        {"j", mbYesNo, {Qt::Key_J}, mrYes, 0},
        {"n", mbYesNo, {Qt::Key_N}, mrNo, 0},
        {"Escape closes as the close box", mbYesNo, {Qt::Key_Escape}, mrCancel, 0},
        {"a digit rings, the box waits for j", mbYesNo, {Qt::Key_3, Qt::Key_J}, mrYes, 1},
        {"letters of buttons not shown ring", mbYesNoCancel, {Qt::Key_X, Qt::Key_O, Qt::Key_A}, mrCancel, 2},
        {"o", mbOKCancel, {Qt::Key_O}, mrOk, 0},
        {"j without a Ja button rings", mbOK, {Qt::Key_J, Qt::Key_Return}, mrOk, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bells = 0;
        bool waited = true;
        ScopedModalResponder responder([&](QDialog* d) {
            auto* box = qobject_cast<TZRMsgDlg*>(d);
            EXPECT_NE(box, nullptr);
            if (!box)
                return 2;
            QApplication::processEvents();
            for (std::size_t i = 0; i < c.keys.size(); ++i) {
                // Every key before the last leaves the box open.
                if (i > 0 && !box->isVisible())
                    waited = false;
                press(box, c.keys[i]);
            }
            return kDialogResult;
        });
        EXPECT_EQ(AskUser(QStringLiteral("Einen neuen Datensatz anlegen?"), mtConfirmation, c.buttons), c.result);
        EXPECT_TRUE(waited);
        EXPECT_EQ(bells, c.bells);
    }
}

} // namespace
