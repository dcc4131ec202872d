// Pastel swatches and htmlcolors.pal.
#include "main/eval/charts/pastellfarben.h"
#include "tempdir.h"

#include <gtest/gtest.h>

// Checks the computed swatches and the seven own colours, which are passed around as an array and
// stored as "$00BBGGRR" entries separated by semicolons. Blue is the high byte, so a light yellow
// reads 0xE0FFFF. The file functions report failure through their result.
TEST(Pastel, SwatchesAndOwnColours) {
    EXPECT_EQ(PastellFarbe(0, 3, false), 0xE0FFFFu); // yel3 light
    EXPECT_EQ(PastellFarbe(0, 2, true), 0xE0FFFFu);  // yel2 dark
    EXPECT_EQ(PastellFarbe(0, 3, true), 0xD0FFFFu);
    EXPECT_EQ(PastellFarbe(4, 1, false), 0xFFF0FFu); // red $FFvvFF
    EXPECT_EQ(PastellZeile(StandardEigeneFarben()),
              QStringLiteral("$00D0FFFF;$00D0FFD0;$00FFFFD0;$00FFD0D0;$00FFD0FF;$00D0D0FF;$00D0D0D0"));
}

class PastelFile : public TempDirTest {};

TEST_F(PastelFile, ThreeEntriesChangeThreeColours) {
    // Just the first line counts. Its three entries replace colours 0 to 2, and the remaining four
    // keep what the array held before the call.
    const QString file = writeFile(QStringLiteral("htmlcolors.pal"), "$00112233;$00AABBCC;$00000001\r\nignored\r\n");
    auto farben = StandardEigeneFarben();
    ASSERT_TRUE(LiesPastellDatei(file, farben));
    EXPECT_EQ(farben[0], 0x112233u);
    EXPECT_EQ(farben[2], 0x000001u);
    EXPECT_EQ(farben[3], StandardEigeneFarben()[3]);
    ASSERT_TRUE(SchreibPastellDatei(file, farben));
    EXPECT_TRUE(readFile(file).startsWith("$00112233;$00AABBCC;$00000001;$00FFD0D0;"));
    auto wieder = StandardEigeneFarben();
    ASSERT_TRUE(LiesPastellDatei(file, wieder));
    EXPECT_EQ(wieder, farben);
    EXPECT_FALSE(LiesPastellDatei(path(QStringLiteral("fehlt.pal")), wieder));
    // The directory "fehlt" does not exist, so the file cannot be created and the write must
    // report false.
    EXPECT_FALSE(SchreibPastellDatei(path(QStringLiteral("fehlt/htmlcolors.pal")), farben));
}
