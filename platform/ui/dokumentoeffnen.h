// Opening a written document (a workbook, a report) in the program the desktop names for its kind.
// Tests install an opener of their own; without one, a platform without a screen opens nothing.
#pragma once
#include <QString>

#include <functional>

// True when a program took the document; false when the desktop has none for it.
bool DokumentOeffnen(const QString& pfad);

using DokumentOeffner = std::function<bool(const QString& pfad)>;
// Installs the opener every later DokumentOeffnen uses (an empty function: the desktop's); returns
// the previous one.
DokumentOeffner SetDokumentOeffner(DokumentOeffner oeffner);
