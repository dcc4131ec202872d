// The suite's settings reader; see settings.h.
#include "common/settings/settings.h"
#include "platform/file/gruppenordner.h"

#include "common/base/ovdefs.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/scramble.h"
#include "common/base/textfile.h"
#include "common/base/timinglog.h"
#include "common/settings/inifile.h"
#include "common/settings/internetprocs.h"
#include "platform/file/eigenerordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <unistd.h>

namespace {

// The constructor inside Settings() reads this once; a later change reaches the existing object
// only through SetSettingsProgram.
TSettingsProgram g_program = TSettingsProgram::Satellite;

// The name without its extension also starts the per-user file's name, see GetIniDateiName.
const QString kMainIniName = QStringLiteral("orvanto4.ini");
const QString kDefaultPrintStyle = QStringLiteral("orvanto4.stv");
const QString kDefaultHtmlStyle = QStringLiteral("orvanto4.stw");

// The keys of the main settings file, in table order.
enum Key {
    // The order must match kKeyNames entry by entry, since each value doubles as an index into
    // that table. kServerkey has to stay the last entry because the loop in keyIndex and the size
    // check below both count up to it.
    kDatapath, kLevel, kUserrights, kChangepath, kInterviewpassword, kCrossbox, kPrintstyle, kCopypath,
    kOpenanswers, kTemppath, kConfigpath, kBoxplotantenna, kInterviewlock, kOff, kMaxprints, kInterviewfont,
    kFlatbuttons, kNetmode, kServerip, kMasterip, kBorders, kMinborders, kMargin, kUseproxy, kProxyname,
    kProxyport, kAuthorization, kAuthname, kPassword, kCrypt, kEmail, kCdpath, kAutoadjust, kHtmlstyle,
    kCrossboxcolor, kHttpport, kLinelenlimit, kScaninvert, kUserwindow, kUserwidth, kUserheight, kUserleft,
    kUsertop, kMarksdecimals, kUsbdsp, kDspip, kIntranet, kTouchscreen, kDocpath, kAsshell, kSharedpath,
    kInterviewLaunch, kFbgdownload, kFbgaccess, kParamfile, kLogging, kTouchkeyboard,
    kServerkey, // the file server's shared key, stored scrambled
};

// Names are in lower case because IniZeileAuswerten lowers a key before looking it up; an entry
// with a capital letter would not be found.
const char* const kKeyNames[] = {
    "datapath", "level", "userrights", "changepath", "interviewpassword", "crossbox", "printstyle", "copypath",
    "openanswers", "temppath", "configpath", "boxplotantenna", "interviewlock", "off", "maxprints",
    "interviewfont", "flatbuttons", "netmode", "serverip", "masterip", "borders", "minborders", "margin",
    "useproxy", "proxyname", "proxyport", "authorization", "authname", "password", "crypt", "email", "cdpath",
    "autoadjust", "htmlstyle", "crossboxcolor", "httpport", "linelenlimit", "scaninvert", "userwindow",
    "userwidth", "userheight", "userleft", "usertop", "marksdecimals", "usbdsp", "dspip", "intranet",
    "touchscreen", "docpath", "asshell", "sharedpath", "interview_launch", "fbgdownload", "fbgaccess",
    "paramfile", "logging", "touchkeyboard", "serverkey",
};
// Catches a name or an enum entry added on one side only. It compares the counts, so two swapped
// names would still compile and set the wrong fields.
static_assert(std::size(kKeyNames) == kServerkey + 1);

// Built on the first call and shared afterwards. IniZeileAuswerten uses it to turn a key into the
// enum value it switches on.
const QHash<QString, int>& keyIndex() {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i <= kServerkey; ++i)
            h.insert(QLatin1String(kKeyNames[i]), i);
        return h;
    }();
    return index;
}

// A whole decimal number within min..max, else the fallback.
int intInRange(const QString& text, int min, int max, int fallback) {
    // Parsed as 64 bits so that a number too large for int fails the range test instead of
    // wrapping. Empty text or trailing characters such as "12a" leave ok false and give the
    // fallback. The fallback may lie outside min..max; the crossbox case uses 0 that way to mean
    // "no code".
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    return ok && v >= min && v <= max ? int(v) : fallback;
}

// A decimal number ("," or "." as separator) within min..max, else the fallback.
double floatInRange(QString text, double min, double max, double fallback) {
    // Only the first comma is replaced, so "0,15" becomes 0.15, while "1,234,5" becomes "1.234,5",
    // does not parse and gives the fallback.
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && v >= min && v <= max ? v : fallback;
}

// Accepts exactly 0 and 1; words such as "true" or a number such as 2 give the fallback.
bool flagValue(const QString& text, bool fallback) { return intInRange(text, 0, 1, fallback ? 1 : 0) == 1; }

// The character with the Windows-1252 code `code` (1..255).
QString ansiChar(int code) { return FromCp1252(QByteArray(1, char(code))); }

// Case does not matter; an unknown or empty word gives nmNone.
int netModeOf(const QString& word) {
    static const QHash<QString, int> modes = {
        {QStringLiteral("server"), nmServer},           {QStringLiteral("client"), nmClient},
        {QStringLiteral("automatic"), nmAutomatic},     {QStringLiteral("master"), nmMaster},
        {QStringLiteral("folder"), nmFolder},           {QStringLiteral("foldermaster"), nmFolderMaster},
        {QStringLiteral("cd"), nmCd},                   {QStringLiteral("usb"), nmUsb},
    };
    return modes.value(word.toLower(), nmNone);
}

// The codes of the switched-off function names in a ";"-separated list.
QString offCodes(const QString& value) {
    // The keys are in lower case because each name is lowered before the lookup.
    static const QHash<QString, QString> codes = {
        {QStringLiteral("neu"), QStringLiteral("1")},
        {QString::fromUtf8("öffnen"), QStringLiteral("2")},
        {QStringLiteral("bearbeiten"), QStringLiteral("3")},
        {QStringLiteral("druckausgabe"), QStringLiteral("4")},
        {QStringLiteral("bildschirminterview"), QStringLiteral("5")},
        {QStringLiteral("listeneingabe"), QStringLiteral("6")},
        {QStringLiteral("auswerten"), QStringLiteral("7")},
        {QStringLiteral("internet-formular"), QStringLiteral("8")},
        {QStringLiteral("urliste"), QStringLiteral("9")},
        {QStringLiteral("befragungen verwalten"), QStringLiteral("a")},
        {QString::fromUtf8("daten löschen"), QStringLiteral("h")},
        {QStringLiteral("gewichten"), QStringLiteral("f")},
        {QStringLiteral("berechnete variablen"), QStringLiteral("g")},
    };
    // Unknown names are dropped and the order of the list is kept: "Neu;xyz;Auswerten" becomes
    // "1;7".
    QStringList out;
    for (const QString& name : value.split(u';')) {
        const QString code = codes.value(name.toLower());
        if (!code.isEmpty())
            out << code;
    }
    return out.join(u';');
}

// The text of section `header` (from its header line up to the next "["), empty when missing;
// the header is found without regard to case and the text keeps its own.
QString sectionText(const QString& text, const QString& header) {
    // The search for the next "[" starts behind the header, otherwise the header's own bracket
    // would end the section at once. A "[" inside a value ends the section as well.
    const qsizetype at = text.indexOf(header, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype next = text.indexOf(u'[', at + header.size());
    return next < 0 ? text.mid(at) : text.mid(at, next - at);
}

QString readTextFile(const QString& path) {
    QString text;
    ReadTextFile(path, text);
    return text;
}

// Makes a missing data folder. One of the user's own (the default, or one named with "[user]" or
// "[userfolder]", which each user has in their own documents) is the user's alone, rights 0700:
// it holds the answers of the user's surveys. One the program folder's settings name for every
// user (a school's network folder) is made as any folder, for a group may share it. A folder that
// exists keeps its rights.
bool datenordnerAnlegen(const QString& suiteIni, const QString& folder) {
    // The setting is read again here because the folder passed in is already resolved and no
    // longer shows whether it came from a "[user" macro.
    const QString named = ReadIniString(suiteIni, QStringLiteral("Data"), QStringLiteral("Datapath"), {}).trimmed();
    if (named.isEmpty() || named.compare(QLatin1String("client"), Qt::CaseInsensitive) == 0 ||
        named.startsWith(QLatin1String("[user"), Qt::CaseInsensitive))
        return EigenenOrdnerAnlegen(folder);
    return OrdnerAnlegen(folder);
}

// The data folder a datapath value names, folder macros resolved and ending with "/"; empty where
// it names none: an empty value, or "client", which keeps the data folder in force.
QString datenordnerAusWert(const QString& value) {
    // The empty result tells the callers to keep the folder they already have.
    if (value.isEmpty() || value.compare(QLatin1String("client"), Qt::CaseInsensitive) == 0)
        return {};
    return AddBackslash(ResolvePathPlaceholders(value));
}

} // namespace

TSettingsProgram SettingsProgram() { return g_program; }
// The global is set before Settings() is called: if this call creates the settings object, its
// constructor already sees the new program. If the object exists, setProgram brings it up to date.
void SetSettingsProgram(TSettingsProgram program) {
    g_program = program;
    Settings().setProgram(program);
}

// Created on first use, so it starts with the program set by then. IniEinlesen compares against
// this object's address to tell the running program's settings from other instances.
TSettings& Settings() {
    static TSettings settings(g_program);
    return settings;
}

// Leaves the object with usable defaults before a file has been read. An empty programFolder_
// stands for the install folder, here and in IniEinlesen. Passing false to completeFolders fills
// in the folder names without making folders on disk.
TSettings::TSettings(TSettingsProgram program, const QString& programFolder)
    : program_(program), programFolder_(AddBackslash(programFolder)) {
    // Set here because reset does not touch crossbox.
    crossbox = ansiChar(141);
    reset(programFolder_.isEmpty() ? InstallFolder() : programFolder_);
    completeFolders(false);
}

// Runs at the start of each read so that a line removed from the file falls back to its default.
// Fields not listed here, such as crossbox, off, NetMode and masterip, keep their value until a
// line sets them again. The style folder has to be stored first because the two default style
// files are built from it.
void TSettings::reset(const QString& styleFolder) {
    styleFolder_ = AddBackslash(styleFolder);
    usbdsp = false;
    dspip.clear();
    userwindow = 1;
    userwidth = 1024;
    userheight = 768;
    userleft = 0;
    usertop = 5;
    interviewlock = false;
    configpath.clear();
    temppath.clear();
    // A copy folder that only stood in for the data folder follows the data folder of this read.
    if (copypathFromDataFolder_)
        copypath.clear();
    UserFolder.clear();
    CdFolder.clear();
    SurveySubfolder.clear();
    sharedpath.clear();
    // The default is held as a "[user]" macro and must be resolved before use. The hand-over and
    // user folders start at the same place and move with it when a datapath line is evaluated.
    DataFolder = ResolvePathPlaceholders(StandardDatenordner());
    HandOverFolder = DataFolder;
    UserFolder = DataFolder;
    level = 1;
    userrights = 15;
    printstyle = styleFolder_ + kDefaultPrintStyle;
    htmlstyle = styleFolder_ + kDefaultHtmlStyle;
    interviewfont = QStringLiteral("Arial");
    maxprints = 99;
    flatbuttons = false;
    serverip = QStringLiteral("0.0.0.101");
    serverkey.clear();
    borders.clear();
    minborders = QStringLiteral("10,10,10,10");
    proxy.useproxy = false;
    proxy.proxyname.clear();
    httpport = 80;
    linelenlimit = 100000;
    email = false;
    fbgdownload = false;
    logging = false;
    touchkeyboard = QStringLiteral("onboard");
}

// Prepares a raw line for evaluation. The first "*" ends it; only a line without "*" is cut at a
// quotation mark instead. "level=2 * note" becomes "level=2 ", whose trailing blank the evaluation
// trims. A section header becomes empty, and a header with one character before its bracket
// shrinks to that character, which holds no "=" unless it is one itself.
QString TSettings::CutIniComment(const QString& line) {
    qsizetype cut = line.indexOf(u'*');
    if (cut < 0)
        cut = line.indexOf(u'"');
    if (cut >= 0)
        return line.left(cut);
    if (line.startsWith(u'['))
        return {};
    if (line.size() >= 2 && line.at(1) == u'[')
        return line.left(1);
    return line;
}

// Returns the folder as a clean absolute path with a closing "/", or empty when it cannot be used,
// which callers take as "keep what is set". Only existence and the right to enter are tested, not
// the right to write.
QString TSettings::usableFolder(const QString& value) {
    QString folder = ToLinuxPath(value);
    if (folder.isEmpty())
        return {};
    // The drive is asked before the path is looked up, so a floppy path without a disk ends here.
    if (IsFloppyPath(value) && !DiskInDrive(value.at(0)))
        return {};
    // Paths of up to three characters keep their closing separator; a root such as "/" would have
    // nothing left without it.
    const QFileInfo info(folder.size() > 3 ? RemoveBackslash(folder) : folder);
    // A folder can be entered when it exists and may be searched.
    if (!info.isDir() || ::access(QFile::encodeName(info.absoluteFilePath()).constData(), X_OK) != 0)
        return {};
    return AddBackslash(QDir::cleanPath(info.absoluteFilePath()));
}

// A relative name is looked up in the style folder, an absolute one is taken as it stands. If no
// such file exists, the default name in the style folder is returned without testing that it
// exists.
QString TSettings::styleFile(const QString& value, const QString& defaultName) const {
    const QString name = ToLinuxPath(value);
    const QString candidate = QFileInfo(name).isAbsolute() ? name : styleFolder_ + name;
    if (!name.isEmpty() && QFileInfo(candidate).isFile())
        return candidate;
    return styleFolder_ + defaultName;
}

// Applies one line already cut by CutIniComment. Sections play no part: a key counts wherever it
// stands, and lines take effect in file order, so a later one can replace an earlier one. Numbers
// out of range set the default given here; they do not keep the earlier value.
void TSettings::IniZeileAuswerten(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return;
    // The split is at the first "=", so a value may contain more of them: "password=a=b" gives
    // "a=b".
    const QString key = line.left(eq).trimmed().toLower();
    const QString value = line.mid(eq + 1).trimmed();
    const auto it = keyIndex().constFind(key);
    if (it == keyIndex().cend())
        return;
    switch (*it) {
    case kDatapath:
        // For an empty value or "client" DataFolder stays as it is, but the two folders that
        // depend on it are set to it all the same.
        if (const QString folder = datenordnerAusWert(value); !folder.isEmpty())
            DataFolder = folder;
        HandOverFolder = DataFolder;
        UserFolder = DataFolder;
        break;
    case kLevel: level = intInRange(value, -4, 4, 1); break;
    case kUserrights:
        userrights = intInRange(value, 1, 15, 15);
        // Keeps the value from the file apart from userrights; reset puts userrights back to 15
        // and leaves this one alone.
        storedUserrights = userrights;
        break;
    case kChangepath: changepath = flagValue(value, true); break;
    case kInterviewpassword: interviewpassword = value; break;
    // The mark may be literal text or a character code, with or without "#". "#65" and "65" both
    // give "A"; "x" stays "x". A number outside 1..255, such as "300", stays as text.
    case kCrossbox: {
        crossbox = value;
        if (value.startsWith(u'#')) {
            const int code = intInRange(value.mid(1, 10), 1, 255, 0);
            if (code > 0)
                crossbox = ansiChar(code);
        }
        // For a value with "#" this parse fails and yields 0, so the character found above is
        // kept.
        const int code = intInRange(value, 1, 255, 0);
        if (code > 0)
            crossbox = ansiChar(code);
        break;
    }
    case kPrintstyle: printstyle = styleFile(value, kDefaultPrintStyle); break;
    case kCopypath:
        // A floppy path is accepted without testing for a disk, unlike other folders, which must
        // exist at the time of reading.
        if (IsFloppyPath(value)) {
            copypath = AddBackslash(ToLinuxPath(value));
            // Marks the folder as named by the user, so that reset does not clear it on the next
            // read.
            copypathFromDataFolder_ = false;
        } else {
            const QString folder = usableFolder(value);
            if (!folder.isEmpty()) {
                copypath = folder;
                copypathFromDataFolder_ = false;
            }
        }
        break;
    case kTemppath:
    case kConfigpath: {
        // An unusable folder leaves the field as it was; if it is still empty after the last line,
        // completeFolders supplies the default.
        const QString folder = usableFolder(value);
        if (!folder.isEmpty())
            (*it == kTemppath ? temppath : configpath) = folder;
        break;
    }
    // "0,15" gives 0.15, while "0.5" lies outside the range and gives 0.1.
    case kBoxplotantenna: boxplotantenna = floatInRange(value, 0.0, 0.2, 0.1); break;
    case kInterviewlock: interviewlock = flagValue(value, false); break;
    case kOff: off = offCodes(value); break;
    case kMaxprints: maxprints = intInRange(value, 1, 999, 99); break;
    case kInterviewfont: interviewfont = value; break;
    case kFlatbuttons: flatbuttons = flagValue(value, false); break;
    case kNetmode: NetMode = netModeOf(value); break;
    case kServerip: serverip = value; break;
    case kMasterip: masterip = value; break;
    case kBorders: borders = value; break;
    case kMinborders: minborders = value; break;
    case kMargin: margin = value; break;
    case kUseproxy: proxy.useproxy = flagValue(value, false); break;
    case kProxyname: proxy.proxyname = value; break;
    case kProxyport: proxy.proxyPort = value; break;
    case kAuthorization: proxy.proxyAuthNeeded = flagValue(value, false); break;
    case kAuthname: proxy.proxyAuthName = value; break;
    case kPassword: proxy.proxyAuthPw = value; break;
    // Works on the password read so far, so the crypt line has to stand after the password line in
    // the file. StoreProxyPassword writes the two in that order.
    case kCrypt:
        if (flagValue(value, false))
            proxy.proxyAuthPw = UnscrambleText(proxy.proxyAuthPw.toUpper());
        break;
    case kEmail: email = flagValue(value, false); break;
    case kCdpath: cdpath = value; break;
    case kAutoadjust: autoadjust = flagValue(value, true); break;
    case kHtmlstyle: htmlstyle = styleFile(value, kDefaultHtmlStyle); break;
    case kCrossboxcolor: crossboxcolor = intInRange(value, 0, 8, 5); break;
    case kHttpport: httpport = intInRange(value, 1, 999999, 80); break;
    case kLinelenlimit: linelenlimit = intInRange(value, 1, 10000000, 100000); break;
    case kScaninvert: scaninvert = flagValue(value, true); break;
    case kUserwindow:
        // The fallback applies to a line with an invalid value; without any such line the 1 from
        // reset stays.
        userwindow = intInRange(value, -4, 4, program_ == TSettingsProgram::MainProgram ? 1 : 0);
        break;
    case kUserwidth: userwidth = intInRange(value, 800, 3600, 1024); break;
    case kUserheight: userheight = intInRange(value, 600, 2700, 768); break;
    case kUserleft: userleft = intInRange(value, 0, 2000, 0); break;
    case kUsertop: usertop = intInRange(value, 0, 2000, 5); break;
    case kMarksdecimals: marksdecimals = intInRange(value, -1, 10, 1); break;
    case kUsbdsp: usbdsp = flagValue(value, false); break;
    case kDspip: dspip = value; break;
    case kIntranet: intranet = flagValue(value, false); break;
    case kTouchscreen: touchscreen = flagValue(value, false); break;
    case kDocpath: docpath = AddBackslash(ResolvePathPlaceholders(value)); break;
    case kSharedpath: sharedpath = ResolvePathPlaceholders(value); break;
    case kInterviewLaunch: interview_launch = flagValue(value, false); break;
    case kFbgdownload: fbgdownload = flagValue(value, false); break;
    case kFbgaccess: fbgaccess = value; break;
    case kParamfile: paramfile = flagValue(value, true); break;
    case kLogging: logging = flagValue(value, false); break;
    case kTouchkeyboard: touchkeyboard = value; break;
    // Unlike the proxy password, this key has no crypt flag: the value is unscrambled in every
    // case.
    case kServerkey: serverkey = UnscrambleText(value.toUpper()); break;
    default: break; // openanswers, asshell: recognised, no effect
    }
}

// The default temporary folder: in a data folder of the user's own home it is made for this user
// alone, as a temporary folder should be; in a data folder others share it is made as any folder.
void TSettings::makeTempFolder(const QString& folder) {
    // An existing folder keeps its rights.
    if (QFileInfo::exists(folder))
        return;
    // The separator added to the home path keeps a neighbour with a longer name out:
    // "/home/user10/" does not start with "/home/user1/".
    if (folder.startsWith(AddBackslash(QDir::homePath())))
        EigenenOrdnerSichern(RemoveBackslash(folder));
    else
        OrdnerAnlegen(RemoveBackslash(folder));
}

// Fills the folders that no line has named, all from DataFolder, so it must run after the last
// line has been evaluated. `create` concerns only the data folder and its default temporary
// folder; the "cd/" folder is just named.
void TSettings::completeFolders(bool create) {
    if (temppath.isEmpty()) {
        temppath = DataFolder + QStringLiteral("temp/");
        if (create) {
            // The data folder is made before the folder inside it, so that it gets the rights
            // datenordnerAnlegen chooses for it; once it exists its rights are no longer changed.
            datenordnerAnlegen(SuiteIniPath, DataFolder);
            makeTempFolder(temppath);
        }
    }
    if (CdFolder.isEmpty())
        CdFolder = DataFolder + QStringLiteral("cd/");
    if (HandOverFolder.isEmpty())
        HandOverFolder = DataFolder;
    if (UserFolder.isEmpty())
        UserFolder = DataFolder;
    if (copypath.isEmpty()) {
        copypath = DataFolder;
        copypathFromDataFolder_ = true;
    }
    if (configpath.isEmpty())
        configpath = DataFolder;
}

// Only the folder part of iniPath counts; the file read there is always orvanto4.ini. The steps
// build on each other: defaults, file paths and per-user file, lines of the main file, missing
// folders, proxy, then the user's print settings on top. A false result means that the per-user
// file could not be made; the settings of the main file are in force even then.
bool TSettings::IniEinlesen(const QString& iniPath, const QString& styleFolder, QString* error) {
    reset(styleFolder);
    QString createError;
    // Also sets SuiteIniPath and UserIniPath, which completeFolders and DruckEinstellungenLesen
    // need below.
    const QString mainFile = GetIniDateiName(QFileInfo(iniPath).absolutePath(), &createError);
    bool ok = createError.isEmpty();
    MainFileRead = false;
    // The main file is read even when the per-user file cannot be made: the restrictions an
    // administrator set there (off, userrights) must not fall away with it.
    if (QFileInfo::exists(mainFile)) {
        QStringList lines;
        ReadTextLines(mainFile, lines);
        // A file that yields no lines counts as not read: MainFileRead stays false and WorkingMode
        // keeps its former value.
        if (!lines.isEmpty()) {
            for (const QString& line : std::as_const(lines))
                IniZeileAuswerten(CutIniComment(line));
            MainFileRead = true;
            WorkingMode = NetMode;
            // Automatic mode is settled here: the machine whose own address equals masterip is the
            // master, all others are clients. NetMode itself keeps the value from the file.
            if (WorkingMode == nmAutomatic)
                WorkingMode = masterip == OwnAddress ? nmMaster : nmClient;
        }
    }
    completeFolders(true);
    // Must be noted before GetSystemProxy runs, because that call fills the same proxy fields and
    // the source could not be told apart afterwards.
    ProxyFromSettings = proxy.proxyname.size() >= 4 && proxy.useproxy;
    if (!proxy.useproxy)
        GetSystemProxy();
    // Taken after the system lookup, so it covers a name from either source. It looks at the name
    // alone, whether or not the proxy is switched on.
    ProxyNameSet = proxy.proxyname.size() > 3;
    if (ok)
        DruckEinstellungenLesen();
    // Only the shared object changes the state of the whole program; another instance can read a
    // different folder without moving the folders in use.
    if (this == &Settings()) {
        publishFolders();
        // Program-wide switches follow the settings of the running program.
        ProgramSwitches().intranet = intranet;
        ProgramSwitches().touchscreen = touchscreen;
        SetTimingLogEnabled(logging);
    }
    if (!ok && error)
        *error = createError;
    return ok;
}

// Reads from the folder given to the constructor, or from the install folder if none was given.
bool TSettings::IniEinlesen(QString* error) {
    const QString folder = programFolder_.isEmpty() ? InstallFolder() : programFolder_;
    return IniEinlesen(folder + kMainIniName, folder, error);
}

// The program folder stays where the programs are (later reads look for orvanto4.ini there); the
// hand-over folder is HandOverFolder.
void TSettings::publishFolders() const {
    SetDataFolder(DataFolder);
    SetUserFolder(UserFolder);
    SetCopyPath(copypath);
    SetTempFolder(temppath);
}

// Returns the main file's path, but its main work is to set both path members and to make the
// per-user file if it is missing. The path is returned even if that fails; the failure shows only
// in `error`.
QString TSettings::GetIniDateiName(const QString& folder, QString* error) {
    SuiteIniPath = AddBackslash(folder) + kMainIniName;
    UserIniPath = SuiteIniPath;
    const QString baseName = QFileInfo(SuiteIniPath).completeBaseName();
    const QString storedDataPath = ReadIniString(SuiteIniPath, QStringLiteral("Data"),
                                                 QStringLiteral("Datapath"), QString());
    // Without a data path named, the default data folder, never the current folder.
    const QString dataPath = GetDatenPfad(SuiteIniPath);
    // A folder of the user's own needs no user name in the file name: "orvanto4-my.ini". Otherwise
    // several users may share the folder, and the name is added, "orvanto4-my-" plus user plus
    // ".ini", so that each has a separate file.
    const bool inUserFolder = storedDataPath.startsWith(QLatin1String("[user"));
    UserIniPath = dataPath + baseName +
                  (inUserFolder ? QStringLiteral("-my.ini") : QStringLiteral("-my-") + GetWindowsUserName() + ".ini");
    // An existing file is left alone, so later changes to the print section of the main file are
    // not copied into it.
    if (!QFileInfo::exists(UserIniPath)) {
        QString err;
        if (!createUserIni(&err)) {
            if (error)
                *error = err;
        } else if (inUserFolder) {
            // A new per-user data folder gets the scan list that comes with the programs.
            const QString source = AddBackslash(folder) + QStringLiteral("scanlist.txt");
            const QString target = dataPath + QStringLiteral("scanlist.txt");
            // A scan list already in the data folder is not replaced, and a missing source is no
            // error.
            if (QFileInfo::exists(source) && !QFileInfo::exists(target) && QFile::copy(source, target))
                GruppenrechteGeben(target);
        }
    }
    return SuiteIniPath;
}

// Needs SuiteIniPath and UserIniPath to be set, which GetIniDateiName does before calling it.
bool TSettings::createUserIni(QString* error) const {
    const QString text = readTextFile(SuiteIniPath);
    const QString content = sectionText(text, QStringLiteral("[print]")) +
                            sectionText(text, QStringLiteral("[international]"));
    // The new file holds exactly the two sections of the main file.
    QString body = content;
    // Closes the last line if the main file ended without a line break. With neither section
    // present the body stays empty and an empty file is written.
    if (!body.isEmpty() && !body.endsWith(u'\n'))
        body += u'\n';
    const QFileInfo info(UserIniPath);
    // The folder must exist before the file can be written into it.
    if (!datenordnerAnlegen(SuiteIniPath, info.absolutePath())) {
        if (error)
            *error = QStringLiteral("Ordner %1 kann nicht angelegt werden").arg(info.absolutePath());
        return false;
    }
    return WriteOwnFileAtomically(UserIniPath, body.toUtf8(), error);
}

// Lays the user's own values over those of the main file, so it has to run after the lines have
// been evaluated.
void TSettings::DruckEinstellungenLesen() {
    if (QDir::cleanPath(UserIniPath) == QDir::cleanPath(SuiteIniPath) || !QFileInfo::exists(UserIniPath))
        return;
    const TIniFile ini(UserIniPath);
    const QString print = QStringLiteral("print");
    // Cuts a remark behind "*"; a missing or empty entry keeps the value from the main file.
    const auto take = [&](const char* key, QString& target) {
        const QString v = CutAtAsterisk(ini.readString(print, QLatin1String(key)));
        if (!v.isEmpty())
            target = v;
    };
    take("borders", borders);
    take("minborders", minborders);
    take("margin", margin);
    const QString color = ini.readString(print, QStringLiteral("crossboxcolor")).trimmed();
    bool ok = false;
    const int c = color.toInt(&ok);
    // Text that is no whole number keeps the colour read from the main file.
    if (ok)
        crossboxcolor = c;
    // Unlike the print values above, missing entries here set the defaults 0.5 and 5 instead of
    // keeping what the object holds.
    zoom = ini.readFloat(QStringLiteral("preview"), QStringLiteral("zoom"), 0.5);
    zoompos = ini.readInteger(QStringLiteral("preview"), QStringLiteral("zoompos"), 5);
}

// Called only while the settings leave the proxy off. With intranet set, or without a usable
// entry, the proxy fields stay unchanged.
void TSettings::GetSystemProxy() {
    if (intranet)
        return;
    QString text;
    QStringList bypass;
    if (!QuerySystemProxy(text, bypass))
        return;
    // Only the part up to the first blank counts, and it needs a colon: "proxyhost:8080" gives the
    // name "proxyhost" and the port "8080".
    const QString first = text.section(u' ', 0, 0);
    const qsizetype colon = first.indexOf(u':');
    if (colon < 0)
        return;
    proxy.proxyname = first.left(colon);
    // Five characters are enough for the highest port, 65535.
    proxy.proxyPort = first.mid(colon + 1, 5);
    proxy.useproxy = true;
}

// --- Print corrections and preview values ---

namespace {

// 1 and 2 stand for two fixed corrections; 0 keeps the current value.
double adjustment(double stored, double current) {
    // Comparing doubles for equality works here because 1 and 2 are represented exactly. A stored
    // 2.5 is returned as it is.
    if (stored == 1.0)
        return 2.68;
    if (stored == 2.0)
        return 3.2;
    return stored != 0.0 ? stored : current;
}

} // namespace

// Common path for the saving methods: load the per-user file, let the caller change entries, write
// it back. The owner-only setting is made before the write so that it applies to the file written.
// The callers may pass no error text.
bool TSettings::writeUserIni(const std::function<void(TIniFile&)>& change, QString* error) const {
    TIniFile ini(UserIniPath);
    ini.setOwnerOnly(true);
    change(ini);
    return ini.updateFile(error);
}

// Falls back to the main file when there is no per-user file. A missing entry reads as 0 and so
// keeps `current`.
double TSettings::GetPrintAdjustmentX(double current) const {
    const QString file = QFileInfo::exists(UserIniPath) ? UserIniPath : SuiteIniPath;
    if (!QFileInfo::exists(file))
        return current;
    const TIniFile ini(file);
    return adjustment(ini.readFloat(QStringLiteral("Print"), QStringLiteral("Adjustment"), 0.0), current);
}

// Differs from the X direction: the main file is not consulted, 1 and 2 are taken literally, and a
// missing entry gives 1. Only a stored 0 keeps `current`.
double TSettings::GetPrintAdjustmentY(double current) const {
    if (!QFileInfo::exists(UserIniPath))
        return current;
    const TIniFile ini(UserIniPath);
    const double v = ini.readFloat(QStringLiteral("Print"), QStringLiteral("AdjustmentY"), 1.0);
    return v != 0.0 ? v : current;
}

// Returns false without a message when there is no per-user file; otherwise the user is told the
// outcome.
bool TSettings::SavePrintAdjustment(double x, double y) {
    if (!QFileInfo::exists(UserIniPath))
        return false;
    const bool ok = writeUserIni(
        [&](TIniFile& ini) {
            // Three decimals with "." whatever the system's language: 2.68 is stored as "2.680".
            ini.writeString(QStringLiteral("Print"), QStringLiteral("Adjustment"), QString::number(x, 'f', 3));
            ini.writeString(QStringLiteral("Print"), QStringLiteral("AdjustmentY"), QString::number(y, 'f', 3));
            // Switched off in the same write, so that the stored factors and the flag cannot end
            // up from different saves.
            ini.writeBool(QStringLiteral("Print"), QStringLiteral("Autoadjust"), false);
        },
        nullptr);
    if (ok)
        AskUser(QStringLiteral("Neuer Korrekturfaktor wurde gespeichert!"), mtInformation, mbOK);
    else
        AskUser(QStringLiteral("Korrekturfaktor konnte nicht gespeichert werden!\r\n"
                               "Wahrscheinlich wegen fehlender Schreibberechtigung!"),
                mtWarning, mbOK);
    return ok;
}

// Sets only the flag; correction factors saved earlier stay in the file.
bool TSettings::SetAutoAdjust() {
    if (!QFileInfo::exists(UserIniPath))
        return false;
    const bool ok = writeUserIni(
        [](TIniFile& ini) { ini.writeBool(QStringLiteral("Print"), QStringLiteral("Autoadjust"), true); }, nullptr);
    if (ok)
        AskUser(QStringLiteral("Automatische Skalierung eingeschaltet!"), mtInformation, mbOK);
    else
        AskUser(QStringLiteral("Automatische Skalierung konnte nicht gespeichert werden!\r\n"
                               "Wahrscheinlich wegen fehlender Schreibberechtigung!"),
                mtWarning, mbOK);
    return ok;
}

// Saves silently: neither a missing per-user file nor a failed write is reported.
void TSettings::SaveCrossboxColor() {
    if (!QFileInfo::exists(UserIniPath))
        return;
    writeUserIni(
        [this](TIniFile& ini) {
            ini.writeInteger(QStringLiteral("Print"), QStringLiteral("Crossboxcolor"), crossboxcolor);
        },
        nullptr);
}

// Goes straight to the write without first asking whether the per-user file exists, and drops the
// result.
void TSettings::SavePreviewZoom() {
    writeUserIni(
        [this](TIniFile& ini) {
            ini.writeFloat(QStringLiteral("Preview"), QStringLiteral("Zoom"), zoom);
            ini.writeInteger(QStringLiteral("Preview"), QStringLiteral("ZoomPos"), zoompos);
        },
        nullptr);
}

// `current` is returned only when the file is missing; a file without the entry gives 1.
int TSettings::GetMarksDecimals(int current) const {
    if (!QFileInfo::exists(UserIniPath))
        return current;
    const TIniFile ini(UserIniPath);
    return ini.readInteger(QStringLiteral("graphic"), QStringLiteral("marksdecimals"), 1);
}

// --- Small ini operations ---

QString ReadIniString(const QString& file, const QString& section, const QString& key, const QString& def) {
    // In the main program a missing file gives an empty string and `def` is ignored; `def` then
    // applies only to an entry missing from an existing file. The other programs get `def` in both
    // cases.
    if (!QFileInfo::exists(file))
        return SettingsProgram() == TSettingsProgram::MainProgram ? QString() : def;
    const TIniFile ini(file);
    return CutAtAsterisk(ini.readString(section, key, def));
}

bool WriteIniString(const QString& file, const QString& section, const QString& key, const QString& value,
                    QString* error) {
    TIniFile ini(file);
    const QString old = ini.readString(section, key);
    // A remark behind "*" in the old entry survives the change: with "5 * limit" stored, writing
    // "7" gives "7 * limit".
    const qsizetype star = old.indexOf(u'*');
    ini.writeString(section, key, star >= 0 ? value + u' ' + old.mid(star) : value);
    return ini.updateFile(error);
}

// Returns the macro form; callers must pass it through ResolvePathPlaceholders before using it as
// a path.
QString StandardDatenordner() {
    return QStringLiteral("[user]orvanto4/");
}

namespace {

// The data folder the file names, read as the settings reader reads it (its datapath lines
// wherever they stand, the last that names a folder winning); empty where it names none.
QString genannterDatenordner(const QString& file) {
    QStringList lines;
    if (!QFileInfo::exists(file) || !ReadTextLines(file, lines))
        return {};
    QString folder;
    for (const QString& raw : std::as_const(lines)) {
        // Cut and split just as IniEinlesen does it, so that both arrive at the same folder.
        const QString line = TSettings::CutIniComment(raw);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed().compare(QLatin1String("datapath"), Qt::CaseInsensitive) != 0)
            continue;
        // An empty value or "client" does not undo an earlier line: "datapath=/srv/data" followed
        // by "datapath=client" still gives the first folder.
        if (const QString named = datenordnerAusWert(line.mid(eq + 1).trimmed()); !named.isEmpty())
            folder = named;
    }
    return folder;
}

} // namespace

// Uses the same default as reset, so the per-user file lies in the folder that the read then sets
// as DataFolder.
QString GetDatenPfad(const QString& file) {
    const QString named = genannterDatenordner(file);
    return named.isEmpty() ? ResolvePathPlaceholders(StandardDatenordner()) : named;
}

// Tries three places in turn: an entry catalogpath, then the data folder the file names, then
// "cat/" below the default data folder. The subfolder is added only in the last case.
QString GetKatalogPfad(const QString& file) {
    const QString named =
        ReadIniString(file, QStringLiteral("data"), QStringLiteral("catalogpath"), {}).trimmed();
    if (!named.isEmpty())
        return AddBackslash(ResolvePathPlaceholders(named));
    const QString daten = genannterDatenordner(file);
    return daten.isEmpty() ? ResolvePathPlaceholders(StandardDatenordner()) + QStringLiteral("cat/") : daten;
}

QString GetDokumentDienst(const QString& file) {
    return ReadIniString(file, QStringLiteral("data"), QStringLiteral("docservice"), {}).trimmed();
}

// Closing slashes are removed from the service, so `pfad` has to bring its own: "host//" and
// "/doc" give "host/doc".
QString DokumentDienstAdresse(const QString& dienst, const QString& pfad) {
    QString basis = dienst.trimmed();
    while (basis.endsWith(QLatin1Char('/')))
        basis.chop(1);
    return basis + pfad;
}

// Changes only the ini object; the caller still has to write the file with updateFile.
void StoreProxyPassword(TIniFile& ini, const QString& section, const QString& password) {
    // The old entry is removed first so that crypt is added again after the password.
    // IniZeileAuswerten unscrambles the password read so far, and a crypt line ahead of it would
    // leave the new password scrambled.
    ini.deleteKey(section, QStringLiteral("crypt"));
    ini.writeString(section, QStringLiteral("password"), ScrambleText(password));
    ini.writeString(section, QStringLiteral("crypt"), QStringLiteral("1"));
}
