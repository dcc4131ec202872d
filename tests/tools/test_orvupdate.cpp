// The updater against the update service double: the update information, the comparison of
// versions, the file answer, the download with its signature, installing through a signed
// installer, keeping the update (a user who may not install is offered that), and the restart of
// the main program.
#include "common/base/prompt.h"
#include "common/launch/programstarter.h"
#include "common/updown/updownloadform.h"
#include "platform/ui/modalresponder.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/common/adminrecht.h"
#include "tools/orvupdate/core/updatelader.h"
#include "tools/orvupdate/wizupdate.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Answer parsing and version comparison are tested first, as plain functions on tables of cases.
// UpdaterTest then runs the wizard against the service double: SetUp builds a program folder,
// anbieten puts an update and its signature on the service, and starten builds the wizard. The
// first nextBtnClick fetches the update information, the second downloads, verifies and asks what
// to do with the file. The wizard's Starter and Beenden can be replaced to watch starts and its
// end. marke builds the bytes in the main program's file that carry its version, closed by a NUL.
QByteArray marke(const QByteArray& version) {
    return QByteArray("\x01ORV-VERSIONS") + "MARKE:" + version + QByteArray(1, '\0');
}

// Keys of the test: `key` signs updates, `fremd` is a key the updater does not know.
struct Schluessel {
    // The folder is declared before the paths because members are initialised in this order and
    // the paths are taken from it. It is removed with the object, and the keys with it.
    QTemporaryDir dir;
    QString key = dir.filePath("key.pem"), pub = dir.filePath("pub.pem"), fremd = dir.filePath("fremd.pem");
    bool ok = false;
    Schluessel() {
        // The chain stops at the first command that fails, so ok means that all three files were
        // made; SetUp checks it.
        ok = runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", key}).ok() &&
             runTool("openssl", {"pkey", "-in", key, "-pubout", "-out", pub}).ok() &&
             runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", fremd}).ok();
    }
    // The signature is written beside the file as ".sig", replacing an earlier one for the same
    // file, and its raw bytes are returned. With -rawin openssl takes the file itself as the
    // message instead of a ready-made digest.
    QByteArray signieren(const QString& datei, const QString& mit) const {
        const QString sig = datei + ".sig";
        runTool("openssl", {"pkeyutl", "-sign", "-inkey", mit, "-rawin", "-in", datei, "-out", sig});
        QFile f(sig);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

// Made at the first call and kept to the end of the program, so openssl creates the keys once for
// all tests.
Schluessel& schluessel() {
    static Schluessel s;
    return s;
}

} // namespace

TEST(UpdateLogik, TheInformationAnswerGivesVersionsAndText) {
    struct Fall {
        QString antwort;
        bool zeile;
        QString frei, neu, text;
    } faelle[] = {
        {"u:;1;2;6.11.0.0;5;7.0<br>Neu:%20schneller%0Aund besser", true, "6.11.0.0", "7.0",
         "Neu: schneller\r\nund besser"},
        {"\r\nu:;1;2;-;5;-\r\nText", true, "-", "-", "Text"},
        {"<br>u:;a;b;4.5.1", true, "4.5.1", "", ""},
        {"u:" + QString(98, 'x') + ";;;abgeschnitten", true, "", "", ""}, // beyond the 101st character
        {"Fehler: kein Zugang", false, "", "", "Fehler: kein Zugang"},
    };
    for (const Fall& f : faelle) {
        const TUpdateInfo i = UpdateInfoLesen(f.antwort);
        EXPECT_EQ(i.versionszeile, f.zeile) << f.antwort.toStdString();
        EXPECT_EQ(i.updateVersion, f.frei) << f.antwort.toStdString();
        EXPECT_EQ(i.neueVersion, f.neu) << f.antwort.toStdString();
        EXPECT_EQ(i.text, f.text) << f.antwort.toStdString();
    }
}

TEST(UpdateLogik, VersionsCompareAsNumbers) {
    struct Fall {
        const char* installiert;
        const char* update;
        bool neuer;
    } faelle[] = {
        {"4.6.0.0", "4.5.9", false}, {"4.5.0.0", "4.5.1", true},  {"4.5.0.0", "4.5.0.0", false},
        {"4.5.0.0", "4.5", false},   {"4.10.0.0", "4.9", false},  {"4.9.0.0", "4.10", true},
        {"?", "6.11.0.0", true},     {"6.10.0.0", "6.10.0.1", true}, {"6.10", "6.9.9.9", false},
        {"5", "50", true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(CompareVersions(f.installiert, f.update), f.neuer) << f.installiert << " / " << f.update;
}

TEST(UpdateLogik, TheFileAnswerNamesAPlainFileAndASize) {
    // The answer is name;size and perhaps more. Line breaks are taken out of the name, but
    // separators and ".." refuse the whole answer, since the name must not lead out of the
    // download folder. A refused answer has an empty name and size -1, also when only the size is
    // wrong.
    struct Fall {
        QString antwort;
        QString name;
        qint64 groesse;
    } faelle[] = {
        {"update.zip;1000;x", "update.zip", 1000}, {"update\r\n.zip;5", "update.zip", 5},
        {"../x;10", "", -1},                      {"a/b.zip;10", "", -1},
        {"a\\b.zip;10", "", -1},                   {"..;10", "", -1},
        {"up.zip;zehn", "", -1},                   {"up.zip;", "", -1},
        {"", "", -1},
    };
    for (const Fall& f : faelle) {
        const TUpdateDatei d = UpdateDateiLesen(f.antwort);
        EXPECT_EQ(d.ok(), f.groesse >= 0) << f.antwort.toStdString();
        EXPECT_EQ(d.name, f.name);
        EXPECT_EQ(d.groesse, f.groesse);
    }
}

class UpdaterTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dsp.started()) << dsp.error().toStdString();
        ASSERT_TRUE(schluessel().ok) << "openssl fehlt";
        // The double is shared between the tests, so what an earlier one set is dropped before
        // this test puts its own files there.
        dsp.control({{"cmd", "reset"}});
        QDir().mkpath(path("prog"));
        QDir().mkpath(path("out"));
        writeFile("prog/orvanto4", "ELF" + marke("4.5.0.0"));
        // This is the public half of the signing key and the one the updater checks against; the
        // key `fremd` has no counterpart in the program folder.
        QFile::copy(schluessel().pub, path("prog/orvupdate.pub"));
        writeFile("prog/orvanto4.ini", "[update]\r\nserver=" + dsp.url("https", "/updating/php/").toUtf8() + "\r\n");
        ASSERT_TRUE(zipMachen(path("update.zip"), {"sub/a.txt", "Inhalt A", "b.txt", "Inhalt B"}));
    }
    // The wizard goes here, while the prompt and the temporary folder it works with still exist.
    void TearDown() override { wiz.reset(); }

    // Serves `datei` as the update under `name` with the signature made by `signierer` (none: no
    // signature file).
    void anbieten(const QString& name, const QString& datei, const QString& signierer) {
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        dsp.file("updates/" + name, f.readAll());
        // The signature is made from the local file, whatever name it is served under, and is
        // served beside it with ".sig" added.
        if (!signierer.isEmpty())
            dsp.file("updates/" + name + ".sig", schluessel().signieren(datei, signierer));
        dsp.set("update_file", name);
    }

    TWizUpdate& starten(const QStringList& args = {}) {
        // The new wizard replaces the one before, so a reference returned by an earlier call is no
        // longer valid. FormShow is called by hand because the window is never shown.
        wiz = std::make_unique<TWizUpdate>(args, path("prog"));
        wiz->FormShow();
        return *wiz;
    }

    TestPrompt prompt{true};
    TDspDouble& dsp = SharedDspDouble();
    std::unique_ptr<TWizUpdate> wiz;
};

TEST_F(UpdaterTest, TheInformationPageFollowsTheVersionLine) {
    // The installed version is 4.5.0.0. A "-" for both versions switches "Weiter" off, while an
    // update of the same version only brings the message and leaves it on. An answer without a
    // version line is shown as it came.
    struct Fall {
        QString info;
        bool weiter;
        QString fertig, memo;
    } faelle[] = {
        {"u:;1;2;6.11.0.0;5;7.0<br>Neue%20Funktionen", true, "Fertig", "Neue Funktionen"},
        {"u:;1;2;-;5;-", false, "Beenden",
         "Die installierte Version ist neuer als das Update.\r\nHerunterladen nicht erforderlich!"},
        {"u:;1;2;4.5.0.0;5;-", true, "Fertig",
         "Die installierte Version ist neuer als das Update.\r\nHerunterladen nicht erforderlich!"},
        {"Fehler: unbekannt", true, "Fertig", "Fehler: unbekannt"},
    };
    for (const Fall& f : faelle) {
        dsp.set("update_info", f.info);
        TWizUpdate& w = starten();
        EXPECT_EQ(w.VerEd->text(), QString("4.5.0.0"));
        EXPECT_EQ(w.SeitenPnl->text(), QString("[1 von 4]"));
        w.nextBtnClick();
        EXPECT_EQ(w.HeaderPnl->text(), QString("Update-Informationen"));
        EXPECT_EQ(w.nextBtn->isEnabled(), f.weiter) << f.info.toStdString();
        EXPECT_EQ(w.fertigbtn->text(), f.fertig) << f.info.toStdString();
        // The text field returns its lines with "\n" alone, so the expected text is brought to
        // that form.
        EXPECT_EQ(w.UpdateInfoMemo->toPlainText(), QString(f.memo).replace("\r\n", "\n")) << f.info.toStdString();
        EXPECT_EQ(w.Statusline->text(), QString("OK"));
    }
    EXPECT_TRUE(wiz->backbtn->isEnabled()); // after "Fehler:" the user may start again
}

TEST_F(UpdaterTest, AnUnreachableServiceLeavesThePageAsItWas) {
    // This replaces the settings from SetUp; nothing listens on the port, so the connection itself
    // fails.
    writeFile("prog/orvanto4.ini",
              "[update]\r\nserver=https://127.0.0.1:" + QByteArray::number(TDspDouble::closedPort()) + "/u/\r\n");
    TWizUpdate& w = starten();
    w.nextBtnClick();
    EXPECT_EQ(w.Statusline->text(), QString("Fehler beim Verbindungsversuch!"));
    EXPECT_EQ(w.updatefreied->text(), QString("---"));
    EXPECT_TRUE(w.fertigbtn->isEnabled());
}

TEST_F(UpdaterTest, AVerifiedArchiveIsUnpackedWhereTheUserChooses) {
    anbieten("update.zip", path("update.zip"), schluessel().key);
    TWizUpdate& w = starten();
    w.nextBtnClick();
    QDir().mkpath(path("ablage"));
    prompt.answer = mrNo; // not now: the update is kept instead
    // The responder must be in place before the click, because the file dialog opens inside
    // nextBtnClick and would wait there for an answer.
    ScopedModalResponder antwort([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(fd, nullptr);
        EXPECT_EQ(fd->windowTitle(), QString("Heruntergeladenes Update speichern"));
        fd->selectFile(path("ablage/update.zip"));
        return mrOk;
    });
    w.nextBtnClick();
    // The last two messages are counted from the end, so earlier ones would not disturb the check.
    ASSERT_GE(prompt.asked.size(), 2);
    EXPECT_EQ(prompt.asked.at(prompt.asked.size() - 2), QString("Download war erfolgreich.\r\n\r\nUpdate jetzt installieren?"));
    EXPECT_TRUE(prompt.asked.last().startsWith("Die Update-Datei wurde gespeichert:"));
    // The name chosen is update.zip, but the archive is not stored under it: its contents are
    // unpacked into the folder of that name.
    EXPECT_EQ(readFile(path("ablage/sub/a.txt")), QByteArray("Inhalt A"));
    EXPECT_EQ(readFile(path("ablage/b.txt")), QByteArray("Inhalt B"));
    EXPECT_EQ(w.fertigbtn->text(), QString("Beenden"));
    EXPECT_TRUE(w.cancelbtn->isEnabled());
    EXPECT_TRUE(w.Memo1->toPlainText().startsWith("update.zip\n"));
    // the requests name the password, the file and the token
    const QJsonArray r = dsp.requests();
    bool datei = false;
    for (const auto& v : r) {
        const QJsonObject o = v.toObject();
        // Only a request with this script and this file name is looked at; if there are several,
        // the last one decides.
        if (o.value("script").toString() == "getupdatefile.php" && RecordedField(o, "Tfname") == "update.zip")
            datei = RecordedField(o, "Tpw") == "orvupd" && RecordedField(o, "TToken") == "OV0000000000";
    }
    EXPECT_TRUE(datei);
}

// The installer of the archive's name writes its arguments into the file ORV_INSTALL_MARK names.
TEST_F(UpdaterTest, OnlyASignedInstallerRunsAndThenTheUpdaterEnds) {
    const QByteArray skript = "#!/bin/sh\nprintf '%s\\n' \"$*\" > \"$ORV_INSTALL_MARK\"\n";
    writeFile("update.sh", skript);
    writeFile("anders.sh", skript + "echo anders\n");
    const QString marke = path("out/installiert.txt");
    // The installer is a separate process and learns from the environment where to write.
    qputenv("ORV_INSTALL_MARK", QFile::encodeName(marke));
    // Only the first case has a signature that fits both the known key and the very file in the
    // archive. The others fail for one reason each: none at all, an unknown key, or a signature
    // made for different contents.
    struct Fall {
        const char* name;
        QString signierer;
        const char* signiert; // the file the signature was made for
        bool laeuft;
    } faelle[] = {
        {"signiert", schluessel().key, "update.sh", true},
        {"ohne Signatur", "", "", false},
        {"fremder Schluessel", schluessel().fremd, "update.sh", false},
        {"Signatur einer anderen Datei", schluessel().key, "anders.sh", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Names and contents alternate. The contents are text, so the raw signature is put in as
        // Base64.
        QStringList eintraege{"update.sh", QString::fromUtf8(skript), "daten/teil.txt", "Nutzlast"};
        if (!f.signierer.isEmpty())
            eintraege << "update.sh.sig" << QString::fromLatin1(schluessel().signieren(path(f.signiert), f.signierer).toBase64());
        ASSERT_TRUE(zipMachen(path("update.zip"), eintraege));
        // The archive of the case before is dropped first. Because the new archive always has a
        // good signature, a refusal can only come from the check of the installer inside it.
        dsp.control({{"cmd", "reset"}});
        anbieten("update.zip", path("update.zip"), schluessel().key); // the archive itself is always signed
        QFile::remove(marke);
        prompt.asked.clear();
        prompt.answer = mrYes;
        TWizUpdate& w = starten({"x.qdf"});
        QList<QStringList> gestartet;
        // The call is recorded and then really carried out, since the test also wants to see what
        // the installer received.
        w.Starter = [&](const QString& programm, const QStringList& args) {
            gestartet << (QStringList{programm} + args);
            return TProgrammStarter::StarteLosgeloest(programm, args);
        };
        bool beendet = false;
        // The wizard's end is noted here instead of ending the test program.
        w.Beenden = [&] { beendet = true; };
        w.nextBtnClick();
        w.nextBtnClick();
        ASSERT_FALSE(prompt.asked.isEmpty());
        EXPECT_EQ(prompt.asked.first(), QString("Download war erfolgreich.\r\n\r\nUpdate jetzt installieren?"));
        EXPECT_EQ(beendet, f.laeuft);
        if (f.laeuft) {
            // Only the installer starts, not the main program; it finds the rest of the archive.
            ASSERT_EQ(gestartet.size(), 1);
            EXPECT_EQ(gestartet.first(), (QStringList{w.DownloadOrdner() + "/installation/update.sh", "--silent"}));
            // The installer runs detached, so its record may appear only after the click has
            // returned.
            EXPECT_EQ(waitForRecord(marke), QByteArray("--silent\n"));
            EXPECT_EQ(readFile(w.DownloadOrdner() + "/installation/daten/teil.txt"), QByteArray("Nutzlast"));
            EXPECT_EQ(prompt.asked.size(), 1);
            QDir(w.DownloadOrdner()).removeRecursively(); // left for the installer
        } else {
            EXPECT_TRUE(gestartet.isEmpty());
            EXPECT_TRUE(prompt.asked.last().startsWith("Es ist ein Fehler aufgetreten")) << prompt.asked.last().toStdString();
            EXPECT_EQ(w.fertigbtn->text(), QString("Beenden"));
            // This also holds when the file is not there at all: a refused installer may be
            // missing or lie there without the right to run.
            EXPECT_FALSE(QFileInfo(w.DownloadOrdner() + "/installation/update.sh").isExecutable());
            EXPECT_FALSE(QFile::exists(marke));
        }
    }
    // The variable belongs to the whole process and would otherwise reach the programs that later
    // tests start.
    qunsetenv("ORV_INSTALL_MARK");
}

// Root may install anywhere: as root the case runs as "nobody" in a copy of this program, where a
// program folder without write access is one this user may not install into.
TEST_F(UpdaterTest, AUserWhoMayNotInstallIsOfferedToSave) {
    if (::geteuid() == 0) {
        ::chmod(QFile::encodeName(path()).constData(), 0755);
        // The temporary folder was opened for reading first, so that the other user can get at it.
        // The filter limits the copy to this one test.
        const ToolResult r =
            OhneRootRechteAusfuehren(QCoreApplication::applicationFilePath(),
                                     {"--gtest_filter=UpdaterTest.AUserWhoMayNotInstallIsOfferedToSave"}, path("bin"));
        EXPECT_TRUE(r.ok()) << r.out.toStdString() << r.err.toStdString();
        // The exit code alone is not enough, because a filter that matches no test can also end
        // with success.
        EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test.")) << "the case did not run: " << r.out.toStdString();
        return;
    }
    // The answer follows the write access of the folder: true while it is writable, false with
    // mode 0555 and false for a folder that does not exist.
    EXPECT_TRUE(IsAdminGroupMember(path("prog")));
    ::chmod(QFile::encodeName(path("prog")).constData(), 0555);
    EXPECT_FALSE(IsAdminGroupMember(path("prog")));
    EXPECT_FALSE(IsAdminGroupMember(path("fehlt")));
    anbieten("update.zip", path("update.zip"), schluessel().key);
    TWizUpdate& w = starten();
    bool gestartet = false;
    // The assignment both sets the flag and returns true, so an unwanted start would look
    // successful to the wizard and still be noticed below.
    w.Starter = [&](const QString&, const QStringList&) { return gestartet = true; };
    QDir().mkpath(path("ablage"));
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* fd = qobject_cast<QFileDialog*>(d))
            fd->selectFile(path("ablage/update.zip"));
        return mrOk;
    });
    w.nextBtnClick();
    w.nextBtnClick();
    ::chmod(QFile::encodeName(path("prog")).constData(), 0755);
    // Write access was given back before this check, which may leave the test early; without it
    // the temporary folder could not be cleared.
    ASSERT_GE(prompt.asked.size(), 2);
    EXPECT_EQ(prompt.asked.first(), QString("Kein Admin angemeldet!\r\n\r\nUpdatedatei sichern?"));
    EXPECT_TRUE(prompt.asked.last().startsWith("Die Update-Datei wurde gespeichert:"));
    EXPECT_EQ(readFile(path("ablage/b.txt")), QByteArray("Inhalt B"));
    EXPECT_FALSE(gestartet);
    EXPECT_EQ(w.fertigbtn->text(), QString("Beenden"));
}

TEST_F(UpdaterTest, AFileWithoutAGoodSignatureIsDeleted) {
    writeFile("anders.zip", "anderer Inhalt");
    // The first case is the counter-check: the same archive must stay when its signature is good.
    // In the second the key is right, but the signature belongs to other contents.
    struct Fall {
        const char* name;
        QString signierer;
        bool vertauscht;
    } faelle[] = {
        {"gut", schluessel().key, false},
        {"verfaelscht", schluessel().key, true},
        {"fehlt", "", false},
        {"fremder Schluessel", schluessel().fremd, false},
    };
    for (const Fall& f : faelle) {
        dsp.control({{"cmd", "reset"}});
        anbieten("update.zip", path("update.zip"), f.signierer);
        if (f.vertauscht) { // the file was changed after it was signed
            // This must follow anbieten, which has just served the matching signature under the
            // same name.
            dsp.file("updates/update.zip.sig", schluessel().signieren(path("anders.zip"), f.signierer));
        }
        // The folder is emptied and made anew for each case, so a file left by the good case
        // cannot pass for a result of the next.
        QDir(path("dl")).removeRecursively();
        TUpDownLoad transfer;
        const TUpdateEinstellungen e = TUpdateEinstellungen::Lesen(path("prog/orvanto4.ini"), path("prog"));
        QDir().mkpath(path("dl"));
        // The loader is used without the wizard, so the folder can be looked at right after the
        // download.
        TUpdateLader lader(transfer, e, path("dl"));
        const TUpdateErgebnis r = lader.Herunterladen({});
        const bool gut = QString(f.name) == "gut";
        EXPECT_EQ(r.ok, gut) << f.name;
        EXPECT_EQ(QFile::exists(path("dl/update.zip")), gut) << f.name;
        // The signature file is removed in every case, even after a good check.
        EXPECT_FALSE(QFile::exists(path("dl/update.zip.sig"))) << f.name;
        if (!gut) {
            EXPECT_TRUE(r.meldung.startsWith("Die Update-Datei konnte nicht als echt bestätigt werden")) << f.name;
        }
    }
}

TEST_F(UpdaterTest, AShortOrRefusedDownloadEndsWithTheMessage) {
    // Three ways to fail: the service announces 1000 bytes but the file has 999, the name leads
    // out of the folder, or the size is no number. All end with the same message.
    struct Fall {
        const char* name;
        QJsonValue groesse;
    } faelle[] = {{"update.zip", 1000}, {"../x", QJsonValue()}, {"update.zip", "zehn"}};
    writeFile("kurz.zip", QByteArray(999, 'k'));
    for (const Fall& f : faelle) {
        dsp.control({{"cmd", "reset"}});
        anbieten("update.zip", path("kurz.zip"), schluessel().key);
        // Set after anbieten, which names the file itself and would overwrite this value.
        dsp.set("update_file", f.name);
        dsp.set("update_size", f.groesse);
        prompt.asked.clear();
        TWizUpdate& w = starten();
        w.nextBtnClick();
        w.nextBtnClick();
        EXPECT_EQ(prompt.asked, QStringList{"Der Download vom Server war nicht erfolgreich!"}) << f.name;
        EXPECT_EQ(w.fertigbtn->text(), QString("Beenden"));
        // Nothing of the broken transfer may stay in the download folder.
        EXPECT_TRUE(QDir(w.DownloadOrdner()).entryList(QDir::Files).isEmpty()) << f.name;
    }
    // a name that is no plain file name is never asked for
    for (const auto& v : dsp.requests())
        EXPECT_NE(RecordedField(v.toObject(), "Tfname"), QString("../x"));
}

TEST_F(UpdaterTest, AHostileArchiveIsRefusedWhole) {
    // The harmless entry stands before the bad one, so an unpacker that checks entry by entry
    // would already have written gut.txt.
    ASSERT_TRUE(zipMachen(path("boese.zip"), {"gut.txt", "ja", "../draussen.txt", "nein"}));
    QDir().mkpath(path("ziel"));
    QDir().mkpath(path("arbeit"));
    QString fehler;
    EXPECT_FALSE(UpdateSichern(path("boese.zip"), path("ziel/x.zip"), path("arbeit"), &fehler));
    EXPECT_TRUE(fehler.contains("../draussen.txt")) << fehler.toStdString();
    EXPECT_TRUE(QDir(path("ziel")).isEmpty());
    // From "ziel" the bad entry would have landed here, one folder up.
    EXPECT_FALSE(QFile::exists(path("draussen.txt")));
    // any other file is copied as it is
    writeFile("plain.bin", "123");
    EXPECT_TRUE(UpdateSichern(path("plain.bin"), path("ziel/kopie.bin"), path("arbeit"), &fehler));
    EXPECT_EQ(readFile(path("ziel/kopie.bin")), QByteArray("123"));
}

TEST_F(UpdaterTest, FinishingAndCancellingRestartTheMainProgramWithTheArgumentUnchanged) {
    // SetUp has put a file here, and QFile::copy does not overwrite, so it has to go first.
    QFile::remove(path("prog/orvanto4"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_ARGV_STUB), path("prog/orvanto4")));
    QFile::setPermissions(path("prog/orvanto4"), QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
    qputenv("ORV_STUB_OUT", QFile::encodeName(path("out")));
    // The plus signs and backslashes must arrive as they are: a plus may not turn into a blank,
    // nor a backslash into a slash.
    const QStringList argumente{"c:\\daten\\umfrage+1.qdf", "/home/ich/Meine+Umfrage.qdf"};
    for (const QString& arg : argumente) {
        for (const bool fertig : {true, false}) {
            // The old record is removed, so the wait below can only find the one written by this
            // round.
            QFile::remove(path("out/orvanto4.args"));
            TWizUpdate& w = starten({arg});
            bool beendet = false;
            w.Beenden = [&] { beendet = true; };
            // Finishing takes two clicks: the first changes the button to "schließen" and the
            // second ends the wizard. Cancelling needs one.
            if (fertig) {
                w.nextBtnClick();
                w.fertigbtnClick();
                EXPECT_EQ(w.fertigbtn->text(), QString("schließen"));
                EXPECT_FALSE(beendet);
                w.fertigbtnClick();
            } else {
                w.cancelbtnClick();
            }
            EXPECT_TRUE(beendet);
            // The stub writes its own name, a bar and the argument on one line.
            EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/orvanto4.args"))), "orvanto4|" + arg + "\n");
        }
    }
    // a main program that cannot be started: the message, and the wizard closes
    QFile::remove(path("prog/orvanto4"));
    TWizUpdate& w = starten({"x.qdf"});
    bool beendet = false;
    w.Beenden = [&] { beendet = true; };
    w.cancelbtnClick();
    // After a failed start Beenden is not called; the message is the sign that the attempt was
    // made.
    EXPECT_FALSE(beendet);
    EXPECT_EQ(prompt.asked.last(), QString("Es ist ein Fehler aufgetreten"));
}
