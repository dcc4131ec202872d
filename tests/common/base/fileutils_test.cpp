// File copy with report, folder-tree copy, file search; start error texts; timing log.
#include "common/base/fileutils.h"
#include "common/base/starterrors.h"
#include "common/base/textfile.h"
#include "common/base/timinglog.h"

#include "qstringprint.h"
#include "filesizelimit.h"
#include "tempdir.h"

#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Runs the copy, search, start-error and timing-log routines on real files in a temporary folder
// and compares reports, contents and listings. The recorder is handed to SetCopyProgress as a
// plain pointer and collects the names and percentages a copy reports, so the pointer must be
// cleared before the recorder goes out of scope. The copy progress and the log's switch and file
// name are global and outlast a test; the tests that set them clear them at their end.
struct RecordingProgress : TCopyProgress {
    QStringList files;
    QList<int> percents;
    void showFile(const QString& name) override { files << name; }
    void setPercent(int p) override { percents << p; }
};
} // namespace

class FileUtilsTest : public TempDirTest {};

TEST_F(FileUtilsTest, CopyFileWithReport) {
    RecordingProgress progress;
    SetCopyProgress(&progress);
    const QString big = writeFile("src/Daten.qda", QByteArray(200000, 'q'));
    QString report;
    // Nothing above creates dst/sub, so the copy has to make the missing folders itself.
    ASSERT_TRUE(CopyFileWithReport(big, path("dst/sub/Daten.qda"), report));
    EXPECT_EQ(report, "Erfolgreich kopiert: " + path("dst/sub/Daten.qda"));
    EXPECT_EQ(readFile(path("dst/sub/Daten.qda")), QByteArray(200000, 'q'));
    EXPECT_EQ(progress.files, QStringList{"Daten.qda"});
    // Stops the test on an empty list, where front() and back() would be undefined.
    ASSERT_FALSE(progress.percents.isEmpty());
    EXPECT_EQ(progress.percents.front(), 0);
    EXPECT_EQ(progress.percents.back(), 100);
    // The recorder is a local variable; the copies below run without it.
    SetCopyProgress(nullptr);

    // An empty file, and a copy onto an existing target.
    writeFile("dst/leer.txt", "old");
    // A source of zero bytes must still replace the old content, although there is no data to
    // write.
    ASSERT_TRUE(CopyFileWithReport(writeFile("src/leer.txt", ""), path("dst/leer.txt"), report));
    EXPECT_EQ(readFile(path("dst/leer.txt")), QByteArray());

    // A file copied onto itself stays whole.
    ASSERT_TRUE(CopyFileWithReport(big, big, report));
    // Emptying the target before reading would destroy the source here, since both are the same
    // file.
    EXPECT_EQ(readFile(big).size(), 200000);

    EXPECT_FALSE(CopyFileWithReport(path("src/fehlt.qdf"), path("dst/x"), report));
    EXPECT_EQ(report, "Fehler beim Kopieren: " + path("src/fehlt.qdf") + " nicht vorhanden!");
    // A missing source must not leave an empty target behind.
    EXPECT_FALSE(QFileInfo::exists(path("dst/x")));
    // A plain file stands where the target's folder would have to be, so the source is readable
    // but the target cannot be made. This takes the second form of the error text, which names
    // both paths.
    writeFile("blocker", "a file where a folder is needed");
    EXPECT_FALSE(CopyFileWithReport(big, path("blocker/x.qda"), report));
    EXPECT_EQ(report, "Fehler beim Kopieren von " + big + "  nach: " + path("blocker/x.qda"));
    EXPECT_FALSE(CopyFileBlockwise(path("src/fehlt.qdf"), path("dst/y")));
    EXPECT_TRUE(CopyFileBlockwise(big, path("dst/y")));
    EXPECT_EQ(FileSizeOf(path("dst/y")), 200000);
    // -1 tells a missing file from an empty one, whose size is 0.
    EXPECT_EQ(FileSizeOf(path("dst/none")), -1);
}

TEST_F(FileUtilsTest, CopyThatFailsPartWayLeavesTheOldTargetWhole) {
    const QString big = writeFile("src/Daten.qda", QByteArray(600000, 'n'));
    const QString target = writeFile("dst/Daten.qda", "die alte Datei");
    QString report;
    {
        // The limit is confined to this block, so the checks after it run without it. Both copy
        // routines need 600000 bytes and must give up at 200000.
        FileSizeLimit disk(200000); // the disk fills up after a third of the copy
        // Without a working limit the copies would succeed and the failures below would point at
        // the wrong cause.
        ASSERT_TRUE(disk.active());
        EXPECT_FALSE(CopyFileWithReport(big, target, report));
        EXPECT_FALSE(CopyFileBlockwise(big, target));
    }
    EXPECT_EQ(report, "Fehler beim Kopieren von " + big + "  nach: " + target);
    EXPECT_EQ(readFile(target), "die alte Datei");
    // QDir::Hidden is needed to see a temporary file whose name starts with a dot.
    EXPECT_EQ(QDir(path("dst")).entryList(QDir::Files | QDir::Hidden), QStringList{"Daten.qda"}); // no leftovers
}

TEST_F(FileUtilsTest, FindFilesAndCopyTree) {
    writeFile("s/a.qdf", "1");
    writeFile("s/a.qda", "2");
    writeFile("s/sub/b.qdf", "3");
    writeFile("s/sub/deep/c.qdf", "4");
    // This file and e.QDF test what is left out: the hidden folder is skipped by search and tree
    // copy, and the pattern *.qdf does not match the upper-case extension.
    writeFile("s/.hidden/d.qdf", "5");
    writeFile("s/e.QDF", "6");

    QStringList list;
    // The last argument is the number of folder levels, the start folder counting as 1: level 2
    // adds s/sub, level 3 would add s/sub/deep.
    ASSERT_TRUE(FindFiles(path("s"), "*.qdf", list, 1));
    EXPECT_EQ(list, QStringList{path("s/a.qdf")});
    // The list still holds a.qdf from the first search, which is found again but not added twice.
    // The trailing slash must not show up as a double slash, or the paths would differ.
    ASSERT_TRUE(FindFiles(path("s/"), "*.qdf", list, 5)); // adds, keeping each path once
    EXPECT_EQ(list, (QStringList{path("s/a.qdf"), path("s/sub/b.qdf"), path("s/sub/deep/c.qdf")}));
    list.clear();
    ASSERT_TRUE(FindFiles(path("s"), "*.qdf", list, 2));
    EXPECT_EQ(list.size(), 2);
    list.clear();
    ASSERT_TRUE(FindAllFiles(path("s"), list, 5));
    // The two files directly in s with lower-case extensions, e.QDF, b.qdf and c.qdf; d.qdf in the
    // hidden folder is not counted.
    EXPECT_EQ(list.size(), 5);

    // Starting at -1 shows that the 0 below was written by the call.
    int failed = -1;
    EXPECT_EQ(CopyFolderTree(path("s"), path("t"), &failed), 5);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(readFile(path("t/sub/deep/c.qdf")), QByteArray("4"));
    EXPECT_EQ(readFile(path("t/e.QDF")), QByteArray("6"));
}

TEST(StartErrors, Texts) {
    EXPECT_EQ(ShellExecuteErrorText(2), "Datei wurde nicht gefunden.");
    EXPECT_EQ(ShellExecuteErrorText(19),
              "Versuch, eine komprimierte ausführbare Datei zu laden.\r\n"
              "Die Datei muß dekomprimiert werden, bevor sie geladen werden kann.");
    // Codes without a text of their own share one message that carries the number.
    for (quint32 code : {1u, 4u, 7u, 9u, 17u, 18u, 31u})
        EXPECT_EQ(ShellExecuteErrorText(code),
                  "Ein Unbekannter Fehler ist aufgetreten. (" + QString::number(code) + ")");
}

class TimingLogTest : public TempDirTest {};

TEST_F(TimingLogTest, WritesOnlyWhenSwitchedOnAndNamed) {
    const QString log = path("timing.log");
    SetTimingLogEnabled(true);
    // The log needs both the switch and a name: the first call has only the switch, the second
    // only the name, and neither may write.
    SetTimingLogFileName("");
    TimingLog("nichts");
    SetTimingLogFileName(log);
    SetTimingLogEnabled(false);
    TimingLog("nichts");
    EXPECT_FALSE(QFileInfo::exists(log));

    SetTimingLogEnabled(true);
    TimingLog("erste", true);
    // Gives the difference of the two msec values a lower bound; a busy machine may make it
    // larger, so only the minimum is checked.
    QThread::msleep(50);
    TimingLog("Zeile 2295 - Start der Vorbereitungen");
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(log, lines));
    ASSERT_EQ(lines.size(), 2);
    const QRegularExpression format(R"(^\d\d:\d\d:\d\d \[(\d+) msec\] - (.*)$)");
    const auto first = format.match(lines[0]), second = format.match(lines[1]);
    ASSERT_TRUE(first.hasMatch() && second.hasMatch()) << lines.join("|").toStdString();
    EXPECT_EQ(second.captured(2), "Zeile 2295 - Start der Vorbereitungen");
    EXPECT_GE(second.captured(1).toLongLong() - first.captured(1).toLongLong(), 50);
    // Checked on the raw bytes, because ReadTextLines returns the lines without their ends.
    EXPECT_TRUE(readFile(log).endsWith("\r\n"));

    // With true as second argument the log starts afresh, so the two lines above give way to one.
    TimingLog("neu", true);
    ASSERT_TRUE(ReadTextLines(log, lines));
    EXPECT_EQ(lines.size(), 1);
    SetTimingLogEnabled(false);
    SetTimingLogFileName("");
}
