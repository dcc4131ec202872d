// The chart format dialogs and the four-charts tile.
#include "common/controls/slider.h"
#include "main/eval/charts/chartheaderform.h"
#include "main/eval/charts/einheitsstildlg.h"
#include "main/eval/charts/fontsdlg.h"
#include "main/eval/charts/legendendlg.h"
#include "main/eval/charts/orvpanel.h"
#include "main/eval/charts/skalendialog.h"
#include "main/eval/charts/tablefontdlg.h"
#include "tempdir.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

// Font size and slider position differ by 50: 120 percent puts the slider at 70, and position 0
// stands for 50 percent. Moving the slider must update both the Prozent field and the label, so
// the two are checked after one SetValue.
TEST(ChartDialogs, TitleSizeSlider) {
    TChartHeaderForm dlg;
    dlg.SetProzent(120);
    dlg.show();
    EXPECT_EQ(dlg.Slider->Value(), 70);
    dlg.Slider->SetValue(0);
    EXPECT_EQ(dlg.Prozent, 50);
    EXPECT_EQ(dlg.ProzentLbl->text(), QStringLiteral("50%"));
    dlg.SetRahmen(true);
    EXPECT_TRUE(dlg.GetRahmen());
    dlg.SetSchrift(QStringLiteral("Liberation Serif"));
    EXPECT_EQ(dlg.GetSchrift(), QStringLiteral("Liberation Serif"));
}

TEST(ChartDialogs, LegendTextsGrid) {
    TLegendenDlg dlg;
    // Expected heights for combinations of the two percentages and the text below. With the legend
    // at 100, either numbers at 100 or a text below raises the height from 378 to 470. OhneLegende
    // gives 155 even though both percentages are 100.
    const struct {
        int legende, zahlen;
        const char* unten;
        bool ohne;
        int hoehe;
    } cases[] = {{100, -1, "", false, 378}, {0, 100, "", false, 207}, {100, 100, "", false, 470},
                 {100, -1, "unten", false, 470}, {100, 100, "", true, 155}};
    for (const auto& c : cases) {
        dlg.LegendenProzent = c.legende;
        dlg.ZahlenProzent = c.zahlen;
        dlg.UntenText = QLatin1String(c.unten);
        dlg.OhneLegende = c.ohne;
        EXPECT_EQ(dlg.Hoehe(), c.hoehe) << c.legende << " " << c.zahlen << " " << c.unten << " " << c.ohne;
    }
    // The last case left OhneLegende set; it is cleared because the same dialog now goes on to the
    // text grid.
    dlg.OhneLegende = false;
    // Texts go in and out as one string with CRLF between the entries, and each entry has a row of
    // its own. Row 0 holds the headings, so the rows for editing below count from 1.
    dlg.SetAlt(QStringLiteral("X\r\nY"));
    dlg.SetNeu(QStringLiteral("A\r\nB"));
    EXPECT_EQ(dlg.GetNeu(), QStringLiteral("A\r\nB"));
    // Copies the old texts over the new ones, so A and B are gone afterwards.
    dlg.Uebertragen();
    EXPECT_EQ(dlg.GetNeu(), QStringLiteral("X\r\nY"));
    EXPECT_EQ(dlg.TexteGrid->item(0, 1)->text(), QStringLiteral("Neu"));
    // The dialog must be shown before the editor is checked: isVisible() of a child widget is
    // false as long as its window is hidden.
    dlg.show();
    // Editing the last row and pressing Down closes the editor and keeps the text.
    dlg.ZeileBearbeiten(2);
    ASSERT_TRUE(dlg.Edit1->isVisible());
    dlg.Edit1->setText(QStringLiteral("Zwei"));
    QTest::keyClick(dlg.Edit1, Qt::Key_Down);
    EXPECT_FALSE(dlg.Edit1->isVisible());
    EXPECT_EQ(dlg.GetNeu(), QStringLiteral("X\r\nZwei"));
    // Escape drops an edit; "Zurücksetzen" goes back to the template.
    dlg.ZeileBearbeiten(1);
    dlg.Edit1->setText(QStringLiteral("weg"));
    QTest::keyClick(dlg.Edit1, Qt::Key_Escape);
    EXPECT_EQ(dlg.GetNeu(), QStringLiteral("X\r\nZwei"));
    // The template has three entries where the grid had two, so going back to it must also change
    // the number of rows, in both the old and the new texts.
    dlg.SetVorlage(QStringLiteral("V1\r\nV2\r\nV3"));
    dlg.Zuruecksetzen();
    EXPECT_EQ(dlg.GetAlt(), QStringLiteral("V1\r\nV2\r\nV3"));
    EXPECT_EQ(dlg.GetNeu(), QStringLiteral("V1\r\nV2\r\nV3"));
}

TEST(ChartDialogs, ScaleTableFontsAndFontChoice) {
    // The limits are rounded to whole numbers: 2.6 reads back as 3 and 99.4 as 99.
    TSkalenDialog skala;
    skala.SetMin(2.6);
    skala.SetMax(99.4);
    skala.SetSchritt(10);
    EXPECT_DOUBLE_EQ(skala.GetMin(), 3);
    EXPECT_DOUBLE_EQ(skala.GetMax(), 99);
    skala.Ruecksetzen();
    EXPECT_DOUBLE_EQ(skala.GetMax(), 0);
    EXPECT_DOUBLE_EQ(skala.GetSchritt(), 0);

    TTableFontDlg tabelle;
    tabelle.SetObenProzent(120);
    EXPECT_EQ(tabelle.ObenSlider->Value(), 70);
    EXPECT_EQ(tabelle.GetObenProzent(), 120);
    EXPECT_EQ(tabelle.Panels[2]->text(), QStringLiteral("120%"));
    // This name does not read back as it was set: the dialog answers Arial.
    tabelle.SetUntenSchrift(QStringLiteral("Courier"));
    EXPECT_EQ(tabelle.GetUntenSchrift(), QStringLiteral("Arial"));

    TFontsDlg fonts;
    fonts.SetSchrift(QStringLiteral("Keine solche Schrift"));
    EXPECT_EQ(fonts.GetSchrift(), QString());
    // Which fonts are listed depends on the machine, so the round trip takes the first entry, and
    // an empty list skips it.
    if (fonts.FontsBox->count() > 0) {
        const QString erste = fonts.FontsBox->item(0)->text();
        fonts.SetSchrift(erste);
        EXPECT_EQ(fonts.GetSchrift(), erste);
    }
}

// The radio buttons decide what the getters return, as one digit per tick joined by semicolons:
// ten for the fonts, five for the colours. The lists can be changed by hand only with BenutzerRb,
// so their panel is disabled at the start.
TEST(ChartDialogs, UnifyStyleTicks) {
    TEinheitsStilDlg dlg;
    EXPECT_FALSE(dlg.ListenPnl->isEnabled());
    EXPECT_EQ(dlg.GetFarben(), QStringLiteral("1;1;1;1;1"));
    dlg.FarbenRb->setChecked(true);
    EXPECT_EQ(dlg.GetSchriftarten(), QStringLiteral("0;0;0;0;0;0;0;0;0;0"));
    EXPECT_EQ(dlg.GetFarben(), QStringLiteral("1;1;1;1;1"));
    dlg.NichtsRb->setChecked(true);
    EXPECT_EQ(dlg.GetFarben(), QStringLiteral("0;0;0;0;0"));
    dlg.BenutzerRb->setChecked(true);
    EXPECT_TRUE(dlg.ListenPnl->isEnabled());
}

TEST(FourChartsTile, PictureShownWhenInactive) {
    TOrvPanel tile;
    EXPECT_EQ(tile.size(), QSize(320, 240));
    // The probe at (160, 120) is the middle of the 320 by 240 tile. A picture of 10 by 10 pixels
    // left in the upper left corner would not reach it.
    tile.Bild = QImage(10, 10, QImage::Format_RGB32);
    tile.Bild.fill(Qt::red);
    QImage shot = tile.grab().toImage();
    EXPECT_EQ(shot.pixelColor(160, 120), QColor(Qt::red));
    tile.SetAktiv(true);
    shot = tile.grab().toImage();
    EXPECT_NE(shot.pixelColor(160, 120), QColor(Qt::red));
}
