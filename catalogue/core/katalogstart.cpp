// Start argument of the catalogue programs.
#include "catalogue/core/katalogstart.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/launch/launchargument.h"
#include "common/settings/settings.h"

#include <QFileInfo>

// Turns the program's start argument into the survey to offer and the wish to start the main
// program again, and looks up the two folders in the settings file. KatalogStartLesen only
// inspects the argument; FragebogenAnbieten then asks the user, and only if the file was found.
TKatalogStart KatalogStartLesen(const QStringList& args) {
    TKatalogStart s;
    if (args.size() < 2)
        return s;
    const QString arg = StartArgumentEntschluesseln(args.at(1));
    const QString klein = arg.toLower();
    // The lower-case copy serves the search only; the path is built from arg, so "Test.QDA" leads
    // to "Test.qdf".
    if (!klein.contains(QLatin1String(".qdf")) && !klein.contains(QLatin1String(".qda")))
        return s;
    s.orvantoStarten = true;
    s.pfad = ChangeExtension(arg, QStringLiteral("qdf"));
    s.existiert = QFileInfo(s.pfad).isFile();
    return s;
}

bool FragebogenAnbieten(const TKatalogStart& start) {
    return start.existiert &&
           AskUser(QStringLiteral("Fragebogen ") + QFileInfo(start.pfad).fileName() + QStringLiteral(" jetzt öffnen?"),
                   mtConfirmation, mbYesNo) == mrYes;
}

TKatalogOrdner KatalogOrdnerLesen(const QString& ini) {
    TKatalogOrdner o;
    o.daten = GetDatenPfad(ini);
    o.katalog = GetKatalogPfad(ini);
    return o;
}
