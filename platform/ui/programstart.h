// What every program of the suite does right after creating its QApplication, in one place: numbers
// and dates follow the programs' one locale (platform/locale/programmlocale.h), Qt's own dialogs
// and buttons (open and save dialogs, standard buttons, print dialog) speak German,
// every window is kept on the screen it opens on and no larger than its free area, judged by its
// real frame once it is shown and whenever it changes its size,
// tooltips appear after the program's hint pause, and the help buttons and F1 open the suite's help
// viewer.
#pragma once

class QApplication;
class QWidget;

// Makes the programs' locale the default, loads Qt's German translations, installs the window
// keeper, the hint pause, the F1 key and the help viewer as the answer to help requests. Call once,
// after the QApplication exists and before the first window is created.
void ProgrammStartEinrichten(QApplication& app);
// True when Qt's German translations were found and installed.
bool QtDeutschGeladen();

// Milliseconds before a tooltip appears (the hint pause; 1000 until set).
int HinweisPause();
void SetHinweisPause(int ms);
