// The two filter profiles of the suite.
#include "common/counting/filterprofil.h"

// Both profiles are function-local statics built on first use and shared afterwards; Auswertung
// keeps the header's defaults, while Urliste reverses or raises every rule.
const TFilterProfil& TFilterProfil::Auswertung() {
    static const TFilterProfil p;
    return p;
}

const TFilterProfil& TFilterProfil::Urliste() {
    static const TFilterProfil p{
        .Gruppen = false,
        .MindestTextLaenge = 2,
        .FreitextMitText = true,
        .ObergrenzeMitToleranz = true,
        .BeschreibungMitKurztext = false,
    };
    return p;
}
