// The version marker every program of the suite carries: a short text in the executable, made of a
// fixed lead-in and the suite's four-part version, that the updater and the set-up tools read from
// the program file without starting it.
#pragma once
#include <QString>

// The suite's version as built into this program ("6.10.0.0").
QString SuiteVersion();
// Keeps the marker in the program file; ProgrammStartEinrichten calls it.
void VersionsMarkeBehalten();
