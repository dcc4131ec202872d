// The web data wizard's keys of the survey's .edq.
#include "webfetch/core/dspstatus.h"

#include "common/base/pathutils.h"
#include "common/base/scramble.h"
#include "common/base/textfile.h"
#include "common/settings/inifile.h"

#include <QFileInfo>

#include <functional>

namespace {

// Sections that the reader and the setters below share, so that both sides address the same keys.
const QString sDSPInfo = QStringLiteral("DSPInfo");
const QString sForm = QStringLiteral("Form");

// Used by the four setters below. The callback changes keys of the ini object and one updateFile()
// ends the step, so keys set in the same callback go out together. Result and error text are those
// of updateFile().
bool schreiben(const QString& qdfPath, const std::function<void(TIniFile&)>& aenderung, QString* fehler = nullptr) {
    TIniFile ini(ChangeExtension(qdfPath, QStringLiteral("edq")));
    aenderung(ini);
    return ini.updateFile(fehler);
}

} // namespace

// A plain substring test without regard to case: "FullEdit" counts wherever it stands in the
// features text, whatever separates the entries.
bool TWebDspStatus::alleNeuPflicht() const {
    return features.contains(QStringLiteral("fulledit"), Qt::CaseInsensitive) ||
           features.contains(QStringLiteral("extended"), Qt::CaseInsensitive);
}

// Text that is no number, a negative number and KeinLetzterAbruf all give 0, which puts the
// window's start at 1970 and so shuts out no row by its start; "1700000000" gives 1700000000.
qint64 TWebDspStatus::letzterAbruf() const {
    if (alleNeuPflicht())
        return 0;
    bool ok = false;
    const qint64 v = lastdata.trimmed().toLongLong(&ok);
    return ok && v > 0 ? v : 0;
}

TWebDspStatus DspStatusLesen(const QString& qdfPath) {
    TWebDspStatus s;
    s.edq = ChangeExtension(qdfPath, QStringLiteral("edq"));
    s.edqVorhanden = QFileInfo(s.edq).isFile();
    const TIniFile ini(s.edq);
    s.dspTyp = ini.readInteger(sDSPInfo, QStringLiteral("DSPTyp"), 0);
    // DSPTyp must be read before this, as it picks the key: 7 reads fbgName, 8 reads DSPFbgName.
    // Without the key the survey's own file name serves.
    QString name = ini.readString(sDSPInfo, s.dspTyp < 8 ? QStringLiteral("fbgName") : QStringLiteral("DSPFbgName"),
                                  FileNameWithoutExt(qdfPath));
    // a stored path ("C:\...") stands for its file name
    if ((name.size() > 1 && name.at(1) == u':') || name.contains(u'/') || name.contains(u'\\')) {
        // One kind of separator is left before the name is cut out: "C:\Daten\kurs.qdf" becomes
        // "C:/Daten/kurs.qdf" and then "kurs".
        QString n = name;
        n.replace(u'\\', u'/');
        name = FileNameWithoutExt(n);
    }
    s.dspName = name;
    const QString serverclass = ini.readString(sDSPInfo, QStringLiteral("serverclass"), QStringLiteral("p"));
    // The form's choice wins as soon as its key exists, even with an empty value, which then
    // becomes "x". With neither key the class is "p".
    QString klasse = ini.valueExists(sForm, QStringLiteral("selServerclass"))
                         ? ini.readString(sForm, QStringLiteral("selServerclass"))
                         : serverclass;
    if (klasse.isEmpty())
        klasse = QStringLiteral("x");
    s.klasse = klasse.at(0);
    // Keeps a missing address key apart from one stored empty; serverAdresse is empty in both
    // cases.
    s.adresseBekannt = ini.valueExists(sDSPInfo, QStringLiteral("ServerAdress"));
    s.serverAdresse = ini.readString(sDSPInfo, QStringLiteral("ServerAdress"));
    s.klassisch = ini.readString(sDSPInfo, QStringLiteral("DSPEditURL")).isEmpty();
    s.ohneSsl = ini.readBool(sDSPInfo, QStringLiteral("notSSLconnect"), false);
    s.features = ini.readString(sDSPInfo, QStringLiteral("features"));
    const QString last = ini.readString(sDSPInfo, QStringLiteral("lastdata"));
    s.lastdata = last.isEmpty() ? KeinLetzterAbruf : last;
    // Only "1" switches TANs on; a value such as "true" does not.
    s.mitTan = ini.readString(QStringLiteral("security"), QStringLiteral("tan")).trimmed() == QStringLiteral("1");
    s.editierbar = ini.readBool(sForm, QStringLiteral("editable"), false);
    const QString spw = ini.readString(QStringLiteral("kws"), QStringLiteral("spw"));
    const QString fpw = ini.readString(QStringLiteral("kws"), QStringLiteral("fpw"));
    s.serverKennwort = spw.isEmpty() ? QString() : UnscrambleText(spw);
    s.befragungsKennwort = fpw.isEmpty() ? QString() : UnscrambleText(fpw);
    s.dubletten = ini.readString(QStringLiteral("Extra"), QStringLiteral("Dubletten"));
    return s;
}

bool DspNameSchreiben(const QString& qdfPath, const QString& name, QChar klasse) {
    return schreiben(qdfPath, [&](TIniFile& ini) {
        ini.writeString(sDSPInfo, QStringLiteral("DSPFbgName"), name);
        ini.writeString(sForm, QStringLiteral("selServerClass"), QString(klasse));
    });
}

bool DspOhneSslSchreiben(const QString& qdfPath, bool ohneSsl) {
    return schreiben(qdfPath, [&](TIniFile& ini) { ini.writeBool(sDSPInfo, QStringLiteral("notSSLconnect"), ohneSsl); });
}

// The value is stored unchecked; letzterAbruf() sorts out unusable text when it is read.
bool LastdataSchreiben(const QString& qdfPath, const QString& wert, QString* fehler) {
    return schreiben(qdfPath, [&](TIniFile& ini) { ini.writeString(sDSPInfo, QStringLiteral("lastdata"), wert); },
                     fehler);
}

bool DublettenFelderSchreiben(const QString& qdfPath, const QString& felder) {
    return schreiben(qdfPath,
                     [&](TIniFile& ini) { ini.writeString(QStringLiteral("Extra"), QStringLiteral("Dubletten"), felder); });
}

// The item is counted from 0, so "A; b ;c" gives "b". A first line without ";" gives an empty
// string, as does a missing, unreadable or empty file.
QString StandardServerLesen(const QString& listenDatei) {
    QStringList zeilen;
    if (!QFileInfo(listenDatei).isFile() || !ReadTextLines(listenDatei, zeilen) || zeilen.isEmpty())
        return QString();
    return zeilen.first().section(u';', 1, 1).trimmed();
}
