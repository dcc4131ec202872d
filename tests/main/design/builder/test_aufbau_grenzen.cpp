// The question builder's number editor checks a bound when the user leaves it, with its messages;
// a scale with "ohne Null" draws its row 0 greyed (the scheme's colour for it, silver text).
#include "aufbaufixture.h"
#include "common/controls/colorscheme.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

class AufbauGrenzenTest : public AufbauFensterTest {
protected:
    // The window active, as the bounds are checked when the focus leaves them.
    TAufbauformneu& oeffnen() {
        AufbauFensterTest::oeffnen();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
};

TEST_F(AufbauGrenzenTest, LeavingABoundChecksItAndPutsTheCursorBack) {
    makeSurvey("m");
    const struct {
        const char* name;
        const char* min;
        const char* max;
        bool verlasseMin; // leave the lower bound, else the upper one
        const char* meldung;
        const char* danach; // the left field's text afterwards
    } faelle[] = {
        {"lower bound no number", "zehn", "100", true, "Kein gültiger Wert", "0"},
        {"upper bound no number", "10", "x", false, "Kein gültiger Wert", "10"},
        {"upper bound below the lower", "10", "5", false, "Maximum darf nicht kleiner sein als Minimum", "10"},
        {"both fine", "1,5", "7", false, nullptr, "7"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TAufbauformneu& f = oeffnen();
        f.TextFolie2Click();
        ASSERT_TRUE(f.MassMinEd->isVisible());
        f.MassMinEd->setText(QString::fromUtf8(fall.min));
        f.MassMaxEd->setText(QString::fromUtf8(fall.max));
        QLineEdit* verlassen = fall.verlasseMin ? f.MassMinEd : f.MassMaxEd;
        verlassen->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(verlassen->hasFocus());
        prompt.asked.clear();
        // The user tabs on to the next field.
        QTest::keyClick(verlassen, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (fall.meldung) {
            EXPECT_EQ(prompt.asked, QStringList{QString::fromUtf8(fall.meldung)});
            EXPECT_TRUE(verlassen->hasFocus());
            EXPECT_EQ(verlassen->selectedText(), verlassen->text());
        } else {
            EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join('|').toStdString();
            EXPECT_FALSE(verlassen->hasFocus());
        }
        EXPECT_EQ(verlassen->text(), QString::fromUtf8(fall.danach));
        form.reset();
    }
}

TEST_F(AufbauGrenzenTest, WithoutNullTheZeroRowIsDrawnGreyWithSilverText) {
    makeSurvey("s", 5);
    TAufbauformneu& f = oeffnen();
    f.TextFolie2Click();
    f.symmetrischBtn->click(); // -2 .. 2
    ASSERT_EQ(f.StringGrid1->item(2, 0)->text(), QStringLiteral("0"));
    auto zeile = [&](int r) {
        QCoreApplication::processEvents();
        const QImage bild = f.StringGrid1->viewport()->grab().toImage();
        // A point of the answer column beside its text, and the silver of the code's digit.
        const QRect zelle = f.StringGrid1->visualItemRect(f.StringGrid1->item(r, 1));
        const QRect code = f.StringGrid1->visualItemRect(f.StringGrid1->item(r, 0));
        bool silber = false;
        for (int y = code.top(); y <= code.bottom(); ++y)
            for (int x = code.left(); x <= code.right(); ++x)
                silber = silber || bild.pixelColor(x, y).rgb() == QColor(0xC0, 0xC0, 0xC0).rgb();
        return std::make_pair(bild.pixelColor(zelle.right() - 3, zelle.center().y()).rgb(), silber);
    };
    // Row 2 is one of the grid's white rows (the odd rows are striped in the scheme's grey).
    const QRgb weiss = ColorScheme[csGridCell].rgb(), grau = ColorScheme[csGridScaleNoNull].rgb();
    ASSERT_NE(weiss, grau);
    EXPECT_EQ(zeile(2).first, weiss);
    EXPECT_FALSE(zeile(2).second);
    f.noCenterCbx->click();
    ASSERT_TRUE(f.noCenterCbx->isChecked());
    EXPECT_EQ(zeile(2).first, grau);
    EXPECT_TRUE(zeile(2).second);
    for (int r : {0, 1, 3, 4})
        EXPECT_FALSE(zeile(r).second) << r;
    EXPECT_EQ(zeile(4).first, weiss);
    f.noCenterCbx->click();
    EXPECT_EQ(zeile(2).first, weiss);
    EXPECT_FALSE(zeile(2).second);
}
