// The main program started as a user of a computer that others use too: what it makes for that
// user alone stays theirs. Started with a runtime folder it may not use (another user's, one others
// may enter, an empty name) it keeps its start lock in the user's own runtime folder, as a program
// started without one does, and leaves nothing in that folder or in the shared temporary folder;
// the data folder it makes at the first start is the user's alone, one that exists keeps its rights.
// Started after the session that gave it its home and runtime folder removed them, it makes neither
// anew.
#include "tempdir.h"
#include "qstringprint.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class NutzerGetrennt : public TempDirTest {
protected:
    // A runtime folder below `fall` as the session gives one: this user's, rights 0700.
    QByteArray sitzung(const QString& fall) {
        const QString run = path(fall + "/run");
        EXPECT_TRUE(QDir().mkpath(run));
        ::chmod(QFile::encodeName(run).constData(), 0700);
        return QFile::encodeName(run);
    }

    // Starts orvanto4 in a home of its own below `fall` with `runtime` as XDG_RUNTIME_DIR, waits
    // for its main window and gives what its own runtime folder of the suite then holds (the start
    // lock lies there while the program runs); the program has ended when it returns.
    QStringList starten(const QString& fall, const QByteArray& runtime) {
        const QString heim = path(fall + "/home");
        EXPECT_TRUE(QDir().mkpath(heim) && QDir().mkpath(path(fall + "/tmp")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", heim);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
            env.remove(QString::fromLatin1(name));
        env.insert("XDG_RUNTIME_DIR", QString::fromLocal8Bit(runtime));
        env.insert("TMPDIR", path(fall + "/tmp"));
        env.insert("ORVANTO4_BERICHT", path(fall + "/bericht.txt"));
        env.insert("ORVANTO4_ENDE", path(fall + "/ende"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORV_ORVANTO4), {});
        EXPECT_TRUE(p.waitForStarted());
        const bool gezeigt = !waitForRecord(path(fall + "/bericht.txt"), 60000).isEmpty();
        const QStringList inhalt = OrdnerInhalt(heim + "/.cache/orvanto4/run/orvanto4");
        writeFile(fall + "/ende", {});
        if (!p.waitForFinished(60000))
            p.kill();
        EXPECT_TRUE(gezeigt) << p.readAllStandardError().toStdString();
        return inhalt;
    }
};

} // namespace

TEST_F(NutzerGetrennt, ARuntimeFolderThatIsNotTheUsersAloneIsNotUsed) {
    struct Fall {
        const char* name;
        int rechte;      // of the given runtime folder; -1: the variable is set but empty
        bool fremd;      // owned by another user (nobody), which only root can arrange
    };
    for (const Fall& f : {Fall{"fremd", 0700, true}, Fall{"offen", 0755, false}, Fall{"leer", -1, false}}) {
        SCOPED_TRACE(f.name);
        if (f.fremd && ::geteuid() != 0)
            continue; // as another user, a folder of the user's own open to others stands for it
        const QString fall = QString::fromLatin1(f.name);
        const QString gegeben = path(fall + "/run");
        QByteArray runtime;
        if (f.rechte >= 0) {
            ASSERT_TRUE(QDir().mkpath(gegeben));
            ASSERT_EQ(::chmod(QFile::encodeName(gegeben).constData(), mode_t(f.rechte)), 0);
            if (f.fremd) {
                ASSERT_EQ(::chown(QFile::encodeName(gegeben).constData(), 65534, 65534), 0);
            }
            runtime = QFile::encodeName(gegeben);
        }
        const QStringList eigener = starten(fall, runtime);
        EXPECT_EQ(eigener.filter(QRegularExpression("^Orvanto4-.*\\.lock$")).size(), 1) << eigener.join(' ').toStdString();
        EXPECT_EQ(OrdnerRechte(path(fall + "/home/.cache/orvanto4/run")), 0700);
        if (f.rechte >= 0) {
            EXPECT_EQ(OrdnerInhalt(gegeben), QStringList());
        }
        // Nor a runtime folder of Qt's ("runtime-<user>") in the shared temporary folder.
        EXPECT_EQ(OrdnerInhalt(path(fall + "/tmp")), QStringList());
    }
}

TEST_F(NutzerGetrennt, TheDataFolderMadeAtTheFirstStartIsTheUsersAloneAnExistingOneKeepsItsRights) {
    const QString neu = path("neu/home/Documents/orvanto4");
    starten("neu", sitzung("neu"));
    EXPECT_EQ(OrdnerRechte(neu), 0700);
    EXPECT_EQ(OrdnerRechte(neu + "/temp"), 0700);

    const QString alt = path("alt/home/Documents/orvanto4");
    ASSERT_TRUE(QDir().mkpath(alt));
    ASSERT_EQ(::chmod(QFile::encodeName(alt).constData(), 0755), 0);
    starten("alt", sitzung("alt"));
    EXPECT_EQ(OrdnerRechte(alt), 0755);
    EXPECT_TRUE(QFileInfo(alt + "/temp").isDir());
}

TEST_F(NutzerGetrennt, AProgramStartedAfterItsHomeFolderWentMakesItNotAnew) {
    // As the main program that a satellite starts when it closes, once the session (or the test) that
    // gave both their home, runtime and temporary folders has ended and removed them, and with them
    // the display: the program cannot start, and leaves nothing where that home was.
    const QString weg = path("weg");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("HOME", weg + "/home");
    env.insert("XDG_CACHE_HOME", weg + "/home/.cache");
    env.insert("XDG_CONFIG_HOME", weg + "/home/.config");
    env.insert("XDG_DATA_HOME", weg + "/home/.local/share");
    env.insert("XDG_DOCUMENTS_DIR", weg + "/home/Documents");
    env.insert("XDG_RUNTIME_DIR", weg + "/run");
    env.insert("TMPDIR", weg + "/tmp");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORV_ORVANTO4), {});
    ASSERT_TRUE(p.waitForStarted());
    if (!p.waitForFinished(60000))
        p.kill();
    EXPECT_FALSE(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0);
    EXPECT_FALSE(QFileInfo::exists(weg)) << OrdnerInhalt(weg).join(' ').toStdString();
}
