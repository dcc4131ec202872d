// How the designer window's publishing controls follow the survey's data collection point
// settings: which buttons are shown and enabled, how the upload button is captioned, what the URL
// bar shows; and the checks the publishing actions make before they start (a new form allowed at
// all, the confirmation form offered, a name from the settings used as a file name).
#pragma once
#include "common/settings/dspinfo.h"

#include <QString>

namespace Webform {

// The state of the publishing controls. DspSchalterAnpassen changes only what the settings decide;
// the rest keeps the state it had.
struct TDspSchalter {
    bool SchieberPanelSichtbar = false;
    bool HochladenAktiv = false;
    QString HochladenText = QStringLiteral("Formular hochladen");
    bool RueckmeldeSichtbar = false;   // "DSP-Rückmeldeseite"
    bool RueckmeldeAktiv = false;
    bool TanSichtbar = false;          // "TANs erweitern"
    bool TanAktiv = true;
    bool AbschnitteSichtbar = true;    // "Abschnitte" and its "Fragen wählen"
    bool AbschnitteAktiv = true;
    bool AbschnittWahlSichtbar = true;
    bool DruckenHaken = false;         // "Drucken-Button"
    bool InfoHaken = false;            // "Orvanto Info"
    bool BestaetigungHaken = false;    // "mit Bestätigungsformular"
    QString Url;                       // the URL edit
};

// Adjusts the controls to the settings (and switches the mobile form off when a provision mode is
// chosen): the table by provision mode letter, the features "forms" and "extended", registration.
void DspSchalterAnpassen(TDspInfo& info, TDspSchalter& s);

// The first letter of the provision mode, lower case ('\0' when none is chosen).
QChar ModusBuchstabe(const TDspInfo& info);

// The confirmation form can be chosen: provision mode "z" or "e".
bool BestaetigungMoeglich(const TDspInfo& info);

// The DSP allows no new form for a registered survey (features "forms", or "extended" while the
// server class is not "e"): the survey must be registered anew.
bool NeuanmeldungNoetig(const TDspInfo& info);
inline const QString NeuanmeldungText = QStringLiteral(
    "Die Befragung muss neu angemeldet werden,\r\num ein neues Formular bereitzustellen. [Datensammelpunkt]\r\n\r\n"
    "Dafür müssen alle bisher erhobenen Daten gelöscht werden!");

// A survey name from the settings as the DSP name and as the stem of a file beside the survey: its
// folder parts removed (after the last "/" or "\"), at most 40 characters. Empty when nothing is
// left (the caller then writes no file).
QString DspNameFuerDatei(const QString& name);

} // namespace Webform
