// What the tools share: the version of a program file, the ini-entry routine of the main settings
// file, the proxy keys and the window placement arithmetic.
#include "common/base/scramble.h"
#include "common/launch/programtable.h"
#include "tests/support/tempdir.h"
#include "tests/support/tooltest.h"
#include "tests/tools/toolstest.h"
#include "tools/common/dateiversion.h"
#include "tools/common/fensterlage.h"
#include "tools/common/inieintraege.h"
#include "tools/common/proxyeintraege.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Writes small program and ini files into a temporary folder, runs the tools' shared routines on
// them and reads the results back. Stored ini values are mostly read with crudini, a separate
// reader, so that a mistake made alike in reading and writing still shows. The ini object holds
// changes in memory until its store. The proxy record loads from and writes into such an object,
// so its changes reach the disk by the same store. The window placement cases need no files and
// compare plain numbers.
class ToolsCommon : public TempDirTest {};

TEST_F(ToolsCommon, TheVersionOfAProgramFileComesFromItsMarker) {
    const QByteArray marke = QByteArray("\x01ORV-VERSIONS") + "MARKE:";
    struct Fall {
        QByteArray inhalt;
        QString erwartet;
    } faelle[] = {
        {"ELF..." + marke + "6.5.0.123" + QByteArray(1, '\0') + "rest", "6.5.0.123"},
        {"Nur ein Text ohne Marke.\r\n", "?"},
        {marke + "6.5.0" + QByteArray(1, '\0'), "?"},               // three parts
        {marke + "6.5.0.70000" + QByteArray(1, '\0'), "?"},         // a part beyond 16 bits
        {marke + "x" + marke + "1.2.3.4" + QByteArray(1, '\0'), "1.2.3.4"}, // the first good one
        {QByteArray(), "?"},
    };
    int i = 0;
    // The counter is raised while the file name is built, so a failure on file f0 is reported as
    // 1.
    for (const Fall& f : faelle)
        EXPECT_EQ(GetFileVersionText(writeFile(QString("f%1").arg(i++), f.inhalt)), f.erwartet) << i;
    // A file that is not there gives the same "?" as one without a marker.
    EXPECT_EQ(GetFileVersionText(path("fehlt")), QString("?"));
}

TEST_F(ToolsCommon, EveryProgramOfTheSuiteCarriesTheVersion) {
    QStringList programme{"orvanto4", "orvupdate", "browser_wait", "qr_maker", "structure_guard", "ovconfigproxy", "ovconfig", "OVDBKonverter", "OrvManager"};
    // Numbers without a name and programs that cannot be started from the build folder are passed
    // over; the programs named above are checked in any case.
    for (int nr = 20; nr <= 50; ++nr) {
        const QString name = ProgrammNameVonNummer(nr);
        if (!name.isEmpty() && IstStartbar(ProgrammDatei(ORV_BIN_DIR, name)))
            programme << name;
    }
    // The expected version is a literal and has to change together with that of the programs.
    for (const QString& p : programme)
        EXPECT_EQ(GetFileVersionText(ProgrammDatei(ORV_BIN_DIR, p)), QString("6.10.0.0")) << p.toStdString();
}

TEST_F(ToolsCommon, IniEntriesKeepCommentsAndGoToDiskInOneWrite) {
    const QString ini = writeFile("orvanto4.ini",
                                  "; Einstellungen\r\n[Data]\r\nDatapath=d:\\umfragen\\ *Ordner der Befragungen\r\n"
                                  "[Start]\r\nnetmode=Client *Netz\r\n[Proxy]\r\npassword=alt\r\n");
    TIniEintraege e(ini);
    // Section and key are matched without regard to case, and the value ends before the blank and
    // the star that open the comment.
    EXPECT_EQ(e.ReadIniEntry("data", "datapath"), QString("d:\\umfragen\\"));
    EXPECT_EQ(e.ReadIniEntry("Start", "NetMode"), QString("Client"));
    EXPECT_TRUE(e.ReadIniEntry("Start", "fehlt").isEmpty());
    e.WriteIniEntry("Data", "Datapath", "e:\\neu\\");
    // The new value goes directly in front of the star, so its own trailing blank survives:
    // "single " is stored as "single *Netz", while the path above, which has none, touches its
    // comment.
    e.WriteIniEntry("Start", "netmode", "single ");
    e.WriteIniEntry("Proxy", "password", "geheim");
    e.WriteIniEntry("Neu", "Schluessel", "1");
    // The log keeps the order of writing and leaves the password's value out.
    EXPECT_EQ(e.Protokoll(), QStringList({"INI-Eintrag: [Data] Datapath=e:\\neu\\", "INI-Eintrag: [Start] netmode=single ",
                                          "INI-Eintrag: [Proxy] password=", "INI-Eintrag: [Neu] Schluessel=1"}));
    // nothing on disk before the one store
    EXPECT_EQ(crudini(ini, "Data", "Datapath"), QString("d:\\umfragen\\ *Ordner der Befragungen"));
    QString fehler;
    ASSERT_TRUE(e.Speichern(&fehler)) << fehler.toStdString();
    EXPECT_EQ(crudini(ini, "Data", "Datapath"), QString("e:\\neu\\*Ordner der Befragungen"));
    EXPECT_EQ(crudini(ini, "Start", "netmode"), QString("single *Netz"));
    EXPECT_EQ(crudini(ini, "Neu", "Schluessel"), QString("1"));
    EXPECT_TRUE(QString::fromUtf8(readFile(ini)).startsWith("; Einstellungen"));
}

TEST_F(ToolsCommon, AReadOnlyIniStaysByteForByte) {
    const QString ini = writeFile("orvanto4.ini", "[Proxy]\r\nuseproxy=1 *Proxy an\r\n");
    const QByteArray vorher = readFile(ini);
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    TIniEintraege e(ini);
    e.WriteIniEntry("Proxy", "useproxy", "0");
    QString fehler;
    // The change itself is accepted in memory; only the store fails, and its message must name the
    // file.
    EXPECT_FALSE(e.Speichern(&fehler));
    EXPECT_TRUE(fehler.contains(QDir::toNativeSeparators(ini))) << fehler.toStdString();
    EXPECT_EQ(readFile(ini), vorher);
}

TEST_F(ToolsCommon, ProxyEntriesFollowTheUseAndTheLogin) {
    const QString ini = writeFile("orvanto4.ini", "[Proxy]\r\nuseproxy=1 *Proxy an\r\nProxyName=alt.host\r\n"
                                                  "proxyport=3128\r\nauthorization=0\r\nauthname=ich\r\n");
    {
        TIniEintraege e(ini);
        TProxyEintraege p;
        p.Laden(e);
        EXPECT_TRUE(p.ja);
        EXPECT_EQ(p.name, QString("alt.host"));
        EXPECT_FALSE(p.auth);
        EXPECT_TRUE(p.authname.isEmpty()); // shown only with authentication
        p.ja = false;
        // With the proxy off, the host name and the login stay in the file; the empty authname in
        // the record must not overwrite "ich".
        p.Schreiben(e);
        ASSERT_TRUE(e.Speichern(nullptr));
    }
    EXPECT_EQ(crudini(ini, "Proxy", "useproxy"), QString("0*Proxy an"));
    EXPECT_EQ(crudini(ini, "Proxy", "ProxyName"), QString("alt.host"));
    EXPECT_EQ(crudini(ini, "Proxy", "authname"), QString("ich"));
    {
        TIniEintraege e(ini);
        TProxyEintraege p;
        p.Laden(e);
        p.ja = true;
        p.auth = true;
        p.authname = "neu";
        // Semicolon and star can open a comment in an ini file, so this password tests that the
        // scrambled form comes back whole.
        p.passwort = "Pass;wort*1";
        p.Schreiben(e);
        ASSERT_TRUE(e.Speichern(nullptr));
    }
    EXPECT_EQ(crudini(ini, "Proxy", "crypt"), QString("1"));
    EXPECT_EQ(crudini(ini, "Proxy", "password"), ScrambleText("Pass;wort*1"));
    TIniEintraege e(ini);
    TProxyEintraege p;
    p.Laden(e);
    EXPECT_EQ(p.passwort, QString("Pass;wort*1"));
    // Only digits are kept, and of these the first six: 80, 8 and 0123456 give 808012.
    EXPECT_EQ(PortZeichen("80a8-0123456"), QString("808012"));
}

TEST(FensterLage, TheLeftEdgeFollowsTheMode) {
    const TMonitorBreiten zwei{1920, 1280, 1920};
    const TMonitorBreiten einer{1920, 0, 0};
    struct Fall {
        int mode, userleft;
        TMonitorBreiten m;
        int links;
    } faelle[] = {
        {0, 300, zwei, (1920 - 401) / 2},
        {1, 300, zwei, 300},
        {2, 10, zwei, 1920 + (1280 - 401) / 2 + 10},
        {2, 10, einer, (1920 - 401) / 2},
        {-1, 10, zwei, (1024 - 401) / 2 + 10 - 1280},
        {-2, 10, einer, (1920 - 401) / 2},
        {3, 10, zwei, 77},
    };
    // Halves are rounded down: mode 2 on two monitors gives 1920 + 439 + 10 = 2369, mode -1 gives
    // 311 + 10 - 1280 = -959. With one monitor, modes 2 and -2 fall back to the centre at 759, and
    // the unknown mode 3 returns the 77 passed in.
    for (const Fall& f : faelle) {
        TFensterEinstellung e;
        e.userwindow = f.mode;
        e.userleft = f.userleft;
        EXPECT_EQ(FensterLinks(e, 401, 77, f.m), f.links) << f.mode;
    }
    TFensterEinstellung e;
    e.usertop = 40;
    // The user's top edge counts only once the mode is 1; before that the fixed 5 applies.
    EXPECT_EQ(FensterOben(e), 5);
    e.userwindow = 1;
    EXPECT_EQ(FensterOben(e), 40);
}
