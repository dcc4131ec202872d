// Program-wide defaults and switches shared by every program: release texts of generated web
// forms, the paper size of the paper layouts, the name of the list of data collection points, the
// placeholder texts of entries not yet made, and the switches read from the settings.
#pragma once
#include <QString>

inline const QString ReleaseYear = QStringLiteral("2025");
inline const QString ReleaseMonth = QStringLiteral("12/2025");
constexpr int PaperHeight = 2970; // tenths of a millimetre (A4)
constexpr int PaperWidth = 2100;  // tenths of a millimetre (A4)
inline const QString ServerListFile = QStringLiteral("ovwinwww2.txt");
inline const QString PlaceholderQuestionText = QStringLiteral("-- Fragetext festlegen --");
inline const QString PlaceholderAnswers = QStringLiteral("- Antworten fehlen noch -");
inline const QString PlaceholderUnit = QStringLiteral("- Maßeinheit fehlt noch -");
inline const QString PlaceholderMissing = QStringLiteral("-- fehlt noch, hier eintragen --");

// Switches filled by the settings reader (settings "intranet" and "touchscreen"); off at start.
// The logging switch belongs to the timing log (timinglog.h).
struct TProgramSwitches {
    bool intranet = false;
    bool touchscreen = false;
};
TProgramSwitches& ProgramSwitches();
