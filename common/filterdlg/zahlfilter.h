// The filter text of a number question as the user types it: a number, or a range written lower
// bound, blank, "..", blank, upper bound, in the user's number format.
#pragma once
#include <QChar>
#include <QString>

// Normalises the entry: blanks around it and everything from the first ";" dropped, characters
// other than digits, ",", "." and "-" dropped, blanks put around "..", the decimal mark made the
// user's (`dezimal`). `gueltig` tells whether the result reads as a number or as a range of two
// numbers; an entry with nothing left is valid and gives the empty filter.
QString ZahlFilterNormalisieren(const QString& eingabe, QChar dezimal, bool* gueltig);
