// The start of the main program orvanto4 after its QApplication exists: the shared start, the
// settings, the message box and progress window, the splash, the long-lived forms in their order,
// the hooks of the parts, and the main window, shown. The program's main() and the screen tests
// start it through here, so a test sees the windows as a user does.
#pragma once

class QApplication;
class THauptDlg;

// Sets everything up and shows the main window; the caller runs the message loop.
THauptDlg* Orvanto4Starten(QApplication& app);
// Deletes the main window and the long-lived forms Orvanto4Starten made.
void Orvanto4Beenden(THauptDlg* haupt);
