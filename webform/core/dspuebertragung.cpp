// Form and TAN transfers of the designer.
#include "webform/core/dspuebertragung.h"

#include "common/base/pathutils.h"
#include "common/base/tanliste.h"
#include "common/base/textfile.h"
#include "webform/core/dspschalter.h"

#include <QFile>
#include <QFileInfo>

namespace Webform {

namespace {

// An address of scheme, two slashes, host and path splits at the slashes into scheme with colon,
// an empty part, host and path, hence the items 0 and 2. A port belongs to the host item, and
// upper and lower case count as different.
QString schemaUndHost(const QString& url) {
    const QStringList teile = url.split(u'/');
    return teile.value(0) + QStringLiteral("//") + teile.value(2);
}

bool kopieren(const QString& von, const QString& nach) {
    if (QFileInfo(von).absoluteFilePath() == QFileInfo(nach).absoluteFilePath())
        return QFileInfo::exists(von);
    QFile in(von);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // readAll returns what it got even after a read error, so the error is checked before the
    // target is written; a partial read never becomes a copy.
    return in.error() == QFileDevice::NoError && WriteFileAtomically(nach, bytes);
}

// Error replies arrive as text in place of a list, so the marker is looked for anywhere in the
// reply before it is parsed as TANs.
bool keineListe(const QString& text) {
    return text.trimmed().isEmpty() || text.contains(QLatin1String("-error-"));
}

} // namespace

bool DirektZumDsp(bool registriert, const QString& phpUrl, const QString& formUrl, const QString& modus) {
    if (!registriert)
        return false;
    if (schemaUndHost(phpUrl) == schemaUndHost(formUrl))
        return true;
    // With differing hosts the mode letter alone decides; its case does not matter, and an empty
    // mode gives false.
    const QChar m = modus.isEmpty() ? QChar() : modus.at(0).toLower();
    return m == u'v' || m == u'z' || m == u'e';
}

bool FormularVeroeffentlichen(TDSPConnect& dsp, const QString& formular, const QString& dspName,
                              bool klassischUndMobil, const QString& pw, const QString& spw, QString* log,
                              QStringList* fehlend) {
    // The name becomes part of a file name beside the form, so folder parts must be gone before
    // any path is built from it.
    const QString name = DspNameFuerDatei(dspName);
    bool ok = true;
    // Records a failed step without ending the function, so one call can report several failures;
    // `fehlend` may be null.
    const auto fehlt = [&](const QString& was) {
        ok = false;
        if (fehlend)
            *fehlend << was;
    };
    if (name.isEmpty()) {
        fehlt(QStringLiteral("Formular (kein gültiger Name auf dem Datensammelpunkt)"));
        return false;
    }
    if (!klassischUndMobil) {
        const QString text = dsp.FormularBereitstellen2(formular, name, pw, spw);
        if (log)
            *log = text;
        // The text returned by the client is only for the log. Success is asked of the client
        // straight after the upload, before another call can change its answer.
        if (!dsp.FormularBereitgestellt())
            fehlt(QStringLiteral("Formular"));
        return ok;
    }
    const QString ordner = AddBackslash(QFileInfo(formular).absolutePath());
    const QString stamm = ordner + FileNameWithoutExt(QFileInfo(formular).fileName());
    // With a form u.html and the DSP name s, u.htm is copied to s.hta and u.html to s.htb, each in
    // the form's folder and then uploaded under the copy's name.
    for (const auto& [quelle, endung] : {std::pair{QStringLiteral(".htm"), QStringLiteral(".hta")},
                                         std::pair{QStringLiteral(".html"), QStringLiteral(".htb")}}) {
        const QString kopie = ordner + FileNameWithoutExt(name) + endung;
        if (!kopieren(stamm + quelle, kopie)) {
            fehlt(QStringLiteral("Formular ") + QFileInfo(kopie).fileName());
            // A missing or unreadable source fails only its own form; the other one is still
            // tried, though the result stays false.
            continue;
        }
        const QString text = dsp.FormularBereitstellen2(kopie, FileNameWithoutExt(name) + endung, pw, spw);
        if (log)
            *log = text;
        if (!dsp.FormularBereitgestellt())
            fehlt(QStringLiteral("Formular ") + QFileInfo(kopie).fileName());
    }
    return ok;
}

TUploadErgebnis FormularHochladen(TDSPConnect& dsp, const TFormularUpload& u) {
    TUploadErgebnis e;
    // The script address must be set before the first transfer; both uploads below use this
    // client.
    dsp.SetPHPUrl(dsp.getConnectUrl(u.PHPUrl));
    bool ok = FormularVeroeffentlichen(dsp, u.FormularName, u.DspName, u.KlassischUndMobil, u.BefragungsPw,
                                       u.ServerPw, &e.Log, &e.Fehlend);
    // Read before the form to fill in is sent, so it is the address the client holds after the
    // form's own upload.
    const QString formUrl = dsp.DSPInfo4().DSPEditUrl;
    const QChar m = u.Modus.isEmpty() ? QChar() : u.Modus.at(0).toLower();
    const QString ordner = AddBackslash(QFileInfo(u.FormularName).absolutePath());
    // A missing tofill.htm is no failure; the step is simply left out. When the file is there it
    // is sent even if the form itself failed, and either failure makes the whole upload fail.
    if ((m == u'z' || m == u'e') && QFileInfo::exists(ordner + QStringLiteral("tofill.htm"))) {
        if (!dsp.FillformHochladen(ordner, QStringLiteral("tofill.htm"), u.DspName, u.BefragungsPw, u.ServerPw)) {
            ok = false;
            e.Fehlend << QStringLiteral("Formular zum Ausfüllen");
        }
        e.Log += QStringLiteral("\r\n") + dsp.LogText();
    }
    if (ok)
        e.FormUrl = formUrl;
    for (const QString& f : e.Fehlend)
        e.Log += QStringLiteral("\r\n- fehlgeschlagen: ") + f;
    if (dsp.Failed())
        e.Log += QStringLiteral("\r\n") + dsp.LastError();
    e.ok = ok;
    return e;
}

namespace {

// Both lists of the DSP into the survey's files, as one pair: only when both arrived, and a failed
// write leaves both old files.
TTanErgebnis listenHolen(TDSPConnect& dsp, const TDspInfo& info, const QString& qdfPfad, const QString& pw,
                         const QString& spw) {
    TTanErgebnis e;
    const QString tan = dsp.Tansrunterladen(info.DspFbgName, pw, spw, QStringLiteral("tan"));
    // Returns before the second download and before any writing. Failed() separates a broken
    // transfer, reported with the client's error, from a list without TANs.
    if (keineListe(tan)) {
        e.Meldung = dsp.Failed() ? QStringLiteral("Die TANs konnten nicht vom Server geholt werden:\r\n") + dsp.LastError()
                                 : QStringLiteral("Keine TANs auf dem Server vorhanden.");
        return e;
    }
    const QString ta0 = dsp.Tansrunterladen(info.DspFbgName, pw, spw, QStringLiteral("ta0"));
    if (keineListe(ta0)) {
        e.Meldung = QStringLiteral("Die vollständige TAN-Liste konnte nicht vom Server geholt werden.") +
                    (dsp.Failed() ? QStringLiteral("\r\n") + dsp.LastError() : QString());
        return e;
    }
    QString fehler;
    if (!TanListenSchreiben(qdfPfad, TanListeAusText(tan), TanListeAusText(ta0), &fehler)) {
        e.Meldung = fehler;
        return e;
    }
    // The caller gets the list as the DSP sent it, set only after both files have been written.
    e.Tans = tan;
    e.ok = true;
    return e;
}

} // namespace

// First up, then down: the DSP's lists replace the local pair only after it has confirmed the
// upload. Were the order turned round, the local TANs would be overwritten before they were sent.
TTanErgebnis TansUebertragen(TDSPConnect& dsp, const TDspInfo& info, const QString& qdfPfad, const QString& pw,
                             const QString& spw) {
    dsp.SetDSPInfo4(info);
    dsp.SetPHPUrl(dsp.getConnectUrl(info.ServerAdresse));
    const QString ordner = AddBackslash(QFileInfo(qdfPfad).absolutePath());
    const QString datei = FileNameWithoutExt(QFileInfo(qdfPfad).fileName()) + QStringLiteral(".tan");
    if (!dsp.Tanshochladen(ordner, datei, pw, spw)) {
        TTanErgebnis e;
        e.Meldung = UebertragungFehlgeschlagen + (dsp.Failed() ? QStringLiteral("\r\n") + dsp.LastError() : QString());
        return e;
    }
    TTanErgebnis e = listenHolen(dsp, info, qdfPfad, pw, spw);
    // A failed download keeps the message of listenHolen, so `ok` can be false although the upload
    // itself was confirmed.
    if (e.ok)
        e.Meldung = QStringLiteral("Die Dateien wurden auf den DSP übertragen.");
    return e;
}

// Nothing is uploaded here, so TANs that exist only in the local lists are lost once the DSP's
// pair is written.
TTanErgebnis TansVomDspHolen(TDSPConnect& dsp, const TDspInfo& info, const QString& qdfPfad, const QString& pw,
                             const QString& spw) {
    dsp.SetDSPInfo4(info);
    dsp.SetPHPUrl(info.ServerClass == QLatin1String("s") ? info.SSLServerAdresse : info.ServerAdresse);
    TTanErgebnis e = listenHolen(dsp, info, qdfPfad, pw, spw);
    if (e.ok)
        e.Meldung = QStringLiteral("Aktuellen Stand der TANs vom Server übernommen!");
    return e;
}

} // namespace Webform
