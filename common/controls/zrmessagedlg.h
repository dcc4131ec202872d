// ZRMessageDlg: every message and question of the suite goes through this function. It shows the
// message box TZRMsgDlg modally (through RunModal, so tests answer it) centred over the main window
// and returns the modal result: 6 Ja, 7 Nein, 1 OK, 2 Abbruch or any close of the box.
#pragma once
#include <QString>

// type: 0 "Warnung", 1 "Fehler", 2 "Information", 3 "Bestätigung", 4 "Meldung";
// buttons: bits 1 Ja, 2 Nein, 4 OK, 8 Abbruch. The help context is not used. A `caption` replaces
// the type's own caption.
int ZRMessageDlg(const QString& msg, int type, int buttons, int helpCtx = 0, const QString& caption = {});
