// Re-sorting the questions of the open survey: the re-sort list read from the questions table, and
// the new order stored together with the per-question lists of the survey's settings file.
#pragma once
#include "main/design/core/aufbauregeln.h"

#include <QList>
#include <QPair>
#include <QString>

class TTableForm;

// The questions (computed variables not) as rows of the re-sort list, in number order. False with
// an error text when the questions cannot be read.
bool UmsortZeilenLesen(TTableForm& tf, QList<TUmsortZeile>& zeilen, QString* fehler = nullptr);

// Stores the order of `umsortierung`: each question whose number or block changed gets its new
// ones (`alt`: number and block of each row when the list was read), and the per-question lists of
// the settings file follow. One transaction; the settings file is written before it commits, and a
// failure of either leaves both as they were.
bool UmsortierungSpeichern(TTableForm& tf, const TUmsortierung& umsortierung,
                           const QList<QPair<int, int>>& alt, QString* fehler = nullptr);
