// Pieces of the evaluation window on its own size: the coupling grids' rows as they are painted
// (heading, white and grey rows, the chosen coupling's row, the line between rows, clipped text),
// the feature panels' pop-up menus with "Merkmal wählen" and "Merkmal 2 wählen", and the
// documentation picture's frame centred in its page.
#include "auswertfixture.h"

#include "common/controls/colorscheme.h"
#include "common/controls/tabsetx.h"
#include "common/settings/settings.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/doku/dokuseite.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

class TeileTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("aaaa"), 3);
        for (int i = 0; i < 12; ++i)
            sb->addRecord({1 << (i % 3), 1 << ((i + 1) % 3), 1 << ((i + 2) % 3), 1});
    }
};

// The rectangle of a cell in the grid's viewport.
QRect zelle(QTableView* v, int zeile, int spalte) {
    return QRect(v->columnViewportPosition(spalte), v->rowViewportPosition(zeile), v->columnWidth(spalte),
                 v->rowHeight(zeile));
}

bool dunkel(const QColor& c) {
    return c.lightness() < 100;
}

} // namespace

TEST_F(TeileTest, CouplingGridsPaintHeadingStripesTheChosenRowAndALineBetweenRows) {
    TAuswertform& f = fenster(4);
    f.KopplungSetzen(1, QStringLiteral("Erste"), QStringLiteral("1;2"));
    f.KopplungSetzen(2, QStringLiteral("Zweite Kopplung mit einem langen Namen"), QStringLiteral("2;3;4"));
    f.KopplungSetzen(3, QStringLiteral("Dritte"), QStringLiteral("1;3"));
    f.Notebook1->setCurrentIndex(TAuswertform::SeiteKopplung);
    f.KoppelGrid->setCurrentIndex(f.KoppelGrid->model()->index(2, 1));
    f.KopplungWaehlen(2);
    ereignisse();

    struct Fall {
        QTableView* grid;
        int zeile;
        QColor farbe;
    };
    const QColor kopf(0xD0, 0xD0, 0xD0), weiss(Qt::white), grau(0xE8, 0xE8, 0xE8), gewaehlt(0xFF, 0xFA, 0xD7);
    const Fall faelle[] = {
        {f.KoppelGrid, 0, kopf},      {f.KoppelGrid, 1, weiss},        {f.KoppelGrid, 2, gewaehlt},
        {f.KoppelGrid, 3, weiss},     {f.KoppelGrid, 4, grau},         {f.KoppelDatenGrid, 0, kopf},
        {f.KoppelDatenGrid, 1, weiss}, {f.KoppelDatenGrid, 2, grau},   {f.KoppelDatenGrid, 3, weiss},
    };
    ASSERT_GE(f.KoppelDaten->RowCount(), 4);
    for (const Fall& fall : faelle) {
        const QImage bild = fall.grid->viewport()->grab().toImage();
        const QRect r = zelle(fall.grid, fall.zeile, 1);
        // The last pixels of a cell hold no text; its last pixel row is the grid's own colour.
        EXPECT_EQ(bild.pixelColor(r.right() - 1, r.top() + 2), fall.farbe) << fall.zeile;
        EXPECT_EQ(bild.pixelColor(r.right() - 1, r.bottom()), fall.grid->palette().color(QPalette::Base)) << fall.zeile;
    }
    // The grid of the coupling's figures keeps a line of the window's colour between its rows.
    EXPECT_EQ(f.KoppelDatenGrid->palette().color(QPalette::Base), GetFormColor());

    // The text: black, one pixel in from the corner, clipped three pixels before the cell's edge.
    f.KoppelGrid->setColumnWidth(1, 60);
    ereignisse();
    const QImage bild = f.KoppelGrid->viewport()->grab().toImage();
    const QRect r = zelle(f.KoppelGrid, 2, 1);
    bool schrift = false, amRand = false;
    for (int y = r.top(); y < r.bottom(); ++y) {
        for (int x = r.left(); x < r.right() - 2; ++x)
            schrift |= dunkel(bild.pixelColor(x, y));
        for (int x = r.right() - 2; x <= r.right(); ++x)
            amRand |= dunkel(bild.pixelColor(x, y));
    }
    EXPECT_TRUE(schrift);
    EXPECT_FALSE(amRand) << "the long name runs into the cell's last three pixels";
    for (int x = r.left(); x < r.right(); ++x)
        EXPECT_FALSE(dunkel(bild.pixelColor(x, r.top()))) << "text above its place at x " << x;
    // Choosing another coupling moves the highlighted row.
    f.KoppelGrid->setCurrentIndex(f.KoppelGrid->model()->index(3, 1));
    ereignisse();
    const QImage danach = f.KoppelGrid->viewport()->grab().toImage();
    EXPECT_EQ(danach.pixelColor(zelle(f.KoppelGrid, 3, 0).right() - 1, zelle(f.KoppelGrid, 3, 0).top() + 2), gewaehlt);
    EXPECT_EQ(danach.pixelColor(zelle(f.KoppelGrid, 2, 0).right() - 1, zelle(f.KoppelGrid, 2, 0).top() + 2), grau);
}

TEST_F(TeileTest, FeaturePanelMenusChooseFeatureAAndSwitchFeatureBOn) {
    TAuswertform& f = fenster(4);
    auto texte = [](QMenu* m) {
        QStringList t;
        for (QAction* a : m->actions())
            t << a->text();
        return t;
    };
    ASSERT_NE(f.WaehlPopupA, nullptr);
    ASSERT_NE(f.WaehlPopUpB, nullptr);
    EXPECT_EQ(texte(f.WaehlPopupA), (QStringList{"Nächstes Merkmal", "Vorangehendes Merkmal", "Merkmal wählen",
                                                 "Merkmal 2 wählen"}));
    EXPECT_EQ(texte(f.WaehlPopUpB), (QStringList{"Nächstes Merkmal", "Vorangehendes Merkmal"}));
    // The menu belongs to feature A's panel.
    emit f.mmATextPnl->customContextMenuRequested(QPoint(4, 4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.WaehlPopupA->isVisible(); }, 2000));
    f.WaehlPopupA->close();

    // "Merkmal wählen": the question list opens for feature A at its question; a choice counts it.
    f.MM1SpinEd->setValue(2);
    f.ChooseMM->trigger();
    ASSERT_EQ(f.FragenListeFuer(), 1);
    EXPECT_EQ(f.FragenLbx->currentRow(), 1);
    f.FragenLbx->setCurrentRow(2);
    QTest::keyClick(f.FragenLbx, Qt::Key_Return);
    ereignisse();
    EXPECT_EQ(f.MM1SpinEd->value(), 3);
    EXPECT_FALSE(f.FragenLbx->isVisible());

    // "Merkmal 2 wählen" with one feature: B is switched on and its list opens under B's edit.
    ASSERT_FALSE(f.ZweiMerkmale());
    f.ChooseMM2->trigger();
    EXPECT_TRUE(f.merkmal2Btn->isChecked());
    EXPECT_TRUE(f.ZweiMerkmale());
    ASSERT_EQ(f.FragenListeFuer(), 2);
    EXPECT_EQ(f.FragenLbx->currentRow(), f.MM2SpinEd->value() - 1);
    EXPECT_EQ(f.FragenLbx->geometry().top(), f.mm2Ed->mapTo(w.get(), QPoint(0, f.mm2Ed->height())).y());
    f.FragenLbx->setCurrentRow(0);
    QTest::keyClick(f.FragenLbx, Qt::Key_Return);
    ereignisse();
    EXPECT_EQ(f.MM2SpinEd->value(), 1);
    EXPECT_EQ(f.MM1SpinEd->value(), 3);
}

TEST_F(TeileTest, TheDocumentationPictureFrameStandsInTheMiddleOfItsPage) {
    const QString altDaten = Settings().DataFolder;
    Settings().DataFolder = path(QStringLiteral("daten")) + QLatin1Char('/');
    TAuswertform& f = fenster(4);
    seiteZeigen(f, TAuswertform::SeiteDoku);
    TDokuSeite& d = *f.DokuSeite;
    QFrame* rahmen = d.BildRahmen;
    auto mittig = [&](const QSize& groesse) {
        const QSize frei = rahmen->parentWidget()->size();
        EXPECT_EQ(rahmen->size(), groesse);
        EXPECT_EQ(rahmen->x(), std::max(0, (frei.width() - groesse.width()) / 2));
        EXPECT_EQ(rahmen->y(), std::max(0, (frei.height() - groesse.height()) / 2));
    };
    d.BildgroesseWaehlen(1);
    mittig(QSize(412, 312));
    EXPECT_GT(rahmen->x(), 0);
    EXPECT_GT(rahmen->y(), 0);
    // A render at the current size gives the larger frame, also centred.
    d.QualHochBtn->click();
    mittig(QSize(428, 328));
    // The window changes its size: the frame stays in the middle.
    f.resize(f.width() - 120, f.height() - 60);
    ereignisse();
    mittig(QSize(428, 328));
    // A frame larger than the page stands at its top left.
    d.BildgroesseWaehlen(6);
    mittig(QSize(1292, 972));
    EXPECT_EQ(rahmen->pos(), QPoint(0, 0));
    Settings().DataFolder = altDaten;
}
