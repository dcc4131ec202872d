// The per-survey data-collection-point settings (.edq) and TAN list reset; see dspinfo.h.
#include "common/settings/dspinfo.h"

#include "common/base/pathutils.h"
#include "common/base/scramble.h"
#include "common/base/tanliste.h"
#include "common/base/textfile.h"
#include "common/settings/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Process-wide override of the server list path. While it is empty, ServerListFile falls back to
// the list in the resource folder, so setting an empty string restores the default.
QString g_serverListFile;

// The section names are part of the .edq format. Renaming one would make entries in existing files
// unreachable, and reading would then quietly yield the defaults.
const QString sDSPInfo = QStringLiteral("DSPInfo");
const QString sForm = QStringLiteral("Form");
const QString sEmail = QStringLiteral("Email");
const QString sSecurity = QStringLiteral("Security");
const QString sTime = QStringLiteral("Time");
const QString sHTML = QStringLiteral("HTML");
const QString sKws = QStringLiteral("kws");

// Same day as the default text in readTime. A missing entry therefore passes the "earlier than"
// test there and stays 1 January 2018, while an older date is replaced.
const QDate kEarliest(2018, 1, 1);

// A stored time: year first with "/" ("2019/03/01", with the time of day behind the year when it
// is not midnight: "2019 10:00:00/03/01"), or the older day.month.year form with an optional time.
// Invalid when the text is neither.
QDateTime edqTextToTime(const QString& stored) {
    QString text = stored.trimmed();
    // The time is cut out first because it may sit in the middle of the date: "2019
    // 10:00:00/03/01" becomes "2019 /03/01" and, once the blanks are gone, "2019/03/01". The
    // seconds are optional; without them the third capture is empty and toInt gives 0.
    static const QRegularExpression timeRe(QStringLiteral("(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?"));
    QTime time(0, 0);
    const QRegularExpressionMatch m = timeRe.match(text);
    if (m.hasMatch()) {
        time = QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        text.remove(m.capturedStart(), m.capturedLength());
    }
    text.remove(u' ');
    // A dot anywhere in the text selects the day.month.year form, otherwise the slash form is
    // assumed. Either must split into exactly three parts, so "2019/03" is refused.
    const bool dotted = stored.contains(u'.');
    const QStringList parts = text.split(dotted ? u'.' : u'/');
    if (parts.size() != 3)
        return {};
    bool okY = false, okM = false, okD = false;
    // The order of the parts depends on the form: "1.3.2019" has its year at index 2 and its day
    // at index 0, "2019/03/01" the other way round. The month is in the middle in both.
    const int year = parts[dotted ? 2 : 0].toInt(&okY);
    const int month = parts[1].toInt(&okM);
    const int day = parts[dotted ? 0 : 2].toInt(&okD);
    const QDate date(year, month, day);
    // Besides non-numeric parts this refuses impossible values such as 31 February or 25:00, which
    // QDate and QTime mark invalid.
    if (!okY || !okM || !okD || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

// The stored form of a time (see edqTextToTime); fixed, so files read the same on every system.
QString edqTimeToText(const QDateTime& t) {
    // Builds the text in the order edqTextToTime takes apart: the year, then the time of day if
    // there is one, then "/MM/DD" padded to two digits. 1 March 2019 at midnight gives
    // "2019/03/01", at ten o'clock "2019 10:00:00/03/01". Milliseconds are dropped.
    const QDate d = t.date();
    const QString year = QString::number(d.year());
    const QString tail = QStringLiteral("/%1/%2").arg(d.month(), 2, 10, QChar(u'0')).arg(d.day(), 2, 10, QChar(u'0'));
    const QTime tm = t.time();
    if (tm.hour() == 0 && tm.minute() == 0 && tm.second() == 0)
        return year + tail;
    return year + u' ' + tm.toString(QStringLiteral("HH:mm:ss")) + tail;
}

// Reads a time from the Time section and returns a usable one in every case: unreadable text or a
// date before kEarliest becomes the current moment. Such a value differs from call to call until
// it is saved.
QDateTime readTime(const TIniFile& ini, const QString& key) {
    QDateTime t = edqTextToTime(ini.readString(sTime, key, QStringLiteral("2018/01/01")));
    if (!t.isValid() || t.date() < kEarliest)
        t = QDateTime::currentDateTime();
    return t;
}

} // namespace

QString EdqDateiName(const QString& path) { return ChangeExtension(path, QStringLiteral("edq")); }

QString ServerListFile() {
    return g_serverListFile.isEmpty() ? ResourceFolder() + QStringLiteral("ovwinwww2.txt") : g_serverListFile;
}

void SetServerListFile(const QString& file) { g_serverListFile = file; }

// Looks up field n, counted from 1, in the semicolon-separated server list. The first line whose
// first field equals the server name, ignoring case, decides: for "abc;host;x", n = 2 gives
// "host". An unknown server, an unreadable list, n below 1 or a line with too few fields all give
// an empty string.
QString DspListeFeld(const QString& serverName, int n) {
    QStringList lines;
    if (n < 1 || !QFileInfo::exists(ServerListFile()) || !ReadTextLines(ServerListFile(), lines))
        return {};
    for (const QString& line : std::as_const(lines)) {
        const QStringList fields = line.split(u';');
        // Taking the first field needs no check, since split returns at least one element even for
        // an empty line.
        if (fields.first().compare(serverName, Qt::CaseInsensitive) == 0)
            return n <= fields.size() ? fields[n - 1] : QString();
    }
    return {};
}

// Fills `info` from the survey's .edq, with a default for each missing entry. Without an .edq,
// `info` keeps what the caller put in it. The result is 0 in both cases, so it does not tell them
// apart.
int ReadDspInfo(const QString& path, TDspInfo& info, TSettingsProgram program) {
    const QString edq = EdqDateiName(path);
    if (!QFileInfo::exists(edq))
        return 0;
    const TIniFile ini(edq);
    const QString surveyName = FileNameWithoutExt(edq);
    TDspInfo& d = info;
    d.ServerName = ini.readString(sDSPInfo, QStringLiteral("ServerName"), QStringLiteral("Orvanto 07"));
    // The key is spelled "ServerAdress" wherever this code reads or writes it. An empty address is
    // filled from field 2 of the server list, which needs ServerName to be read before.
    d.ServerAdresse = ini.readString(sDSPInfo, QStringLiteral("ServerAdress"));
    if (d.ServerAdresse.isEmpty())
        d.ServerAdresse = DspListeFeld(d.ServerName, 2);
    d.ServerClass = ini.readString(sDSPInfo, QStringLiteral("Serverclass"), QStringLiteral("p"));
    d.DSPFeatures = ini.readString(sDSPInfo, QStringLiteral("Features"));
    d.neuDsp = ini.readInteger(sDSPInfo, QStringLiteral("DSPTyp"), 0);
    d.ServerTyp = ini.readString(sDSPInfo, QStringLiteral("ServerTyp"), QStringLiteral("16"));
    d.DSPUrl = ini.readString(sDSPInfo, QStringLiteral("DSPUrl"));
    // Same fallback as for the address, here with field 5 of the list line. The list value only
    // goes into `info`; it reaches the .edq when the caller saves with WriteDspInfo.
    if (d.DSPUrl.isEmpty())
        d.DSPUrl = DspListeFeld(d.ServerName, 5);
    d.FbgName = ini.readString(sDSPInfo, QStringLiteral("FbgName"), surveyName);
    d.DspFbgName = ini.readString(sDSPInfo, QStringLiteral("DspFbgName"), surveyName);
    d.SSLServerAdresse = ini.readString(sDSPInfo, QStringLiteral("SSLServer"));
    d.Vorname = ini.readString(sDSPInfo, QStringLiteral("Vorname"));
    d.Nachname = ini.readString(sDSPInfo, QStringLiteral("Name"));
    d.DspEmail = ini.readString(sDSPInfo, QStringLiteral("Email"));
    // A stored "registered" flag does not count when EdqAusFruehererZusammenfuehrung finds its
    // mark in the file; IsFbgRegistered applies the same rule.
    d.FbgRegistered =
        ini.readBool(sDSPInfo, QStringLiteral("fbgregistered"), false) && !EdqAusFruehererZusammenfuehrung(ini);
    d.perEmail = ini.readBool(sEmail, QStringLiteral("byEmail"), false);
    d.EmailEmail = ini.readString(sEmail, QStringLiteral("Email"));
    d.repTan = ini.readBool(sSecurity, QStringLiteral("TanRep"), false);
    d.useTan = ini.readBool(sSecurity, QStringLiteral("Tan"), false);
    d.TanAnonym = ini.readBool(sSecurity, QStringLiteral("TanAnonym"), false);
    d.usePIN = ini.readBool(sSecurity, QStringLiteral("usepin"), false);
    d.PINtext = ini.readString(sSecurity, QStringLiteral("pintext"));
    d.replayprotect = ini.readInteger(sSecurity, QStringLiteral("replayprotect"), 0);
    d.DSPEditUrl = ini.readString(sDSPInfo, QStringLiteral("DSPEditUrl"));
    d.segmentation = ini.readBool(sForm, QStringLiteral("Segmentation"), false);
    d.anonymus = ini.readBool(sForm, QStringLiteral("anonymus"), true);
    d.editable = ini.readBool(sForm, QStringLiteral("editable"), false);
    d.pages = ini.readInteger(sForm, QStringLiteral("Pages"), 1);
    // The two kinds of program decide this differently: the main program by a missing edit
    // address, which must be read by now, the others by a server class other than "e" or "z". The
    // test for an empty class is needed because contains() is true for an empty string.
    if (program == TSettingsProgram::MainProgram)
        d.classicDSP = d.DSPEditUrl.isEmpty();
    else
        d.classicDSP = d.ServerClass.isEmpty() || !QStringLiteral("ez").contains(d.ServerClass);
    d.restricted = ini.readBool(sForm, QStringLiteral("restricted"), false);
    d.quoted = ini.readBool(sForm, QStringLiteral("quoted"), false);
    d.Quote = ini.readInteger(sForm, QStringLiteral("Quote"), 0);
    d.defStart = ini.readBool(sTime, QStringLiteral("defStart"), false);
    d.defEnd = ini.readBool(sTime, QStringLiteral("defEnd"), false);
    d.StartTime = readTime(ini, QStringLiteral("StartTime"));
    d.EndTime = readTime(ini, QStringLiteral("EndTime"));
    d.registered = ini.readBool(sForm, QStringLiteral("registered"), false);
    d.useVorlage = ini.readBool(sHTML, QStringLiteral("useTemplate"), false);
    d.Vorlage = ini.readString(sHTML, QStringLiteral("Template"));
    d.VorlagePics = ini.readString(sHTML, QStringLiteral("TemplatePics"));
    d.serverpw = UnscrambleText(ini.readString(sKws, QStringLiteral("spw")));
    d.befragungspw = UnscrambleText(ini.readString(sKws, QStringLiteral("fpw")));
    d.replyfile = ini.readString(sDSPInfo, QStringLiteral("replyfile"));
    d.notifyemail = ini.readBool(sForm, QStringLiteral("notifyemail"), false);
    d.notifysubject = ini.readString(sForm, QStringLiteral("notifysubject"), QStringLiteral("-- Text festlegen --"));
    d.confirmform = ini.readBool(sForm, QStringLiteral("confirmform"), false);
    d.orvantoinfo = ini.readBool(sForm, QStringLiteral("orvantoinfo"), true);
    d.dsprate = ini.readBool(sDSPInfo, QStringLiteral("dsprate"), false);
    d.mitPrintBtn = ini.readBool(sForm, QStringLiteral("PrintBtn"), true);
    d.emailsend = ini.readBool(sForm, QStringLiteral("emailsend"), false);
    d.emailfeldname = ini.readString(sForm, QStringLiteral("emailfeldname"));
    d.selserverclass = ini.readString(sForm, QStringLiteral("selserverclass"), QStringLiteral("p"));
    // Only the main program turns an empty selection into "p"; other programs get to see the empty
    // value.
    if (program == TSettingsProgram::MainProgram && d.selserverclass.isEmpty())
        d.selserverclass = QStringLiteral("p");
    d.struktstr = ini.readString(sForm, QStringLiteral("struktur"));
    d.httyp = ini.readString(sForm, QStringLiteral("httyp"));
    d.htfname = ini.readString(sForm, QStringLiteral("htfname"));
    d.formfilename = ini.readString(sForm, QStringLiteral("formfilename"));
    d.mobilehtml = ini.readBool(sForm, QStringLiteral("mobilehtml"), false);
    d.notSSLconnect = ini.readBool(sDSPInfo, QStringLiteral("notSSLconnect"), false);
    d.classicandmobile = ini.readBool(sForm, QStringLiteral("classicandmobile"), false);
    return 0;
}

// Writes all settings back to the .edq; returns 0 on success and 1 on failure, with the reason in
// `error` where the caller passed one. Keys not named here are not touched, among them "lastdata".
int WriteDspInfo(const QString& path, const TDspInfo& d, QString* error) {
    TIniFile ini(EdqDateiName(path));
    QString readError;
    // An existing file that cannot be read ends the call before anything is changed, so it is not
    // overwritten with only the entries known here. A file that does not exist yet is no error.
    if (ini.exists() && !ini.reload(&readError)) {
        if (error)
            *error = readError;
        return 1;
    }
    // These four entries belong in the Time section, where they are written below and where
    // ReadDspInfo looks for them. Copies under Form are removed.
    ini.deleteKey(sForm, QStringLiteral("defStart"));
    ini.deleteKey(sForm, QStringLiteral("defEnd"));
    ini.deleteKey(sForm, QStringLiteral("StartTime"));
    ini.deleteKey(sForm, QStringLiteral("EndTime"));
    // This is the mark EdqAusFruehererZusammenfuehrung tests. With it gone, the "fbgregistered"
    // value written below counts again; ReadDspInfo has already turned it to false for a marked
    // file. The "registered" entry under Form is a separate setting.
    ini.deleteKey(sDSPInfo, QStringLiteral("registered"));

    const auto s = [&](const QString& section, const char* key, const QString& v) {
        ini.writeString(section, QLatin1String(key), v);
    };
    const auto b = [&](const QString& section, const char* key, bool v) { ini.writeBool(section, QLatin1String(key), v); };
    const auto i = [&](const QString& section, const char* key, int v) {
        ini.writeInteger(section, QLatin1String(key), v);
    };
    s(sDSPInfo, "ServerName", d.ServerName);
    s(sDSPInfo, "ServerAdress", d.ServerAdresse);
    s(sDSPInfo, "ServerClass", d.ServerClass);
    s(sForm, "selserverclass", d.selserverclass);
    i(sDSPInfo, "DSPTyp", d.neuDsp);
    s(sDSPInfo, "ServerTyp", d.ServerTyp);
    s(sDSPInfo, "DSPUrl", d.DSPUrl);
    s(sDSPInfo, "Features", d.DSPFeatures);
    s(sDSPInfo, "FbgName", d.FbgName);
    s(sDSPInfo, "DSPFbgName", d.DspFbgName);
    s(sDSPInfo, "SSLServer", d.SSLServerAdresse);
    s(sDSPInfo, "Vorname", d.Vorname);
    s(sDSPInfo, "Name", d.Nachname);
    s(sDSPInfo, "Email", d.DspEmail);
    b(sDSPInfo, "fbgregistered", d.FbgRegistered);
    b(sEmail, "byEmail", d.perEmail);
    s(sEmail, "Email", d.EmailEmail);
    b(sSecurity, "Tan", d.useTan);
    b(sSecurity, "TanRep", d.repTan);
    b(sSecurity, "usePin", d.usePIN);
    s(sSecurity, "PINtext", d.PINtext);
    i(sSecurity, "replayprotect", d.replayprotect);
    s(sDSPInfo, "DSPEditUrl", d.DSPEditUrl);
    b(sForm, "Segmentation", d.segmentation);
    b(sForm, "editable", d.editable);
    b(sForm, "anonymus", d.anonymus);
    i(sForm, "Pages", d.pages);
    b(sForm, "registered", d.registered);
    b(sForm, "restricted", d.restricted);
    b(sForm, "quoted", d.quoted);
    i(sForm, "Quote", d.Quote);
    b(sTime, "defStart", d.defStart);
    b(sTime, "defEnd", d.defEnd);
    // Both times are stored even when defStart and defEnd are off. A moment that readTime put in
    // place of an unusable entry becomes permanent here.
    s(sTime, "StartTime", edqTimeToText(d.StartTime));
    s(sTime, "EndTime", edqTimeToText(d.EndTime));
    b(sHTML, "useTemplate", d.useVorlage);
    s(sHTML, "Template", d.Vorlage);
    s(sHTML, "TemplatePics", d.VorlagePics);
    s(sDSPInfo, "replyfile", d.replyfile);
    b(sForm, "notifyemail", d.notifyemail);
    s(sForm, "notifysubject", d.notifysubject);
    b(sForm, "confirmform", d.confirmform);
    b(sForm, "orvantoinfo", d.orvantoinfo);
    b(sForm, "PrintBtn", d.mitPrintBtn);
    b(sForm, "emailsend", d.emailsend);
    s(sForm, "emailfeldname", d.emailfeldname);
    // Both passwords depend on the server password: when it is empty, neither entry is written and
    // the stored ones stay as they are. They are stored scrambled, and ReadDspInfo reverses that.
    if (!d.serverpw.isEmpty()) {
        s(sKws, "spw", ScrambleText(d.serverpw));
        s(sKws, "fpw", ScrambleText(d.befragungspw));
    }
    s(sForm, "struktur", d.struktstr);
    s(sForm, "httyp", d.httyp);
    s(sForm, "htfname", d.htfname);
    s(sForm, "formfilename", d.formfilename);
    b(sForm, "mobilehtml", d.mobilehtml);
    b(sDSPInfo, "notSSLconnect", d.notSSLconnect);
    b(sForm, "classicandmobile", d.classicandmobile);
    return ini.updateFile(error) ? 0 : 1;
}

// Changes a single entry of an existing .edq and never creates one: 3 means there is no file, 1
// that writing failed, 0 success.
int WriteEdqString(const QString& path, const QString& section, const QString& key, const QString& value) {
    const QString edq = EdqDateiName(path);
    if (!QFileInfo::exists(edq))
        return 3;
    TIniFile ini(edq);
    ini.writeString(section, key, value);
    return ini.updateFile() ? 0 : 1;
}

// An address counts only from six characters on: "ab.de" (5) does not, "abc.de" (6) does. Only the
// stored entry is looked at, without the fallback to the server list that ReadDspInfo uses.
bool EdqHatServerAdresse(const QString& path) {
    const QString edq = EdqDateiName(path);
    if (!QFileInfo::exists(edq))
        return false;
    return TIniFile(edq).readString(sDSPInfo, QStringLiteral("ServerAdress")).size() > 5;
}

// True only when "registered" exists under DSPInfo and is exactly "0". A missing entry or another
// value leaves the file's "fbgregistered" in force.
bool EdqAusFruehererZusammenfuehrung(const TIniFile& ini) {
    return ini.valueExists(sDSPInfo, QStringLiteral("registered")) &&
           ini.readString(sDSPInfo, QStringLiteral("registered")) == QLatin1String("0");
}

bool IniSectionHasKey(const QString& section, const QString& key, const QString& file) {
    return TIniFile(file).valueExists(section, key);
}

// Not a pure query: it may write to the .edq. The mark tested first overrides everything else, so
// a marked file is neither reported as registered nor changed here.
bool IsFbgRegistered(const QString& path, TSettingsProgram program) {
    const QString edq = EdqDateiName(path);
    if (!QFileInfo::exists(edq))
        return false;
    const TIniFile ini(edq);
    if (EdqAusFruehererZusammenfuehrung(ini))
        return false;
    const bool hasKey = ini.valueExists(sDSPInfo, QStringLiteral("fbgregistered"));
    // Stands in for a missing "fbgregistered" entry: an address longer than five characters then
    // counts as registered. An existing entry takes precedence over the address.
    const bool byAddress = ini.readString(sDSPInfo, QStringLiteral("ServerAdress")).size() > 5;
    const bool registered = ini.readBool(sDSPInfo, QStringLiteral("fbgregistered"), byAddress);
    // Stores the derived answer, so later calls find the entry and no longer depend on the
    // address. The empty edit address leaves a stored one alone. A failed write is ignored; the
    // answer holds and the next call tries again.
    if (!hasKey && registered)
        SetAngemeldet(path, true, QString(), program);
    return registered;
}

// Sets or clears the registration in an existing .edq; false when there is no file or writing
// fails. `editUrl` matters only when registering, and an empty one keeps the stored address.
bool SetAngemeldet(const QString& path, bool registered, const QString& editUrl, TSettingsProgram program) {
    const QString edq = EdqDateiName(path);
    if (!QFileInfo::exists(edq))
        return false;
    TIniFile ini(edq);
    ini.writeBool(sDSPInfo, QStringLiteral("fbgregistered"), registered);
    if (registered) {
        if (!editUrl.isEmpty())
            ini.writeString(sDSPInfo, QStringLiteral("DSPEditUrl"), editUrl);
    } else {
        // Clearing the registration also removes what belonged to the server. With the edit
        // address empty, ReadDspInfo reports classicDSP in the main program, and
        // EdqHatServerAdresse turns false.
        ini.writeString(sDSPInfo, QStringLiteral("DSPEditUrl"), QString());
        ini.writeString(sDSPInfo, QStringLiteral("ServerAdress"), QString());
        ini.writeString(QStringLiteral("KWS"), QStringLiteral("spw"), QString());
        ini.writeBool(sSecurity, QStringLiteral("Tan"), false);
        // The main program also switches these three form options off; for other programs they
        // stay as set.
        if (program == TSettingsProgram::MainProgram) {
            ini.writeBool(sForm, QStringLiteral("restricted"), false);
            ini.writeBool(sForm, QStringLiteral("confirmform"), false);
            ini.writeBool(sForm, QStringLiteral("notifyemail"), false);
        }
    }
    // Emptied in both directions, on registering as well as on clearing.
    ini.writeString(sDSPInfo, QStringLiteral("lastdata"), QString());
    return ini.updateFile();
}

// The result of the write is dropped, so a survey without an .edq causes no error here.
void ResetDspFetch(const QString& path) {
    TanListeZuruecksetzen(path);
    WriteEdqString(path, QStringLiteral("DSPinfo"), QStringLiteral("lastdata"), QString());
}

// Two conditions must hold: the server class is "v", "z" or "e", and at least one listed feature
// is in use. Class "p", the default of ReadDspInfo, therefore gives false even with TANs on. The
// empty class is tested separately because contains() would accept it.
bool IsServerFormNeeded(const TDspInfo& info) {
    if (info.ServerClass.isEmpty() || !QStringLiteral("vze").contains(info.ServerClass))
        return false;
    // Only the value 1 of replayprotect counts here; any other number is treated like 0.
    return info.usePIN || info.useTan || info.replayprotect == 1 || info.editable ||
           info.selserverclass == QLatin1String("z");
}
