// The hand-over file param_<computer name>.txt: the main program writes the survey it hands to a
// started program into it, and the started program takes the survey from it when its own command
// line names none. Two lines ending in CR LF: the time of writing in ISO 8601 (with milliseconds
// and the offset from UTC) and the full path of the survey's questions database, blanks kept.
// A file is valid for less than 4 seconds, and only when the current user owns it.
#pragma once
#include <QDateTime>
#include <QString>

// Name of the browser-start marker in the temporary folder.
inline constexpr const char* BrowserStartMarker = "browserstart.txt";

// folder + prefix + "_" + computer name + ".txt" (a "/" is added to a folder without one).
QString ParameterDateiName(const QString& folder, const QString& prefix, const QString& computerName);

// Deletes the browser-start marker in `tempFolder` (when there is one), then, when `schreiben` is
// set, writes the hand-over file for `surveyPath` with the time `now`. False with `error` when the
// hand-over file could not be written (a previous file then stays whole).
bool ParameterDateiSchreiben(const QString& folder, const QString& prefix, const QString& computerName,
                             const QString& surveyPath, bool schreiben, const QString& tempFolder,
                             const QDateTime& now, QString* error = nullptr);

// The survey path from the hand-over file, or empty: the file must exist, be owned by the current
// user, have a first line that reads as an ISO 8601 time less than 4 seconds away from `now`
// (before or after) and a non-empty second line.
QString ParamDateiLesen(const QString& folder, const QString& prefix, const QString& computerName,
                        const QDateTime& now);
