// The main program's command line: one argument made of the survey path (blanks written as "+"),
// then optionally "&" and the start mode, then "&" and the start action. Modes in use: "sman"
// (started from the course manager) and "ovx10" (close without asking); actions: "druck" or
// "druck=<count>" (open the paper layout) and "auswerten" (open the evaluation window).
#pragma once
#include <QString>

struct TKommandozeile {
    QString surveyPath;  // the questions database (".qdf") the argument names; empty when none
    QString startModus;  // lower case, at most 100 characters
    QString startAktion; // lower case; "druck" also when a count was given
    int druckAnzahl = 1; // the count of "druck=<count>", else 1
};

// Splits the first command-line argument. The survey part ends at the "&" that follows its
// ".qdf" or ".qda" (else at the first "&"), so a path that holds "&" itself stays whole; "+" in
// it is read as a blank unless the path exists with its "+". A ".qda" path names its ".qdf".
// The path keeps its letter case.
TKommandozeile KommandozeileAuswerten(const QString& argument);
