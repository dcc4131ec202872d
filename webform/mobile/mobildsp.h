// The mobile designer's view of the survey's collection point settings: reading them (with the
// default server of the installation for a survey without .edq), the states of the collection point
// buttons, and the check that refuses an upload a registered form cannot take.
#pragma once
#include "common/settings/dspinfo.h"

#include <QString>

namespace Webform {

// Reads `<survey>.edq` into `info` when it exists (FbgName := the survey's file name); otherwise
// the default server from the first line of `ovwinwww2.txt` in `programmOrdner`
// ("name;address;type;class;url", type "7" and class "x" when empty, class "x" without the file),
// no person and e-mail, not registered, survey names := the survey's name, neuDsp 20, answer
// destination class "p".
void MobilDspInfoLesen(const QString& qdfPfad, const QString& programmOrdner, TDspInfo& info);

// The states of the collection point buttons.
struct TMobilSchalter {
    bool rueckmeldungSichtbar = false, rueckmeldungAktiv = false;
    bool hochladenAktiv = false;
    QString hochladenText = QStringLiteral("Formular hochladen");
    bool tanSichtbar = false, tanAktiv = true;
    QString adresse; // what the address field shows
};
// `tanSichtbar`: whether the TAN button is visible before (it keeps that state where the settings
// do not decide it).
TMobilSchalter MobilSchalterAnpassen(const TDspInfo& info, bool tanSichtbar);

// The message that refuses an upload (the collection point wants a new registration for a new
// form), or empty when uploading may start.
QString HochladenVerweigert(const TDspInfo& info);

} // namespace Webform
