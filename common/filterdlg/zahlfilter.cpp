// Normalising number filters.
#include "common/filterdlg/zahlfilter.h"

#include <QLocale>

namespace {

// Brings a typed number or range into one spelling and reports whether it is valid. The text is
// cut at the first semicolon, stripped of foreign characters and given the wanted decimal sign;
// then istZahl checks the number or both ends of the range.
bool istZahl(const QString& text, QChar dezimal) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (dezimal != QLatin1Char('.'))
        t.replace(dezimal, QLatin1Char('.'));
    bool ok = false;
    QLocale::c().toDouble(t, &ok);
    return ok;
}

} // namespace

QString ZahlFilterNormalisieren(const QString& eingabe, QChar dezimal, bool* gueltig) {
    QString e = eingabe.trimmed();
    const qsizetype semikolon = e.indexOf(QLatin1Char(';'));
    if (semikolon >= 0)
        e.truncate(semikolon);
    QString rein;
    for (QChar c : e)
        if (c.isDigit() && c.unicode() < 128)
            rein += c;
        else if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-'))
            rein += c;
    e = rein;
    if (e.isEmpty()) {
        if (gueltig)
            *gueltig = true;
        return e;
    }
    // The marker shields the range's ".." while single dots and commas are unified: with a decimal
    // comma "1.5..3" becomes "1,5 .. 3".
    const QChar marke(0x01);
    const qsizetype p = e.indexOf(QStringLiteral(".."));
    if (p >= 0) {
        e.replace(p, 2, marke);
        if (p > 0 && p < e.size() - 1)
            e.replace(p, 1, QStringLiteral(" ") + marke + QStringLiteral(" "));
    }
    if (dezimal == QLatin1Char(','))
        e.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        e.replace(QLatin1Char(','), QLatin1Char('.'));
    e.replace(marke, QStringLiteral(".."));

    bool ok;
    const qsizetype q = e.indexOf(QStringLiteral(".."));
    // Both ends are required, so "5.." is returned but reported as invalid.
    if (q >= 0)
        ok = istZahl(e.left(q), dezimal) && istZahl(e.mid(q + 2, 20), dezimal);
    else
        ok = istZahl(e, dezimal);
    if (gueltig)
        *gueltig = ok;
    return e;
}
