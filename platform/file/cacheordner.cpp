// The suite's folder in the user's cache folder, the user's alone.
#include "platform/file/cacheordner.h"

#include "platform/file/eigenerordner.h"

#include <QDir>
#include <QFileInfo>

// Builds the path from the environment alone, then makes the folders from the top down, the upper
// one secured before the lower is made in it.
QString SuitenCacheordnerPfad() {
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.startsWith(u'/')) {
        const QString heim = qEnvironmentVariable("HOME");
        if (!heim.startsWith(u'/'))
            return {};
        cache = heim + QStringLiteral("/.cache");
    }
    return QDir::cleanPath(cache + QStringLiteral("/orvanto4"));
}

QString EigenerCacheordner(const QString& unterordner) {
    const QString suite = SuitenCacheordnerPfad();
    // For /home/a/.cache/orvanto4 either /home/a/.cache or /home/a must exist. The test comes
    // first because EigenenOrdnerSichern() would make missing parents.
    if (suite.isEmpty() || !OrdnerOderObenVorhanden(QFileInfo(suite).absolutePath()) || !EigenenOrdnerSichern(suite))
        return {};
    if (unterordner.isEmpty())
        return suite;
    const QString ordner = QDir::cleanPath(suite + u'/' + unterordner);
    return EigenenOrdnerSichern(ordner) ? ordner : QString();
}
