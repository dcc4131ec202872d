// Regrouping rows, the stored group text, the default scale grouping and the class grid.
#include "main/eval/core/gruppen.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Builds grid rows from pairs of name and members and fills up with empty rows to n, since
// comparisons below cover the whole list, including the empty rows at its end.
QList<TGruppenZeile> zeilen(std::initializer_list<std::pair<const char*, const char*>> z, int n) {
    QList<TGruppenZeile> out;
    for (const auto& [name, mitglieder] : z)
        out << TGruppenZeile{QString::fromUtf8(name), QString::fromUtf8(mitglieder)};
    while (out.size() < n)
        out << TGruppenZeile{};
    return out;
}

// Makes a scale question of type 's' whose items are labelled "Stufe 1", "Stufe 2" and so on, so
// group names taken from item texts can be recognised.
TFrage skala(int items) {
    TFrage f;
    f.Typ = 's';
    f.items = items;
    for (int i = 1; i <= items; ++i)
        f.itemText << QStringLiteral("Stufe %1").arg(i);
    return f;
}

} // namespace

TEST(Gruppen, ZeilenBearbeiten) {
    // A click on row 5 below two filled rows edits row 3.
    QList<TGruppenZeile> z = zeilen({{"eins", "a"}, {"zwei", "b"}}, 6);
    EXPECT_EQ(GruppenZielzeile(z, 5), 3);
    // Rows count from 1. A filled row is edited where it is, and in an empty grid a click on row 4
    // goes to row 1.
    EXPECT_EQ(GruppenZielzeile(z, 2), 2);
    EXPECT_EQ(GruppenZielzeile(zeilen({}, 6), 4), 1);

    // Item b moves to the group of row 3; row 2 loses it and its name, and row 3 moves up.
    GruppeSetzen(z, 3, QStringLiteral("neu"), QStringLiteral("bc"));
    EXPECT_EQ(z, zeilen({{"eins", "a"}, {"neu", "bc"}}, 6));
    // A group without members loses its name.
    GruppeSetzen(z, 1, QStringLiteral("eins"), QString());
    // With row 1 emptied, "neu" moves up into it, so the used rows always stand together at the
    // top.
    EXPECT_EQ(z, zeilen({{"neu", "bc"}}, 6));
    // Names cannot take the separators of the stored text.
    GruppeSetzen(z, 2, QStringLiteral("a;b|c\r\nd"), QStringLiteral("d"));
    // Index 1 is row 2, because the list counts from 0. The semicolon, the bar and both characters
    // of the line break are dropped from the name.
    EXPECT_EQ(z[1].name, QStringLiteral("abcd"));
}

TEST(Gruppen, TempTextUndGespeicherterText) {
    QString name, mitglieder;
    // A scale's 11th position is the member character ";": members start after the first ";".
    GruppenTempLesen(QStringLiteral("hoch;9:;"), name, mitglieder);
    EXPECT_EQ(name, QStringLiteral("hoch"));
    EXPECT_EQ(mitglieder, QStringLiteral("9:;"));
    // Positions on a scale are characters counting on from "1", so "9", ":" and ";" are the 9th,
    // 10th and 11th. Stored they become the letters I, J and K.
    EXPECT_EQ(MitgliederGespeichert('s', mitglieder), QStringLiteral("IJK"));
    // Members of type 'a' are shown in lower case, while those of type 'w' keep their capitals.
    EXPECT_EQ(MitgliederAnzeige('a', QStringLiteral("AC")), QStringLiteral("ac"));
    EXPECT_EQ(MitgliederAnzeige('w', QStringLiteral("AC")), QStringLiteral("AC"));
    EXPECT_EQ(GruppenTempText(QStringLiteral("x|y"), QStringLiteral("ab")), QStringLiteral("xy;ab"));

    TFrage f = skala(12);
    QList<TGruppenZeile> z = zeilen({{"gut;|", "12"}, {"", ";"}}, 12);
    // Forms the groups from the rows and also corrects the rows. "gut;|" loses its separators, and
    // the nameless second row is called "Wahl 2" after its number, in the question as well as in
    // z.
    ASSERT_TRUE(GruppenAusZeilenBilden(f, z));
    EXPECT_EQ(f.GruppenText, (QStringList{"gut", "Wahl 2"}));
    EXPECT_EQ(f.GruppenWahl, (QStringList{"AB", "K"}));
    EXPECT_EQ(z[1].name, QStringLiteral("Wahl 2"));
    // The stored text has three parts divided by "|": the names, the members in the same order,
    // each entry closed by a line break, and then the text passed in.
    EXPECT_EQ(GruppenTextBilden(f, QStringLiteral("1")), QStringLiteral("gut\r\nWahl 2\r\n|AB\r\nK\r\n|1"));

    // Writing back rows that are all empty removes the question's groups altogether.
    GruppenZurueckschreiben(f, zeilen({}, 12));
    EXPECT_TRUE(f.GruppenText.isEmpty());
    EXPECT_TRUE(f.GruppenWahl.isEmpty());
}

TEST(Gruppen, SkalaOhneMitte) {
    struct {
        int items;
        // Each remaining item becomes a group of its own. Position C is left out both for 5 items,
        // where it is the true middle, and for 4, where it is the upper of the two middle ones.
        QStringList wahl;
    } faelle[] = {{5, {"A", "B", "D", "E"}}, {4, {"A", "B", "D"}}};
    for (const auto& fall : faelle) {
        TFrage f = skala(fall.items);
        f.noCenter = true;
        ASSERT_TRUE(MittenloseGruppierung(f));
        EXPECT_EQ(f.GruppenWahl, fall.wahl);
        EXPECT_EQ(f.GruppenText.first(), QStringLiteral("Stufe 1"));
        EXPECT_FALSE(f.gruppiert);
        EXPECT_FALSE(MittenloseGruppierung(f)); // a first group name exists now
    }
    // Without noCenter there is no middle to leave out, so the function declines.
    TFrage ohne = skala(5);
    EXPECT_FALSE(MittenloseGruppierung(ohne));
}

TEST(Gruppen, LetzteGruppierung) {
    TFragenliste l;
    // Fills index 0, so that the questions under test stand at 1, 2 and 3 and a result of 0 can
    // mean that nothing was found.
    l.append();
    TFrage* q1 = l.append();
    *q1 = skala(5);
    q1->GruppenText = {QStringLiteral("oben")};
    TFrage* q2 = l.append();
    *q2 = skala(4);
    q2->GruppenText = {QStringLiteral("anders")};
    TFrage* q3 = l.append();
    *q3 = skala(5);
    // The search goes back from question 3. Question 2 has groups but only 4 items, so it is
    // passed over, and question 1 with the same 5 items is returned.
    EXPECT_EQ(LetzteGruppierungFinden(l, 3), 1);
    EXPECT_EQ(LetzteGruppierungFinden(l, 1), 0);
}

TEST(Klassen, GridUndSpeichern) {
    // Keeps the default locale, which holds for the whole process, so that the last line can
    // restore it.
    QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TMM mm;
    mm.fKlassenZahl = 10;
    mm.fMax = 100;
    mm.fAbstand = 10;
    TKlassenGrid g = KlassenGridBerechnen(mm, {}, false);
    // Ten classes give eleven rows, as row 0 holds the column titles.
    ASSERT_EQ(g.zeilen.size(), 11);
    EXPECT_EQ(g.zeilen[0], (QStringList{"", "berechnet", "obere Grenze"}));
    EXPECT_EQ(g.zeilen[1], (QStringList{"1", "0 .. 9", "10"}));
    // The last limit is 101, one above fMax, so that the largest value 100 still falls into the
    // class.
    EXPECT_EQ(g.zeilen[10], (QStringList{"10", "90 .. 101", "101"}));
    EXPECT_EQ(g.beschriftungen.first(), QStringLiteral("0 .. 9"));
    // Limits already shown stay.
    QStringList grenzen(11);
    grenzen[10] = QStringLiteral("200");
    grenzen[1] = QStringLiteral("5");
    // The third argument makes the limits passed in count. Their list is indexed by row number, so
    // entry 0 stays unused.
    g = KlassenGridBerechnen(mm, grenzen, true);
    EXPECT_EQ(g.zeilen[1][2], QStringLiteral("5"));
    EXPECT_EQ(g.beschriftungen.last(), QStringLiteral("200"));

    TFrage f;
    f.Typ = 'm';
    KlassenSpeichern(f, 3, true, 0, {QString(), "10", "20", "30"});
    // Three limits give four texts: the empty one at the end stands after the last limit, while
    // KlassenZahl stays 3.
    EXPECT_EQ(f.GruppenText, (QStringList{"10", "20", "30", ""}));
    EXPECT_TRUE(f.userKlassen);
    EXPECT_EQ(f.KlassenZahl, 3);
    QLocale::setDefault(vorher);
}
