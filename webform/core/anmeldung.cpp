// The registration of a survey on a data collection point: query, reply, the uploads after it and
// the deletion with the local answers.
#include "webform/core/anmeldung.h"

#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/dsp/dspsettings.h"
#include "common/surveydb/tableform.h"
#include "platform/net/urlcoding.h"
#include "webform/core/dspschalter.h"
#include "webform/core/dspuebertragung.h"

#include <QFile>
#include <QFileInfo>

namespace Webform {

namespace {

// Form fields carry flags as the text 1 or 0, never as true or false.
QString eins(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Every password of at least three characters in `text` replaced by asterisks.
QString maskiert(QString text, const QStringList& kennworte) {
    // A password of one or two characters would match inside ordinary words and riddle the text
    // with asterisks, and an empty one would match at every position.
    for (const QString& k : kennworte)
        if (k.size() >= 3)
            text.replace(k, QStringLiteral("*****"));
    return text;
}

} // namespace

// The same threshold of 8 decides in AnmeldeParameter how many fields are sent, so name and field
// set change together.
QString NameAufDsp(const TDspInfo& info) {
    return info.neuDsp >= 8 ? info.DspFbgName : info.FbgName;
}

// Cuts a script address back to its folder, slash included: x/y/ovanmeld.php becomes x/y/. An
// address without .php comes back whole, and one with .php but no slash ends up empty.
QString ScriptBasisUrl(const QString& adresse) {
    if (!adresse.contains(QLatin1String(".php")))
        return adresse;
    QString a = adresse;
    while (!a.isEmpty() && !a.endsWith(QLatin1Char('/')))
        a.chop(1);
    return a;
}

// Builds the query in two stages: a table with the value of each possible field, then a list of
// names that picks from it by the version of the collection point, the mode and classicDSP. The
// resolved address must be passed in, because THttps is read from it.
TDspFields AnmeldeParameter(const TDspInfo& i, QChar modus, const QString& anfrageAdresse, const TAnmeldeDaten& d,
                            int frageAnzahl) {
    const auto zahl = [](qint64 n) { return QString::number(n); };
    // Answers that can be edited again through a TAN or by sections have to be traceable to their
    // sender, so this switches TAnonymus to 0 even when anonymus is set.
    const bool editMit = i.editable && (i.useTan || i.abschnittbildung);
    // Sections win over plain editing: not editable gives 0, editable with abschnittbildung 3,
    // editable without it 2.
    const QString editable = !i.editable ? QStringLiteral("0") : i.abschnittbildung ? QStringLiteral("3") : QStringLiteral("2");
    // An editable survey with PIN, TAN or sections sends TNoreplay 0 whatever replayprotect holds,
    // since the same person must be able to send more than once.
    const bool noreplayNull = i.editable && (i.usePIN || i.useTan || i.abschnittbildung);
    QString vorname = d.Vorname, name = d.Name;
    // Blanks within the names become underscores, so "Anna Maria" is sent as "Anna_Maria".
    vorname.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QLatin1Char(' '), QLatin1Char('_'));

    // Quote and times count only when restricted is set together with their own switch; otherwise
    // 0 is sent. With restricted off, a stored start time therefore stays in Info but does not
    // reach the server.
    const TDspFields alle = {
        {QStringLiteral("TVorname"), vorname},
        {QStringLiteral("TName"), name},
        {QStringLiteral("TEmail"), d.Email},
        {QStringLiteral("TBefragung"), NameAufDsp(i)},
        {QStringLiteral("TPasswortb"), d.BefragungsPw},
        {QStringLiteral("TPasswortw"), d.BefragungsPw},
        {QStringLiteral("TPassworts"), d.ServerPw},
        {QStringLiteral("THttps"), eins(anfrageAdresse.contains(QLatin1String("https:")))},
        {QStringLiteral("TNotifyemail"), eins(i.notifyemail)},
        {QStringLiteral("TConfirmform"), eins(i.confirmform)},
        {QStringLiteral("TNotifysubject"), UrlEncode(i.notifysubject), true},
        {QStringLiteral("TAnonymus"), eins(i.anonymus && !editMit)},
        {QStringLiteral("TEditable"), editable},
        {QStringLiteral("TPages"), zahl(i.pages)},
        {QStringLiteral("TQuote"), i.restricted && i.quoted ? zahl(i.Quote) : QStringLiteral("0")},
        {QStringLiteral("TStarttime"), i.restricted && i.defStart ? DateTimeToUnix(i.StartTime) : QStringLiteral("0")},
        {QStringLiteral("TEndtime"), i.restricted && i.defEnd ? DateTimeToUnix(i.EndTime) : QStringLiteral("0")},
        {QStringLiteral("TTanRepNr"), i.repTan ? zahl(frageAnzahl) : QString()},
        {QStringLiteral("TEmailsend"), eins(i.emailsend)},
        {QStringLiteral("TEmailfeldname"), i.emailfeldname},
        {QStringLiteral("TNoreplay"), noreplayNull ? QStringLiteral("0") : zahl(i.replayprotect)},
        {QStringLiteral("TMobilehtml"), eins(i.mobilehtml)},
    };
    const bool ze = modus == u'z' || modus == u'e';
    QStringList schluessel;
    // Below version 8 only these six fields go out, plus the two appended at the end. Later
    // versions add groups in a fixed order, some only in the modes z and e, some only when
    // classicDSP is off.
    if (i.neuDsp < 8) {
        schluessel = {"TVorname", "TName", "TEmail", "TBefragung", "TPasswortb", "TPassworts"};
    } else {
        schluessel = {"TVorname", "TName", "TEmail", "TBefragung", "TPasswortb", "TPasswortw", "TPassworts", "THttps"};
        if (ze)
            schluessel << QStringList{"TNotifyemail", "TConfirmform", "TNotifysubject"};
        if (!i.classicDSP)
            schluessel << QStringList{"TAnonymus", "TEditable", "TPages", "TQuote", "TStarttime", "TEndtime", "TTanRepNr"};
        if (ze)
            schluessel << QStringList{"TEmailsend", "TEmailfeldname"};
        schluessel << QStringList{"TNoreplay", "TMobilehtml"};
    }
    // The outer loop runs over the names, so the fields are sent in the order of the name list and
    // not of the table. A name without a table entry is dropped silently; a new field therefore
    // needs both an entry above and its name in the list.
    TDspFields felder;
    for (const QString& s : schluessel)
        for (const TQueryField& f : alle)
            if (f.name == s)
                felder << f;
    felder << TQueryField{QStringLiteral("Abschicken"), QStringLiteral("true")}
           << TQueryField{QStringLiteral("TSource"), QStringLiteral("u")};
    return felder;
}

// Success is tested first, so a line that also contains "Ersetzen" still counts as success. "200
// OK" must stand after the first character: "HTTP/1.1 200 OK" matches, a line beginning with "200
// OK" does not. Anything unknown, an empty line included, is an error.
TAnmeldeAntwort AnmeldeAntwortArt(const QString& ersteZeile) {
    if (ersteZeile.contains(QLatin1String("Die notwendigen Dateien")) || ersteZeile.startsWith(QLatin1String("OK: ")) ||
        ersteZeile.indexOf(QLatin1String("200 OK")) > 0)
        return TAnmeldeAntwort::Erfolg;
    if (ersteZeile.contains(QLatin1String("Ersetzen")))
        return TAnmeldeAntwort::Ersetzen;
    return TAnmeldeAntwort::Fehler;
}

// Reads what follows the first blank as count and time, parted by a semicolon: "Ersetzen
// 12;1700000000" gives Anzahl "12" and Letzter from the Unix time 1700000000. Without a blank the
// count is empty, and without a second part Letzter keeps its default.
TDspBestand ErsetzenLesen(const QString& ersteZeile) {
    TDspBestand b;
    const qsizetype blank = ersteZeile.indexOf(QLatin1Char(' '));
    const QStringList teile = (blank < 0 ? QString() : ersteZeile.mid(blank + 1)).split(QLatin1Char(';'));
    b.Anzahl = teile.value(0).trimmed();
    if (teile.size() > 1 && !teile.at(1).trimmed().isEmpty())
        b.Letzter = UnixToDateTime(teile.at(1).trimmed());
    return b;
}

// ------------------------------------------------------------------------------------- TAnmeldung

TAnmeldung::TAnmeldung(TDSPConnect& dsp, const QString& befragung, TTableForm* tf)
    : dsp_(dsp), befragung_(befragung), tf_(tf) {}

// Ends with a separator, so callers append file names directly.
QString TAnmeldung::ordner() const {
    return AddBackslash(QFileInfo(befragung_).absolutePath());
}

QString TAnmeldung::name() const {
    return FileNameWithoutExt(QFileInfo(befragung_).fileName());
}

// First letter of selServerClass in lower case. When nothing is selected the result is a null
// character, which matches none of the mode letters and so falls through to the last case of each
// caller.
QChar TAnmeldung::modus() const {
    return selServerClass.isEmpty() ? QChar() : selServerClass.at(0).toLower();
}

// OhneSsl is handed to the connection at every call, so a change of the setting between two calls
// takes effect in the next address.
QString TAnmeldung::VerbindungsUrl(const QString& adresse) {
    dsp_.setSSLconnect(OhneSsl);
    return dsp_.getConnectUrl(adresse);
}

// ServerClass "o" is asked before the mode and overrides it. The mode then decides both the base
// address and the kind of script: php for most letters, pl for l and w, cgi for whatever is left,
// no selection included.
QString TAnmeldung::AnmeldeAdresse() {
    const QChar m = modus();
    const QString adr = Info.ServerAdresse;
    if (ServerClass == QLatin1String("o") || m == u'o')
        return adr + QStringLiteral("ovanmeld.php");
    if (QStringLiteral("ekpuvz").contains(m) && !m.isNull())
        return VerbindungsUrl(adr) + QStringLiteral("ovanmeld.php");
    if (m == u'l' || m == u'w')
        return adr + QStringLiteral("ovanmeld.pl");
    if (m == u's')
        return Info.SSLServerAdresse + QStringLiteral("ovanmeld.php");
    return adr + QStringLiteral("ovanmeld.cgi");
}

// Follows AnmeldeAdresse for the modes with a php script, but looks at the mode alone and not at
// ServerClass. The empty result for other modes is the signal on which DatenLoeschen refuses.
QString TAnmeldung::LoeschBasis() {
    const QChar m = modus();
    if (QStringLiteral("ekpuvz").contains(m) && !m.isNull())
        return VerbindungsUrl(Info.ServerAdresse);
    if (m == u'o')
        return Info.ServerAdresse;
    if (m == u's')
        return Info.SSLServerAdresse;
    return QString();
}

void TAnmeldung::status(const QString& text, TStatusFarbe farbe) {
    Status = text;
    StatusFarbe = farbe;
}

// One reply line may hold several HTML breaks and then yields several log lines. The masking uses
// kennworte_, which AnmeldungSenden must have set before the first call.
void TAnmeldung::antwortProtokollieren(const QStringList& zeilen) {
    for (const QString& z : zeilen)
        Log << SplitLines(maskiert(HtmlBrToText(z), kennworte_));
}

// Clearing comes before the test of ErrorLog, so lines of an earlier attempt cannot turn up again
// in a later one.
void TAnmeldung::fehlerLogBeginnen() {
    fehlerLog_.clear();
    if (!ErrorLog)
        return;
    fehlerLog_ = QStringLiteral("Servermeldungen:\r\n----------------\r\n");
}

void TAnmeldung::fehlerLogSchreiben(const QString& zeile) {
    if (ErrorLog)
        fehlerLog_ += zeile + QStringLiteral("\r\n");
}

// Puts the collected server messages into the visible log as well as into error.log in TempOrdner.
// A failed write is only noted in the log and leaves the result of the registration as it is.
void TAnmeldung::fehlerLogAnhaengen() {
    if (!ErrorLog)
        return;
    const QString datei = AddBackslash(TempOrdner) + QStringLiteral("error.log");
    QString text = fehlerLog_;
    text.replace(QLatin1String("<EOL>"), QLatin1String("\r\n"));
    Log << SplitLines(text);
    QString fehler;
    if (!WriteTextFile(datei, text, {}, &fehler))
        Log << fehler;
}

// Books the outcome of one upload. A failure does not stop the run: it is collected in
// FehlendeSchritte, which AnmeldungSenden checks at the end to turn the status red. An empty
// success text means that success is passed over in silence.
void TAnmeldung::schritt(bool ok, const QString& erfolg, const QString& fehlt) {
    if (ok) {
        if (!erfolg.isEmpty())
            Log << erfolg;
        return;
    }
    FehlendeSchritte << fehlt;
    Log << QStringLiteral("- fehlgeschlagen: ") + fehlt;
    if (dsp_.Failed())
        Log << dsp_.LastError();
}

// There are three outcomes. True means the server accepted the registration, even if later uploads
// failed; those are in FehlendeSchritte. False with ersetzen_ set and Fehlgeschlagen cleared means
// the survey already exists there and Bestand describes it. False with Fehlgeschlagen still set is
// a real failure.
bool TAnmeldung::AnmeldungSenden(const TAnmeldeDaten& eingabe) {
    ersetzen_ = false;
    // Failure is assumed from the start, and only the two good replies clear it, so a broken
    // connection needs no handling of its own.
    Fehlgeschlagen = true;
    FehlendeSchritte.clear();
    TAnmeldeDaten d = eingabe;
    const bool lokal = ServerClass == QLatin1String("o") || modus() == u'o';
    // A local collection point ignores what was entered and registers with fixed names and the
    // values from the settings; all later uploads use this replaced d too.
    if (lokal) {
        const TDspSettings& s = DspSettings();
        d = {QStringLiteral("vvvvv"), QStringLiteral("nnnnnn"), s.LocalEmail, s.DesignerSurveyPassword,
             s.LocalAccessValue};
    }
    status(QStringLiteral("Verbindungsversuch - Bitte warten ..."), TStatusFarbe::Navy);
    Info.notSSLconnect = OhneSsl;
    // Passwords of an earlier registration are dropped before sending and set again only on
    // success, so after a failed attempt Info holds none.
    Info.aktServerPW.clear();
    Info.aktBefragungsPW.clear();
    // The address must be resolved first, as the fields depend on it.
    const QString adresse = AnmeldeAdresse();
    const TDspFields felder = AnmeldeParameter(Info, modus(), adresse, d, TanWdhFeldNr);
    fehlerLogBeginnen();
    const QStringList kennworte = {d.BefragungsPw, d.ServerPw};
    kennworte_ = kennworte;

    QStringList zeilen;
    const bool gesendet = dsp_.SetDSPValue(adresse, felder, zeilen, false);
    // The address is logged without its query part, and the result is either the HTTP status or
    // the connection error.
    fehlerLogSchreiben(QStringLiteral("GET ") + UrlWithoutQuery(adresse.toUtf8()) + QStringLiteral(" -> ") +
                       (gesendet ? QString::number(dsp_.LastResult().status) : dsp_.LastError()));
    for (const QString& z : zeilen)
        fehlerLogSchreiben(maskiert(z, kennworte));

    bool erfolg = false;
    if (!gesendet) {
        Log << QStringLiteral("- Fehler beim Verbindungsversuch!");
        Log << QStringLiteral("URL: ") + UrlWithoutQuery(adresse.toUtf8());
        if (!dsp_.LastError().isEmpty())
            Log << QStringLiteral("Servermeldung: ") + maskiert(dsp_.LastError(), kennworte);
        antwortProtokollieren(zeilen);
        status(QStringLiteral("Fehler beim Verbindungsversuch!"), TStatusFarbe::Rot);
    } else {
        Log << QStringLiteral("- verbunden");
        // With no reply lines this is an empty string, which AnmeldeAntwortArt takes as an error.
        const QString erste = zeilen.value(0);
        switch (AnmeldeAntwortArt(erste)) {
        case TAnmeldeAntwort::Erfolg: {
            // The pause is optional and runs only when a callback has been set.
            if (Warten)
                Warten(2000);
            status(QStringLiteral("Anmeldung war erfolgreich!"), TStatusFarbe::Gruen);
            Fehlgeschlagen = false;
            Info.aktServerPW = d.ServerPw;
            Info.aktBefragungsPW = d.BefragungsPw;
            antwortProtokollieren(zeilen);
            // The connection needs the survey data, the script folder and the name on the server
            // before any of the uploads below.
            dsp_.SetDSPInfo4(Info);
            dsp_.SetPHPUrl(ScriptBasisUrl(adresse));
            dsp_.setdspFbgName(NameAufDsp(Info));
            const QString dspName = DspNameFuerDatei(Info.DspFbgName);
            bool tanFlag = false;
            QString vorlage;
            // A survey whose form is produced on the server needs its .htf template under the
            // server name, so the template is copied within the survey folder before it is
            // published.
            if (IsServerFormNeeded(Info)) {
                Info.httyp = QStringLiteral("htf");
                const QString quelle = ordner() + name() + QStringLiteral(".htf");
                if (dspName.isEmpty()) {
                    schritt(false, {}, QStringLiteral("Vorlage (kein gültiger Name auf dem Datensammelpunkt)"));
                } else {
                    vorlage = ordner() + dspName + QStringLiteral(".htf");
                    // When the name on the server equals the local name, source and target are the
                    // same file and nothing is copied. A missing source is no failed step here; a
                    // target that already exists is then used as it is.
                    if (QFileInfo::exists(quelle) && QFileInfo(quelle).absoluteFilePath() != QFileInfo(vorlage).absoluteFilePath()) {
                        QFile in(quelle);
                        QString grund;
                        const bool kopiert = in.open(QIODevice::ReadOnly) &&
                                             WriteFileAtomically(vorlage, in.readAll(), &grund);
                        schritt(kopiert, {}, QStringLiteral("Kopie der Vorlage ") + QFileInfo(vorlage).fileName());
                    }
                    if (QFileInfo::exists(vorlage) && tf_)
                        tf_->FragenEinlesen(false);
                }
                if (MitTans) {
                    // Info.httyp was changed above, so Info is handed over again before the TAN
                    // upload.
                    dsp_.SetDSPInfo4(Info);
                    const QString tae = name() + QStringLiteral(".tae");
                    // The .tae list is preferred when it exists, otherwise the .tan list is taken.
                    const QString datei = QFileInfo::exists(ordner() + tae) ? tae : name() + QStringLiteral(".tan");
                    tanFlag = dsp_.Tanshochladen(ordner(), datei, d.BefragungsPw, d.ServerPw);
                    schritt(tanFlag, QStringLiteral("- TAN-Listen hochgeladen"), QStringLiteral("TAN-Liste"));
                }
            }
            if (lokal) {
                const bool ok = lokalFormularHochladen(ordner() + name() + QStringLiteral(".htm"), dspName, d);
                schritt(ok, {}, QStringLiteral("Formular"));
            }
            // May change tanFlag, which decides on the log line that follows.
            bereitstellungNachAnmeldung(vorlage, tanFlag, d);
            if (tanFlag)
                Log << QStringLiteral("hochgeladen: TAN-Liste");
            Info.FbgRegistered = true;
            // Overrides the green status set earlier, but the return value stays true because the
            // registration itself stands.
            if (!FehlendeSchritte.isEmpty())
                status(QStringLiteral("Die Übertragung der Dateien ist fehlgeschlagen."), TStatusFarbe::Rot);
            erfolg = true;
            break;
        }
        // The survey is already registered. Nothing is uploaded in this branch; the caller gets
        // the stock on the server and can decide on replacing it.
        case TAnmeldeAntwort::Ersetzen:
            Info.FbgRegistered = true;
            status(QStringLiteral("Neu anmelden"), TStatusFarbe::Gruen);
            Bestand = ErsetzenLesen(erste);
            ersetzen_ = true;
            Fehlgeschlagen = false;
            antwortProtokollieren(zeilen);
            break;
        case TAnmeldeAntwort::Fehler:
            status(QStringLiteral("Fehler: Anmeldung ist nicht gelungen!"), TStatusFarbe::Rot);
            antwortProtokollieren(zeilen);
            break;
        }
    }
    Log << QStringLiteral("--------------------") << QString();
    // Comes last, so that messages recorded during the uploads are included.
    fehlerLogAnhaengen();
    return erfolg;
}

// Runs only in the modes z, v, e and k, and in a fixed order: PIN, form to fill in, survey form,
// TAN list. Each step is booked through schritt, so a failed one does not keep the next from being
// tried. The return value speaks of the TAN upload only.
bool TAnmeldung::bereitstellungNachAnmeldung(const QString& vorlage, bool& tanFlag, const TAnmeldeDaten& d) {
    const QChar m = modus();
    if (!(m == u'z' || m == u'v' || m == u'e' || m == u'k'))
        return false;
    const QString pw = d.BefragungsPw, spw = d.ServerPw;
    if (ServerClass != QLatin1String("k") && Info.usePIN) {
        dsp_.SetDSPInfo4(Info);
        schritt(dsp_.pinhochladen(Info.PINtext, pw, spw), QStringLiteral("- Zugangskennwort gesetzt"),
                QStringLiteral("Zugangscode"));
    }
    if ((m == u'z' || m == u'e') && Info.confirmform)
        schritt(dsp_.FillformHochladen(ordner(), QStringLiteral("tofill.htm"), Info.DspFbgName, pw, spw),
                QStringLiteral("- Formular zum Ausfüllen hochgeladen"), QStringLiteral("Formular zum Ausfüllen"));
    dsp_.SetDSPInfo4(Info);
    // A server form uses the template prepared by the caller, which is empty when there was no
    // valid server name. Otherwise the mobile form is .html and the classic one .htm.
    const QString form = IsServerFormNeeded(Info) ? vorlage
                         : Info.mobilehtml        ? ordner() + name() + QStringLiteral(".html")
                                                  : ordner() + name() + QStringLiteral(".htm");
    if (form.isEmpty()) {
        schritt(false, {}, QStringLiteral("Formular (keine Vorlage)"));
    } else {
        QStringList fehlend;
        // With classicandmobile the .htm file is passed whatever was chosen above. The parts that
        // could not be published come back in fehlend and become the text of the failed step.
        const bool ok = FormularVeroeffentlichen(dsp_, Info.classicandmobile ? ordner() + name() + QStringLiteral(".htm") : form,
                                                 Info.DspFbgName, Info.classicandmobile, pw, spw, nullptr, &fehlend);
        schritt(ok, QStringLiteral("- Formular bereitgestellt"), fehlend.join(QStringLiteral(", ")));
    }
    if (ErrorLog)
        fehlerLogSchreiben(maskiert(dsp_.LogText(), {pw, spw}));
    // The edit address is read back from the connection after publishing, so that Info carries the
    // current one.
    Info.DSPEditUrl = dsp_.DSPInfo4().DSPEditUrl;
    // If the caller has already uploaded the TANs, schritt has logged that; resetting the flag
    // keeps the caller from logging it a second time. Without TANs, or in mode k, there is nothing
    // left to do.
    if (m == u'k' || !MitTans || tanFlag) {
        tanFlag = false;
        return false;
    }
    dsp_.SetDSPInfo4(Info);
    tanFlag = dsp_.Tanshochladen(ordner(), name() + QStringLiteral(".tan"), pw, spw);
    schritt(tanFlag, {}, QStringLiteral("TAN-Liste"));
    return tanFlag;
}

// Uploads a copy from TempOrdner instead of the survey file itself. For ServerClass "o" the form
// is stored under the survey's server name, otherwise as index.htm. An empty name or an unreadable
// file ends the step before the server is contacted.
bool TAnmeldung::lokalFormularHochladen(const QString& datei, const QString& dspName, const TAnmeldeDaten& d) {
    if (dspName.isEmpty())
        return false;
    const QString kopie = AddBackslash(TempOrdner) + QFileInfo(datei).fileName();
    QFile in(datei);
    if (!in.open(QIODevice::ReadOnly) || !WriteFileAtomically(kopie, in.readAll()))
        return false;
    const bool ok = dsp_.uploadOneFile(kopie, PHPUrl + QStringLiteral("ovupload.php"),
                                       {{QStringLiteral("TBefragung"), dspName},
                                        {QStringLiteral("TPasswortb"), d.BefragungsPw},
                                        {QStringLiteral("TPassworts"), d.ServerPw},
                                        {QStringLiteral("THtmlname"),
                                         ServerClass == QLatin1String("o") ? dspName : QStringLiteral("index.htm")},
                                        {QStringLiteral("TZiel"), QStringLiteral("formulare")},
                                        {QStringLiteral("TSource"), QStringLiteral("u")}},
                                       QStringLiteral("Formular hochladen"));
    Info.DSPEditUrl = dsp_.DSPInfo4().DSPEditUrl;
    return ok;
}

// Deletes on the server first and touches the local answers only after the server has confirmed.
// The return value tells whether the server deleted the survey; whether the local part worked too
// is told by meldung, which is empty only on full success.
bool TAnmeldung::DatenLoeschen(const TAnmeldeDaten& d, QString* meldung) {
    const QString basis = LoeschBasis();
    if (basis.isEmpty()) {
        if (meldung)
            *meldung = QStringLiteral("Für diesen Datensammelpunkt ist kein Löschen vorgesehen.");
        return false;
    }
    const QString antwort = dsp_.Kontaktieren(basis + QStringLiteral("ovloesch.php"),
                                              {{QStringLiteral("TBefragung"), NameAufDsp(Info)},
                                               {QStringLiteral("TPasswortb"), d.BefragungsPw},
                                               {QStringLiteral("TPassworts"), d.ServerPw},
                                               {QStringLiteral("TSource"), QStringLiteral("u")},
                                               {QStringLiteral("Abschicken"), QStringLiteral("true")}},
                                              false);
    if (dsp_.Failed()) {
        Log << QStringLiteral("- Fehler beim Verbindungsversuch!") << dsp_.LastError();
        if (meldung)
            *meldung = QStringLiteral("Fehler beim Verbindungsversuch!\r\n\r\n") + dsp_.LastError() +
                       QStringLiteral("\r\n\r\nDie lokalen Daten bleiben erhalten.");
        return false;
    }
    // The old log is emptied so that the confirmation is looked for in this reply and not in text
    // from earlier requests.
    dsp_.loged.clear();
    dsp_.AppendReplyToLog(antwort);
    const QString text = maskiert(dsp_.LogText(), {d.BefragungsPw, d.ServerPw});
    Log << SplitLines(text);
    // The check reads the unmasked text, since asterisks put in for a password could alter the
    // words it looks for.
    if (!DspLoeschungBestaetigt(dsp_.LogText(), false)) {
        if (meldung)
            *meldung = QStringLiteral("Der Datensammelpunkt hat die Befragung nicht gelöscht:\r\n\r\n") +
                       text.trimmed() + QStringLiteral("\r\n\r\nDie lokalen Daten bleiben erhalten.");
        return false;
    }
    Log << QStringLiteral("- Befragung auf dem Datensammelpunkt gelöscht");
    // Without a table form there are no local answers to delete, and the deletion on the server is
    // enough.
    if (tf_ && !tf_->AlleAntwortenLoeschen(true)) {
        if (meldung)
            *meldung = QStringLiteral("Die lokalen Daten konnten nicht gelöscht werden:\r\n") + tf_->LastError();
        // Still true, because the survey is gone from the server; the filled meldung reports the
        // local failure.
        return true;
    }
    if (meldung)
        meldung->clear();
    return true;
}

} // namespace Webform
