// A survey from questionnaire grid rows, checked with sqlite3, and read back into rows; a row that
// does not convert creates nothing.
#include "catalogue/core/fragebogenerzeugen.h"
#include "catalogue/core/fragebogenlesen.h"

#include "common/surveydb/tableform.h"

#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

using G = TFrageGitter;

// Builds surveys from grid rows with FragebogenErzeugen and queries the database for what was
// really stored. fuenfZeilen gives one row for each of five question types, filled by zeile with
// neutral values and then with cells that the type ignores or corrects. The success test looks at
// the database, then at the caller's rows, then at what FragebogenZeilenLesen makes of the same
// file. The other tests spoil a single cell, or refuse to overwrite, and check what is left
// untouched.
G::Zeile zeile(const QString& typ, const QString& anzahl, const QString& frage, const QString& items = {}) {
    G::Zeile z;
    for (int c = 0; c < G::Spalten; ++c)
        z << QString();
    // This 99 is not stored: the questions come out as 1 to 5, so the number follows the position
    // of the row and not this cell.
    z[G::colNr] = "99";
    z[G::colTyp] = typ;
    z[G::colAnzahl] = anzahl;
    z[G::colFrage] = frage;
    z[G::colItems] = items;
    // These columns need a number even where the type has no use for it, since an empty cell is
    // refused, as the colStellen case below shows.
    for (int c : {G::colMinskala, G::colMaxskala, G::colStellen})
        z[c] = "1";
    z[G::colMinwert] = z[G::colMaxwert] = "0";
    z[G::colSpaltenmass] = "300";
    return z;
}

// Several cells do not suit their row's type. The s row claims a Maxskala of 99 with five items
// and ends at 5, and its Sonstiges is stored as 0; the same happens to OhneMitte in the a row and
// Sonstiges in the f row. The truth words vary in letter case, and the m row writes one number
// with a comma and one with a point.
QList<G::Zeile> fuenfZeilen() {
    QList<G::Zeile> rows;
    G::Zeile a = zeile("a", "3", "Farbe?", "rot;grün;blau");
    a[G::colSonstiges] = "Wahr";
    a[G::colOhneMitte] = "Wahr";
    G::Zeile s = zeile("s", "5", "Wie zufrieden?", "1;2;3;4;5");
    s[G::colMaxskala] = "99";
    s[G::colSonstiges] = "wahr";
    s[G::colOhneMitte] = "WAHR";
    s[G::colAbsteigend] = "Wahr";
    G::Zeile f = zeile("f", "1", "Was noch?<CR><LF>Bitte ausführlich.");
    f[G::colSonstiges] = "Wahr";
    f[G::colDropdown] = "WAHR";
    f[G::colErweitert] = "erw";
    G::Zeile m = zeile("m", "1", "Wie viel?");
    m[G::colMinwert] = "1,5";
    m[G::colMaxwert] = "10.25";
    m[G::colStellen] = "2";
    G::Zeile w = zeile("w", "2", "Was davon?", "a<SEMI>b;c");
    w[G::colKurzitems] = "ab;c";
    rows << a << s << f << m << w;
    return rows;
}

class ErzeugenTest : public TempDirTest {
protected:
    TTableForm tf;
    TestPrompt prompt{true};
};

} // namespace

TEST_F(ErzeugenTest, FiveRowsBecomeQuestionsOneToFiveWithTheRowRules) {
    QList<G::Zeile> rows = fuenfZeilen();
    const QString qdf = path("neu/Komponiert.qdf");
    QString fehler;
    ASSERT_TRUE(FragebogenErzeugen(tf, qdf, rows, &fehler)) << fehler.toStdString();
    EXPECT_EQ(sqlite(qdf, "SELECT Nr, Typ, Itemcount, Minskala, Maxskala, Sonstiges, noCenter, descending, Dropdown "
                          "FROM questions ORDER BY Nr"),
              "1|a|3|1|1|1|0|0|0\n"
              "2|s|5|1|5|0|1|1|0\n"
              "3|f|1|1|1|0|0|0|1\n"
              "4|m|1|1|1|0|0|0|0\n"
              "5|w|2|1|1|0|0|0|0");
    EXPECT_EQ(sqlite(qdf, "SELECT MinWert || ' ' || MaxWert || ' ' || Stellen FROM questions WHERE Nr = 4"), "1.5 10.25 2");
    // The query turns CR and LF into visible text, so the one real line feed expected here
    // separates the two result rows. The cell of question 5 is split at its bare semicolon only;
    // the SEMI marker then becomes a semicolon inside the first item, "a;b".
    EXPECT_EQ(sqlite(qdf, "SELECT replace(replace(Items, char(13), '\\r'), char(10), '\\n') FROM questions WHERE Nr IN (1, 5) "
                          "ORDER BY Nr"),
              "rot\\r\\ngrün\\r\\nblau\na;b\\r\\nc");
    EXPECT_EQ(sqlite(qdf, "SELECT Frage = 'Was noch?' || char(13) || char(10) || 'Bitte ausführlich.', Erweitert FROM "
                          "questions WHERE Nr = 3"),
              "1|erw");
    EXPECT_EQ(sqlite(qdf, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'nridx'"), "1");
    // The grid keeps what the rules wrote.
    EXPECT_EQ(rows.at(1).at(G::colMaxskala), "5");
    // zeile left this cell empty; the rules write the false value into the caller's row as a word.
    EXPECT_EQ(rows.at(2).at(G::colOhneMitte), "falsch");

    // Read back into rows: line breaks as stored, items joined again, truth values as words; the
    // comment of a group member other than its first is not shown.
    sqlite(qdf, "UPDATE questions SET Gruppe = 1, Kommentar = 'Hinweis' || char(13) || char(10) || char(13) || char(10) "
                "WHERE Nr IN (1, 2)");
    QList<G::Zeile> gelesen;
    ASSERT_TRUE(FragebogenZeilenLesen(tf, qdf, gelesen, &fehler)) << fehler.toStdString();
    ASSERT_EQ(gelesen.size(), 5);
    // The blank lines stored after "Hinweis" are cut off on reading.
    EXPECT_EQ(gelesen.at(0).at(G::colHinweise), "Hinweis");
    EXPECT_EQ(gelesen.at(1).at(G::colHinweise), "");
    EXPECT_EQ(gelesen.at(2).at(G::colFrage), "Was noch?\r\nBitte ausführlich.");
    EXPECT_EQ(gelesen.at(4).at(G::colItems), "a<SEMI>b;c");
    EXPECT_EQ(gelesen.at(2).at(G::colDropdown), "Wahr");
    EXPECT_EQ(gelesen.at(0).at(G::colNr), "1");
    // An empty result means no complaint, so rows read back pass the check without further
    // editing.
    EXPECT_EQ(ZeilenPruefen(gelesen), QString());
}

TEST_F(ErzeugenTest, ARowThatDoesNotConvertCreatesNothing) {
    struct Fall {
        // zeile counts from 0 while the message counts from 1: index 2 is reported as "Zeile 3".
        int zeile, spalte;
        QString wert;
        QString meldung;
    };
    const QList<Fall> faelle = {
        {2, G::colTyp, "", "Zeile 3: \"\" ist kein Fragetyp!"},
        {2, G::colTyp, "q", "Zeile 3: \"q\" ist kein Fragetyp!"},
        {3, G::colMinwert, "abc", "Zeile 4: \"abc\" in der Spalte Minwert ist keine Zahl!"},
        {0, G::colAnzahl, "x", "Zeile 1: \"x\" in der Spalte Anzahl ist keine ganze Zahl!"},
        {4, G::colStellen, "", "Zeile 5: \"\" in der Spalte Stellen ist keine ganze Zahl!"},
        {0, G::colItems, "rot;grün", "Zeile 1: 2 Items passen nicht zur Anzahl 3!"},
        {4, G::colItems, "a;b;c", "Zeile 5: 3 Items passen nicht zur Anzahl 2!"},
    };
    for (const Fall& f : faelle) {
        // Fresh rows for each case. Index 1 starts with Maxskala 99, which a successful run turns
        // into 5; it stays 99 even when the fault sits in a later row, so no partial correction
        // reaches the caller.
        QList<G::Zeile> rows = fuenfZeilen();
        rows[f.zeile][f.spalte] = f.wert;
        const QString qdf = path("kaputt/Neu.qdf");
        QString fehler;
        EXPECT_FALSE(FragebogenErzeugen(tf, qdf, rows, &fehler));
        EXPECT_EQ(fehler, f.meldung);
        EXPECT_FALSE(QFileInfo::exists(qdf));
        // Nothing of the grid was changed either.
        EXPECT_EQ(rows.at(1).at(G::colMaxskala), "99");
    }
}

TEST_F(ErzeugenTest, DecliningToReplaceAnExistingSurveyKeepsIt) {
    QList<G::Zeile> rows = fuenfZeilen();
    const QString qdf = path("Da.qdf");
    ASSERT_TRUE(FragebogenErzeugen(tf, qdf, rows));
    prompt.answer = mrNo;
    // With one row fewer a replaced survey would count 4 questions, so the 5 below shows that the
    // old file was kept.
    rows.removeLast();
    EXPECT_FALSE(FragebogenErzeugen(tf, qdf, rows));
    EXPECT_EQ(sqlite(qdf, "SELECT count(*) FROM questions"), "5");
}
