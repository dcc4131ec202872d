// Numbers as the suite writes them in texts and result strings: the general format with up to 15
// significant digits, the decimal separator of a locale, no group separators, and an exponent
// ("1E20", "1E-5") only for very large or very small magnitudes.
#pragma once
#include <QLocale>
#include <QString>

QString GeneralNumber(double v, const QLocale& locale = QLocale());

// A number with at most `dezimalen` decimals, rounded there, its trailing zeros dropped ("3",
// "3,25", "0,333333"), without group separators; never "-0".
QString ZahlHoechstens(double v, int dezimalen, const QLocale& locale = QLocale());
