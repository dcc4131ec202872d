// The message box as the core prompt.
#include "common/controls/guiprompt.h"

#include "common/controls/zrmessagedlg.h"

int TGuiPrompt::message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return ZRMessageDlg(text, type, buttons, 0);
}

void InstallGuiPrompt(TMsgDlgLayout layout) {
    static TGuiPrompt prompt;
    SetMsgDlgLayout(layout);
    SetPrompt(&prompt);
}
