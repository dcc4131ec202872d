// Numbers shown and read in the user's number format (QLocale()), as the edit controls use them:
// up to 15 significant digits, no thousands separators.
#pragma once
#include <QString>

QString FloatToStrLocal(double value);
// Reads a number in the user's format; false when the text is not one.
bool StrToFloatLocal(const QString& text, double* value);
