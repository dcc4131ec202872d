// Value marks formatted from the value.
#include "main/eval/charts/markentext.h"

#include <QRegularExpression>
#include <cmath>

// Turns a value into the text of its mark, rounding on decimal digits instead of the binary
// double. MarkText calls RoundHalfAway twice, first with three decimals to see whether the value
// counts as whole, then with the requested number.
double RoundHalfAway(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    decimals = qBound(0, decimals, 15);
    // The shortest decimal text that reads back as the value, then rounded as text.
    QString text = QString::number(qAbs(value), 'g', 15);
    // Exponent notation has no plain digit string to cut, so very large and very small values are
    // rounded arithmetically.
    if (text.contains(QLatin1Char('e')))
        return std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0 || text.size() - dot - 1 <= decimals)
        return value;
    QString digits = text.left(dot) + text.mid(dot + 1, decimals);
    // For 12.35 and one decimal, digits is "123" and the next digit is 5, giving "124" and then
    // 12.4.
    const bool up = text.at(dot + 1 + decimals) >= QLatin1Char('5');
    if (up) {
        int i = int(digits.size()) - 1;
        while (i >= 0) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // All digits were nines: 9.96 at one decimal turns "99" into "00", then "100", which is
        // 10.
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    const double magnitude = digits.toDouble() / std::pow(10.0, decimals);
    return value < 0 ? -magnitude : magnitude;
}

QString MarkText(double value, int decimals, bool percent, const QLocale& locale) {
    decimals = qMax(0, decimals);
    const double three = RoundHalfAway(value, 3);
    QString text;
    // 4.0004 counts as 4 and is written "4" even when two decimals are asked for.
    if (three == std::floor(three) && qAbs(three) < 1e15)
        text = locale.toString(three, 'f', 0);
    else
        text = locale.toString(RoundHalfAway(value, decimals), 'f', decimals);
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).remove(QRegularExpression(QStringLiteral("[^1-9]"))).isEmpty())
        text.remove(0, 1); // no "-0"
    if (percent)
        text += QLatin1Char('%');
    return text;
}
