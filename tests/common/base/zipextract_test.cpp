// Zip extraction: good archives unpack byte-identically; hostile entries write nothing outside.
#include "common/base/zipextract.h"

#include "qstringprint.h"
#include "tempdir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Builds zip archives with minizip's writer, unpacks them with TMiniZip and compares what lands on
// disk. A list of entries goes through the writer, the extractor reads the result, and a byte
// comparison or a recursive listing shows what came out. Settings and the opened archive belong to
// the extractor object, so some tests use one object several times to see what carries over from
// call to call.
struct Entry {
    QByteArray name;
    QByteArray data;
    bool symlink = false;
};

// Writes a zip archive with minizip's writer; link entries carry Unix link attributes.
bool writeZip(const QString& path, const QList<Entry>& entries) {
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    for (const Entry& e : entries) {
        zip_fileinfo info{};
        // Months count from 0 here, so 5 is June; the first test expects 17 June 2024 on the
        // unpacked file.
        info.tmz_date.tm_year = 2024;
        info.tmz_date.tm_mon = 5;
        info.tmz_date.tm_mday = 17;
        info.tmz_date.tm_hour = 10;
        // Octal Unix modes: 0120777 marks a symbolic link, whose data is the link target, and
        // 0100644 a regular file.
        const uLong mode = e.symlink ? 0120777u : 0100644u;
        info.external_fa = mode << 16;
        // The high byte 3 names Unix as the creating system, which gives the mode in the upper 16
        // bits of the external attributes its meaning; the low byte 20 stands for zip version 2.0.
        const uLong madeByUnix = (3u << 8) | 20u;
        // Negative window bits produce raw deflate data, as the zip format needs. The flag bits
        // stay 0, so a name like Größe.txt is stored without the UTF-8 mark.
        if (zipOpenNewFileInZip4_64(zf, e.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, nullptr, 0, madeByUnix, 0, 0) != ZIP_OK)
            return false;
        if (!e.data.isEmpty() &&
            zipWriteInFileInZip(zf, e.data.constData(), unsigned(e.data.size())) != ZIP_OK)
            return false;
        zipCloseFileInZip(zf);
    }
    // Closing writes the central directory; until then the archive cannot be read.
    return zipClose(zf, nullptr) == ZIP_OK;
}

// Lists folders and links along with files, so a stray empty folder shows up too. Links are not
// followed, and sorting makes the result comparable with a fixed list.
QStringList filesBelow(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

class ZipExtractTest : public TempDirTest {};

TEST_F(ZipExtractTest, GoodArchiveExtractsByteIdentically) {
    QByteArray big(300000, Qt::Uninitialized);
    // The fixed seed gives the same bytes in every run.
    QRandomGenerator rng(7);
    for (char& b : big)
        b = char(rng.bounded(256));
    const QList<Entry> entries = {{"readme.txt", "Hallo Welt\r\n"},
                                  {"daten/", ""},
                                  {"daten/umfrage.qdf", big},
                                  {"daten/leer.txt", ""},
                                  {"Größe.txt", "ä"}};
    const QString zipPath = path("good.zip");
    ASSERT_TRUE(writeZip(zipPath, entries));

    TMiniZip zip;
    zip.SetZipFileName(zipPath);
    ASSERT_TRUE(zip.UnzipAll(path("out")));
    EXPECT_TRUE(zip.RefusedEntries().isEmpty());
    for (const Entry& e : entries) {
        // Folder entries end in a slash and have no content to compare.
        if (!e.name.endsWith('/')) {
            EXPECT_EQ(readFile(path("out/" + QString::fromUtf8(e.name))), e.data) << e.name.constData();
        }
    }
    EXPECT_EQ(QFileInfo(path("out/readme.txt")).lastModified().date(), QDate(2024, 6, 17));

    // Without folder parts every file lands in the target folder itself.
    zip.UzWithoutPath = true;
    ASSERT_TRUE(zip.UnzipAll(path("flat")));
    // The folder entry leaves nothing behind here, and capital G sorts before the small letters.
    EXPECT_EQ(filesBelow(path("flat")), (QStringList{"Größe.txt", "leer.txt", "readme.txt", "umfrage.qdf"}));
    EXPECT_EQ(readFile(path("flat/umfrage.qdf")), big);
}

TEST_F(ZipExtractTest, HostileEntriesWriteNothingOutside) {
    QDir().mkpath(path("target"));
    QDir().mkpath(path("outside"));
    // A link that already lies in the target folder and points outside it.
    ASSERT_TRUE(QFile::link(path("outside"), path("target/link")));
    // Eleven entries, of which only the last may be written. For example, sub/../../up.txt climbs
    // out of sub and then out of the target, so it would land beside the target folder.
    const QList<Entry> entries = {
        {"../escape.txt", "x"},         {"/absolute.txt", "x"},
        {"\\backslash.txt", "x"},       {"C:/drive.txt", "x"},
        {"c:drive2.txt", "x"},          {"sub/../../up.txt", "x"},
        {"sub\\..\\..\\up2.txt", "x"},  {"evil-link", "../outside", true},
        {"link/through-link.txt", "x"}, {"link/newdir/deeper.txt", "x"},
        {"ok/kept.txt", "kept"},
    };
    const QString zipPath = path("hostile.zip");
    ASSERT_TRUE(writeZip(zipPath, entries));

    TMiniZip zip;
    zip.SetZipFileName(zipPath);
    EXPECT_TRUE(zip.UnzipAll(path("target")));
    EXPECT_EQ(filesBelow(path("outside")), QStringList{});
    // The link listed here is the one made above; neither evil-link nor a folder named sub may
    // appear.
    EXPECT_EQ(filesBelow(path("target")), (QStringList{"link", "ok", "ok/kept.txt"}));
    EXPECT_EQ(readFile(path("target/ok/kept.txt")), QByteArray("kept"));
    // Refused entries are recorded but do not make UnzipAll fail.
    EXPECT_EQ(zip.RefusedEntries().size(), entries.size() - 1);
    EXPECT_FALSE(QFileInfo::exists(path("escape.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("up.txt")));
    EXPECT_FALSE(QFileInfo::exists("/absolute.txt"));
}

TEST_F(ZipExtractTest, RefusedOverwriteAndMissingArchive) {
    const QString zipPath = path("two.zip");
    ASSERT_TRUE(writeZip(zipPath, {{"a.txt", "new a"}, {"b.txt", "new b"}}));
    writeFile("t/a.txt", "old a");

    TMiniZip zip;
    zip.UzOverwrite = false;
    zip.SetZipFileName(zipPath);
    // The existing a.txt stops the run with result 1 before b.txt, the next entry, is written.
    EXPECT_FALSE(zip.UnzipAll(path("t")));
    EXPECT_EQ(zip.LastResult(), 1);
    EXPECT_EQ(readFile(path("t/a.txt")), QByteArray("old a"));
    EXPECT_FALSE(QFileInfo::exists(path("t/b.txt")));

    // The callback may allow the overwrite and rename the target.
    zip.OnUnzipFile = [](const QDateTime&, qint64, qint64, QString& dest, bool& canOverwrite) {
        canOverwrite = true;
        if (dest.endsWith("b.txt"))
            dest.replace("b.txt", "b2.txt");
    };
    // UzOverwrite is still false, so the permission comes from the callback alone.
    EXPECT_TRUE(zip.UnzipAll(path("t")));
    EXPECT_EQ(readFile(path("t/a.txt")), QByteArray("new a"));
    EXPECT_EQ(readFile(path("t/b2.txt")), QByteArray("new b"));

    TMiniZip memory;
    memory.SetZipFileName(zipPath);
    EXPECT_TRUE(memory.UnzipAll(TMiniZip::MemoryTarget()));
    // In memory the contents follow each other in archive order, with nothing between them.
    EXPECT_EQ(memory.MemStream(), QByteArray("new anew b"));

    TMiniZip missing;
    missing.SetZipFileName(path("none.zip"));
    EXPECT_FALSE(missing.UnzipAll(path("t")));

    // A damaged archive fails and leaves no half-written file behind.
    QByteArray damaged = readFile(zipPath);
    // The local header takes 30 bytes and the name a.txt 5, so the packed data starts at offset 35
    // and byte 40 lies inside it.
    damaged[40] = char(damaged[40] ^ 0x55);
    TMiniZip broken;
    broken.SetZipFileName(writeFile("broken.zip", damaged));
    EXPECT_FALSE(broken.UnzipAll(path("b")));
    EXPECT_FALSE(QFileInfo::exists(path("b/a.txt")));
}

TEST_F(ZipExtractTest, SameNameKeepsArchiveOpen) {
    ASSERT_TRUE(writeZip(path("one.zip"), {{"x.txt", "x"}}));
    ASSERT_TRUE(writeZip(path("two.zip"), {{"y.txt", "y"}}));
    TMiniZip zip;
    zip.SetZipFileName(path("one.zip"));
    ASSERT_TRUE(zip.UnzipAll(path("o")));
    EXPECT_TRUE(zip.IsOpen());
    zip.SetZipFileName(path("one.zip"));
    EXPECT_TRUE(zip.IsOpen());
    // Only a different name closes the archive; the next UnzipAll opens the new one by itself.
    zip.SetZipFileName(path("two.zip"));
    EXPECT_FALSE(zip.IsOpen());
    ASSERT_TRUE(zip.UnzipAll(path("o")));
    EXPECT_EQ(filesBelow(path("o")), (QStringList{"x.txt", "y.txt"}));
}
