// General number format with a chosen decimal separator.
#include "common/counting/generalnumber.h"

#include <cmath>

// Turns doubles into text with the locale's decimal separator, either in general form with 15
// significant digits or with a capped number of decimals.
QString GeneralNumber(double v, const QLocale& locale) {
    // Negative zero also equals 0, so it comes out without a sign.
    if (v == 0 || std::isnan(v))
        return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // "1e+20" -> "1E20", "1e-05" -> "1E-5"
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        bool neg = exp.startsWith(QLatin1Char('-'));
        if (exp.startsWith(QLatin1Char('+')) || neg)
            exp.remove(0, 1);
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        s = mant + QLatin1Char('E') + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    const QString dp = locale.decimalPoint();
    if (dp != QLatin1String("."))
        s.replace(QLatin1Char('.'), dp);
    return s;
}

QString ZahlHoechstens(double v, int dezimalen, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    QString t = l.toString(v, 'f', dezimalen);
    const QString punkt = l.decimalPoint();
    // Only digits after a separator may be trimmed; without this test 100 would shrink to 1.
    if (t.contains(punkt)) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(punkt))
            t.chop(punkt.size());
    }
    // With two decimals, -0.004 rounds to -0.00, and trimming leaves -0.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}
