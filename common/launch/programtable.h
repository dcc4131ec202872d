// The program table of the suite: which program a number stands for, and where its executable
// lies in the program folder. The main program starts every satellite through this table.
#pragma once
#include <QString>

// Program name of a program number (21..31, 40..47, 50); empty for a number without a program.
QString ProgrammNameVonNummer(int nummer);

// True for the web form designers (30, 41, 47), after which the browser delay notice is started.
bool IstWebFormDesigner(int nummer);

// Name of the browser delay notice, started beside a web form designer.
inline constexpr const char* BrowserWarteProgramm = "browser_wait";

// The executable of `name` in `folder`: the file of exactly that name when it exists, else a file
// whose name differs from it only in letter case, else folder + name (which then does not exist).
// An empty name gives an empty path.
QString ProgrammDatei(const QString& folder, const QString& name);

// True when `path` is an existing file the user may execute.
bool IstStartbar(const QString& path);
