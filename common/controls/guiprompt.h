// The prompt of the windowed programs: core code that asks the user (AskUser) gets the suite's
// message box. Programs install it at start.
#pragma once
#include "common/base/prompt.h"
#include "common/controls/zrmsgdlg.h"

class TGuiPrompt : public TPrompt {
public:
    int message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
};

// Chooses the message box layout of the program and makes the message box the answer to every
// AskUser() from then on.
void InstallGuiPrompt(TMsgDlgLayout layout);
