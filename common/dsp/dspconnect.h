// TDSPConnect, the suite's one client of a data collection point (DSP) and of the maker's service
// servers: it prepares requests (headers, proxy, TLS), sends GETs whose fields travel as query
// keys, multipart uploads of text fields and one file, and downloads into files; keeps the log of
// cleaned reply lines and a copy of the DSP settings of the survey being served; and offers every
// script operation the programs call. One object lives for the program's run (DSPConnect).
//
// The main program and the satellites used to build this client apart; where they differ the
// program kind given at construction decides (see the notes at each operation).
//
// Failures never show a window: an operation returns its failure value and Failed()/LastError()
// say what happened in German. The URL of a request (its query carries passwords) never appears
// in the log, in a file or in an error text.
#pragma once
#include "common/settings/dspinfo.h"
#include "common/settings/settings.h"
#include "platform/net/httpclient.h"
#include "platform/net/urlcoding.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The fields of a request: name/value pairs in order. A value is sent exactly as given (it may
// hold ";", "&", "=", ...); a pair marked `encoded` is already percent-coded.
using TDspFields = TQueryFields;

// How the text fields of an upload are sent: as typed (the main program's way), or each value
// passed through the URL parameter encoder first (the satellites' way). ByProgram picks the way
// of the client's program kind.
enum class TDspUploadForm { ByProgram, Plain, ParamsEncoded };

// A request trace a caller may point at a file: one line per request sent through
// TDSPConnect::HttpGet (method, address without query, status). The client's own operations do
// not write into it.
struct TDspTraceLog {
    QString FileName;
    bool Active = false;
    void append(const QString& line) const;
};

class TDSPConnect {
public:
    explicit TDSPConnect(TSettingsProgram program = SettingsProgram());

    TSettingsProgram program() const { return program_; }

    // --- State ---
    THttpClient HTTP;     // the client of requests callers prepare themselves (PrepHttp, HttpGet)
    TDspTraceLog IdLogFile1;
    QStringList loged;    // reply log
    QString dspFormUrl;   // URL of the published form; the client never sets it
    QString strukturstr;  // local structure string compared by CheckStructure
    int ConnectTimeoutMs = 15000;
    int InactivityTimeoutMs = 60000;

    QString PHPUrl() const { return phpUrl_; }
    // Stores the script base URL; when the server address contains "https" and the connection is
    // not set to go without TLS, every "http:" in it becomes "https:".
    void SetPHPUrl(const QString& url);
    const TDspInfo& DSPInfo4() const { return info_; }
    TDspInfo& DSPInfo4() { return info_; }
    void SetDSPInfo4(const TDspInfo& info) { info_ = info; }
    void setdspFbgName(const QString& name) { info_.DspFbgName = name; }
    // The lines of the reload lock put in front of a static form with replay protection per session.
    static QStringList rsmemo();

    // True when the last operation failed (no connection, time-out, certificate, HTTP status, ...).
    bool Failed() const { return !last_.ok(); }
    QString LastError() const { return last_.errorText; }
    const THttpResult& LastResult() const { return last_; }

    // --- Mechanics ---
    // Sets up HTTP for a request to `url` (no credentials, proxy from the settings, accept and
    // content-type headers, TLS 1.2+ with verification) and returns the URL percent-coded.
    QByteArray PrepHttp(const QString& url);
    QString unprephttp() { return QString(); }
    // A GET prepared with PrepHttp; traced into IdLogFile1 when that is active.
    THttpResult HttpGet(const QByteArray& encodedUrl);
    // Stores `url` as the server address; with the connection set to go without TLS the "s" in
    // front of its first ":/" is removed.
    QString getConnectUrl(const QString& url);
    // True: connect without TLS.
    void setSSLconnect(bool withoutTls) { info_.notSSLconnect = withoutTls; }

    // GET url + query; the URL-decoded reply, empty on any failure. `repeatable`: a reading
    // request that is tried twice more after a failure to connect.
    QString Kontaktieren(const QString& url, const TDspFields& fields, bool repeatable = true);
    // GET url + query, the decoded reply (empty on failure; Failed() tells).
    QString SetDSPValue(const QString& url, const TDspFields& fields, bool repeatable = false);
    // The same, the reply's lines into `replyLines`; false on failure.
    bool SetDSPValue(const QString& url, const TDspFields& fields, QStringList& replyLines, bool repeatable = false);
    // url + "?" + name=value pairs joined by "&" (each value encoded once); an empty list leaves
    // the URL unchanged.
    static QString MakeUrlStr2(const QString& url, const TDspFields& fields);
    // GET into `fname`: the file is replaced only when the whole reply arrived and holds at most
    // `maxBytes` (an earlier file stays otherwise). Redirects are followed, at most 5, never from
    // https to http and, for a request carrying a password, never to another server. False for a
    // URL under 8 characters.
    bool DownLoadHTTPsilent(const QString& url, const QString& fname, qint64 maxBytes = kFileReplyBytes);
    // Multipart POST of the fields and the file as part "datei". Clears the log, logs `meldung`,
    // keeps the reply as "temp.txt" in the data folder, takes the edit URL from its first link,
    // logs the cleaned reply. True when the server answered with success and reports the file as
    // "hochgeladen" or "uploaded".
    bool uploadOneFile(const QString& fname, const QString& url, const TDspFields& fields, const QString& meldung,
                       TDspUploadForm form = TDspUploadForm::ByProgram);
    // Adds a reply to the log: one line per piece between "<br>", "\n" pairs and CR LF removed,
    // then every tag ("<" up to the next ">") removed from the whole log.
    void AppendReplyToLog(const QString& reply);
    QString LogText() const { return loged.join(QStringLiteral("\r\n")); }

    // --- Requests of the main program and of every program ---
    // Registration check: "OK <n> Datensätze liegen dort bereit.", the reply's first line, "#1 ..."
    // without address or "#4 Fehler - Befragung unbekannt!" when the DSP answers that the survey
    // does not exist. Empty with Failed() on a failure. The reply may be the survey's data file:
    // its lines are counted as they come (up to kDataReplyBytes), not kept.
    QString CheckIfAngemeldet(const QString& befragung, const QString& pw, const QString& serverpw);
    // The survey's edit URL (the reply less one trailing line feed) or "#1 ..."; empty with
    // Failed() on a failure.
    QString getediturl(const QString& befragung);
    // The DSP's version text ("6.0.?" for a bare "OK"; empty when unreachable).
    QString GetDSPversion(const QString& phpPath);
    // Empties (nurDaten) or deletes the survey on the DSP and, on a confirming reply, updates the
    // survey's local files. True when `filename` is empty and the DSP answered, or the reply
    // confirmed the step. A failure logs "Fehler beim Verbindungsversuch." and changes no file.
    bool AufDSPloeschen(bool nurDaten, const QString& theUrl, const QString& datenPw, const QString& serverPw,
                        const QString& serverFbgName, const QString& filename);
    static bool checkifDSPonline(const QString&) { return true; }

    // --- Script operations of the web form designer and the other satellites ---
    bool Tanshochladen(const QString& tanpfad, const QString& tanname, const QString& pw, const QString& serverpw);
    bool dtaHochladen(const QString& befragung, const QString& listpfad, const QString& listname, const QString& pw,
                      const QString& serverpw);
    bool Tanserneuern(const QString& befragung, const QString& tanpfad, const QString& tanname, const QString& pw,
                      const QString& serverpw);
    bool Bildhochladen(const QString& bildpfad, const QString& bildname, const QString& befragung, const QString& pw,
                       const QString& serverpw, const QString& ziel);
    bool ZIPhochladen(const QString& zipfilename, const QString& thisUrl, const QString& serverpw);
    bool Berichthochladen(const QString& jahr, const QString& dateipfad, const QString& dateiname,
                          const QString& befragung, const QString& pw, const QString& serverpw);
    bool htfFormularhochladen(const QString& ahtfpfad, const QString& ahtfname, const QString& pw,
                              const QString& serverKW, const QString& htmtyp, int seiten, const QString& StrukturStr,
                              int replayprotect);
    // Uploads the form to fill in; true when the DSP confirmed the upload.
    bool FillformHochladen(const QString& fpfad, const QString& fname, const QString& DSPfbgname,
                           const QString& DatenPW, const QString& ServerPW);
    QString TextBereitstellen(const QString& s, const QString& zielname, const QString& ServerFbgName,
                              const QString& BefragungsKW, const QString& ServerKW);
    bool Tansloeschen(const QString& befragung, const QString& pw, const QString& serverpw);
    bool pinhochladen(const QString& pintext, const QString& pw, const QString& serverpw);
    // The TANs of the DSP's list `ltyp` ("tan" or "ta0"), each followed by CR LF, or "-error-".
    QString Tansrunterladen(const QString& befragung, const QString& pw, const QString& serverpw, const QString& ltyp);
    // GET PHPUrl (naming the script) with the survey's name and passwords; the decoded reply,
    // empty on a failure (then "Fehler beim Verbindungsversuch." is logged).
    QString InfoHolen();
    // True when the DSP holds the structure string `strukturstr`; logs the check.
    bool CheckStructure();
    // Publishes a form (its pictures first for newer DSPs); the log text after the last upload.
    // FormularBereitgestellt() then tells whether the DSP confirmed the form itself.
    QString FormularBereitstellen2(const QString& localformfilename, const QString& ServerFbgName,
                                   const QString& BefragungsKW, const QString& ServerKW);
    bool FormularBereitgestellt() const { return bereitgestellt_; }

    // Helpers of FormularBereitstellen2, open for tests.
    static QStringList CollectFormImages(const QString& localformfilename);
    QString PictureTarget() const;
    // Puts the survey's name into the form's name field; false when the file cannot be rewritten.
    bool SetFormFbgName(const QString& formFile, const QString& ahtfname, int replayprotect);

private:
    // Sends a GET of url + fields as the current program kind prepares it; a reply body beyond
    // `maxBytes` fails (TooLarge). With a sink the body goes there as it comes.
    THttpResult get(const QString& url, const TDspFields& fields, bool repeatable, bool withoutProxy = false,
                    const QByteArray& contentType = "text/plain", qint64 maxBytes = kStatusReplyBytes,
                    const THttpBodySink& sink = {});
    THttpResult send(const THttpRequest& request);
    // The client settings of one request to `url`.
    THttpClient clientFor(const QString& url, bool withoutProxy, const QByteArray& contentType) const;
    // False (with the refusal as last error) when the user does not let a password go out over a
    // connection that was switched from https to http.
    bool allowUnprotected(const QByteArray& url, bool carriesSecret);
    void unregister(const QString& filename);
    QString dataFolder();
    static QString replyText(const QByteArray& body);
    static bool carriesSecret(const TDspFields& fields);

    TSettingsProgram program_;
    QString phpUrl_;
    TDspInfo info_;
    THttpResult last_;
    QSet<QString> downgraded_; // hosts whose https address was turned into http
    QSet<QString> confirmed_;  // of those, the ones the user let passwords go to in this run
    bool bereitgestellt_ = false;
};

// Counts the lines of a reply as it streams in, as they are after its URL decoding (CR LF, CR and
// LF each end one, also written as %0D and %0A; a last line without an end counts), and keeps the
// first one undecoded (up to kStatusReplyBytes), so that a long reply is never held whole.
class TReplyLineCounter {
public:
    void take(const QByteArray& bytes);
    qint64 lines() const { return lines_ + (open_ || code_ >= 0 ? 1 : 0); }
    QByteArray firstLine() const { return first_; }

private:
    // One character of the decoded reply, written with `rawLength` bytes in the reply.
    void decoded(char c, int rawLength);

    QByteArray first_;
    qint64 lines_ = 0;
    bool open_ = false;
    bool afterCr_ = false;
    bool firstDone_ = false;
    int code_ = -1; // after a "%": the hex digits of its code read so far
    int hex_ = 0;
};

// The client of the running program (created at start, after the survey database module).
extern TDSPConnect* DSPConnect;

// True when the text is an http or https URL (an edit URL from a reply is taken only then).
bool IsHttpUrl(const QString& text);
// Version text of a check.php reply ("6.0.?" for a bare "OK").
QString DspVersionFromReply(const QString& reply);
// The TAN list of an ovholen_tans.php reply, or "-error-".
QString TanListFromReply(const QString& reply);
// True when the log of a deletion request confirms that the survey is gone: for a DSP of class "x"
// it begins with "Die Befragung", else it begins with "OK: " or holds "200 OK" or "existiert nicht".
bool DspLoeschungBestaetigt(const QString& log, bool klasseX);
// Removes every span from a "<" to the next ">" after it; a "<" without a later ">" and a ">"
// before any "<" stay.
QString StripAngleSpans(const QString& text);
