// Requests of the web data wizard to the data collection point.
#include "webfetch/core/dspabruf.h"

#include "common/base/htmlurl.h"
#include "common/base/textfile.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/dspinfo.h"
#include "platform/net/urlcoding.h"

namespace {

// Builds the requests to the data collection point, sends them through a TDSPConnect and judges
// the replies by their text. ServerKlasse turns a class letter into script names and flags, which
// then steer the address, the fields and the reply checks. DatenVomDSPHolen writes a data reply to
// a file; DSPDatenLoeschen empties or deletes on the server and then updates the survey's local
// state. Both send through senden and report failure by ok and meldung, whereas ServerTANsHolen
// hands its work to the connection object.
const QString kVerbindungsfehler = QStringLiteral("Fehler beim Verbindungsversuch!");

// The fields of a fetch, empty or delete request. The survey name and password are percent-coded
// as the point's scripts expect them; the server password goes out as typed (the query builder
// codes only what would change how the script splits the query).
TDspFields abfrageFelder(const QString& name, const QString& kennwort, const QString& serverKennwort) {
    // The flag true accompanies exactly those values that have already gone through UrlEncode.
    return {{QStringLiteral("TBefragung"), UrlEncode(name), true},
            {QStringLiteral("TPasswortb"), UrlEncode(kennwort), true},
            {QStringLiteral("TPassworts"), serverKennwort},
            {QStringLiteral("TSource"), QStringLiteral("u")},
            {QStringLiteral("Abschicken"), QStringLiteral("true")}};
}

TDspFields auszugFelder(const TDspZugang& z) {
    // The extract script uses other field names: the survey password travels as TSelektorwert and
    // the server password as TPasswortsel.
    return {{QStringLiteral("TBefragung"), UrlEncode(z.befragung), true},
            {QStringLiteral("TSelektorwert"), UrlEncode(z.befragungsKennwort), true},
            {QStringLiteral("TPasswortsel"), z.serverKennwort},
            {QStringLiteral("TSource"), QStringLiteral("u")},
            {QStringLiteral("Abschicken"), QStringLiteral("true")}};
}

// One GET through the program's client; the reply (at most `hoechstens` bytes) as text with every
// "+" a blank.
TDspAntwort senden(TDSPConnect& dsp, const QString& url, const TDspFields& felder,
                   qint64 hoechstens = kStatusReplyBytes) {
    TDspAntwort a;
    const QByteArray basis = dsp.PrepHttp(url);
    // The limit is set for each request because the client is shared; otherwise the larger limit
    // of a data fetch would still apply to the next status reply.
    dsp.HTTP.MaxReplyBytes = hoechstens;
    const THttpResult r = dsp.HttpGet(basis + BuildQuery(felder));
    if (!r.ok()) {
        // This flag marks a request that failed as such. A reply that arrives but refuses the step
        // leaves it alone and is reported by ok and meldung.
        a.keineVerbindung = true;
        a.meldung = r.errorText.isEmpty() ? kVerbindungsfehler : kVerbindungsfehler + QStringLiteral("\r\n") + r.errorText;
        return a;
    }
    a.text = DecodeText(r.body);
    // This must precede the percent-decoding done by the callers. "a%2Bb+c" becomes "a%2Bb c" here
    // and "a+b c" later; in the reverse order the coded plus would be lost as a blank.
    a.text.replace(u'+', u' ');
    a.ok = true;
    return a;
}

} // namespace

TServerKlasse ServerKlasse(QChar buchstabe) {
    TServerKlasse k;
    k.buchstabe = buchstabe;
    const char16_t c = buchstabe.unicode();
    // Letters are compared with their case. A letter that matches no branch leaves all script
    // names empty, by which DSPDatenLoeschen refuses it.
    if (QStringLiteral("epsuvzk").contains(buchstabe) || c == u'o') {
        k.holen = c == u'k' ? QStringLiteral("ovauszugholen.php") : QStringLiteral("ovholen.php");
        k.leeren = QStringLiteral("ovholen_leeren.php");
        k.loeschen = QStringLiteral("ovloesch.php");
        k.verbindungsUrl = c != u'o';
        k.lokal = c == u'o';
        // Class k also gets names for emptying and deleting, but DSPDatenLoeschen turns it away by
        // this flag.
        k.auszug = c == u'k';
    } else if (c == u'i' || c == u'x') {
        k.holen = QStringLiteral("ovholen.cgi");
        k.leeren = QStringLiteral("ovholen_leeren.cgi");
        k.loeschen = QStringLiteral("ovloesch.cgi");
        k.cgi = true;
    } else if (c == u'l' || c == u'w') {
        k.holen = QStringLiteral("ovholen.pl");
        k.leeren = QStringLiteral("ovholen_leeren.pl");
        k.loeschen = QStringLiteral("ovloesch.pl");
    }
    return k;
}

QString DspBasisUrl(TDSPConnect& dsp, const TDspZugang& zugang) {
    // Classes without a connection address use the server entry unchanged, and the SSL setting of
    // dsp is not touched for them.
    if (!ServerKlasse(zugang.klasse).verbindungsUrl)
        return zugang.server;
    dsp.setSSLconnect(zugang.ohneSsl);
    return dsp.getConnectUrl(zugang.server);
}

bool IstDatenAntwort(const QString& ersteZeile, bool auszug) {
    // An extract is tested as it came. Other replies are decoded first, so "%5BOrvanto" is
    // recognised as "[Orvanto".
    const QString z = auszug ? ersteZeile : UrlDecodePlus(ersteZeile);
    return z.contains(QStringLiteral("! Speichern Sie")) || z.contains(QStringLiteral("! Save ")) ||
           z.startsWith(QStringLiteral("[Orvanto"));
}

QString DSPFehlertext(const QString& zeile) {
    QString t = zeile;
    // Only the part before the first line break is kept: "<b>Fehler</b><br>Details" becomes
    // "Fehler".
    const qsizetype br = t.indexOf(QStringLiteral("<br>"));
    if (br >= 0)
        t.truncate(br);
    t.remove(QStringLiteral("<b>"));
    t.remove(QStringLiteral("</b>"));
    return UrlCodesToText(HtmlEntitiesToText(Utf8CodesToText(t)));
}

TDspAntwort DatenVomDSPHolen(TDSPConnect& dsp, const TDspZugang& zugang, const QString& zielDatei) {
    const TServerKlasse klasse = ServerKlasse(zugang.klasse);
    if (!klasse.bekannt()) {
        TDspAntwort a;
        a.meldung = QStringLiteral("Für die Serverklasse \"%1\" gibt es keinen Abruf.").arg(zugang.klasse);
        return a;
    }
    // The script name is simply appended, so the base address must already end with its separator.
    const QString url = DspBasisUrl(dsp, zugang) + klasse.holen;
    // The local class takes both passwords from DspSettings; those in zugang are not used for its
    // fetch.
    TDspFields felder;
    if (klasse.auszug)
        felder = auszugFelder(zugang);
    else if (klasse.lokal)
        felder = abfrageFelder(zugang.befragung, DspSettings().LocalSurveyPassword, DspSettings().LocalAccessValue);
    else
        felder = abfrageFelder(zugang.befragung, zugang.befragungsKennwort, zugang.serverKennwort);
    TDspAntwort a = senden(dsp, url, felder, kDataReplyBytes); // the survey's collected answers
    if (!a.ok)
        return a;
    // value(0) gives an empty string when there is no line, so an empty reply fails the next test
    // and ends with the fallback message.
    const QString ersteZeile = SplitLines(a.text).value(0);
    // ok from senden only says that a reply came. The scripts report errors as ordinary text, so
    // the first line has to decide whether this is data.
    if (!IstDatenAntwort(ersteZeile, klasse.auszug)) {
        a.ok = false;
        a.meldung = DSPFehlertext(ersteZeile);
        if (a.meldung.trimmed().isEmpty())
            a.meldung = QStringLiteral("Der Datensammelpunkt hat keine Daten gesendet.");
        return a;
    }
    const QString inhalt = klasse.auszug ? a.text : Utf8CodesToText(a.text);
    QString fehler;
    // The file is written only after the reply has passed the test, so an error text does not
    // replace data fetched earlier.
    if (!WriteTextFile(zielDatei, inhalt, {true, LineEnding::CrLf}, &fehler)) {
        a.ok = false;
        a.meldung = fehler;
        return a;
    }
    return a;
}

TDspAntwort DSPDatenLoeschen(TDSPConnect& dsp, const TDspZugang& zugang, bool nurLeeren, const QString& qdfPath) {
    const TServerKlasse klasse = ServerKlasse(zugang.klasse);
    const QString skript = nurLeeren ? klasse.leeren : klasse.loeschen;
    if (skript.isEmpty() || klasse.auszug) {
        TDspAntwort a;
        a.meldung = QStringLiteral("Für die Serverklasse \"%1\" gibt es diesen Schritt nicht.").arg(zugang.klasse);
        return a;
    }
    const QString kennwort = klasse.lokal ? DspSettings().LocalSurveyPassword : zugang.befragungsKennwort;
    TDspAntwort a =
        senden(dsp, DspBasisUrl(dsp, zugang) + skript, abfrageFelder(zugang.befragung, kennwort, zugang.serverKennwort));
    if (!a.ok)
        return a;
    // The whole reply is decoded for the checks below before a.text is cut down to its readable
    // first line.
    const QString antwort = UrlDecodePlus(a.text);
    const QString erste = SplitLines(a.text).value(0);
    a.text = DSPFehlertext(erste);
    // Each kind of script confirms in its own words. For deletion outside the CGI classes
    // "existiert nicht" counts as success too, because a survey that is already gone from the
    // server needs no further step.
    bool bestaetigt = false;
    if (nurLeeren)
        bestaetigt = antwort.startsWith(QStringLiteral("! Speichern Sie"));
    else if (klasse.cgi)
        bestaetigt = antwort.startsWith(QStringLiteral("Die Befragung"));
    else
        bestaetigt = antwort.startsWith(QStringLiteral("OK: ")) || antwort.contains(QStringLiteral("200 OK")) ||
                     antwort.contains(QStringLiteral("existiert nicht"));
    if (!bestaetigt) {
        a.ok = false;
        a.meldung = a.text.trimmed().isEmpty() ? QStringLiteral("Der Datensammelpunkt hat den Schritt nicht bestätigt.")
                                               : a.text;
        return a;
    }
    // Reached only after confirmation, so a refused step leaves the local state alone. Emptying
    // keeps the survey registered; the fetch state is reset in both cases.
    if (!nurLeeren)
        SetFbgRegistered(qdfPath, false, QString());
    ResetDspFetch(qdfPath);
    a.meldung = nurLeeren ? QStringLiteral("Serverdatei geleert!")
                          : QStringLiteral("Fertig, die Serverdateien sind gelöscht!");
    return a;
}

QString ServerTANsHolen(TDSPConnect& dsp, const TDspZugang& zugang) {
    // The address has to be set on dsp beforehand, because Tansrunterladen is given none. The
    // server class is not consulted here, so the address comes from getConnectUrl for every class.
    dsp.setSSLconnect(zugang.ohneSsl);
    dsp.SetPHPUrl(dsp.getConnectUrl(zugang.server));
    return dsp.Tansrunterladen(zugang.befragung, zugang.befragungsKennwort, zugang.serverKennwort,
                               QStringLiteral("tan"));
}
