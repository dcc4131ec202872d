// The data collection point client: the script operations of the web form designer and the other
// satellites (uploads of TAN lists, lists, pictures, archives, reports and forms; TAN lists and
// PIN text; info and structure checks; the form publication).
#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/dsp/dspconnect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The folder part of a path, with its trailing "/" (empty when there is none).
QString folderOf(const QString& path) {
    // Only "/" counts as a separator: "web/form.htm" gives "web/", a bare "form.htm" gives an
    // empty string. Because the slash is kept, callers can append a file name directly.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

} // namespace

// The lock lives in the PHP session: the first call of the page sets $_SESSION['check'] to 1 and
// lets the form through, a second call in the same session prints the notice and exits before the
// form is sent. The block has to be the first thing in the page, because session_start() sends a
// cookie header and must run before any output.
QStringList TDSPConnect::rsmemo() {
    return {QStringLiteral("<?php"),
            QStringLiteral("session_start();"),
            QStringLiteral("//  print('vorher: ');"),
            QStringLiteral(" //  print_r($_SESSION);"),
            QStringLiteral("if (isset($_SESSION['check']) && $_SESSION['check'] == 1) {"),
            QStringLiteral("  print('Formular wurde bereits ausgef&uuml;llt<br>');"),
            QStringLiteral("  exit;"),
            QStringLiteral("}"),
            QStringLiteral("$_SESSION['check'] = 1;"),
            QStringLiteral("//    print('nachher: ');"),
            QStringLiteral("//    print_r($_SESSION);"),
            QStringLiteral("?>")};
}

// Path and name are joined as they are, so tanpfad has to end with a separator; the same holds for
// the other uploads that take a folder and a name. The survey name comes from the stored DSP
// settings and not from an argument, so these must be filled before the call.
bool TDSPConnect::Tanshochladen(const QString& tanpfad, const QString& tanname, const QString& pw,
                                const QString& serverpw) {
    return uploadOneFile(tanpfad + tanname, phpUrl_ + QStringLiteral("ovupload_tan.php"),
                         {{"TBefragung", info_.DspFbgName}, {"TPasswortb", pw}, {"TPassworts", serverpw}, {"TSource", "u"}},
                         QStringLiteral("Verbindungsversuch für TAN-Datei: "));
}

// Unlike Tanshochladen this takes the survey name from the caller and does not consult the stored
// settings. The bare list name travels as a field beside the file itself.
bool TDSPConnect::dtaHochladen(const QString& befragung, const QString& listpfad, const QString& listname,
                               const QString& pw, const QString& serverpw) {
    return uploadOneFile(listpfad + listname, phpUrl_ + QStringLiteral("ovupload_list.php"),
                         {{"TBefragung", befragung},
                          {"TPasswortb", pw},
                          {"TPassworts", serverpw},
                          {"TListname", listname},
                          {"TSource", "p"}},
                         QStringLiteral("Verbindungsversuch für dta-Datei: "));
}

bool TDSPConnect::Tanserneuern(const QString& befragung, const QString& tanpfad, const QString& tanname,
                               const QString& pw, const QString& serverpw) {
    // One complete upload of the same local file; only the list type field differs between the
    // calls, "tan" first and then "ta0".
    const auto once = [&](const char* typ) {
        return uploadOneFile(tanpfad + tanname, phpUrl_ + QStringLiteral("ovupdate_tan.php"),
                             {{"TBefragung", befragung},
                              {"TListentyp", QString::fromLatin1(typ)},
                              {"TPasswortb", pw},
                              {"TPassworts", serverpw},
                              {"TSource", "p"}},
                             QStringLiteral("Verbindungsversuch für TAN-Datei: "));
    };
    once("tan");
    return once("ta0");
}

// `ziel` is passed through unchecked; the form publication fills it from PictureTarget(), which
// yields "data" or "web".
bool TDSPConnect::Bildhochladen(const QString& bildpfad, const QString& bildname, const QString& befragung,
                                const QString& pw, const QString& serverpw, const QString& ziel) {
    return uploadOneFile(bildpfad + bildname, phpUrl_ + QStringLiteral("ovupload_pic.php"),
                         {{"TBefragung", befragung},
                          {"TPasswortb", pw},
                          {"TPassworts", serverpw},
                          {"TSource", "u"},
                          {"TZiel", ziel}},
                         QStringLiteral("Verbindungsversuch für JPG-Datei: "));
}

// The script is looked up under `thisUrl` and not under the stored script base URL, so `thisUrl`
// must end with "/". No survey is involved: the server password alone goes along, and TName
// carries the file name without its folder.
bool TDSPConnect::ZIPhochladen(const QString& zipfilename, const QString& thisUrl, const QString& serverpw) {
    return uploadOneFile(zipfilename, thisUrl + QStringLiteral("ovupload_zip.php"),
                         {{"TPassworts", serverpw}, {"TName", QFileInfo(zipfilename).fileName()}},
                         QStringLiteral("Verbindungsversuch für ZIP-Datei: "));
}

bool TDSPConnect::Berichthochladen(const QString& jahr, const QString& dateipfad, const QString& dateiname,
                                   const QString& befragung, const QString& pw, const QString& serverpw) {
    return uploadOneFile(dateipfad + dateiname, phpUrl_ + QStringLiteral("ovupload_berichtsdatei.php"),
                         {{"TBefragung", befragung},
                          {"TPasswortb", pw},
                          {"TPassworts", serverpw},
                          {"TSource", "u"},
                          {"TDatei", dateiname},
                          {"TJahr", jahr}},
                         QStringLiteral("Verbindungsversuch für Berichts-Datei: "));
}

// Replaces what stands between the opening quote of the name field and the next "{". With ahtfname
// "umfrage.htf", value="alt{...} becomes value="umfrage{...}. The brace has to follow the value,
// since it marks where the kept text resumes.
bool TDSPConnect::SetFormFbgName(const QString& formFile, const QString& ahtfname, int replayprotect) {
    QString text;
    if (!ReadTextFile(formFile, text))
        return false;
    const QString marker = QStringLiteral("name=fgbname value=\"");
    const qsizetype at = text.indexOf(marker);
    // Just the first name field is changed. With replayprotect 1, or without the field, the text
    // stays as read and is written back unchanged, which still counts as success.
    if (at >= 0 && replayprotect != 1) {
        const qsizetype from = at + marker.size();
        const qsizetype brace = text.indexOf(QLatin1Char('{'), from);
        text = text.left(from) + FileNameWithoutExt(QFileInfo(ahtfname).fileName()) +
               (brace < 0 ? QString() : text.mid(brace));
    }
    return WriteTextFile(formFile, text, {false, LineEnding::Keep});
}

bool TDSPConnect::htfFormularhochladen(const QString& ahtfpfad, const QString& ahtfname, const QString& pw,
                                       const QString& serverKW, const QString& htmtyp, int seiten,
                                       const QString& StrukturStr, int replayprotect) {
    // For classicandmobile, ahtfpfad is already the complete file name. Otherwise only its folder
    // part is used and ahtfname is added: "web/" and "umfrage.htf" give "web/umfrage.htf".
    const QString file = info_.classicandmobile ? ahtfpfad : folderOf(ahtfpfad) + ahtfname;
    QString script;
    if (htmtyp == QLatin1String("htf"))
        script = QStringLiteral("ovupload_htf.php");
    else if (htmtyp == QLatin1String("htp"))
        script = QStringLiteral("ovupload_htp.php");
    // Form types other than "htf" and "htp" end here before anything is sent and before the local
    // file is touched.
    if (script.isEmpty()) {
        loged.clear();
        loged << QStringLiteral("Formular bereitstellen - Vorbereitung")
              << QStringLiteral("Für den Formulartyp \"%1\" gibt es kein Skript auf dem Datensammelpunkt.").arg(htmtyp);
        // No request ran, so the refusal is recorded by hand. Starting from a fresh result keeps
        // the status and body of an earlier operation from showing through; without this, Failed()
        // would still report on that earlier operation.
        last_ = THttpResult{};
        last_.error = TNetError::Refused;
        last_.errorText = loged.last();
        return false;
    }
    // Has to come before the upload, which sends the file as it then lies on disk. This changes
    // the local form itself, not a copy.
    SetFormFbgName(file, ahtfname, replayprotect);
    return uploadOneFile(file, phpUrl_ + script,
                         {{"TBefragung", info_.DspFbgName},
                          {"THTFname", ahtfname},
                          {"TPasswortb", pw},
                          {"TPassworts", serverKW},
                          {"TPages", QString::number(seiten)},
                          {"TStructure", StrukturStr},
                          {"TSource", "u"}},
                         QStringLiteral("Formular bereitstellen - Vorbereitung"));
}

bool TDSPConnect::FillformHochladen(const QString& fpfad, const QString& fname, const QString& DSPfbgname,
                                    const QString& DatenPW, const QString& ServerPW) {
    return uploadOneFile(fpfad + fname, phpUrl_ + QStringLiteral("ovupload_tofill.php"),
                  {{"TBefragung", DSPfbgname},
                   {"TFillformname", fname},
                   {"TPasswortb", DatenPW},
                   {"TPassworts", ServerPW},
                   {"TConfirmform", "1"},
                   {"TSource", "u"}},
                  QStringLiteral("Rückmeldeformular bereitstellen"));
}

// The text travels by way of a file, as uploadOneFile sends only files. That file is the same
// "temp.txt" in which the upload then keeps the server's reply, so the text is not to be expected
// there afterwards. The returned string is empty on each path; the outcome is in the log.
QString TDSPConnect::TextBereitstellen(const QString& s, const QString& zielname, const QString& ServerFbgName,
                                       const QString& BefragungsKW, const QString& ServerKW) {
    const QString file = dataFolder() + QStringLiteral("temp.txt");
    QString error;
    if (!WriteTextFile(file, s, {}, &error)) {
        loged.clear();
        loged << error;
        return QString();
    }
    uploadOneFile(file, info_.DSPUrl + QStringLiteral("upload-moodle-anm.php"),
                  {{"TBefragung", ServerFbgName},
                   {"TPasswortb", BefragungsKW},
                   {"TPassworts", ServerKW},
                   {"TZname", zielname},
                   {"TSource", "u"}},
                  QStringLiteral("Datei hochladen"));
    return QString();
}

// True means that the request succeeded; the reply lines are fetched but not examined. The request
// changes data on the DSP, so it keeps the default of not being repeated after a failed
// connection.
bool TDSPConnect::Tansloeschen(const QString& befragung, const QString& pw, const QString& serverpw) {
    QStringList reply;
    return SetDSPValue(phpUrl_ + QStringLiteral("ovloesch-tans.php"),
                       {{"TBefragung", befragung}, {"TPasswortb", pw}, {"TPassworts", serverpw}, {"TSource", "p"}},
                       reply);
}

// The PIN text travels as a query value and is encoded there, so it may hold "&" or "=". As with
// Tansloeschen, the result speaks for the request and not for the wording of the reply.
bool TDSPConnect::pinhochladen(const QString& pintext, const QString& pw, const QString& serverpw) {
    QStringList reply;
    return SetDSPValue(phpUrl_ + QStringLiteral("ovsetpin.php"),
                       {{"TBefragung", info_.DspFbgName},
                        {"TPasswortb", pw},
                        {"TPassworts", serverpw},
                        {"TPintext", pintext}},
                       reply);
}

QString TDSPConnect::Tansrunterladen(const QString& befragung, const QString& pw, const QString& serverpw,
                                     const QString& ltyp) {
    // Reading only, hence repeatable. The limit is raised from the status size to kListReplyBytes;
    // a reply beyond it fails as a whole, so the caller gets "-error-" and not a list cut short.
    const THttpResult r = get(phpUrl_ + QStringLiteral("ovholen_tans.php"),
                              {{"TBefragung", befragung},
                               {"TPasswortb", pw},
                               {"TPassworts", serverpw},
                               {"TListentyp", ltyp},
                               {"TSource", "u"}},
                              true, false, "text/plain", kListReplyBytes);
    if (!r.ok())
        return QStringLiteral("-error-");
    return TanListFromReply(replyText(r.body));
}

QString TDSPConnect::InfoHolen() {
    // Nothing is appended to the URL here, so SetPHPUrl must have been given the full script
    // address, whereas the uploads need it to be the base folder. The two flags make the request
    // repeatable and send it past the proxy.
    const THttpResult r = get(phpUrl_,
                              {{"TBefragung", info_.DspFbgName},
                               {"TPasswortb", info_.befragungspw},
                               {"TPassworts", info_.serverpw},
                               {"TSource", "u"},
                               {"", ""}},
                              true, true);
    if (!r.ok()) {
        loged << QStringLiteral("Fehler beim Verbindungsversuch.");
        return QString();
    }
    return UrlDecodePlus(replyText(r.body));
}

// The address is built from ServerAdresse, not from the script base URL, and no password is sent.
// `strukturstr` must be set beforehand. The log is not cleared, so the lines of the check follow
// whatever is there.
bool TDSPConnect::CheckStructure() {
    const THttpResult r = get(info_.ServerAdresse + QStringLiteral("ovgetstructure.php"),
                              {{"TBefragung", info_.DspFbgName}}, true, true, "text");
    bool same = false;
    if (r.ok()) {
        const QStringList lines = SplitLines(replyText(r.body));
        // Only the first line is compared, and it must match exactly, including case. value(0)
        // yields an empty string for an empty list, where an index access would be out of range.
        const QString first = lines.value(0);
        loged << QStringLiteral("- Prüfung der Struktur") << first;
        same = first == strukturstr;
    } else {
        loged << QStringLiteral("- Fehler beim Verbindungsversuch!") << r.errorText;
    }
    loged << QStringLiteral("--------------------") << QString();
    return same;
}

// Returns the pictures as paths beside the form, without duplicates and in sorted order. Whether a
// file exists is not checked here: a web address in src also gets the folder in front and is
// dropped later by the caller's existence test. An unreadable form gives an empty list.
QStringList TDSPConnect::CollectFormImages(const QString& localformfilename) {
    QString text;
    if (!ReadTextFile(localformfilename, text))
        return {};
    const QString folder = folderOf(localformfilename);
    QStringList images;
    const QString marker = QStringLiteral("<img src=");
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
        // The marker has 9 characters and the tenth is the opening quote. For <img src="bild.jpg">
        // at position 0 the name starts at 10, the closing quote is found at 18, and 8 characters
        // are taken. Tags written in capitals, or with another attribute before src, are not
        // found.
        const qsizetype from = at + 10;
        const qsizetype quote = text.indexOf(QLatin1Char('"'), from);
        const QString name = text.mid(from, quote < 0 ? -1 : quote - from);
        if (!name.isEmpty() && !images.contains(folder + name))
            images << folder + name;
    }
    images.sort();
    return images;
}

// The first letter of the server class decides. Class "v" gives "web" only with neither TAN nor
// PIN and replayprotect 1; with replayprotect 2 it gives "data". An empty class leaves a null
// character that matches neither letter and so ends at "web".
QString TDSPConnect::PictureTarget() const {
    const QChar c = info_.selserverclass.isEmpty() ? QChar() : info_.selserverclass.at(0);
    if (c == QLatin1Char('z'))
        return QStringLiteral("data");
    if (c == QLatin1Char('v') && (info_.useTan || info_.usePIN || info_.replayprotect != 1))
        return QStringLiteral("data");
    return QStringLiteral("web");
}

QString TDSPConnect::FormularBereitstellen2(const QString& localformfilename, const QString& ServerFbgName,
                                            const QString& BefragungsKW, const QString& ServerKW) {
    loged.clear();
    // Reset before any early return, so that a confirmation from an earlier form cannot survive
    // into this run.
    bereitgestellt_ = false;
    if (info_.neuDsp > 23) {
        const QString target = PictureTarget();
        for (const QString& image : CollectFormImages(localformfilename)) {
            // A picture that is not on disk is passed over, and a failed picture upload does not
            // stop the form from being sent.
            if (!QFileInfo::exists(image))
                continue;
            // Pictures go out under the survey name of the stored settings, not under
            // ServerFbgName, so the settings have to belong to the survey being published.
            if (Bildhochladen(folderOf(image), QFileInfo(image).fileName(), info_.DspFbgName, BefragungsKW, ServerKW,
                              target))
                loged << QStringLiteral("hochgeladen: ") + QFileInfo(image).fileName();
        }
    }
    // Replay protection 2 makes any form type static: "htp" with 2 takes this way, "htp" with 1
    // does not. classicandmobile overrules both conditions.
    const bool isStatic = (info_.httyp == QLatin1String("htm") || info_.httyp == QLatin1String("html") ||
                           info_.replayprotect == 2) &&
                          !info_.classicandmobile;
    if (isStatic) {
        const QString folder = dataFolder();
        QString copy = folder + QFileInfo(localformfilename).fileName();
        QString text;
        QString error;
        // Works on a copy in the data folder. The chain stops at the first failing step, so
        // `error` holds the reason of that step.
        bool ok = ReadTextFile(localformfilename, text, &error) &&
                  WriteTextFile(copy, text, {false, LineEnding::Keep}, &error);
        if (ok && info_.replayprotect == 2) {
            // the reload lock in front; the .php copy is kept beside, index.htm is sent
            text = rsmemo().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + text;
            // From here `copy` names the locked page, so the upload below sends that one. For
            // "form.htm" the data folder ends up with the plain form.htm and the locked form.php
            // and index.htm.
            copy = folder + QStringLiteral("index.htm");
            ok = WriteTextFile(ChangeExtension(folder + QFileInfo(localformfilename).fileName(), QStringLiteral(".php")),
                               text, {false, LineEnding::Keep}, &error) &&
                 WriteTextFile(copy, text, {false, LineEnding::Keep}, &error);
        }
        // Nothing has been sent for the form at this point, and bereitgestellt_ is still false
        // from the reset above.
        if (!ok) {
            loged << error;
            return LogText();
        }
        // The class test comes first, so a class beginning with "o" uses the survey name even with
        // replay protection. Otherwise the locked page is stored as index.php although the local
        // file is index.htm, because the server has to run its PHP block.
        const QString htmlname = info_.selserverclass.startsWith(QLatin1Char('o')) ? ServerFbgName
                                 : info_.replayprotect == 2                          ? QStringLiteral("index.php")
                                                                                     : QStringLiteral("index.htm");
        bereitgestellt_ = uploadOneFile(copy, phpUrl_ + QStringLiteral("ovupload.php"),
                      {{"TBefragung", ServerFbgName},
                       {"TPasswortb", BefragungsKW},
                       {"TPassworts", ServerKW},
                       {"THtmlname", htmlname},
                       {"TZiel", "formulare"},
                       {"TSource", "u"}},
                      QStringLiteral("Formular hochladen"));
    } else if (info_.classicandmobile) {
        // The complete path goes in as the folder argument, which htfFormularhochladen expects for
        // classicandmobile, and the survey name is passed without an extension.
        bereitgestellt_ = htfFormularhochladen(localformfilename, ServerFbgName, BefragungsKW, ServerKW, info_.httyp, info_.pages,
                             info_.struktstr, info_.replayprotect);
    } else {
        // Only the folder of localformfilename is used. For "web/form.htf", survey "umfrage" and
        // type "htf" the file sent is "web/umfrage.htf", so the form must already lie there under
        // the survey's name.
        bereitgestellt_ = htfFormularhochladen(folderOf(localformfilename), ServerFbgName + QLatin1Char('.') + info_.httyp,
                             BefragungsKW, ServerKW, info_.httyp, info_.pages, info_.struktstr, info_.replayprotect);
    }
    return LogText();
}
