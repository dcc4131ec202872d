// Text files: UTF-8 with and without byte-order mark, Windows-1252 fallback, atomic writing.
#include "common/base/textfile.h"

#include "tempdir.h"

#include "qstringprint.h"
#include <QDir>
#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

// Lays down exact bytes with writeFile or reads them back raw with readFile, so that byte-order
// marks, encodings and line endings are compared as they stand on disk. The failing write is
// provoked by a size limit that holds for the whole process.
class TextFileTest : public TempDirTest {};

TEST_F(TextFileTest, ReadsUtf8WithOrWithoutBomAndFallsBackToCp1252) {
    const QString expected = QStringLiteral("Größe € \u201Eja\u201C");
    QString text;
    ASSERT_TRUE(ReadTextFile(writeFile("plain.txt", expected.toUtf8()), text));
    EXPECT_EQ(text, expected);
    ASSERT_TRUE(ReadTextFile(writeFile("bom.txt", "\xEF\xBB\xBF" + expected.toUtf8()), text));
    EXPECT_EQ(text, expected);
    // F6 cannot start a UTF-8 sequence, so the reader must fall back. The literal is split because
    // a hex escape swallows every hex digit after it: \xDF followed by e would read as DFE.
    ASSERT_TRUE(ReadTextFile(writeFile("ansi.txt", QByteArray("Gr\xF6\xDF"
                                                              "e \x80 \x84ja\x93")),
                             text));
    EXPECT_EQ(text, expected);
    EXPECT_EQ(ToCp1252(expected), QByteArray("Gr\xF6\xDF"
                                             "e \x80 \x84ja\x93"));

    QString error;
    EXPECT_FALSE(ReadTextFile(path("missing.txt"), text, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(TextFileTest, LinesAndLineEndings) {
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(writeFile("mixed.txt", "a\r\nb\nc\rd\r\n"), lines));
    // A lone CR ends a line too, and the final CRLF adds no empty fifth line.
    EXPECT_EQ(lines, (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb"), (QStringList{"a", "", "b"}));

    // Only the bare LF after x gains a CR; the CRLF after y is not doubled.
    ASSERT_TRUE(WriteTextFile(path("crlf.txt"), "x\ny\r\nz", TextFileOptions{true, LineEnding::CrLf}));
    EXPECT_EQ(readFile(path("crlf.txt")), QByteArray("\xEF\xBB\xBFx\r\ny\r\nz"));
    ASSERT_TRUE(WriteTextFile(path("lf.txt"), "x\r\ny\rz\n", TextFileOptions{false, LineEnding::Lf}));
    EXPECT_EQ(readFile(path("lf.txt")), QByteArray("x\ny\nz\n"));
    ASSERT_TRUE(WriteTextLines(path("lines.txt"), {"ä", "b"}));
    EXPECT_EQ(readFile(path("lines.txt")), QByteArray("\xC3\xA4\r\nb\r\n"));
    ASSERT_TRUE(SaveTextToFile("1\n2", path("save.txt")));
    EXPECT_EQ(readFile(path("save.txt")), QByteArray("1\r\n2\r\n"));
}

TEST_F(TextFileTest, FailedWriteKeepsOldFile) {
    const QString target = writeFile("keep.txt", "old contents");
    // Let the file system refuse every byte beyond the 64th, as a full disk would.
    struct rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Past the limit the system sends SIGXFSZ, which ends the process by default; ignored, the
    // write just fails with an error.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    // Only the soft limit drops, so the process may raise it again without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = WriteTextFile(target, QString(4096, u'x'), {}, &error);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(target), QByteArray("old contents"));
    // A visible helper file left beside the target by the failed write would show up here.
    EXPECT_EQ(QDir(path()).entryList(QDir::Files), QStringList{"keep.txt"});

    EXPECT_FALSE(WriteTextFile(path("no/such/folder/x.txt"), "x", {}, &error));
}
