// The suite's help viewer as a program sees it. The viewer program (OrvHilfe in the program folder)
// runs as a child of the program that asked for help: the first request starts it at the topic,
// later requests go to the viewer already open, and it ends with the program or when the user
// closes it. Being a program of its own, it stays usable while a dialog of the program is modal.
#pragma once
#include <QString>

// Shows `topic` in this program's help viewer, starting the viewer when none runs. False, with a
// German reason in `fehler`, when the viewer cannot be started.
bool HilfeViewerZeigen(int topic, QString* fehler = nullptr);
// The topic and page the viewer last reported showing (-1 and empty before the first report).
int HilfeViewerThema();
QString HilfeViewerSeite();
bool HilfeViewerLaeuft();
// The process id of this program's viewer; 0 when none runs.
qint64 HilfeViewerProzess();
// Ends this program's viewer, if one runs, and waits for it.
void HilfeViewerBeenden();

// The viewer program: <program folder>/OrvHilfe unless set (tests set the build's program folder).
QString HilfeViewerProgramm();
void SetHilfeViewerProgramm(const QString& pfad);
