// "Zurücksetzen" in the colour choice: the palette shipped in the program folder replaces the
// survey's own colours.
#include "common/controls/pastellform.h"
#include "tempdir.h"

#include <QPushButton>
#include <gtest/gtest.h>

// The temporary folder plays the survey's folder, and ORV_BIN_DIR supplies the shipped palette.
class FarbwahlZuruecksetzen : public TempDirTest {};

// Both folders are set before EigeneLaden reads the survey's palette.
TEST_F(FarbwahlZuruecksetzen, TheShippedPaletteRestoresTheOwnColours) {
    writeFile(QStringLiteral("htmlcolors.pal"),
              "$00112233;$00445566;$00778899;$00000001;$00000002;$00000003;$00000004\r\n");
    TPastellForm dlg;
    dlg.Ordner = path();
    dlg.ProgrammOrdner = QStringLiteral(ORV_BIN_DIR);
    dlg.EigeneLaden();
    // Shows that the own colours were really loaded; otherwise the comparison after the click
    // would prove little.
    ASSERT_EQ(TPastellForm::FeldFarbe(dlg.User[0]), 0x112233u);
    dlg.ZuruecksetzenBtn->click();
    const auto standard = StandardEigeneFarben();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(TPastellForm::FeldFarbe(dlg.User[i]), standard[size_t(i)]) << "user" << i + 1;
    // The reset also replaces the survey's file, byte for byte.
    EXPECT_EQ(readFile(path(QStringLiteral("htmlcolors.pal"))),
              readFile(QStringLiteral(ORV_BIN_DIR "/htmlcolors.pal")));
}
