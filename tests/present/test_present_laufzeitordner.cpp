// A program of the suite started without a runtime folder (under su, from a plain login shell)
// makes none under a fixed name in the system's temporary folder: it takes the user's own.
#include "tempdir.h"
#include "qstringprint.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST_F(TempDirTest, AProgramStartedWithoutARuntimeFolderMakesNoneInTheSharedTemporaryFolder) {
    for (const char* d : {"tmp", "home"})
        QDir().mkpath(path(QString::fromLatin1(d)));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("home/.cache")));
    env.insert(QStringLiteral("ORV_PRAESENT_BERICHT"), path(QStringLiteral("bericht.txt")));
    env.insert(QStringLiteral("ORV_PRAESENT_BERICHT_MS"), QStringLiteral("300"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORV_TEAM), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_TRUE(readFile(path(QStringLiteral("bericht.txt"))).startsWith("fenster|")) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(path(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path(QStringLiteral("home/.cache/orvanto4/run"))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}
