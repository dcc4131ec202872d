// The settings reader: flat reading of the main file, key table ranges and fallbacks, derived
// values, the per-user file (name, creation, print settings) and the small ini operations.
#include "common/base/ovdefs.h"
#include "common/base/prompt.h"
#include "common/base/scramble.h"
#include "common/base/timinglog.h"
#include "common/settings/inifile.h"
#include "common/settings/settings.h"
#include "qstringprint.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <vector>

namespace {

// Every test gets its own home (so "[user]" lies in the temp folder) and no proxy variables.
class SettingsTest : public TempDirTest {
protected:
    void SetUp() override {
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(path("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("home/.config")));
        for (const char* n : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY"})
            qunsetenv(n);
        QDir().mkpath(path("home/Documents"));
        QDir().mkpath(path("prog"));
        QDir().mkpath(path("data"));
    }
    void TearDown() override {
        qputenv("HOME", oldHome_);
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("http_proxy");
    }
    // Writes the main file (a data section pointing at the temp data folder first) and reads it.
    TSettings read(const QByteArray& lines, TSettingsProgram program = TSettingsProgram::MainProgram,
                   const QString& ownAddress = {}) {
        const QString ini = writeFile("prog/orvanto4.ini", "[Data]\nDatapath=" +
                                                               QFile::encodeName(path("data")) + "\n" + lines);
        TSettings s(program);
        s.OwnAddress = ownAddress;
        QString error;
        EXPECT_TRUE(s.IniEinlesen(ini, path("prog"), &error)) << error.toStdString();
        return s;
    }
    QString docs() const { return path("home/Documents") + "/"; }

    QByteArray oldHome_;
};

struct Case {
    const char* name;
    QByteArray lines;
    std::function<void(const TSettings&)> check;
    TSettingsProgram program = TSettingsProgram::MainProgram;
    QString ownAddress;
};

} // namespace

TEST_F(SettingsTest, KeyTableFixtures) {
    const QByteArray scrambled = ScrambleText("Geheim7").toLatin1();
    const QByteArray longValue(300, 'a');
    const Case cases[] = {
        {"mixed case, blanks and comment; sections ignored",
         "[Window]\n  UserWidth = 700 * too small\n[Other]\nLEVEL=-2\nUserTop = 100\n",
         [](const TSettings& s) {
             EXPECT_EQ(s.userwidth, 1024);
             EXPECT_EQ(s.level, -2);
             EXPECT_EQ(s.usertop, 100);
         }},
        {"out of range and non-numeric fall back",
         "userheight=abc\nuserleft=-5\nmaxprints=1000\ncrossboxcolor=9\nhttpport=12x\nchangepath=2\nparamfile=yes\n",
         [](const TSettings& s) {
             EXPECT_EQ(s.userheight, 768);
             EXPECT_EQ(s.userleft, 0);
             EXPECT_EQ(s.maxprints, 99);
             EXPECT_EQ(s.crossboxcolor, 5);
             EXPECT_EQ(s.httpport, 80);
             EXPECT_TRUE(s.changepath);
             EXPECT_TRUE(s.paramfile);
         }},
        {"decimal with comma, and out of range",
         "boxplotantenna=0,15\n",
         [](const TSettings& s) { EXPECT_DOUBLE_EQ(s.boxplotantenna, 0.15); }},
        {"decimal out of range", "boxplotantenna=0.3\n",
         [](const TSettings& s) { EXPECT_DOUBLE_EQ(s.boxplotantenna, 0.1); }},
        {"crossbox by code behind #", "crossbox=#120\n", [](const TSettings& s) { EXPECT_EQ(s.crossbox, "x"); }},
        {"crossbox by code", "crossbox=120\n", [](const TSettings& s) { EXPECT_EQ(s.crossbox, "x"); }},
        {"crossbox as text keeps its case", "crossbox=X\n", [](const TSettings& s) { EXPECT_EQ(s.crossbox, "X"); }},
        {"switched-off functions", "off=Neu;gewichten;unbekannt\n",
         [](const TSettings& s) { EXPECT_EQ(s.off, "1;f"); }},
        {"switched-off names are not trimmed", "off=neu; gewichten\n",
         [](const TSettings& s) { EXPECT_EQ(s.off, "1"); }},
        {"automatic with own address is master", "netmode=automatic\nmasterip=10.0.0.5\n",
         [](const TSettings& s) {
             EXPECT_EQ(s.NetMode, nmAutomatic);
             EXPECT_EQ(s.WorkingMode, nmMaster);
         },
         TSettingsProgram::MainProgram, "10.0.0.5"},
        {"automatic with another address is client", "netmode=Automatic\nmasterip=10.0.0.5\n",
         [](const TSettings& s) { EXPECT_EQ(s.WorkingMode, nmClient); }, TSettingsProgram::MainProgram, "10.0.0.9"},
        {"satellite: automatic without masterip is master", "netmode=automatic\n",
         [](const TSettings& s) { EXPECT_EQ(s.WorkingMode, nmMaster); }, TSettingsProgram::Satellite},
        {"unknown role word", "netmode=single \n", [](const TSettings& s) { EXPECT_EQ(s.WorkingMode, nmNone); }},
        {"password then crypt is unscrambled", "password=" + scrambled.toLower() + "\ncrypt=1\n",
         [](const TSettings& s) { EXPECT_EQ(s.proxy.proxyAuthPw, "Geheim7"); }},
        {"crypt before password leaves it as stored", "crypt=1\npassword=" + scrambled + "\n",
         [&](const TSettings& s) { EXPECT_EQ(s.proxy.proxyAuthPw, QString::fromLatin1(scrambled)); }},
        {"plain password keeps its capitals", "password=AbC\nauthname=Proxy.User\n",
         [](const TSettings& s) {
             EXPECT_EQ(s.proxy.proxyAuthPw, "AbC");
             EXPECT_EQ(s.proxy.proxyAuthName, "Proxy.User");
         }},
        {"the file server's key is stored scrambled", "serverkey=" + ScrambleText("a1b2-Schl").toLatin1().toLower() + "\n",
         [](const TSettings& s) { EXPECT_EQ(s.serverkey, "a1b2-Schl"); }},
        {"a quoted value is read as empty", "interviewfont=\"Times\"\n",
         [](const TSettings& s) { EXPECT_EQ(s.interviewfont, ""); }},
        {"built-in close password stays the default", "",
         [](const TSettings& s) { EXPECT_EQ(s.interviewpassword, "lomb"); }},
        {"values longer than 255 characters stay whole", "fbgaccess=" + longValue + "\ndspip=" + longValue + "=x\n",
         [&](const TSettings& s) {
             EXPECT_EQ(s.fbgaccess, QString::fromLatin1(longValue));
             EXPECT_EQ(s.dspip, QString::fromLatin1(longValue + "=x"));
         }},
        {"window mode fallback of the main program", "userwindow=9\n",
         [](const TSettings& s) { EXPECT_EQ(s.userwindow, 1); }},
        {"window mode fallback of the satellites", "userwindow=9\n",
         [](const TSettings& s) { EXPECT_EQ(s.userwindow, 0); }, TSettingsProgram::Satellite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(read(c.lines, c.program, c.ownAddress));
    }
}

TEST_F(SettingsTest, FolderValuesKeepTheirCaseAndUnusableFoldersChangeNothing) {
    QDir().mkpath(path("Work/Temp Mixed"));
    QDir().mkpath(path("Daten/Umfragen"));
    const QByteArray tmp = QFile::encodeName(path("Work/Temp Mixed"));
    const TSettings s = read("temppath=" + tmp + "\n"
                             "temppath=" + QFile::encodeName(path("missing")) + "\n"
                             "configpath=" + QFile::encodeName(path("nowhere")) + "\n"
                             "datapath=" + QFile::encodeName(path("Daten/Umfragen")) + " * comment\n"
                             "datapath=client\n"
                             "docpath=[user]Docs\n");
    EXPECT_EQ(s.temppath, path("Work/Temp Mixed") + "/");
    EXPECT_EQ(s.DataFolder, path("Daten/Umfragen") + "/");
    EXPECT_EQ(s.configpath, s.DataFolder);
    EXPECT_EQ(s.copypath, s.DataFolder);
    EXPECT_EQ(s.HandOverFolder, s.DataFolder);
    EXPECT_EQ(s.UserFolder, s.DataFolder);
    EXPECT_EQ(s.CdFolder, s.DataFolder + "cd/");
    EXPECT_EQ(s.docpath, docs() + "Docs/");
}

TEST_F(SettingsTest, MissingOrEmptyMainFileLeavesTheDefaults) {
    TSettings s(TSettingsProgram::MainProgram, path("prog"));
    EXPECT_FALSE(QFileInfo::exists(docs() + "orvanto4")); // constructing creates nothing
    ASSERT_TRUE(s.IniEinlesen());
    EXPECT_FALSE(s.MainFileRead);
    EXPECT_EQ(s.DataFolder, docs() + "orvanto4/");
    EXPECT_TRUE(QFileInfo(s.temppath).isDir());
    EXPECT_EQ(s.temppath, docs() + "orvanto4/temp/");
    EXPECT_EQ(s.printstyle, path("prog") + "/orvanto4.stv");
    EXPECT_EQ(s.minborders, "10,10,10,10");
}

TEST_F(SettingsTest, ProgramSettingsSetTheProgramWideSwitches) {
    writeFile("prog/orvanto4.ini", "[Data]\nDatapath=" + QFile::encodeName(path("data")) +
                                       "\nintranet=1\ntouchscreen=1\nlogging=1\n");
    TSettings& global = Settings();
    const TSettings saved = global;
    ASSERT_TRUE(global.IniEinlesen(path("prog/orvanto4.ini"), path("prog")));
    EXPECT_TRUE(ProgramSwitches().intranet);
    EXPECT_TRUE(ProgramSwitches().touchscreen);
    EXPECT_TRUE(TimingLogEnabled());
    // A settings object of its own leaves the program-wide switches alone.
    TSettings other(TSettingsProgram::MainProgram);
    QDir().mkpath(path("data2")); // a fresh data folder: a fresh per-user file
    writeFile("prog/orvanto4.ini", "[Data]\nDatapath=" + QFile::encodeName(path("data2")) + "\nlogging=0\n");
    ASSERT_TRUE(other.IniEinlesen(path("prog/orvanto4.ini"), path("prog")));
    EXPECT_TRUE(TimingLogEnabled());
    ASSERT_TRUE(global.IniEinlesen(path("prog/orvanto4.ini"), path("prog")));
    EXPECT_FALSE(TimingLogEnabled());
    global = saved;
}

TEST_F(SettingsTest, StyleFilesAreTakenWhenTheyExist) {
    writeFile("prog/Mein Stil.stv", "x");
    const TSettings s = read("printstyle=Mein Stil.stv\nhtmlstyle=fehlt.stw\n");
    EXPECT_EQ(s.printstyle, path("prog") + "/Mein Stil.stv");
    EXPECT_EQ(s.htmlstyle, path("prog") + "/orvanto4.stw");
}

TEST_F(SettingsTest, ProxyFromSettingsOrFromTheSystem) {
    qputenv("http_proxy", "http://sys.proxy:3128");
    TSettings own = read("useproxy=1\nproxyname=My.Proxy\nproxyport=8080\n");
    EXPECT_TRUE(own.ProxyFromSettings);
    EXPECT_EQ(own.proxy.proxyname, "My.Proxy");

    TSettings sys = read("useproxy=0\n");
    EXPECT_TRUE(sys.proxy.useproxy);
    EXPECT_EQ(sys.proxy.proxyname, "sys.proxy");
    EXPECT_EQ(sys.proxy.proxyPort, "3128");
    EXPECT_FALSE(sys.ProxyFromSettings);
    EXPECT_TRUE(sys.ProxyNameSet);

    TSettings intranet = read("intranet=1\n");
    EXPECT_FALSE(intranet.proxy.useproxy);
    EXPECT_TRUE(intranet.proxy.proxyname.isEmpty());
}

TEST_F(SettingsTest, StoredProxyPasswordIsScrambledAndReadsBack) {
    const QString ini = writeFile("prog/orvanto4.ini", "[Proxy]\ncrypt=0\npassword=old\n");
    TIniFile file(ini);
    StoreProxyPassword(file, "Proxy", "Sehr Geheim");
    ASSERT_TRUE(file.updateFile());
    EXPECT_FALSE(readFile(ini).contains("Geheim"));
    TSettings s(TSettingsProgram::Satellite);
    ASSERT_TRUE(s.IniEinlesen(ini, path("prog")));
    EXPECT_EQ(s.proxy.proxyAuthPw, "Sehr Geheim");
}

TEST_F(SettingsTest, PerUserFileInTheUsersFolderIsCreatedFromPrintAndInternational) {
    const QString ini = writeFile("prog/orvanto4.ini", "[Data]\nDatapath=[user]orvanto4\\ * the data\n"
                                                       "[Print]\nBorders=5,5,5,5\n"
                                                       "[Window]\nuserwidth=1200\n"
                                                       "[International]\nLanguage=deu\n");
    writeFile("prog/scanlist.txt", "scan");
    TSettings s(TSettingsProgram::MainProgram);
    ASSERT_TRUE(s.IniEinlesen(ini, path("prog")));
    EXPECT_EQ(s.SuiteIniPath, ini);
    EXPECT_EQ(s.UserIniPath, docs() + "orvanto4/orvanto4-my.ini");
    EXPECT_EQ(s.DataFolder, docs() + "orvanto4/");
    EXPECT_EQ(readFile(s.UserIniPath), "[Print]\nBorders=5,5,5,5\n[International]\nLanguage=deu\n");
    EXPECT_EQ(readFile(docs() + "orvanto4/scanlist.txt"), "scan");
    EXPECT_EQ(s.borders, "5,5,5,5");
    if (toolAvailable("crudini")) {
        const ToolResult r = runTool("crudini", {"--get", s.UserIniPath, "Print", "borders"});
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), "5,5,5,5");
        EXPECT_EQ(runTool("crudini", {"--get", s.UserIniPath, "International", "language"}).out.trimmed(), "deu");
    }
}

TEST_F(SettingsTest, PerUserFileOfASharedFolderCarriesTheUserName) {
    qputenv("USER", "tester");
    const TSettings s = read("");
    EXPECT_EQ(s.UserIniPath, path("data") + "/orvanto4-my-tester.ini");
    EXPECT_TRUE(QFileInfo::exists(s.UserIniPath));

    // No data path at all: the file goes to the default data folder, never the current folder.
    const QString ini = writeFile("prog/orvanto4.ini", "userwidth=900\n");
    TSettings none(TSettingsProgram::MainProgram);
    ASSERT_TRUE(none.IniEinlesen(ini, path("prog")));
    EXPECT_EQ(none.UserIniPath, docs() + "orvanto4/orvanto4-my-tester.ini");
    EXPECT_EQ(none.userwidth, 900);
}

TEST_F(SettingsTest, PerUserFileThatCannotBeCreatedIsReportedAndTheRestrictionsHold) {
    writeFile("blocker", "a file where the data folder should be");
    const QString ini = writeFile("prog/orvanto4.ini", "[Data]\nDatapath=" + QFile::encodeName(path("blocker/sub")) +
                                                       "\nuserwidth=900\nuserrights=9\noff=Auswerten;Gewichten\n");
    TSettings s(TSettingsProgram::MainProgram);
    QString error;
    EXPECT_FALSE(s.IniEinlesen(ini, path("prog"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("kann nicht"))) << error.toStdString();
    EXPECT_TRUE(s.MainFileRead);
    EXPECT_EQ(s.storedUserrights, 9);
    EXPECT_EQ(s.off, QStringLiteral("7;f"));
    EXPECT_EQ(s.userwidth, 900);
}

TEST_F(SettingsTest, PrintSettingsOfThePerUserFileReadAndWrite) {
    qputenv("USER", "tester");
    writeFile("data/orvanto4-my-tester.ini", "[print]\nminborders=1,2,3,4 * mine\ncrossboxcolor=x\nAdjustment=1\n"
                                             "[preview]\nzoom=0,75\nzoompos=abc\n[graphic]\nmarksdecimals=3\n");
    TSettings s = read("crossboxcolor=2\nminborders=9,9,9,9\n");
    EXPECT_EQ(s.minborders, "1,2,3,4");
    EXPECT_EQ(s.crossboxcolor, 2); // not a number in the per-user file: kept
    EXPECT_DOUBLE_EQ(s.zoom, 0.75);
    EXPECT_EQ(s.zoompos, 5);
    EXPECT_DOUBLE_EQ(s.GetPrintAdjustmentX(1.5), 2.68);
    EXPECT_DOUBLE_EQ(s.GetPrintAdjustmentY(1.5), 1.0);
    EXPECT_EQ(s.GetMarksDecimals(0), 3);

    EXPECT_TRUE(s.SavePrintAdjustment(1.2345, 0.5));
    s.zoom = 1.25;
    s.zoompos = 7;
    s.SavePreviewZoom();
    s.crossboxcolor = 4;
    s.SaveCrossboxColor();
    const TIniFile back(s.UserIniPath);
    EXPECT_EQ(back.readString("Print", "Adjustment"), "1.234");
    EXPECT_EQ(back.readString("Print", "AdjustmentY"), "0.500");
    EXPECT_EQ(back.readString("Print", "Autoadjust"), "0");
    EXPECT_EQ(back.readString("Print", "crossboxcolor"), "4");
    EXPECT_EQ(back.readString("Preview", "zoom"), "1.25");
    EXPECT_EQ(back.readString("Preview", "zoompos"), "7");
    EXPECT_EQ(back.readString("print", "minborders"), "1,2,3,4 * mine");
    EXPECT_DOUBLE_EQ(s.GetPrintAdjustmentX(9), 1.234);
}


TEST_F(SettingsTest, PrintCorrectionsReportSavedAndFailedWrites) {
    qputenv("USER", "tester");
    TSettings s = read("");
    TestPrompt prompt;
    SetPrompt(&prompt);
    EXPECT_TRUE(s.SavePrintAdjustment(1.5, 1.0));
    EXPECT_TRUE(s.SetAutoAdjust());
    EXPECT_EQ(TIniFile(s.UserIniPath).readString("Print", "Autoadjust"), "1");

    // A per-user file that cannot be replaced (a folder stands in its place).
    ASSERT_TRUE(QFile::remove(s.UserIniPath));
    ASSERT_TRUE(QDir().mkpath(s.UserIniPath));
    EXPECT_FALSE(s.SavePrintAdjustment(1.5, 1.0));
    EXPECT_FALSE(s.SetAutoAdjust());
    SetPrompt(nullptr);

    ASSERT_EQ(prompt.shown.size(), 4u);
    EXPECT_EQ(prompt.shown[0].text, "Neuer Korrekturfaktor wurde gespeichert!");
    EXPECT_EQ(prompt.shown[0].type, mtInformation);
    EXPECT_EQ(prompt.shown[1].text, "Automatische Skalierung eingeschaltet!");
    EXPECT_EQ(prompt.shown[2].text, "Korrekturfaktor konnte nicht gespeichert werden!\r\n"
                                    "Wahrscheinlich wegen fehlender Schreibberechtigung!");
    EXPECT_EQ(prompt.shown[2].type, mtWarning);
    EXPECT_EQ(prompt.shown[3].text, "Automatische Skalierung konnte nicht gespeichert werden!\r\n"
                                    "Wahrscheinlich wegen fehlender Schreibberechtigung!");
    for (const auto& m : prompt.shown)
        EXPECT_EQ(m.buttons, mbOK);
}

TEST_F(SettingsTest, SmallIniOperations) {
    const QString f = writeFile("x.ini", "[Data]\nDatapath=[user]Umfragen * comment\ncatalogpath=\n");
    EXPECT_EQ(GetDatenPfad(f), docs() + "Umfragen/");
    EXPECT_EQ(GetKatalogPfad(f), docs() + "Umfragen/");
    EXPECT_EQ(ReadIniString(f, "data", "DATAPATH", "d"), "[user]Umfragen");
    EXPECT_TRUE(WriteIniString(f, "data", "datapath", "/srv/Neu"));
    EXPECT_EQ(TIniFile(f).readString("Data", "Datapath"), "/srv/Neu * comment");

    SetSettingsProgram(TSettingsProgram::MainProgram);
    EXPECT_EQ(ReadIniString(path("none.ini"), "a", "b", "def"), "");
    SetSettingsProgram(TSettingsProgram::Satellite);
    EXPECT_EQ(ReadIniString(path("none.ini"), "a", "b", "def"), "def");
}

// The data folder by a settings file is the reader's: the default data folder where the file names
// none, for the main program and the satellites alike, and the key read as the reader reads it.
TEST_F(SettingsTest, TheDataFolderOfAFileThatNamesNoneIsTheDefault) {
    const QString ini = path("prog/orvanto4.ini");
    struct Fall {
        QByteArray text; // null: no file
        QString daten;
    };
    const QList<Fall> faelle = {
        {{}, docs() + "orvanto4/"},
        {"[Start]\nnetmode=single\n", docs() + "orvanto4/"},
        {"[Data]\nDatapath=  * nichts\n", docs() + "orvanto4/"},
        {"[Data]\nDatapath=client\n", docs() + "orvanto4/"},
        {"[Data]\nDatapath=[user]Umfragen\n", docs() + "Umfragen/"},
        // Read as the reader reads the file: wherever the key stands, "client" keeping the last.
        {"[Pfade]\ndatapath=[user]Umfragen\n", docs() + "Umfragen/"},
        {"[Data]\nDatapath=[user]Umfragen\nDatapath=client\n", docs() + "Umfragen/"},
    };
    for (const TSettingsProgram program : {TSettingsProgram::MainProgram, TSettingsProgram::Satellite}) {
        SetSettingsProgram(program);
        for (const Fall& f : faelle) {
            QFile::remove(ini);
            if (!f.text.isNull())
                writeFile("prog/orvanto4.ini", f.text);
            EXPECT_EQ(GetDatenPfad(ini), f.daten) << f.text.toStdString();
            TSettings s(program);
            s.IniEinlesen(ini, path("prog"));
            EXPECT_EQ(s.DataFolder, f.daten) << f.text.toStdString();
        }
    }
    SetSettingsProgram(TSettingsProgram::Satellite);
}
