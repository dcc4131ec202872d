// What the answer destination dialog needs of the designer window that opened it: the window's data
// collection point settings, its regeneration, its re-reading of the settings before a registration,
// the flag that tells the window another dialog drives its check boxes, and the survey's path. The
// classic and the mobile designer window each offer it.
#pragma once
#include "common/settings/dspinfo.h"

#include <QString>

class QWidget;

namespace Webform {

class TDatenAdressAufrufer {
public:
    virtual ~TDatenAdressAufrufer() = default;
    virtual QWidget* AufruferFenster() = 0;
    virtual TDspInfo AufruferDspInfo() = 0;
    virtual void SetAufruferDspInfo(const TDspInfo& info) = 0;
    virtual void AufruferNeuerBogen() = 0;
    virtual void AufruferRerender() = 0;
    virtual void SetAufruferFremdsteuerung(bool wert) = 0;
    // The survey's questions database and its number of questions.
    virtual QString AufruferBefragung() = 0;
    virtual int AufruferFrageAnzahl() = 0;
};

} // namespace Webform
