// The ini file: case-insensitive names, verbatim values, comments kept on rewrite, encodings,
// atomic writing, and agreement with an independent ini reader (crudini).
#include "common/settings/inifile.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QFile>

class IniFileTest : public TempDirTest {};

TEST_F(IniFileTest, NamesMatchWithoutCaseAndValuesStayVerbatim) {
    const QString p = writeFile("a.ini", "; head comment\n"
                                         "[DSPInfo]\n"
                                         "  ServerAdress = https://Host.example/Path;x,y * note \n"
                                         "Count=42\n"
                                         "Bad=4x\n"
                                         "\n"
                                         "[Print]\n"
                                         "MinBorders=10,10,10,10\n");
    TIniFile ini(p);
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(ini.readString("dspinfo", "serveradress"), "https://Host.example/Path;x,y * note");
    EXPECT_EQ(ini.readString("DSPINFO", "missing", "def"), "def");
    EXPECT_EQ(ini.readString("nosection", "count", "d"), "d");
    EXPECT_EQ(ini.readInteger("dspinfo", "COUNT", 0), 42);
    EXPECT_EQ(ini.readInteger("dspinfo", "bad", 7), 7);
    EXPECT_TRUE(ini.readBool("dspinfo", "count", false));
    EXPECT_TRUE(ini.readBool("dspinfo", "bad", true));
    EXPECT_EQ(ini.readString("print", "minborders"), "10,10,10,10");
    EXPECT_EQ(ini.sections(), QStringList({"DSPInfo", "Print"}));
    EXPECT_EQ(ini.keys("dspinfo"), QStringList({"ServerAdress", "Count", "Bad"}));
}

TEST_F(IniFileTest, RewriteKeepsCommentsOrderAndSpelling) {
    const QString p = writeFile("b.ini", "; keep me\n"
                                         "[Data]\n"
                                         "Datapath=[user]orvanto4\\ * the data\n"
                                         "# another comment\n"
                                         "\n"
                                         "[print]\n"
                                         "borders=1\n"
                                         "\n"
                                         "; closing comment\n");
    TIniFile ini(p);
    ini.writeString("DATA", "DATAPATH", "/srv/Daten/");
    ini.writeString("Print", "margin", "5");
    ini.writeString("preview", "zoom", "0.5");
    ini.deleteKey("print", "BORDERS");
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(readFile(p), QByteArray("; keep me\n"
                                      "[Data]\n"
                                      "Datapath=/srv/Daten/\n"
                                      "# another comment\n"
                                      "\n"
                                      "[print]\n"
                                      "margin=5\n"
                                      "\n"
                                      "; closing comment\n"
                                      "[preview]\n"
                                      "zoom=0.5\n"));
    TIniFile again(p);
    EXPECT_EQ(again.readString("data", "datapath"), "/srv/Daten/");
    again.eraseSection("PRINT");
    EXPECT_FALSE(again.sectionExists("print"));
    EXPECT_TRUE(again.sectionExists("Preview"));
}

TEST_F(IniFileTest, ReadsCp1252AndUtf8AndKeepsCrLf) {
    const QString p1 = writeFile("cp.ini", "[Form]\r\nnotifysubject=Gr\xFC\xDF\x80\r\n");
    TIniFile cp(p1);
    EXPECT_EQ(cp.readString("form", "notifysubject"), QString::fromUtf8("Grüß€"));
    cp.writeString("form", "x", "1");
    ASSERT_TRUE(cp.updateFile());
    EXPECT_EQ(readFile(p1), QByteArray("[Form]\r\nnotifysubject=Gr\xC3\xBC\xC3\x9F\xE2\x82\xAC\r\nx=1\r\n"));

    const QString p2 = writeFile("u8.ini", "\xEF\xBB\xBF[A]\nk=\xC3\xA4\n");
    TIniFile u8(p2);
    EXPECT_EQ(u8.readString("a", "k"), QString::fromUtf8("ä"));
    ASSERT_TRUE(u8.updateFile());
    EXPECT_TRUE(readFile(p2).startsWith("\xEF\xBB\xBF[A]\n"));
}

TEST_F(IniFileTest, NewFileAndFolderAreCreatedAndLineBreaksCannotSplitAValue) {
    const QString p = path("sub/dir/new.ini");
    TIniFile ini(p);
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("a", "b", "d"), "d");
    ini.writeString("S", "k", "one\r\ntwo");
    ini.writeString("S", "inject", "x\n[evil]\nk=v");
    ASSERT_TRUE(ini.updateFile());
    TIniFile back(p);
    EXPECT_TRUE(back.exists());
    EXPECT_EQ(back.readString("s", "k"), "one two");
    EXPECT_FALSE(back.sectionExists("evil"));
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileWhole) {
    // A folder where the file should be cannot be replaced; the write must fail and say so.
    const QString p = path("blocked.ini");
    QDir().mkpath(p);
    TIniFile ini(p);
    ini.writeString("a", "b", "c");
    QString error;
    EXPECT_FALSE(ini.updateFile(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(p).isDir());
}

TEST_F(IniFileTest, CrudiniReadsWhatWeWrite) {
    if (!toolAvailable("crudini"))
        GTEST_SKIP() << "crudini not installed";
    const QString p = path("c.ini");
    TIniFile ini(p);
    ini.writeString("DSPInfo", "ServerAdress", "https://dsp.example/cgi;a,b");
    ini.writeString("Print", "minborders", "10,10,10,10");
    ini.writeInteger("Form", "Pages", 3);
    ASSERT_TRUE(ini.updateFile());
    const ToolResult r = runTool("crudini", {"--get", p, "DSPInfo", "ServerAdress"});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "https://dsp.example/cgi;a,b");
    EXPECT_EQ(runTool("crudini", {"--get", p, "Form", "Pages"}).out.trimmed(), "3");
    EXPECT_EQ(runTool("crudini", {"--get", p, "Print", "minborders"}).out.trimmed(), "10,10,10,10");
}
