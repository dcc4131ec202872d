// How core code asks or tells the user something without knowing about windows. The GUI installs
// a TPrompt that shows the suite's message dialog; tests install one that answers at once.
// Message types, button bits and modal results use the numbers of the standard message box.
#pragma once
#include <QString>

enum TMsgDlgType : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

enum TMsgDlgBtn : int { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = int;  // or-ed TMsgDlgBtn bits
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

class TPrompt {
public:
    virtual ~TPrompt() = default;
    // Shows `text` with the given type and buttons and returns the modal result.
    virtual int message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
};

// Installs the prompt every later AskUser() goes to (nullptr: none). Not owned.
void SetPrompt(TPrompt* prompt);
TPrompt* CurrentPrompt();

// Asks through the installed prompt. Without one (a program without windows) the answer is the
// safe default: OK for a message, Cancel or No for a question.
int AskUser(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);
// The answer AskUser gives when no prompt is installed.
int DefaultAnswer(TMsgDlgButtons buttons);
