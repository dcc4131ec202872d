// The file server in a program folder it may not write: it starts all the same, its new key goes to
// the user's own settings and is the same at the next start; where it can be stored nowhere it serves
// the run and the log says so. Root may write everywhere: as root the cases run as the user "nobody"
// in a copy of this program, so they run in CI too.
#include "fileserver/core/dateiserver.h"
#include "fileserver/ov_server.h"

#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class ServerNurLesen : public TempDirTest {
protected:
    // Runs this case as "nobody" when the tests run as root; true when it ran here.
    bool hierAusfuehren(const char* fall) {
        if (::geteuid() != 0)
            return true;
        ::chmod(QFile::encodeName(path()).constData(), 0755);
        const ToolResult r = OhneRootRechteAusfuehren(QCoreApplication::applicationFilePath(),
                                                      {QStringLiteral("--gtest_filter=ServerNurLesen.") + fall},
                                                      path(QStringLiteral("bin")));
        EXPECT_TRUE(r.ok()) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test.")) << "the case did not run: " << r.out.toStdString();
        return false;
    }
    // The program folder "prog" with the settings file `ini` (none when empty), made read-only.
    QString programmOrdner(const QByteArray& ini) {
        QDir().mkpath(path("prog"));
        if (!ini.isEmpty())
            writeFile("prog/OVFileServer.ini", ini);
        ::chmod(QFile::encodeName(path("prog")).constData(), 0555);
        return path("prog/OVFileServer.ini");
    }
    void TearDown() override { ::chmod(QFile::encodeName(path("prog")).constData(), 0755); }
    static QStringList eintraege(QListWidget* l) {
        QStringList s;
        for (int i = 0; i < l->count(); ++i)
            s << l->item(i)->text();
        return s;
    }
    TestPrompt prompt_{true};
};

} // namespace

TEST_F(ServerNurLesen, StartsAndKeepsItsKeyWhereItCanBeWritten) {
    if (!hierAusfuehren("StartsAndKeepsItsKeyWhereItCanBeWritten"))
        return;
    QDir().mkpath(path("daten"));
    struct Fall {
        const char* name;
        QByteArray ini;
    } faelle[] = {
        {"a settings file without a key", "[PATH]\nROOTDIR=" + path("daten").toUtf8() + "\n"},
        {"no settings file", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ::chmod(QFile::encodeName(path("prog")).constData(), 0755);
        QFile::remove(path("prog/OVFileServer.ini"));
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).removeRecursively();
        const QString datei = programmOrdner(f.ini);
        ASSERT_FALSE(QFileInfo(path("prog")).isWritable()) << "the folder stays writable for this user";
        prompt_.asked.clear();
        QString schluessel;
        {
            TOVServerForm w(datei, path("daten"), 0);
            EXPECT_TRUE(w.Laeuft());
            EXPECT_TRUE(prompt_.asked.isEmpty()) << prompt_.asked.join('|').toStdString();
            schluessel = w.SchluesselEd->text();
            EXPECT_EQ(schluessel.size(), 32);
            EXPECT_EQ(eintraege(w.lstRequests), QStringList{"Active"});
        }
        // The next start finds the same key.
        TOVServerForm zwei(datei, path("daten"), 0);
        EXPECT_TRUE(zwei.Laeuft());
        EXPECT_EQ(zwei.SchluesselEd->text(), schluessel);
        EXPECT_EQ(zwei.IdTCPServer->wurzel(), path("daten"));
    }
}

TEST_F(ServerNurLesen, AKeyThatCanBeStoredNowhereServesTheRun) {
    if (!hierAusfuehren("AKeyThatCanBeStoredNowhereServesTheRun"))
        return;
    QDir().mkpath(path("daten"));
    QDir().mkpath(path("konfig"));
    ::chmod(QFile::encodeName(path("konfig")).constData(), 0555);
    const QByteArray vorher = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("konfig")));
    const QString datei = programmOrdner("[PATH]\nROOTDIR=" + path("daten").toUtf8() + "\n");
    {
        TOVServerForm w(datei, path("daten"), 0);
        EXPECT_TRUE(w.Laeuft());
        EXPECT_TRUE(prompt_.asked.isEmpty()) << prompt_.asked.join('|').toStdString();
        EXPECT_EQ(w.SchluesselEd->text().size(), 32);
        const QStringList log = eintraege(w.lstRequests);
        ASSERT_EQ(log.size(), 2);
        EXPECT_TRUE(log.at(0).startsWith("Der Schlüssel kann nicht gespeichert werden")) << log.at(0).toStdString();
        EXPECT_EQ(log.at(1), "Active");
    }
    qputenv("XDG_CONFIG_HOME", vorher);
    ::chmod(QFile::encodeName(path("konfig")).constData(), 0755);
}
