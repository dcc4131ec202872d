// Operating-system questions: drive types of odd paths, writable folders leave nothing behind.
#include "common/base/systemutils.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

// Runs the operating-system helpers on plain path texts and on real folders inside the temporary
// folder that the base fixture supplies through path(). The type of drive under that folder
// depends on the machine, so the test accepts several answers and then holds a second answer
// against the first.
class SystemUtilsTest : public TempDirTest {};

TEST_F(SystemUtilsTest, TextAfterFirstLine) {
    EXPECT_EQ(TextAfterFirstLine(QStringLiteral("a\r\nb\r\nc")), QStringLiteral("b\r\nc"));
    EXPECT_EQ(TextAfterFirstLine(QStringLiteral("no break")), QString());
}

TEST_F(SystemUtilsTest, DriveTypesOfOddPaths) {
    EXPECT_EQ(GetDriveTypeOf(QStringLiteral("\\\\server\\share")), dtRemote);
    EXPECT_EQ(GetDriveTypeOf(QStringLiteral("x")), dtInvalid);
    EXPECT_EQ(GetDriveTypeOf(QStringLiteral("1:\\data")), dtInvalid);
    const int here = GetDriveTypeOf(path());
    EXPECT_TRUE(here == dtFixed || here == dtRamDisk || here == dtRemovable || here == dtRemote) << here;
    // None of the three folders exists, so the answer has to come from the existing folder above
    // them.
    EXPECT_EQ(GetDriveTypeOf(path(QStringLiteral("not/yet/there"))), here);
}

TEST_F(SystemUtilsTest, FolderWritableLeavesNoFileAndFailsOnReadOnly) {
    QString name;
    ASSERT_TRUE(FolderWritable(path(), &name));
    EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QStringLiteral("~xx")));
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_TRUE(QDir(path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    QDir().mkpath(path(QStringLiteral("ro")));
    QFile::setPermissions(path(QStringLiteral("ro")), QFile::ReadOwner | QFile::ExeOwner);
    if (geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(FolderWritable(path(QStringLiteral("ro")), &name));
        // name still holds the file from the first call, so an empty text shows that the failing
        // call cleared it.
        EXPECT_TRUE(name.isEmpty());
    }
    QFile::setPermissions(path(QStringLiteral("ro")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
