// The colour choice "Farbwahl": its swatch sets, htmlcolors.pal and the dialog.
#include "common/controls/pastellform.h"
#include "tempdir.h"

#include <QCheckBox>
#include <QFrame>

#include <gtest/gtest.h>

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
    // An empty entry is black; an entry that is no number leaves its colour.
    writeFile(QStringLiteral("htmlcolors.pal"), "$00112233;;xyz;$00000004\r\n");
    auto gemischt = StandardEigeneFarben();
    ASSERT_TRUE(LiesPastellDatei(file, gemischt));
    EXPECT_EQ(gemischt[1], 0u);
    EXPECT_EQ(gemischt[2], StandardEigeneFarben()[2]);
    EXPECT_EQ(gemischt[3], 4u);
    EXPECT_FALSE(SchreibPastellDatei(path(QStringLiteral("fehlt/htmlcolors.pal")), farben));
}

class PastelFormTest : public TempDirTest {};

TEST_F(PastelFormTest, SwatchesDarkAndOwnColours) {
    TPastellForm dlg;
    dlg.SetUserColors(false);
    dlg.SetPastellColor(0xE0FFFF);
    EXPECT_EQ(dlg.AktuellesFeld->objectName(), QStringLiteral("yel3"));
    dlg.DunkelBtn->setChecked(true);
    EXPECT_EQ(dlg.AktuellesFeld->objectName(), QStringLiteral("yel3"));
    EXPECT_EQ(dlg.pastellColor, 0xD0FFFFu);

    TPastellForm eigene;
    eigene.Ordner = path();
    eigene.ProgrammOrdner = path(QStringLiteral("programm"));
    writeFile(QStringLiteral("htmlcolors.pal"), "$00112233;$00445566;$00778899\r\n");
    eigene.EigeneLaden();
    EXPECT_EQ(TPastellForm::FeldFarbe(eigene.User[0]), 0x112233u);
    EXPECT_EQ(TPastellForm::FeldFarbe(eigene.User[2]), 0x778899u);
    EXPECT_EQ(TPastellForm::FeldFarbe(eigene.User[3]), StandardEigeneFarben()[3]);
    // A new own colour goes to the bordered own swatch and is saved.
    eigene.SetPastellColor(0x445566);
    eigene.EigeneFarbeSetzen(0x0A0B0C);
    EXPECT_TRUE(readFile(path(QStringLiteral("htmlcolors.pal"))).startsWith("$00112233;$000A0B0C;$00778899;"));
}

TEST_F(PastelFormTest, SaturatedSetHeaderAndOwnColourUnderTheMouse) {
    TPastellForm dlg;
    dlg.Ordner = path();
    dlg.ProgrammOrdner = path(QStringLiteral("programm"));
    dlg.SetHeader(QStringLiteral("Textfarbe wählen"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Textfarbe wählen"));
    dlg.SetSatt(true);
    EXPECT_TRUE(dlg.DunkelBtn->isHidden());
    EXPECT_EQ(TPastellForm::FeldFarbe(dlg.Swatches[2 * 5 + 2]), 0xFF6633u); // blu3
    EXPECT_EQ(TPastellForm::FeldFarbe(dlg.User[0]), 0xC0C0A0u);
    // Opening with $D0FFFF in the light set marks user1, the last light yellow's twin.
    TPastellForm hell;
    hell.SetPastellColor(0xD0FFFF);
    EXPECT_EQ(hell.AktuellesFeld->objectName(), QStringLiteral("user1"));
    // A colour in no swatch marks none and stays the choice.
    hell.SetPastellColor(0x123456);
    EXPECT_EQ(hell.pastellColor, 0x123456u);
    // The right-clicked own colour takes the new colour; the file holds it as its fourth entry.
    dlg.EigeneFarbeSetzen(0xABCDEF, dlg.User[3]);
    const QStringList items = QString::fromUtf8(readFile(path(QStringLiteral("htmlcolors.pal")))).trimmed().split(';');
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[3], QStringLiteral("$00ABCDEF"));
}
