// The streamed file copy: whole content and permissions, the old target untouched by a failed or
// cancelled copy, no temporary file left behind.
#include "common/base/streamcopy.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>

class StreamCopyTest : public TempDirTest {
protected:
    // Names in the folder, hidden ones included (a left-over temporary file would show here).
    QStringList names() const {
        return QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

TEST_F(StreamCopyTest, CopiesEveryByteAndReplacesTheTarget) {
    // Larger than one progress step, so the copy runs in several pieces.
    QByteArray big(40 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + i / 4096);
    const QString source = writeFile("quelle.qda", big);
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    writeFile("ziel.qda", "alt");

    QList<qint64> steps;
    QString error;
    ASSERT_TRUE(StreamCopyFile(source, path("ziel.qda"), [&](qint64 n) { steps << n; return true; }, &error))
        << error.toStdString();
    EXPECT_EQ(readFile(path("ziel.qda")), big);
    EXPECT_GE(steps.size(), 3);
    EXPECT_EQ(steps.last(), big.size());
    // A read-only source gives a copy the user can work on.
    EXPECT_TRUE(QFile::permissions(path("ziel.qda")) & QFileDevice::WriteOwner);
    EXPECT_EQ(names(), QStringList({"quelle.qda", "ziel.qda"}));

    // An empty file is copied as an empty file.
    writeFile("leer.txt", {});
    ASSERT_TRUE(StreamCopyFile(path("leer.txt"), path("leer2.txt")));
    EXPECT_TRUE(QFile::exists(path("leer2.txt")));
    EXPECT_EQ(QFileInfo(path("leer2.txt")).size(), 0);
}

TEST_F(StreamCopyTest, AFailedOrCancelledCopyLeavesTheOldTarget) {
    writeFile("quelle.qda", QByteArray(1000, 'x'));
    writeFile("ziel.qda", "alt");
    QString error;
    EXPECT_FALSE(StreamCopyFile(path("quelle.qda"), path("ziel.qda"), [](qint64) { return false; }, &error));
    EXPECT_EQ(error, "Das Kopieren von " + QDir::toNativeSeparators(path("quelle.qda")) + " wurde abgebrochen.");
    EXPECT_EQ(readFile(path("ziel.qda")), QByteArray("alt"));

    // A source that cannot be read (a link to nothing) and a target in a folder that cannot exist.
    QFile::link(path("fehlt.qda"), path("link.qda"));
    EXPECT_FALSE(StreamCopyFile(path("link.qda"), path("ziel.qda"), {}, &error));
    EXPECT_TRUE(error.contains("kann nicht gelesen werden")) << error.toStdString();
    EXPECT_FALSE(StreamCopyFile(path("quelle.qda"), path("ziel.qda/unter.qda"), {}, &error));
    EXPECT_TRUE(error.contains("kann nicht angelegt werden")) << error.toStdString();
    EXPECT_EQ(readFile(path("ziel.qda")), QByteArray("alt"));
    EXPECT_EQ(names(), QStringList({"link.qda", "quelle.qda", "ziel.qda"}));
}
