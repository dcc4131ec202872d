// Helpers of the data collection point windows.
#include "main/hub/dsptexte.h"

#include "common/dsp/dspconnect.h"

#include <QStringList>

// Prepares server replies for display and turns version texts into comparable numbers. A reply
// loses its angle spans, and each "^" becomes the similar character U+02C6, so it cannot act as a
// "^" mark; an unusable version counts as 6.0.
QString AlsKlartext(const QString& reply) {
    QString text = StripAngleSpans(reply);
    text.replace(QLatin1Char('^'), QStringLiteral("\u02C6"));
    return text;
}

namespace {
// `any` tells a missing number from a real 0.
int leadingNumber(const QString& part, bool* any) {
    qsizetype n = 0;
    while (n < part.size() && part[n].isDigit() && part[n].unicode() < 128)
        ++n;
    *any = n > 0;
    return part.left(n).toInt();
}
} // namespace

double DspVersionsnummer(const QString& version) {
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() < 2 || parts[1].isEmpty())
        return 6.0;
    bool majorOk = false;
    bool minorOk = false;
    const int major = leadingNumber(parts[0].trimmed(), &majorOk);
    const int minor = leadingNumber(parts[1].trimmed(), &minorOk);
    if (!majorOk || !minorOk)
        return 6.0;
    // "7.2b.1" gives 7 and 2, hence 7.2.
    return (QString::number(major) + QLatin1Char('.') + QString::number(minor)).toDouble();
}
