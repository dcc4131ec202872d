// The questionnaire description file written beside an exported data file: one line per question
// of the survey with its text, short text and items, in the long form also type, item count, scale
// bounds, number bounds and decimals. The columns of the data file can be read with it without the
// survey's databases.
//
// UTF-8 with byte-order mark, CR LF line ends. A field holding the separator, a double quote or a
// line break is enclosed in double quotes with the quotes inside doubled, so every field reads back
// exactly (the items field joins the item texts by ";" whatever the separator is).
#pragma once
#include <QChar>
#include <QString>

class TFragenliste;

// The description file of the data file `datei`: its folder, its name without extension,
// "-fragebogen.txt".
QString FragebogenTextName(const QString& datei);

// Writes the description of every question of `fragen` (entries 1 to the last) for the data file
// `fname`; does nothing when `fname` is empty. False with a German message when it cannot be
// written.
bool FragebogenTextSchreiben(const TFragenliste& fragen, const QString& fname, bool mitTypInfo, QChar FrageTrenner,
                             QString* fehler = nullptr);
