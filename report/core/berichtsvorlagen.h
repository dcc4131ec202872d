// The report templates delivered with the program (normal and large, and the start mode's pair
// with its 10 mm title) and how the program's texts go into them.
#pragma once
#include "platform/report/reporttemplate.h"

bool BerichtsVorlageLaden(bool gross, bool startModus, TReportTemplate& out, QString* error = nullptr);

// Heading, foreword (the filter line first), summary and, when `pfad` is not empty, the path of
// the survey into the template's objects; every ";" starts a new line.
void BerichtsTexteSetzen(TReportTemplate& t, const QString& ueberschrift, const QString& filterZeile,
                         const QString& vorwort, const QString& zusammenfassung, const QString& pfad);
