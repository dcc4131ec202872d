// The suite's settings: the main settings file orvanto4.ini beside the programs, read as one flat
// list of key=value lines (section lines ignored), the per-user settings file in the data folder
// with the print settings, the values derived from both (data folder, network role, proxy), and
// the small ini read and write operations the programs use. One reader serves the main program
// and the satellites; where they differ the program kind given at construction decides.
#pragma once
#include <QString>

#include <functional>

class TIniFile;

// Which program reads the settings.
enum class TSettingsProgram { MainProgram, Satellite };

// Program kind of the running program (Satellite unless the main program sets it at start).
TSettingsProgram SettingsProgram();
void SetSettingsProgram(TSettingsProgram program);

// Proxy settings of the programs' HTTP clients.
struct TProxyInfo {
    bool useproxy = false;
    QString proxyname;
    QString proxyPort;
    bool proxyAuthNeeded = false;
    QString proxyAuthName;
    QString proxyAuthPw; // plain text after reading
    bool crypt = false;  // not set by the reader
};

// Network roles (key netmode).
enum TNetMode : int {
    nmNone = 0,
    nmServer = 1,
    nmClient = 2,
    nmAutomatic = 3,
    nmMaster = 4,
    nmFolder = 5,
    nmFolderMaster = 6,
    nmCd = 8,
    nmUsb = 9,
};

class TSettings {
public:
    // `programFolder` holds the main settings file and the default style files; empty: the folder
    // of the running programs. Constructing reads nothing and creates nothing.
    explicit TSettings(TSettingsProgram program = SettingsProgram(), const QString& programFolder = {});
    TSettingsProgram program() const { return program_; }
    void setProgram(TSettingsProgram program) { program_ = program; }

    // Reads all settings. Only the folder of `iniPath` is used (the main file is that folder +
    // "orvanto4.ini"); `styleFolder` is put in front of the style file names. Starts again from
    // the reset values, locates (and when missing creates) the per-user file, applies every line
    // of the main file, completes the derived values and reads the per-user print settings.
    // A missing or empty main file is no error. False with an error text only when the per-user
    // file cannot be created; the main file is read all the same (its restrictions hold), the
    // per-user print settings are not.
    bool IniEinlesen(const QString& iniPath, const QString& styleFolder, QString* error = nullptr);
    // The same for the main file in the program folder given at construction.
    bool IniEinlesen(QString* error = nullptr);

    // The main file's path in `folder`; records it and the per-user file's path and creates the
    // per-user file when it does not exist. On a failed creation `error` holds the reason.
    QString GetIniDateiName(const QString& folder, QString* error = nullptr);
    // Applies one prepared line (see CutIniComment) of the main file.
    void IniZeileAuswerten(const QString& line);
    // The useful part of a raw line: cut before the first "*", else before the first double
    // quote, else a "[" in the first position empties it and one in the second leaves only the
    // first character.
    static QString CutIniComment(const QString& line);
    // Reads borders, minborders, margin, crossboxcolor and the preview zoom from the per-user file.
    void DruckEinstellungenLesen();
    // Takes over the proxy the system names, unless intranet is set.
    void GetSystemProxy();

    // Print corrections and preview values on the per-user file (see the .cpp for each rule).
    double GetPrintAdjustmentX(double current) const;
    double GetPrintAdjustmentY(double current) const;
    bool SavePrintAdjustment(double x, double y);
    bool SetAutoAdjust();
    void SaveCrossboxColor();
    void SavePreviewZoom();
    int GetMarksDecimals(int current) const;
    // Changes the per-user file by `change` and writes it, with rights 0600: it is the user's
    // alone, also in a data folder a group shares. False with the reason in `error`.
    bool writeUserIni(const std::function<void(TIniFile&)>& change, QString* error = nullptr) const;

    // --- Values, named after their keys ---
    int level = 1;
    int userrights = 15;
    int storedUserrights = 255; // copy of userrights as read, kept apart from the effective rights
    bool changepath = true;
    QString interviewpassword = QStringLiteral("lomb");
    QString crossbox;
    QString printstyle;
    QString copypath;
    QString temppath;
    QString configpath;
    double boxplotantenna = 0.1;
    bool interviewlock = false;
    QString off; // codes of the switched-off functions joined by ";"
    int maxprints = 99;
    QString interviewfont = QStringLiteral("Arial");
    bool flatbuttons = false;
    int NetMode = nmNone;     // the netmode word as read
    int WorkingMode = nmNone; // the role in force: automatic resolved
    QString serverip = QStringLiteral("0.0.0.101");
    QString serverkey; // the file server's shared key: plain after reading, stored scrambled
    QString masterip;
    QString borders;
    QString minborders = QStringLiteral("10,10,10,10");
    QString margin;
    TProxyInfo proxy;
    bool email = false;
    QString cdpath;
    bool autoadjust = false;
    QString htmlstyle;
    int crossboxcolor = 0;
    int httpport = 80;
    int linelenlimit = 100000;
    bool scaninvert = false;
    int userwindow = 1;
    int userwidth = 1024;
    int userheight = 768;
    int userleft = 0;
    int usertop = 5;
    int marksdecimals = 0;
    bool usbdsp = false;
    QString dspip;
    bool intranet = false;
    bool touchscreen = false;
    // The on-screen keyboard a touch-screen interview starts for text and number entry (a program
    // on the search path or a path; empty: none).
    QString touchkeyboard = QStringLiteral("onboard");
    QString docpath;
    QString sharedpath;
    bool interview_launch = false;
    bool fbgdownload = false;
    QString fbgaccess;
    bool paramfile = false;
    bool logging = false;
    // The paper layout's numbering setting (section "Print", key "Numbering"), held for the run:
    // list data entry shows it in its box "ohne Nummern" and writes the box state back.
    bool Numbering = false;

    // --- Derived values ---
    QString DataFolder;      // ends with "/"
    QString HandOverFolder;  // where the hand-over file is written and new surveys start
    QString UserFolder;      // where colour palette and style files are looked for
    QString CdFolder;        // data folder + "cd/" unless set otherwise
    QString SurveySubfolder; // survey subfolder of the open dialog; emptied by every read
    QString OwnAddress;      // this computer's address, compared with masterip for "automatic"
    QString SuiteIniPath;    // main settings file
    QString UserIniPath;     // per-user settings file
    bool MainFileRead = false; // the last read applied a non-empty main file
    bool ProxyNameSet = false;      // the proxy host text is longer than 3 characters
    bool ProxyFromSettings = false; // the proxy came from the settings file
    double zoom = 0.5;
    int zoompos = 5;

private:
    void reset(const QString& styleFolder);
    // Fills empty folder values from the data folder; `create` makes the temp folder when missing.
    void completeFolders(bool create);
    static void makeTempFolder(const QString& folder);
    // A folder value made usable here, or empty when the folder cannot be entered.
    static QString usableFolder(const QString& value);
    QString styleFile(const QString& value, const QString& defaultName) const;
    bool createUserIni(QString* error) const;
    void publishFolders() const;

    TSettingsProgram program_;
    QString programFolder_;
    bool copypathFromDataFolder_ = false; // copypath was filled from the data folder, not by its key
    QString styleFolder_;
};

// The settings of the running program.
TSettings& Settings();

// --- Small ini operations on any ini file ---

// The value of section/key cut at its first "*" and trimmed (the default when the key is
// missing). When the file does not exist: the empty text for the main program, the default for
// the satellites.
QString ReadIniString(const QString& file, const QString& section, const QString& key, const QString& def);
// Writes the value followed by the comment part of the old value (from its first "*"); creates
// the file when it does not exist. True when written.
bool WriteIniString(const QString& file, const QString& section, const QString& key, const QString& value,
                    QString* error = nullptr);
// The suite's data folder by the settings file `file`, the one answer every program takes and the
// one IniEinlesen gives as DataFolder: its datapath read as IniEinlesen reads it, folder macros
// resolved; the default data folder (StandardDatenordner) when the file, the key or its value is
// missing, or the value is "client" (which keeps the folder already in force, and before any that
// is the default). Ends with "/".
QString GetDatenPfad(const QString& file);
// The data folder when no datapath is set, with its folder macro ("[user]orvanto4/"); resolved by
// ResolvePathPlaceholders.
QString StandardDatenordner();
// The question catalogue folder by the settings file `file`: [data] catalogpath resolved as the
// data folder is; without one the data folder datapath names, and where that is not named either,
// "cat/" in the default data folder. Ends with "/".
QString GetKatalogPfad(const QString& file);
// [data] docservice of the file: scheme and host of the suite's document service, trimmed (empty:
// none is set up).
QString GetDokumentDienst(const QString& file);
// The address of `pfad` (from "/") on the document service `dienst`.
QString DokumentDienstAdresse(const QString& dienst, const QString& pfad);
// Stores a proxy password the way the reader expects a scrambled one: `password` scrambled and
// `crypt`=1 behind it in the same section (an earlier crypt line of that section is removed).
void StoreProxyPassword(TIniFile& ini, const QString& section, const QString& password);
