// The per-survey .edq settings: reading with defaults and the server list, writing and reading
// back (also with crudini), the registration flag, the fetch reset with the TAN lists.
#include "common/base/scramble.h"
#include "common/settings/dspinfo.h"
#include "common/settings/inifile.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QFileInfo>

class DspInfoTest : public TempDirTest {
protected:
    void SetUp() override {
        SetServerListFile(writeFile("ovwinwww2.txt", "Orvanto 07;https://dsp.example/cgi;16;p;https://dsp.example/\n"
                                                     "Zweiter;https://two.example;7;x;https://two.example/web\n"));
    }
    void TearDown() override { SetServerListFile({}); }
    QString survey() const { return path("Meine Umfrage.qdf"); }
    QString edq() const { return path("Meine Umfrage.edq"); }
};

TEST_F(DspInfoTest, MissingFileLeavesEverythingAlone) {
    TDspInfo info;
    info.ServerName = "kept";
    EXPECT_EQ(ReadDspInfo(survey(), info), 0);
    EXPECT_EQ(info.ServerName, "kept");
    EXPECT_FALSE(IsFbgRegistered(survey()));
    EXPECT_FALSE(EdqHatServerAdresse(survey()));
    EXPECT_EQ(WriteEdqString(survey(), "DSPInfo", "lastdata", ""), 3);
    EXPECT_FALSE(SetAngemeldet(survey(), true, "x"));
    EXPECT_FALSE(QFileInfo::exists(edq()));
}

TEST_F(DspInfoTest, DefaultsServerListAndOldTimes) {
    writeFile("Meine Umfrage.edq", "[dspinfo]\nServerName=zweiter\nDSPEditUrl=https://edit\n"
                                   "[Time]\nStartTime=15.03.2017 10:00:00\nEndTime=2019 10:30:00/03/01\n"
                                   "[Form]\nselserverclass=\nPages=x\n[kws]\nspw=" +
                                       ScrambleText("Server!").toLatin1() + "\n");
    TDspInfo info;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ReadDspInfo(survey(), info, TSettingsProgram::MainProgram);
    EXPECT_EQ(info.ServerAdresse, "https://two.example");
    EXPECT_EQ(info.DSPUrl, "https://two.example/web");
    EXPECT_EQ(info.FbgName, "Meine Umfrage");
    EXPECT_EQ(info.DspFbgName, "Meine Umfrage");
    EXPECT_EQ(info.ServerClass, "p");
    EXPECT_EQ(info.ServerTyp, "16");
    EXPECT_EQ(info.pages, 1);
    EXPECT_TRUE(info.anonymus);
    EXPECT_TRUE(info.orvantoinfo);
    EXPECT_TRUE(info.mitPrintBtn);
    EXPECT_EQ(info.notifysubject, "-- Text festlegen --");
    EXPECT_EQ(info.serverpw, "Server!");
    EXPECT_EQ(info.befragungspw, "");
    EXPECT_GE(info.StartTime, before); // before 2018: the current moment
    EXPECT_EQ(info.EndTime, QDateTime(QDate(2019, 3, 1), QTime(10, 30)));
    EXPECT_EQ(info.selserverclass, "p");
    EXPECT_FALSE(info.classicDSP); // main program: an edit URL means no classic DSP

    TDspInfo sat;
    ReadDspInfo(survey(), sat, TSettingsProgram::Satellite);
    EXPECT_EQ(sat.selserverclass, "");
    EXPECT_TRUE(sat.classicDSP); // satellites: by server class
}

TEST_F(DspInfoTest, WrittenFileRoundTripsAndCrudiniReadsIt) {
    // A file of the older kind with a differently spelled section and obsolete keys.
    writeFile("Meine Umfrage.edq", "[DSPinfo]\nregistered=1\nlastdata=123\n[Form]\nStartTime=x\n");
    TDspInfo info;
    info.ServerName = "Zweiter";
    info.ServerAdresse = "https://two.example/cgi;a=1,b=2";
    info.ServerClass = "z";
    info.selserverclass = "z";
    info.FbgName = "Meine Umfrage";
    info.DspFbgName = "meine-umfrage";
    info.Nachname = "Müller";
    info.FbgRegistered = true;
    info.useTan = true;
    info.replayprotect = 2;
    info.pages = 3;
    info.Quote = 250;
    info.anonymus = false;
    info.StartTime = QDateTime(QDate(2024, 5, 6), QTime(0, 0));
    info.EndTime = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58));
    info.serverpw = "Srv Pass";
    info.befragungspw = "Fbg;Pass";
    info.notifysubject = "Neue Antwort";
    info.replyfile = "danke.htm";
    info.httyp = "htf";
    info.struktstr = "a3s5f1";
    info.mobilehtml = true;
    ASSERT_EQ(WriteDspInfo(survey(), info), 0);

    const QByteArray text = readFile(edq());
    EXPECT_FALSE(text.contains("Srv Pass"));
    EXPECT_FALSE(text.contains("StartTime=x"));
    EXPECT_FALSE(text.contains("registered=1\nlastdata"));
    EXPECT_TRUE(text.contains("StartTime=2024/05/06\n"));
    EXPECT_TRUE(text.contains("EndTime=2024 23:59:58/12/31\n"));

    TDspInfo back;
    ReadDspInfo(survey(), back, TSettingsProgram::Satellite);
    TDspInfo expected = info;
    expected.classicDSP = false;
    expected.DSPUrl = "https://two.example/web"; // empty in the file: taken from the server list
    EXPECT_EQ(back.ServerAdresse, info.ServerAdresse);
    EXPECT_EQ(back.befragungspw, "Fbg;Pass");
    EXPECT_EQ(back.StartTime, info.StartTime);
    EXPECT_EQ(back.EndTime, info.EndTime);
    EXPECT_TRUE(back == expected);

    if (!toolAvailable("crudini"))
        GTEST_SKIP() << "crudini not installed";
    const auto get = [&](const char* section, const char* key) {
        return runTool("crudini", {"--get", edq(), section, key}).out.trimmed();
    };
    // One DSPInfo section: the keys written as [DSPinfo] went into the existing section.
    const ToolResult sections = runTool("crudini", {"--get", edq()});
    ASSERT_TRUE(sections.ok()) << sections.err.toStdString();
    EXPECT_EQ(sections.out, "DSPinfo\nForm\nEmail\nSecurity\nTime\nHTML\nkws\n");
    EXPECT_EQ(get("DSPinfo", "ServerAdress"), "https://two.example/cgi;a=1,b=2");
    EXPECT_EQ(get("DSPinfo", "replyfile"), "danke.htm");
    EXPECT_EQ(get("DSPinfo", "Name"), "Müller");
    EXPECT_EQ(get("Security", "replayprotect"), "2");
    EXPECT_EQ(UnscrambleText(QString::fromLatin1(get("kws", "spw"))), "Srv Pass");
}

TEST_F(DspInfoTest, EmptyServerPasswordLeavesStoredPasswordsAlone) {
    writeFile("Meine Umfrage.edq", "[kws]\nspw=AB\nfpw=CD\n");
    TDspInfo info;
    ASSERT_EQ(WriteDspInfo(survey(), info), 0);
    const TIniFile ini(edq());
    EXPECT_EQ(ini.readString("kws", "spw"), "AB");
    EXPECT_EQ(ini.readString("kws", "fpw"), "CD");
}

TEST_F(DspInfoTest, RegistrationFlag) {
    // An address of 5 characters is no stored address; nothing is written.
    writeFile("Meine Umfrage.edq", "[DSPInfo]\nServerAdress=http:\nlastdata=77\n");
    EXPECT_FALSE(EdqHatServerAdresse(survey()));
    EXPECT_FALSE(IsFbgRegistered(survey()));
    EXPECT_EQ(TIniFile(edq()).readString("DSPInfo", "lastdata"), "77");

    // An older file with an address of 6 characters (header spelled differently) reads as
    // registered once: the flag is stored, the fetch stamp cleared, and later reads leave it.
    writeFile("Meine Umfrage.edq", "[DSPinfo]\nServerAdress=http:/\nlastdata=77\n");
    EXPECT_TRUE(EdqHatServerAdresse(survey()));
    EXPECT_TRUE(IsFbgRegistered(survey()));
    EXPECT_EQ(TIniFile(edq()).readString("DSPInfo", "fbgregistered"), "1");
    EXPECT_EQ(TIniFile(edq()).readString("DSPInfo", "lastdata"), "");
    WriteEdqString(survey(), "DSPInfo", "lastdata", "88");
    EXPECT_TRUE(IsFbgRegistered(survey()));
    EXPECT_EQ(TIniFile(edq()).readString("DSPInfo", "lastdata"), "88");
}

TEST_F(DspInfoTest, ASurveyJoinedByAnEarlierVersionIsNotRegistered) {
    // The earlier join copied the first survey's flag and wrote "registered=0" for the new survey.
    writeFile("Meine Umfrage.edq", "[DSPInfo]\nServerAdress=https://dsp.example/cgi\nfbgregistered=1\nregistered=0\n");
    EXPECT_FALSE(IsFbgRegistered(survey()));
    TDspInfo info;
    ReadDspInfo(survey(), info);
    EXPECT_FALSE(info.FbgRegistered);
    // Written back, the record keeps the flag alone.
    ASSERT_EQ(WriteDspInfo(survey(), info), 0);
    EXPECT_EQ(TIniFile(edq()).readString("DSPInfo", "fbgregistered"), "0");
    EXPECT_FALSE(TIniFile(edq()).valueExists("DSPInfo", "registered"));

    // A registered survey's file without that mark keeps its flag.
    writeFile("Meine Umfrage.edq", "[DSPInfo]\nServerAdress=https://dsp.example/cgi\nfbgregistered=1\n");
    EXPECT_TRUE(IsFbgRegistered(survey()));
}

TEST_F(DspInfoTest, UnregisteringClearsServerSideKeysOnly) {
    writeFile("Meine Umfrage.edq", "[DSPInfo]\nServerAdress=https://dsp\nDSPEditUrl=https://edit\nFbgName=x\n"
                                   "lastdata=5\n[kws]\nspw=11\nfpw=22\n[Security]\nTan=1\n[Form]\nrestricted=1\n");
    EXPECT_TRUE(SetAngemeldet(survey(), false, {}, TSettingsProgram::MainProgram));
    const TIniFile ini(edq());
    EXPECT_EQ(ini.readString("DSPInfo", "fbgregistered"), "0");
    EXPECT_EQ(ini.readString("DSPInfo", "ServerAdress"), "");
    EXPECT_EQ(ini.readString("DSPInfo", "DSPEditUrl"), "");
    EXPECT_EQ(ini.readString("DSPInfo", "FbgName"), "x");
    EXPECT_EQ(ini.readString("DSPInfo", "lastdata"), "");
    EXPECT_EQ(ini.readString("kws", "spw"), "");
    EXPECT_EQ(ini.readString("kws", "fpw"), "22");
    EXPECT_EQ(ini.readString("Security", "Tan"), "0");
    EXPECT_EQ(ini.readString("Form", "restricted"), "0");
    EXPECT_FALSE(IsFbgRegistered(survey()));

    EXPECT_TRUE(SetAngemeldet(survey(), true, "https://neu"));
    EXPECT_EQ(TIniFile(edq()).readString("DSPInfo", "DSPEditUrl"), "https://neu");
}

TEST_F(DspInfoTest, ResetRestoresTheTanListAndClearsTheStamp) {
    writeFile("Meine Umfrage.tan", "used\n");
    EXPECT_NO_FATAL_FAILURE(ResetDspFetch(survey())); // no .ta0, no .edq: nothing changes
    EXPECT_EQ(readFile(path("Meine Umfrage.tan")), "used\n");
    EXPECT_FALSE(QFileInfo::exists(edq()));

    writeFile("Meine Umfrage.edq", "[DSPInfo]\nlastdata=2024\n");
    ResetDspFetch(survey());
    EXPECT_EQ(readFile(path("Meine Umfrage.tan")), "used\n");
    EXPECT_EQ(TIniFile(edq()).readString("DSPInfo", "lastdata"), "");

    writeFile("Meine Umfrage.ta0", "T1\nT2\n");
    ResetDspFetch(survey());
    EXPECT_EQ(readFile(path("Meine Umfrage.tan")), "T1\nT2\n");
}

TEST_F(DspInfoTest, ServedFormRule) {
    TDspInfo z;
    z.ServerClass = "z";
    EXPECT_FALSE(IsServerFormNeeded(z));
    z.editable = true;
    EXPECT_TRUE(IsServerFormNeeded(z));
    TDspInfo x = z;
    x.ServerClass = "x";
    EXPECT_FALSE(IsServerFormNeeded(x));
    TDspInfo p;
    p.ServerClass = "p";
    p.selserverclass = "z";
    EXPECT_FALSE(IsServerFormNeeded(p));
}
