// Diagnostic timing log: lines with the time of day, the milliseconds since program start and a
// short text, appended to a plain-text file to see where long operations spend their time.
// Nothing is written unless logging is switched on (setting "logging") and a log file is named.
#pragma once
#include <QString>

void SetTimingLogEnabled(bool enabled);
bool TimingLogEnabled();
void SetTimingLogFileName(const QString& fileName);
QString TimingLogFileName();
// Milliseconds since program start.
qint64 TimingLogElapsed();
// Appends "<time of day> [<ms since start> msec] - <text>" and CR LF to the log file; with clear
// set the file is emptied first. Does nothing while logging is off or no file is named.
void TimingLog(const QString& text, bool clear = false);
