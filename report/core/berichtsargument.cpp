// Splitting the report program's command line.
#include "report/core/berichtsargument.h"

#include "common/launch/launchargument.h"

// Takes the argument apart from its end: first a trailing filter, then a start code; what remains
// is the path. "a+b.qdf|x&filter=3:2" gives the path "a+b.qdf", the start code "x" and the filter
// "filter=3:2", provided that no file is called "a b.qdf|x". The filter keeps its key, the form
// AussenfilterLesen expects.
TBerichtsArgument BerichtsArgumentZerlegen(const QString& argument,
                                           const std::function<bool(const QString&)>& dateiExistiert) {
    TBerichtsArgument a;
    QString rest = argument;
    const qsizetype amp = rest.lastIndexOf(QLatin1Char('&'));
    if (amp >= 0 && rest.mid(amp + 1).startsWith(QLatin1String("filter="), Qt::CaseInsensitive)) {
        a.filter = rest.mid(amp + 1);
        rest = rest.left(amp);
    }
    const qsizetype bar = rest.lastIndexOf(QLatin1Char('|'));
    if (bar >= 0 && !dateiExistiert(StartArgumentEntschluesseln(rest))) {
        a.startcode = rest.mid(bar + 1);
        rest = rest.left(bar);
    }
    a.pfad = rest;
    return a;
}

bool AussenfilterLesen(const QString& text, int& frage, QString& wert, QString* error) {
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (eq < 0 || text.left(eq).trimmed().toLower() != QLatin1String("filter"))
        return fail(QStringLiteral("Der Filter \"%1\" ist nicht lesbar (erwartet: filter=Frage:Wert).").arg(text));
    const QString rest = text.mid(eq + 1);
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    const QString nr = (colon < 0 ? rest : rest.left(colon)).trimmed();
    bool ok = false;
    // Written before the check, and an unreadable text leaves 0 here, so the caller must not use
    // frage after a false result.
    frage = nr.toInt(&ok);
    if (!ok || frage < 1)
        return fail(QStringLiteral("Die Filterfrage \"%1\" ist keine Fragenummer.").arg(nr));
    // Only the first colon separates: "filter=3:2:5" gives question 3 and the value "2:5".
    wert = colon < 0 ? QString() : rest.mid(colon + 1);
    return true;
}
