// The evaluation's text and number routines, and its grid and line models.
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/zeilenmodell.h"

#include <QAbstractItemModelTester>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// German number format for the time of a test.
struct Deutsch {
    // A default-constructed QLocale copies the default in force, and members are initialised
    // before the constructor body runs, so this holds the old default for the destructor to put
    // back.
    QLocale vorher;
    Deutsch() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~Deutsch() { QLocale::setDefault(vorher); }
};

} // namespace

TEST(AuswertRoutinen, ProzentUndZahlText) {
    Deutsch de;
    struct {
        // Hundredths of a percent: 1250 is 12,5%. The number is right-aligned in six characters
        // before the percent sign.
        qint64 h;
        int stellen;
        const char* text;
    } prozent[] = {
        {1250, 1, "  12,5%"}, {10000, 1, " 100,0%"}, {0, 1, "   0,0%"}, {3333, 2, " 33,33%"},
        {6667, 0, "    67%"}, {123456, 1, "1234,6%"},
    };
    for (const auto& p : prozent)
        EXPECT_EQ(ProzentText(p.h, p.stellen).toStdString(), p.text) << p.h;
    struct {
        int stellen;
        // With cut, the decimals are dropped: 12345.9 gives "12345", and -0.4 gives "0" without a
        // minus sign. Without it the value is rounded, and the exact halves here go to the even
        // digit: 2.5 gives "2".
        bool cut;
        double v;
        const char* text;
    } zahlen[] = {
        {0, true, 5, "5"},         {0, true, 0, "0"},          {0, true, 12345.9, "12345"}, {0, false, 2.5, "2"},
        {2, false, 0.5, "0,50"},   {2, false, 1.5, "1,50"},    {0, true, -0.4, "0"},        {1, false, 123456.25, "123456,2"},
    };
    for (const auto& z : zahlen)
        EXPECT_EQ(ZahlText(5, z.stellen, z.cut, z.v).toStdString(), z.text) << z.v;
}

TEST(AuswertRoutinen, TexteUndZahlenAmEnde) {
    QStringList l;
    // Where form feeds occur, form feed plus newline ends an entry, so the plain break inside
    // "b\r\nc" survives. The empty and blank entries at the end are dropped.
    TextZuListe(QStringLiteral("a\f\nb\r\nc\f\n\f\n  "), l);
    EXPECT_EQ(l, (QStringList{QStringLiteral("a"), QStringLiteral("b\r\nc")}));
    // Without form feeds each line is an entry. The list still holds two entries from the call
    // before, so this also shows that it is replaced, not extended.
    TextZuListe(QStringLiteral("eins\r\nzwei\r\n"), l);
    EXPECT_EQ(l, (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
    EXPECT_EQ(ZeilenMarkenWandeln(QStringLiteral("a\f\nb\r\n")), QStringLiteral("a\nb"));
    EXPECT_EQ(ZeilenMarkenWandeln(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(Auswert::CrLfAmEndeEntfernen(QStringLiteral("x\r\n\r\n")), QStringLiteral("x"));
    EXPECT_FALSE(HatInhalt(QStringLiteral("\r\n\n")));
    // A single space counts as content; line breaks alone do not.
    EXPECT_TRUE(HatInhalt(QStringLiteral("\r\n \n")));
    EXPECT_EQ(HexWert(QStringLiteral("ff")), 255);
    struct {
        const char* text;
        double zahl;
        // Only the last run of digits, without sign or decimals: "bis 2,5 cm" gives 5, and "x -4"
        // gives 4 where the number routine gives -4.
        int ganz;
    } enden[] = {
        {"Klasse 12", 12, 12}, {"bis 2,5 cm", 2.5, 5}, {"..3.75", 3.75, 75}, {"ohne", 0, 0}, {"", 0, 0}, {"x -4", -4, 4},
    };
    for (const auto& e : enden) {
        EXPECT_DOUBLE_EQ(ZahlAmEnde(QString::fromUtf8(e.text)), e.zahl) << e.text;
        EXPECT_EQ(GanzzahlAmEnde(QString::fromUtf8(e.text)), e.ganz) << e.text;
    }
    EXPECT_DOUBLE_EQ(TextZuZahl(QStringLiteral("..  7,5 ")), 7.5);
    EXPECT_DOUBLE_EQ(TextZuZahl(QStringLiteral("abc")), 0);
}

TEST(AuswertModelle, GridUndZeilenBestehenDenModelltest) {
    TGridModel g;
    // Attached before the first change, so the tester follows the model through the calls below; a
    // broken model rule ends the run at once.
    QAbstractItemModelTester t1(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    g.SetRows({{QString(), QStringLiteral("Nennung")}, {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("3")}});
    // The longest row sets the width: the first has two cells, the second three.
    EXPECT_EQ(g.ColCount(), 3);
    // Cell and SetCell take the column first, while index takes the row first.
    EXPECT_EQ(g.Cell(2, 1), QStringLiteral("3"));
    g.SetCell(1, 0, QStringLiteral("Kopf"));
    // Two columns, four rows. Column 2 and its "3" are lost, and reading outside the grid gives
    // empty text.
    g.SetSize(2, 4);
    EXPECT_EQ(g.Cell(1, 0), QStringLiteral("Kopf"));
    EXPECT_TRUE(g.Cell(2, 1).isEmpty());
    g.SetEditableColumns({1});
    EXPECT_TRUE(g.flags(g.index(1, 1)) & Qt::ItemIsEditable);
    // Row 0 is the heading and stays read-only even in an editable column.
    EXPECT_FALSE(g.flags(g.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(g.setData(g.index(2, 1), QStringLiteral("neu")));
    EXPECT_EQ(g.Cell(1, 2), QStringLiteral("neu"));

    TZeilenModell z;
    QAbstractItemModelTester t2(&z, QAbstractItemModelTester::FailureReportingMode::Fatal);
    z.SetText(QStringLiteral("eins\r\nzwei\n\ndrei\rvier\r\n"));
    // "\r\n", "\n" and "\r" each end a line. The empty line counts, but the final break opens no
    // sixth one.
    ASSERT_EQ(z.Zeilen(), 5);
    EXPECT_EQ(z.Zeile(0), QStringLiteral("eins"));
    EXPECT_EQ(z.Zeile(2), QString());
    EXPECT_EQ(z.Zeile(4), QStringLiteral("vier"));
    z.Clear();
    EXPECT_EQ(z.rowCount(), 0);
}
