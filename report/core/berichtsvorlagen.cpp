// The delivered report templates.
#include "report/core/berichtsvorlagen.h"

#include "report/core/berichtskern.h"

// Loads one of four built-in JSON templates by size and mode and writes the report's heading,
// foreword, summary and path into it.
static void vorlagenEinbinden() { Q_INIT_RESOURCE(berichtsvorlagen); }

bool BerichtsVorlageLaden(bool gross, bool startModus, TReportTemplate& out, QString* error) {
    // Q_INIT_RESOURCE has to run before the ":/" path is opened, because a linker may drop a
    // resource that sits in a static library.
    vorlagenEinbinden();
    const QString name = QStringLiteral(":/berichtsvorlagen/%1%2.json")
                             .arg(startModus ? QStringLiteral("start_") : QString(),
                                  gross ? QStringLiteral("gross") : QStringLiteral("normal"));
    return LoadReportTemplate(name, out, error);
}

void BerichtsTexteSetzen(TReportTemplate& t, const QString& ueberschrift, const QString& filterZeile,
                         const QString& vorwort, const QString& zusammenfassung, const QString& pfad) {
    KopfTexteSetzen(t, QStringLiteral("Header"), ueberschrift);
    QString v = vorwort;
    // Split here and not by KopfTexteSetzen, so that a ";" inside filterZeile stays as it is.
    v.replace(QLatin1Char(';'), QLatin1Char('\n'));
    t.setText(QStringLiteral("Bemerkungen"), filterZeile + v);
    KopfTexteSetzen(t, QStringLiteral("FooterText"), zusammenfassung);
    t.setText(QStringLiteral("PathText"), pfad);
}
