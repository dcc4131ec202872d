// The mobile designer's collection point settings and button states.
#include "webform/mobile/mobildsp.h"

#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "webform/core/dspschalter.h"

#include <QFileInfo>

namespace Webform {

// Both ways overwrite fields of the struct passed in. What neither the .edq nor the defaults set
// keeps the caller's value, so pass a fresh struct to avoid carrying over another survey's
// settings.
void MobilDspInfoLesen(const QString& qdfPfad, const QString& programmOrdner, TDspInfo& info) {
    const QString name = QFileInfo(qdfPfad).completeBaseName();
    const QString edq = ChangeExtension(qdfPfad, QStringLiteral("edq"));
    if (QFileInfo::exists(edq)) {
        ReadDspInfo(edq, info);
        // Set after reading, so the name of the file wins over a name stored in the .edq.
        info.FbgName = name;
        return;
    }
    QStringList zeilen;
    if (ReadTextLines(AddBackslash(programmOrdner) + QStringLiteral("ovwinwww2.txt"), zeilen) && !zeilen.isEmpty()) {
        // Missing fields read as empty: the line "Server;adr" gives that name and address, type
        // "7", class "x" and an empty URL.
        const QStringList t = zeilen.first().split(u';');
        info.ServerName = t.value(0).trimmed();
        info.ServerAdresse = t.value(1).trimmed();
        info.ServerTyp = t.value(2).trimmed().isEmpty() ? QStringLiteral("7") : t.value(2).trimmed();
        info.ServerClass = t.value(3).trimmed().isEmpty() ? QStringLiteral("x") : t.value(3).trimmed();
        info.DSPUrl = t.value(4).trimmed();
    } else {
        // Here the file is missing or empty; server name, address, type and URL are not touched.
        info.ServerClass = QStringLiteral("x");
    }
    info.Vorname.clear();
    info.Nachname.clear();
    info.DspEmail.clear();
    info.EmailEmail.clear();
    info.perEmail = info.FbgRegistered = info.segmentation = info.registered = false;
    info.FbgName = info.DspFbgName = name;
    info.neuDsp = 20;
    info.selserverclass = QStringLiteral("p");
}

// Without an answer destination class the defaults are returned, with just the TAN button's
// visibility carried over.
TMobilSchalter MobilSchalterAnpassen(const TDspInfo& d, bool tanSichtbar) {
    TMobilSchalter s;
    s.tanSichtbar = tanSichtbar;
    if (d.selserverclass.isEmpty())
        return s;
    const QChar k = ModusBuchstabe(d);
    s.hochladenAktiv = d.FbgRegistered;
    // These features take precedence over the mode letter. Upload is then blocked for an editable
    // form unless its mode is "e": editable with "v" is off, editable with "e" is on, and a form
    // that is not editable is on.
    if (d.DSPFeatures.contains(QLatin1String("forms")) || d.DSPFeatures.contains(QLatin1String("extended"))) {
        s.hochladenAktiv = !(d.editable && k != u'e');
        if (d.FbgRegistered)
            s.adresse = d.DSPEditUrl;
    } else if (k == u'e' || k == u'z' || k == u'k') {
        s.rueckmeldungSichtbar = true;
        s.rueckmeldungAktiv = d.FbgRegistered;
        s.hochladenAktiv = d.FbgRegistered;
        s.hochladenText = QStringLiteral("Formular neu hochladen");
    } else if (k == u'o') {
        s.hochladenAktiv = false;
    } else if (k == u'u') {
        s.rueckmeldungSichtbar = false;
        s.hochladenAktiv = d.FbgRegistered;
    } else if (k == u'v') {
        s.rueckmeldungSichtbar = true;
        s.rueckmeldungAktiv = d.FbgRegistered;
        s.hochladenAktiv = d.FbgRegistered;
        s.hochladenText = QStringLiteral("Formular neu hochladen");
        if (s.tanSichtbar)
            s.tanAktiv = d.FbgRegistered;
    }
    // From here the stored class decides, not the mode letter used above, and the comparison is
    // case-sensitive. Class "p" is in neither list, so it sets no address here and keeps the TAN
    // button as passed in.
    if (QStringLiteral("uvzoek").contains(d.selserverclass) && d.FbgRegistered)
        s.adresse = d.DSPEditUrl;
    if (QStringLiteral("vze").contains(d.selserverclass)) {
        s.tanSichtbar = d.useTan;
    }
    return s;
}

QString HochladenVerweigert(const TDspInfo& d) {
    const bool forms = d.DSPFeatures.contains(QLatin1String("forms"));
    const bool extended = d.DSPFeatures.contains(QLatin1String("extended"));
    // "forms" refuses in every mode, "extended" in every mode but "e": with "extended" alone and
    // mode "e" the result is empty and the upload may start.
    if (forms || (extended && ModusBuchstabe(d) != u'e'))
        return NeuanmeldungText;
    return {};
}

} // namespace Webform
