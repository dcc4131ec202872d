// The installed prompt.
#include "common/base/prompt.h"

namespace {
// One pointer for all threads, unlike the per-thread progress.
TPrompt* g_prompt = nullptr;
}

void SetPrompt(TPrompt* prompt) { g_prompt = prompt; }

TPrompt* CurrentPrompt() { return g_prompt; }

// Tests the most cautious button first, so mbYesNoCancel (11) gives mrCancel and mbYesNo (3) mrNo.
int DefaultAnswer(TMsgDlgButtons buttons) {
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbOK)
        return mrOk;
    // Also reached when buttons is 0.
    return mrYes;
}

int AskUser(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return g_prompt ? g_prompt->message(text, type, buttons) : DefaultAnswer(buttons);
}
