// How a program started by the main program finds its survey: the first command-line argument
// (blanks may be written as "+"), or, when that names no existing file and the main settings file
// allows it, the hand-over file of the data folder. A survey that came from either way makes the
// program start the main program again with that survey when it ends.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

struct TStartArgument {
    QString path;             // the survey path named by the caller (may not exist), else empty
    bool existiert = false;   // the path names an existing file
    bool vonAufrufer = false; // came from the command line or the hand-over file and exists:
                              // start the main program again at the end
    bool ausParameterDatei = false;
};

// True when the main settings file allows the hand-over file: [start] paramfile missing, empty
// or exactly "1".
bool ParamDateiErlaubt(const QString& mainIni);

// The folder of the hand-over file for the main settings file: its data folder (GetDatenPfad).
QString ParamDateiOrdner(const QString& mainIni);

// Reads the argument of `args` (the program's arguments, the program itself first) and, when
// needed and allowed, the hand-over file in `handOverFolder` for `computerName`.
TStartArgument StartArgumentLesen(const QStringList& args, bool paramDateiErlaubt,
                                  const QString& handOverFolder, const QString& computerName,
                                  const QDateTime& now = QDateTime::currentDateTime());

// The same with the settings of `mainIni` and this computer's name.
TStartArgument StartArgumentLesen(const QStringList& args, const QString& mainIni);

// Starts the main program orvanto4 of `programFolder` again with `surveyPath` as its argument
// (an argument list, no shell). False when it could not be started.
bool HauptprogrammStarten(const QString& programFolder, const QString& surveyPath);
