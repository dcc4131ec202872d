// What the interview programs tell a test that runs them as a whole program: report lines appended
// to the file named by an environment variable, and a picture of a window as the screen shows it.
// Nothing happens when the variable is not set.
#pragma once
#include <QString>

class QWidget;

// Appends `zeile` to the file named by the variable `variable`.
void ProgrammBericht(const char* variable, const QString& zeile);
// Saves the window with its frame (the screen's picture where there is one) to the file named by
// the variable `variable`.
void FensterBild(const char* variable, QWidget* fenster);
