// The set-up wizard's work: one rewrite of orvanto4.ini read back with crudini, a read-only file
// left as it was, the examples copied without replacing the user's files or iphist.dat, the kiosk
// list confined to the program folder, the address check.
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/ovconfig/core/ovconfiglogik.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

// Drives TOvConfig without its window, in a temporary folder laid out like an installation. A test
// writes the program folder's files, fills or reads the settings in w, calls a step such as
// Fertig, CopyExamples or PrepareKiosk, and then judges the files on disk and the lines collected
// in log. Questions are answered from prompt.answer, so a test that needs a certain answer sets it
// before the call that asks. The address check at the end needs neither folder nor prompt and
// stands outside the fixture.
class OvConfig : public TempDirTest {
protected:
    TestPrompt prompt{true};

    // sha256sum prints 64 hex digits and then the file name; the cut leaves the digest alone.
    QString sha(const QString& datei) {
        return QString::fromLatin1(runTool("sha256sum", {datei}).out.left(64));
    }
};

TEST_F(OvConfig, FertigWritesEveryKeyInOneRewriteWithTheOldComments) {
    // The text after a star is a comment kept behind the value, and [Eigenes] holds a key that is
    // not set through w; both have to survive the rewrite.
    const QString ini = writeFile("prog/orvanto4.ini", "; Kopf\r\n[Data]\r\nDatapath=d:\\umfragen\\ *Ordner der Befragungen\r\n"
                                                       "[Start]\r\nnetmode=single *Modus\r\n[Eigenes]\r\nx=1\r\n");
    TOvConfig c(path("prog"));
    c.ReadPaths();
    c.ReadNetMode();
    c.ReadProxy();
    // Reading stops before the star: neither the comment nor the blank in front of it belongs to
    // the path.
    EXPECT_EQ(c.w.pfad, QString("d:\\umfragen\\"));
    EXPECT_EQ(c.w.runmodus, 0);
    c.w.pfad = path("daten"); // typed without closing separator: stored as that folder
    c.w.beispieleKopieren = false;
    // Mode 2 together with the role Master comes out as netmode=master; the "single" read above
    // was mode 0.
    c.w.runmodus = 2;
    c.w.rolle = TNetzRolle::Master;
    c.w.masterIP = "10.0.0.1";
    c.w.interviewPassword = "geheim";
    QStringList log;
    QString fehler;
    prompt.answer = mrYes; // create the folder
    ASSERT_TRUE(c.Fertig(log, &fehler)) << fehler.toStdString();
    // crudini knows nothing of star comments and returns them as part of the value. The separator
    // has been added to the typed path, and the comment follows it without a blank.
    EXPECT_EQ(crudini(ini, "Data", "Datapath"), path("daten") + "/*Ordner der Befragungen");
    EXPECT_TRUE(QFileInfo(path("daten")).isDir());
    EXPECT_TRUE(QFileInfo(path("daten/_scan")).isDir());
    EXPECT_EQ(crudini(ini, "Start", "netmode"), QString("master *Modus"));
    EXPECT_EQ(crudini(ini, "Start", "MasterIP"), QString("10.0.0.1"));
    EXPECT_EQ(crudini(ini, "Eigenes", "x"), QString("1"));
    EXPECT_TRUE(readFile(ini).startsWith("; Kopf"));
    EXPECT_FALSE(log.join("\n").contains("geheim")); // the password stays out of the log
}

TEST_F(OvConfig, AReadOnlyIniIsLeftByteForByteAndNothingIsCopied) {
    const QString ini = writeFile("prog/orvanto4.ini", "[Data]\r\nDatapath=alt *c\r\n");
    writeFile("prog/beispiele/demo.qdf", "neu");
    // The target exists beforehand, so a missing data folder cannot be the reason for the refusal.
    QDir().mkpath(path("daten"));
    const QByteArray vorher = readFile(ini);
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    TOvConfig c(path("prog"));
    c.w.pfad = path("daten") + "/";
    QStringList log;
    QString fehler;
    EXPECT_FALSE(c.Fertig(log, &fehler));
    EXPECT_TRUE(fehler.contains(QDir::toNativeSeparators(ini))) << fehler.toStdString();
    EXPECT_EQ(readFile(ini), vorher);
    EXPECT_FALSE(QFile::exists(path("daten/demo.qdf")));
}

TEST_F(OvConfig, ExamplesFillOnlyWhatIsMissingAndNeverTheAddressList) {
    writeFile("prog/beispiele/demo.qdf", "Beispiel");
    writeFile("prog/beispiele/neu.qdf", "Neu");
    // A file in a subfolder shows that the copy goes down the tree and makes the folder at the
    // target.
    writeFile("prog/beispiele/sub/bild.png", "png");
    writeFile("prog/beispiele/iphist.dat", "10.0.0.9");
    const QString eigene = writeFile("daten/demo.qdf", "meine geänderte Befragung");
    const QString eigeneIp = writeFile("daten/iphist.dat", "192.168.1.1");
    const QString vorher = sha(eigene);
    TOvConfig c(path("prog"));
    QStringList log;
    ASSERT_TRUE(c.CopyExamples(path("daten"), log));
    EXPECT_EQ(sha(eigene), vorher);
    EXPECT_EQ(readFile(eigeneIp), QByteArray("192.168.1.1"));
    EXPECT_EQ(readFile(path("daten/neu.qdf")), QByteArray("Neu"));
    EXPECT_EQ(readFile(path("daten/sub/bild.png")), QByteArray("png"));
    // On a QStringList, contains compares whole entries, so this one must match exactly; the
    // joined string below is searched for any trace of iphist.
    EXPECT_TRUE(log.contains("vorhanden: " + QDir::toNativeSeparators(eigene))) << log.join("|").toStdString();
    EXPECT_FALSE(log.join("|").contains("iphist"));
    // no examples folder: a message, nothing copied
    TOvConfig ohne(path("leer"));
    EXPECT_FALSE(ohne.CopyExamples(path("daten"), log));
    EXPECT_TRUE(prompt.asked.last().contains("keine Beispiele"));
}

TEST_F(OvConfig, TheKioskListNamesOnlyFilesInsideTheProgramFolder) {
    writeFile("prog/orvanto4.ini", "[Start]\r\nkioskpath=" + path("kiosk").toUtf8() + "/\r\n");
    writeFile("prog/orvanto4", "programm");
    // The file really exists one level above prog, so its absence from the kiosk folder cannot
    // come from a missing source.
    writeFile("geheim.txt", "außerhalb");
    writeFile("prog/tablet.fls", "orvanto4\r\n../geheim.txt\r\n/etc/passwd\r\n");
    TOvConfig c(path("prog"));
    QStringList log;
    c.PrepareKiosk(log);
    EXPECT_EQ(readFile(path("kiosk/orvanto4")), QByteArray("programm"));
    EXPECT_FALSE(QFile::exists(path("kiosk/geheim.txt")));
    EXPECT_TRUE(log.contains("übersprungen: ../geheim.txt")) << log.join("|").toStdString();
    EXPECT_TRUE(log.contains("übersprungen: /etc/passwd"));
}

TEST_F(OvConfig, AProgramInTheKioskFolderRunsWithoutTheProgramFolder) {
    writeFile("prog/orvanto4.ini", "[Start]\r\nkioskpath=" + path("kiosk").toUtf8() + "/\r\n");
    ASSERT_TRUE(ProgrammKopieren(QStringLiteral(SCREEN_RUNNER), path("prog/screen_runner")));
    writeFile("prog/tablet.fls", "screen_runner\r\n");
    TOvConfig c(path("prog"));
    QStringList log;
    c.PrepareKiosk(log);
    // Nothing of the program folder is left to lean on.
    ASSERT_TRUE(QDir(path("prog")).removeRecursively());
    // A home of its own keeps the settings of whoever runs the tests out of the result.
    QDir().mkpath(path("home"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", path("home"));
    env.insert("XDG_CONFIG_HOME", path("home/.config"));
    env.insert("SCREEN_RUNNER_BERICHT", path("bericht.txt"));
    p.setProcessEnvironment(env);
    // Without a survey the runner asks for none where nobody can answer, and ends.
    p.start(path("kiosk/screen_runner"), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    // A library the loader cannot find would give an exit code other than 0 and a message on
    // stderr, hence both outputs in the failure text.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << log.join("|").toStdString();
    EXPECT_EQ(readFile(path("bericht.txt")), QByteArray("frage\nende\n"));
}

TEST(OvConfigAdressen, FourNumbersUpTo255OrNothing) {
    // Empty text counts as valid. 255 is the highest number accepted and 256 the first refused;
    // "1..2.3" has four parts when split at the dots, but one of them is empty.
    struct Fall {
        const char* text;
        bool gut;
    } faelle[] = {{"", true}, {"192.168.0.1", true}, {"255.255.255.255", true}, {"256.1.1.1", false},
                  {"1.2.3", false}, {"a.b.c.d", false}, {"1..2.3", false}};
    for (const Fall& f : faelle)
        EXPECT_EQ(TOvConfig::CheckIpAddress(f.text), f.gut) << f.text;
}
