// Version texts of the main program, shown by the splash, the program information and the main
// window's release label.
#pragma once
#include "common/launch/hauptprogrammsperre.h"

#include <QString>

inline const QString ProgrammVersion = QStringLiteral("6.10");
inline const QString ProgrammDatum = QStringLiteral("12/2026");
inline const QString ProgrammAusgabe = QStringLiteral("Ausgabe 2026");
inline const QString ProgrammTitel = HauptprogrammTitel();

// The version in force, set when the splash is shown.
QString& AktuelleVersion();
