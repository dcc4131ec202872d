// What a killed weighting leaves behind: its folder with the working copy in the temporary folder
// and the temporary copies of a save beside the target. The next weighting removes them, and
// leaves the folder of a weighting that still runs alone.
#include "main/eval/wicht/wichtung.h"

#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

namespace {

class WichtResteTest : public TempDirTest {
protected:
    QStringList weighingFolders() {
        return QDir(path(QStringLiteral("temp"))).entryList({QStringLiteral("orvgewichtung-*")}, QDir::Dirs);
    }
    QStringList saveLeftovers() {
        return QDir(path(QStringLiteral("umfragen"))).entryList({QStringLiteral(".gewichtet.*")}, QDir::Files | QDir::Hidden);
    }
};

} // namespace

TEST_F(WichtResteTest, KilledWeightingsLeaveNothingAfterTheNextOne) {
    QDir().mkpath(path(QStringLiteral("temp")));
    QDir().mkpath(path(QStringLiteral("umfragen")));
    writeFile(QStringLiteral("umfragen/umfrage.qdf"), QByteArray(200000, 'f'));
    writeFile(QStringLiteral("umfragen/umfrage.qda"), QByteArray(3000000, 'd'));
    // A weighting that still runs.
    TWichtOrdner laufend(path(QStringLiteral("temp")));
    ASSERT_TRUE(laufend.isValid());
    laufend.Vormerken(path(QStringLiteral("umfragen/anders.qda")));
    writeFile(QStringLiteral("umfragen/.anders.qda.abc.tmp"), "wird gerade geschrieben");

    // Killed twice in the middle of a save: the leftovers pile up.
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        const QString marke = path(QStringLiteral("marke%1").arg(mal));
        QProcess kind;
        kind.start(QStringLiteral(WICHT_KIND), {path(QStringLiteral("umfragen")), QStringLiteral("umfrage"),
                                                 path(QStringLiteral("temp")), marke});
        ASSERT_TRUE(kind.waitForStarted(30000));
        ASSERT_FALSE(waitForRecord(marke, 60000).isEmpty()) << kind.readAllStandardError().toStdString();
        kind.kill(); // SIGKILL
        ASSERT_TRUE(kind.waitForFinished(30000));
        EXPECT_EQ(kind.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(weighingFolders().size(), 1 + mal);
        EXPECT_EQ(saveLeftovers().size(), mal); // the finished copy of the questionnaire
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("umfragen/gewichtet.qdf"))));

    // The next weighting removes both, the running one keeps its folder and its save's file.
    EXPECT_EQ(TWichtOrdner::ResteEntfernen(path(QStringLiteral("temp"))), 2);
    EXPECT_EQ(weighingFolders(), QStringList{QFileInfo(laufend.path()).fileName()});
    EXPECT_TRUE(saveLeftovers().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("umfragen/.anders.qda.abc.tmp"))));
    EXPECT_EQ(QDir(path(QStringLiteral("umfragen"))).entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_EQ(TWichtOrdner::ResteEntfernen(path(QStringLiteral("temp"))), 0);
}
