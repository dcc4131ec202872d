// The publishing controls of the designer window as the survey's settings decide them.
#include "webform/core/dspschalter.h"

namespace Webform {

// Lower case lets the callers compare with small letters only; the null character for an empty
// mode equals none of them.
QChar ModusBuchstabe(const TDspInfo& info) {
    return info.selserverclass.isEmpty() ? QChar() : info.selserverclass.at(0).toLower();
}

bool BestaetigungMoeglich(const TDspInfo& info) {
    const QChar m = ModusBuchstabe(info);
    return m == u'z' || m == u'e';
}

bool NeuanmeldungNoetig(const TDspInfo& info) {
    return info.DSPFeatures.contains(QLatin1String("forms")) ||
           (info.DSPFeatures.contains(QLatin1String("extended")) && info.ServerClass != QLatin1String("e"));
}

void DspSchalterAnpassen(TDspInfo& info, TDspSchalter& s) {
    s.SchieberPanelSichtbar = true;
    // Without a mode the caller's other controls and info.mobilehtml stay as they were.
    if (info.selserverclass.isEmpty())
        return;
    info.mobilehtml = false;
    s.RueckmeldeSichtbar = false;
    s.HochladenText = QStringLiteral("Formular hochladen");
    s.Url.clear();
    s.AbschnitteSichtbar = true;
    s.AbschnitteAktiv = true;
    s.AbschnittWahlSichtbar = true;
    s.DruckenHaken = info.mitPrintBtn;
    s.InfoHaken = info.orvantoinfo;
    s.BestaetigungHaken = info.confirmform;
    const bool reg = info.FbgRegistered;
    s.HochladenAktiv = reg;
    const QChar m = ModusBuchstabe(info);
    // The features outrank the mode letter: with "forms" or "extended" the mode branches below are
    // skipped, and the upload button depends on `editable` and the server class instead of the
    // registration.
    if (info.DSPFeatures.contains(QLatin1String("forms")) || info.DSPFeatures.contains(QLatin1String("extended"))) {
        s.HochladenAktiv = !(info.editable && info.ServerClass != QLatin1String("e"));
        if (reg)
            s.Url = info.DSPEditUrl;
    } else if (m == u'e' || m == u'z' || m == u'k' || m == u'v') {
        s.HochladenAktiv = reg;
        s.HochladenText = QStringLiteral("Formular neu hochladen");
        s.RueckmeldeSichtbar = true;
        s.RueckmeldeAktiv = reg;
        if (m == u'v')
            s.TanAktiv = reg;
    } else if (m == u'o') {
        s.HochladenAktiv = false;
    } else if (m == u'u') {
        s.HochladenAktiv = reg;
        s.RueckmeldeSichtbar = false;
    }
    // Runs after either feature or mode branch; modes outside this list, such as "p", show an
    // address only through the features above.
    if (QStringLiteral("uvzoek").contains(m) && reg)
        s.Url = info.DSPEditUrl;
    if (m == u'v' || m == u'z' || m == u'e')
        s.TanSichtbar = info.useTan;
}

// The folder parts go before the cut to 40, so the limit counts the name alone. The later of the
// two separators decides: "a/b\c" gives "c", and "a/" gives an empty name.
QString DspNameFuerDatei(const QString& name) {
    QString n = name;
    const qsizetype trenner = qMax(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
    if (trenner >= 0)
        n = n.mid(trenner + 1);
    n = n.left(40);
    // "." and ".." name folders, so they cannot serve as the stem of a file.
    if (n.trimmed().isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        return QString();
    return n;
}

} // namespace Webform
