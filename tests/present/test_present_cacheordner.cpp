// What the suite keeps in the user's cache folder (survey paths and states, its runtime and
// temporary folders) is the user's alone: a program's start leaves the suite's cache folder with
// rights 0700, made so where it was missing and narrowed where an earlier run left it open.
#include "tempdir.h"
#include "qstringprint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST_F(TempDirTest, AProgramStartLeavesTheSuitesCacheFolderToTheUserAlone) {
    struct Fall {
        const char* name;
        bool laufzeitordner; // the session gives a runtime folder of the user's
        bool cacheVorhanden; // an earlier run left the cache folder and its record folder open (0755)
    };
    for (const Fall& f : {Fall{"fresh home without a runtime folder", false, false},
                          Fall{"cache folder left open, runtime folder given", true, true},
                          Fall{"cache folder left open, no runtime folder", false, true}}) {
        SCOPED_TRACE(f.name);
        const QString heim = path(QString::fromLatin1(f.name).replace(u' ', u'_'));
        const QString cache = heim + QStringLiteral("/.cache/orvanto4");
        ASSERT_TRUE(QDir().mkpath(heim + QStringLiteral("/run")));
        ASSERT_EQ(::chmod(QFile::encodeName(heim + QStringLiteral("/run")).constData(), 0700), 0);
        if (f.cacheVorhanden) {
            ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("/geprueft")));
            for (const QString& o : {cache, cache + QStringLiteral("/geprueft")})
                ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), 0755), 0);
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (f.laufzeitordner)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), heim + QStringLiteral("/run"));
        else
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), heim);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), heim + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("ORV_PRAESENT_BERICHT"), heim + QStringLiteral("/bericht.txt"));
        env.insert(QStringLiteral("ORV_PRAESENT_BERICHT_MS"), QStringLiteral("300"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORV_TEAM), {});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_TRUE(readFile(heim + QStringLiteral("/bericht.txt")).startsWith("fenster|"))
            << p.readAllStandardError().toStdString();
        EXPECT_EQ(OrdnerRechte(cache), 0700);
        if (!f.laufzeitordner) {
            EXPECT_EQ(OrdnerRechte(cache + QStringLiteral("/run")), 0700);
        }
    }
}
