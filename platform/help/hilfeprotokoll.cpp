// The request and report lines between a program and its help viewer.
#include "platform/help/hilfeprotokoll.h"

#include <QStringList>

namespace HilfeProtokoll {

// The text has no line end; whoever sends it must add one.
QString ThemaZeile(int topic) {
    return QStringLiteral("thema %1").arg(topic);
}

// "thema 12" gives 12; "thema 12 x" has three parts and gives -1. Negative numbers are refused, so
// -1 stays free as the sign of failure.
int ThemaLesen(const QString& zeile) {
    const QStringList teile = zeile.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (teile.size() != 2 || teile.at(0) != QLatin1String("thema"))
        return -1;
    bool ok = false;
    const int topic = teile.at(1).toInt(&ok);
    return ok && topic >= 0 ? topic : -1;
}

QString SeiteZeile(int topic, const QString& url) {
    return QStringLiteral("seite %1 %2").arg(topic).arg(url);
}

// Sets *topic and *url only once the whole line is valid; both must point to something. An address
// with a space would make four parts and be refused.
bool SeiteLesen(const QString& zeile, int* topic, QString* url) {
    const QStringList teile = zeile.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (teile.size() != 3 || teile.at(0) != QLatin1String("seite"))
        return false;
    bool ok = false;
    const int t = teile.at(1).toInt(&ok);
    if (!ok)
        return false;
    *topic = t;
    *url = teile.at(2);
    return true;
}

} // namespace HilfeProtokoll
