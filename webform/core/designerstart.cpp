// The designer's start values: the survey's data collection point settings and the first size of
// the window.
#include "webform/core/designerstart.h"

#include "common/base/pathutils.h"
#include "common/base/textfile.h"

#include <QFileInfo>

namespace Webform {

// A survey with an .edq takes its settings from there and returns early; the defaults further down
// are for a survey without one.
void DspInfoLesen(const QString& qdfPfad, TDspInfo& info) {
    const QString name = FileNameWithoutExt(QFileInfo(qdfPfad).fileName());
    const QString edq = EdqDateiName(qdfPfad);
    if (QFileInfo::exists(edq)) {
        ReadDspInfo(edq, info, TSettingsProgram::Satellite);
        // Set after the read, so that the survey's present file name wins over a name stored in
        // the .edq.
        info.FbgName = name;
        return;
    }
    QStringList zeilen;
    if (ReadTextLines(ServerListFile(), zeilen) && !zeilen.isEmpty()) {
        // A short line does no harm, since value() gives an empty string for a missing item: "A;B"
        // yields type "7", class "x" and an empty DSPUrl.
        const QStringList teile = zeilen.first().split(QLatin1Char(';'));
        info.ServerName = teile.value(0);
        info.ServerAdresse = teile.value(1);
        info.ServerTyp = teile.value(2).isEmpty() ? QStringLiteral("7") : teile.value(2);
        info.ServerClass = teile.value(3).isEmpty() ? QStringLiteral("x") : teile.value(3);
        info.DSPUrl = teile.value(4);
    } else {
        info.ServerClass = QStringLiteral("x");
    }
    info.Vorname.clear();
    info.Nachname.clear();
    info.DspEmail.clear();
    info.perEmail = false;
    info.EmailEmail.clear();
    info.FbgName = name;
    info.DspFbgName = name;
    info.FbgRegistered = false;
    info.neuDsp = 20;
    info.segmentation = false;
    info.selserverclass = QStringLiteral("p");
}

QRect ErsteFensterLage(const QSize& bildschirm, double faktor) {
    int hoehe = qRound(1120 * faktor);
    int breite = qRound(1400 * faktor);
    if (bildschirm.height() > 1400)
        hoehe = bildschirm.height() / 16 * 12;
    if (bildschirm.width() > 2000)
        breite = hoehe / 5 * 6;
    // Comes last, so the width keeps following the unreduced height: on 2560 x 1080 with factor 1
    // the width is 1120 / 5 * 6 = 1344, then the height drops to 1020.
    if (bildschirm.height() < hoehe)
        hoehe = bildschirm.height() - 60;
    return QRect((bildschirm.width() - breite) / 2, 5, breite, hoehe);
}

} // namespace Webform
