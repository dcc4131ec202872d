// Start argument of the catalogue programs.
#include "catalogue/core/katalogstart.h"

#include "common/base/pathutils.h"
#include "common/launch/launchargument.h"

#include <QFileInfo>

TKatalogStart KatalogStartLesen(const QStringList& args) {
    TKatalogStart s;
    if (args.size() < 2)
        return s;
    const QString arg = StartArgumentEntschluesseln(args.at(1));
    const QString klein = arg.toLower();
    if (!klein.contains(QLatin1String(".qdf")) && !klein.contains(QLatin1String(".qda")))
        return s;
    s.orvantoStarten = true;
    s.pfad = ChangeExtension(arg, QStringLiteral("qdf"));
    s.existiert = QFileInfo(s.pfad).isFile();
    return s;
}
