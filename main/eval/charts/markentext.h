// The text of a value mark: the value rounded to the configured number of decimals, halves away
// from zero, with grouped thousands in the given number format; whole values stay whole.
#pragma once
#include <QLocale>
#include <QString>

// Rounds `value` to `decimals` places, halves away from zero, working on its decimal digits so that
// 12.35 rounds to 12.4 although the double lies just below it.
double RoundHalfAway(double value, int decimals);

// The mark of a value: a value that is whole at three decimals is written without decimals;
// any other value with exactly `decimals` places (a negative count counts as 0). With `percent`
// a "%" follows.
QString MarkText(double value, int decimals, bool percent, const QLocale& locale);
