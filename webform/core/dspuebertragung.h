// The transfers of the designer to the data collection point after a survey is registered: the
// form (classic, or classic and mobile), the form to fill in, and the TAN lists up and down. Each
// transfer is judged by the DSP client; a failed one is reported and changes no local file. No
// windows: the upload wizard, the TAN list dialog and the designer window call these.
#pragma once
#include "common/dsp/dspconnect.h"
#include "common/settings/dspinfo.h"

#include <QString>
#include <QStringList>

namespace Webform {

inline const QString UebertragungFehlgeschlagen = QStringLiteral("Die Übertragung der Dateien ist fehlgeschlagen.");

// The upload wizard goes straight to the passwords: the survey is registered, and the script
// address and the form address share scheme and host, or the provision mode is one of v, z, e.
bool DirektZumDsp(bool registriert, const QString& phpUrl, const QString& formUrl, const QString& modus);

// Publishes the form file `formular` under the DSP name; with `klassischUndMobil` the survey's
// classic form (.htm) and mobile form (.html) are copied beside it as <DSP name>.hta and .htb and
// both published. Names of failed steps go into `fehlend`; the client's log text is returned in
// `log`. True when every upload was confirmed.
bool FormularVeroeffentlichen(TDSPConnect& dsp, const QString& formular, const QString& dspName,
                              bool klassischUndMobil, const QString& pw, const QString& spw, QString* log,
                              QStringList* fehlend);

// One upload of the wizard.
struct TFormularUpload {
    QString PHPUrl;          // script base address
    QString FormularName;    // local form file
    QString DspName;         // the survey's name on the DSP
    QString Modus;           // provision mode letter
    QString BefragungsPw, ServerPw;
    bool KlassischUndMobil = false;
};
struct TUploadErgebnis {
    bool ok = false;
    QString Log;             // the transfer log
    QString FormUrl;         // the form's address the DSP returned (only when ok)
    QStringList Fehlend;     // steps the DSP did not confirm
};
// The wizard's upload: the form, and for provision modes z and e the form to fill in beside it.
TUploadErgebnis FormularHochladen(TDSPConnect& dsp, const TFormularUpload& u);

struct TTanErgebnis {
    bool ok = false;
    QString Meldung;         // the message for the user
    QString Tans;            // the free TANs downloaded
};
// Uploads <survey>.tan and, when the DSP confirmed it, takes the DSP's lists "tan" and "ta0" into
// the survey's .tan and .ta0 (only when both arrived whole; the pair is written as one).
TTanErgebnis TansUebertragen(TDSPConnect& dsp, const TDspInfo& info, const QString& qdfPfad, const QString& pw,
                             const QString& spw);
// Downloads the lists "tan" and "ta0" of the survey into its .tan and .ta0 (script address
// SSLServerAdresse for server class "s"). Unless both lists arrived, both files stay unchanged.
TTanErgebnis TansVomDspHolen(TDSPConnect& dsp, const TDspInfo& info, const QString& qdfPfad, const QString& pw,
                             const QString& spw);

} // namespace Webform
