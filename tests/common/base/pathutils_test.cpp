// Path routines: folder macros, path pieces and extensions.
#include "common/base/pathutils.h"

#include "qstringprint.h"
#include <QDir>

#include <gtest/gtest.h>

// Checks how stored paths, with folder macros, backslashes or drive letters, become folders of the
// running system and how names and extensions are split off. Resolved folders end with a slash, so
// callers can append a name directly. The shared documents folder and the data folder are global
// settings; the tests that set them clear them at the end.
TEST(PathUtils, ResolvesFolderMacros) {
    const QString docs = AddBackslash(GetMyDocumentsFolder());
    // A fixed folder makes the expected texts for the shared macro independent of the machine.
    SetCommonDocumentsFolder("/srv/orv-shared");
    EXPECT_EQ(ResolvePathPlaceholders("[user]orvanto4\\"), docs + "orvanto4/");
    EXPECT_EQ(ResolvePathPlaceholders("[USERFOLDER]\\Daten\\Umfragen"), docs + "Daten/Umfragen/");
    // The asterisk starts a comment, which is cut off together with the space before it.
    EXPECT_EQ(ResolvePathPlaceholders("[user]orvanto4\\ * Kommentar"), docs + "orvanto4/");
    EXPECT_EQ(ResolvePathPlaceholders("[shared]orvanto4\\doc\\"), "/srv/orv-shared/orvanto4/doc/");
    // The bare macro adds orvanto/ to the drive root; with a text behind it, only that text is
    // added.
    EXPECT_EQ(ResolvePathPlaceholders("[usb]"), ProgramDriveRoot() + "orvanto/");
    EXPECT_EQ(ResolvePathPlaceholders("[USB]data"), ProgramDriveRoot() + "data/");
    EXPECT_EQ(ResolvePathPlaceholders("  /home/u/Daten * comment"), "/home/u/Daten/");
    EXPECT_EQ(ResolvePathPlaceholders("/home/u/MixedCase"), "/home/u/MixedCase/");
    // An empty path stays empty; a slash added here would make it the root folder.
    EXPECT_EQ(ResolvePathPlaceholders(""), "");

    EXPECT_EQ(CollapsePathPlaceholders(docs + "orvanto4/"), "[user]orvanto4/");
    EXPECT_EQ(CollapsePathPlaceholders("/srv/orv-shared/x/"), "[shared]x/");
    // Collapsing and resolving give back the same folder, with the closing slash added.
    EXPECT_EQ(ResolvePathPlaceholders(CollapsePathPlaceholders(docs + "A/b")), docs + "A/b/");
    SetCommonDocumentsFolder("");
}

TEST(PathUtils, StoredDrivePathsMapToThisSystem) {
    // The drive letter is dropped and the rest placed under the program's drive root; relative
    // paths only have their slashes turned.
    EXPECT_EQ(ToLinuxPath("C:\\daten\\x.qdf"), ProgramDriveRoot() + "daten/x.qdf");
    EXPECT_EQ(ToLinuxPath("sub\\x.qdf"), "sub/x.qdf");
    EXPECT_TRUE(IsFloppyPath("B:\\x"));
    // Only the drive at the start of the path counts.
    EXPECT_FALSE(IsFloppyPath("c:\\a:"));
    QString error;
    EXPECT_FALSE(DiskInDrive(u'1', &error));
    EXPECT_EQ(error, "Laufwerk nicht vorhanden");
    EXPECT_TRUE(DiskReadyAt(QDir::tempPath()));
}

TEST(PathUtils, ChangeExtensionTable) {
    struct Fall {
        const char *path, *ext, *expected;
    };
    // Only the last dot of the file name starts the extension: b.c.d becomes b.c.qda, and the dot
    // in /a.dir/readme is left alone. A name that is nothing but .qdf counts as all extension. The
    // new extension may come with or without its dot, an empty one removes the old, and a path
    // without a file name stays unchanged.
    const Fall faelle[] = {
        {"/a/b.c.d", "qda", "/a/b.c.qda"},
        {"/a/b.c.d", "", "/a/b.c"},
        {"/a/readme", ".txt", "/a/readme.txt"},
        {"/a.dir/readme", "qdf", "/a.dir/readme.qdf"},
        {"/a/.qdf", "qda", "/a/.qda"},
        {".qdf", "cfg", ".cfg"},
        {"umfrage.qdf", "qda", "umfrage.qda"},
        {"", "qda", ""},
        {"/a/", "qda", "/a/"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ChangeExtension(f.path, f.ext), f.expected) << f.path << " + " << f.ext;
}

TEST(PathUtils, PathPiecesAndExtensions) {
    EXPECT_EQ(FileNameWithoutExt("/a/b.c.d"), "b.c");
    EXPECT_EQ(GetExtension("/a/b.c.QDF"), "QDF");
    EXPECT_EQ(GetExtension("/a.b/c"), "");
    // Cuts at the first dot, unlike FileNameWithoutExt, which removes only the last extension.
    EXPECT_EQ(NameBeforeFirstDot("/x/Umfrage.2024.qdf"), "Umfrage");
    EXPECT_EQ(AddBackslash(""), "");
    EXPECT_EQ(AddBackslash("/a"), "/a/");
    EXPECT_EQ(RemoveBackslash("/a/"), "/a");
    // The root keeps its slash, since without it the path would be empty.
    EXPECT_EQ(RemoveBackslash("/"), "/");
    EXPECT_EQ(FileNameOnly("/a/B.qdf"), "B.qdf");
    EXPECT_EQ(FolderWithoutBackslash("/a/b/c.qdf"), "/a/b");
    EXPECT_EQ(CutAtAsterisk("  /x * note"), "/x");
    EXPECT_TRUE(GetTempFolder().endsWith('/'));
}

TEST(PathUtils, ProgramFoldersEndWithSlash) {
    EXPECT_TRUE(ProgramFolder().endsWith('/'));
    EXPECT_EQ(ResourceFolder(), ProgramFolder());
    SetDataFolder("/tmp/daten");
    EXPECT_EQ(DataFolder(), "/tmp/daten/");
    SetDataFolder("");
    // The empty setting is returned as it is, without a slash.
    EXPECT_EQ(DataFolder(), "");
}
