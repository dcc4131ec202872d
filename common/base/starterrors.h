// German explanations of the codes with which starting a program or document can fail, shown
// as a warning by the program launcher and the document command.
#pragma once
#include <QString>

// The German text of a start failure code; unknown codes give
// "Ein Unbekannter Fehler ist aufgetreten. (" + code + ")". Line breaks inside a text are CR LF.
QString ShellExecuteErrorText(quint32 code);
// How the text of a missing program file (code 2) names the file.
enum class TDateiNennung {
    Fett,        // in bold marks: "Datei ^f" + datei + "^f wurde nicht gefunden." (the interview starter)
    EigeneZeile, // on a line of its own: "Datei " CR LF datei CR LF " wurde nicht gefunden." (the browser)
};
// The same for the start of the program file `datei`: a missing file (2) names it as `nennung` says.
QString ShellExecuteErrorText(quint32 code, const QString& datei, TDateiNennung nennung = TDateiNennung::Fett);
