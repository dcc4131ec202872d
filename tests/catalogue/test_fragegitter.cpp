// The question grid model: line form round trips, marks, transfer, deletion and moves, with the
// model checked by QAbstractItemModelTester throughout.
#include "catalogue/core/fragegitter.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QMimeData>

#include <memory>

namespace {

using G = TFrageGitter;

// Drives two grids against each other: quelle starts with a header and the rows F1 to F5, ziel
// starts empty. Marks steer the work: MarkeKlicken, AlleMarkieren and Umkehren change them, and
// ZeilenUebertragen and MarkierteLoeschen then act on the rows marked "x". The tests read the
// outcome through fragen and marken, which turn a whole grid into one list to compare. Row indexes
// count from 0, so row 1 is the question F2.
G::Zeile zeile(const QString& nr, const QString& frage, const QString& items = {}) {
    G::Zeile z;
    for (int c = 0; c < G::Spalten; ++c)
        z << QString();
    z[G::colNr] = nr;
    z[G::colTyp] = QStringLiteral("a");
    z[G::colFrage] = frage;
    z[G::colItems] = items;
    return z;
}

class GitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (G* g : {&quelle, &ziel}) {
            // The testers are attached before the rows are filled in, so the filling is checked as
            // well. In Warning mode a broken model rule is logged and does not by itself fail the
            // test.
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                g, QAbstractItemModelTester::FailureReportingMode::Warning));
        }
        // Only quelle gets its header here; ziel takes one over from a transfer or from the first
        // line of a list.
        quelle.KopfzeileSetzen();
        QList<G::Zeile> rows;
        for (int i = 1; i <= 5; ++i)
            rows << zeile(QString::number(i), QStringLiteral("F%1").arg(i));
        quelle.SetZeilen(rows);
    }
    QStringList fragen(const G& g) const {
        QStringList l;
        for (int r = 0; r < g.rowCount(); ++r)
            l << g.Zelle(r, G::colFrage);
        return l;
    }
    QStringList marken(const G& g) const {
        QStringList l;
        for (int r = 0; r < g.rowCount(); ++r)
            l << g.Marke(r);
        return l;
    }
    G quelle, ziel;
    // Declared after the grids, so the testers are destroyed before the models they watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

} // namespace

TEST_F(GitterTest, LineFormKeepsBreaksAsMarkersAndPipesAndSemicolonsSurvive) {
    G::Zeile z = zeile(QStringLiteral("1"), QStringLiteral("Wie|geht es?\r\nGut"),
                       ItemsVerbinden({QStringLiteral("ja; gern"), QStringLiteral("nein|nie")}));
    quelle.SetZeilen({z});
    const QStringList lines = quelle.GridToList();
    ASSERT_EQ(lines.size(), 2);
    // 22 separators mean 23 columns. The pipes inside the question and the item are written as
    // markers, otherwise the count of the row below would rise.
    EXPECT_EQ(lines.at(0).count(QLatin1Char('|')), 22);
    EXPECT_EQ(lines.at(1).count(QLatin1Char('|')), 22);
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("Wie<PIPE>geht es?<CR><LF>Gut")));

    ziel.ListToGrid(lines);
    ASSERT_EQ(ziel.rowCount(), 1);
    // The markers stay in the cell; the pipe is a pipe again.
    EXPECT_EQ(ziel.Zelle(0, G::colFrage), QStringLiteral("Wie|geht es?<CR><LF>Gut"));
    EXPECT_EQ(ItemsAusZelle(ziel.Zelle(0, G::colItems)), QStringLiteral("ja; gern\r\nnein|nie"));
    // The semicolon in "ja; gern" was stored as a marker, so it belongs to its item and is not
    // counted as a separator.
    EXPECT_EQ(ItemZahl(ziel.Zelle(0, G::colItems)), 2);
    EXPECT_EQ(ziel.Kopf(G::colDropdowntext), QStringLiteral("Dropdowntext"));
    // quelle held real line breaks and ziel holds the markers, yet both give the same lines.
    EXPECT_EQ(ziel.GridToList(), lines);
}

TEST_F(GitterTest, ShortLinesFillTheirFirstColumnsAndEmptyListsEmptyTheGrid) {
    // The first line is taken as the header. "7|s|5" fills Nr, Typ and Anzahl, and the empty
    // string still makes a row, with nothing in it.
    ziel.ListToGrid({G::KopfNamen().join(QLatin1Char('|')), QStringLiteral("7|s|5"), QString()});
    ASSERT_EQ(ziel.rowCount(), 2);
    EXPECT_EQ(ziel.Zelle(0, G::colAnzahl), QStringLiteral("5"));
    EXPECT_EQ(ziel.Zelle(0, G::colFrage), QString());
    EXPECT_EQ(ziel.Zelle(1, G::colNr), QString());

    ziel.ListToGrid({G::KopfNamen().join(QLatin1Char('|'))});
    EXPECT_EQ(ziel.rowCount(), 0);
    // An empty list clears the header too, unlike a list with only the header line.
    ziel.ListToGrid({});
    EXPECT_EQ(ziel.rowCount(), 0);
    EXPECT_EQ(ziel.Kopf(G::colNr), QString());
}

TEST_F(GitterTest, TransferAppendsMarkedRowsNumberedByPositionAndMarksThemCopied) {
    for (int r : {1, 2, 4})
        quelle.MarkeKlicken(r);
    EXPECT_EQ(quelle.ZeilenUebertragen(ziel), 3);
    EXPECT_EQ(fragen(ziel), (QStringList{"F2", "F3", "F5"}));
    // The copies are numbered by their place in ziel: F5 carried the number 5 and arrives as 3.
    EXPECT_EQ(ziel.Zelle(0, G::colNr), "1");
    EXPECT_EQ(ziel.Zelle(2, G::colNr), "3");
    EXPECT_EQ(ziel.Kopf(G::colTyp), "Typ");
    EXPECT_EQ(marken(quelle), (QStringList{"", "c", "c", "", "c"}));

    // "Alle" and "Umgekehrt" leave copied rows alone; the same row may go again.
    quelle.AlleMarkieren();
    EXPECT_EQ(marken(quelle), (QStringList{"x", "c", "c", "x", "c"}));
    quelle.Umkehren();
    EXPECT_EQ(marken(quelle), (QStringList{" ", "c", "c", " ", "c"}));
    // The first click on a copied row takes its "c" away and leaves a blank, the second sets "x".
    // Only then does the row go again, as the fourth row of ziel.
    quelle.MarkeKlicken(1);
    EXPECT_EQ(quelle.Marke(1), " ");
    quelle.MarkeKlicken(1);
    EXPECT_EQ(quelle.ZeilenUebertragen(ziel), 1);
    EXPECT_EQ(fragen(ziel).last(), "F2");
    EXPECT_EQ(ziel.Zelle(3, G::colNr), "4");
}

TEST_F(GitterTest, HeaderClickMarksAllOrNoneAndDeletionRemovesMarkedRows) {
    // Row -1 is the header: with nothing marked it marks all five rows, with all marked it clears
    // them.
    quelle.MarkeKlicken(-1);
    EXPECT_EQ(quelle.Markierte(), 5);
    quelle.MarkeKlicken(-1);
    EXPECT_EQ(quelle.Markierte(), 0);
    quelle.MarkeKlicken(0);
    quelle.MarkeKlicken(3);
    EXPECT_EQ(quelle.MarkierteLoeschen(), 2);
    EXPECT_EQ(fragen(quelle), (QStringList{"F2", "F3", "F5"}));
    // Numbers are not renumbered by a deletion.
    EXPECT_EQ(quelle.Zelle(0, G::colNr), "2");
    quelle.AlleMarkieren();
    quelle.MarkierteLoeschen();
    EXPECT_EQ(quelle.rowCount(), 0);
    // Deleting every row keeps the header, while ListToGrid with an empty list drops it.
    EXPECT_EQ(quelle.Kopf(G::colNr), "Nr");
}

TEST_F(GitterTest, MovingARowPutsItAtTheTargetAndClearsEveryMark) {
    struct Fall {
        // nach is the index the row has afterwards: 1 to 4 puts F2 last, 4 to 1 puts F5 second.
        // Moving 0 to 0 keeps the order but still clears the mark on row 2.
        int von, nach;
        QStringList erwartet;
    };
    const QList<Fall> faelle = {
        {4, 1, {"F1", "F5", "F2", "F3", "F4"}},
        {1, 4, {"F1", "F3", "F4", "F5", "F2"}},
        {0, 0, {"F1", "F2", "F3", "F4", "F5"}},
    };
    for (const Fall& f : faelle) {
        // Each case needs the original order again. The call also attaches another pair of testers
        // beside the earlier ones.
        SetUp();
        quelle.MarkeKlicken(2);
        quelle.ZeileVerschieben(f.von, f.nach);
        EXPECT_EQ(fragen(quelle), f.erwartet) << f.von << "->" << f.nach;
        EXPECT_EQ(quelle.Markierte(), 0);
    }
}

TEST_F(GitterTest, DropMovesWithinTheGridAndRefusesRowsOfTheOtherGrid) {
    // The caller owns what mimeData returns. One cell of row 4 is enough to drag the whole row.
    std::unique_ptr<QMimeData> m(quelle.mimeData({quelle.index(4, G::colAnzahl)}));
    ASSERT_TRUE(m);
    EXPECT_FALSE(ziel.canDropMimeData(m.get(), Qt::MoveAction, -1, -1, ziel.index(0, 0)));
    EXPECT_TRUE(quelle.canDropMimeData(m.get(), Qt::MoveAction, -1, -1, quelle.index(1, 0)));
    // In Qt, row and column -1 mean a drop directly on the item given as parent, so F5 lands at
    // index 1.
    quelle.dropMimeData(m.get(), Qt::MoveAction, -1, -1, quelle.index(1, 0));
    EXPECT_EQ(fragen(quelle), (QStringList{"F1", "F5", "F2", "F3", "F4"}));
}

TEST(GitterZellen, TruthValuesAndItemCells) {
    for (const char* w : {"Wahr", "wahr", "WAHR", " wahr "})
        EXPECT_TRUE(IstWahr(QString::fromLatin1(w))) << w;
    for (const char* w : {"", "Falsch", "falsch", "1", "ja"})
        EXPECT_FALSE(IstWahr(QString::fromLatin1(w))) << w;
    // An empty cell has no items, although a plain split at the semicolon would give one empty
    // item.
    EXPECT_EQ(ItemZahl(QString()), 0);
    EXPECT_EQ(ItemZahl(QStringLiteral("a;b;c")), 3);
    EXPECT_EQ(ItemsAusZelle(QStringLiteral("a;b<SEMI>c")), QStringLiteral("a\r\nb;c"));
}
