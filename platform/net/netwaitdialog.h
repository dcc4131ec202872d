// The waiter of the windowed programs: while a request runs the windows keep painting, no user
// input reaches them, and after a moment the progress window "Fortschritt" appears with the
// request's caption and the button "Abbrechen", which cancels the request. The window is modal,
// so no second command can start meanwhile.
#pragma once
#include "platform/net/netwait.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TNetWaitDialog : public QDialog {
    Q_OBJECT
public:
    explicit TNetWaitDialog(TNetPending& pending, QWidget* parent = nullptr);
    QLabel* Label1;
    QPushButton* AbbrechenBtn;

    void AbbrechenBtnClick();

protected:
    void reject() override { AbbrechenBtnClick(); }

private:
    TNetPending& pending_;
};

class TGuiNetWait : public TNetWait {
public:
    // Milliseconds before the progress window appears.
    int delayMs = 300;
    void wait(TNetPending& pending) override;
};

// Makes the progress window the waiter of every later request of the program.
void InstallNetWaitDialog();
