// German explanations of the codes with which starting a program or document can fail, shown
// as a warning by the program launcher and the document command.
#pragma once
#include <QString>

// The German text of a start failure code; unknown codes give
// "Ein Unbekannter Fehler ist aufgetreten. (" + code + ")". Line breaks inside a text are CR LF.
QString ShellExecuteErrorText(quint32 code);
// The same for the start of the program file `datei`: a missing file (2) names it on a line of its
// own: "Datei " CR LF datei CR LF " wurde nicht gefunden."
QString ShellExecuteErrorText(quint32 code, const QString& datei);
