// Opening a written document (a workbook, a report), a folder or an address in the program the
// desktop names for its kind. Tests install an opener of their own; without one, a platform
// without a screen opens nothing.
#pragma once
#include <QString>

#include <functional>

// True when a program took the document; false when the desktop has none for it or its opener
// reported a failure, with the reason in `grund` (a German sentence for the user, never the
// opener's own output). `pfad` is a local path or an address with its scheme ("https://...").
bool DokumentOeffnen(const QString& pfad, QString* grund = nullptr);

using DokumentOeffner = std::function<bool(const QString& pfad, QString* grund)>;
// Installs the opener every later DokumentOeffnen uses (an empty function: the desktop's); returns
// the previous one.
DokumentOeffner SetDokumentOeffner(DokumentOeffner oeffner);

// The desktop's opener: the desktop's "xdg-open" (found on PATH) with the document, or Qt's desktop
// services where there is none. A failure the opener reports within `warteMs` gives false and the
// reason its exit code stands for; what it wrote to its error output goes to the program's log
// (Qt's warning output) only. An opener still running after that counts as a program that took
// the document and is left running.
bool DesktopOeffnen(const QString& pfad, QString* grund, int warteMs = 5000);
