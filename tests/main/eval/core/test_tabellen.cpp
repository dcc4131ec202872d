// Frequency, cross and coupling tables from counting results.
#include "main/eval/core/tabellen.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Switches the default locale to German for one scope. The member is filled before the constructor
// body runs, so it keeps the old default, which the destructor restores even when an ASSERT leaves
// the test early.
struct Deutsch {
    QLocale vorher;
    Deutsch() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~Deutsch() { QLocale::setDefault(vorher); }
};

QList<TLong> zaehler(std::initializer_list<qint32> werte) {
    QList<TLong> z;
    for (qint32 w : werte)
        z << TLong{w};
    return z;
}

// Builds a choice question with the texts "Antwort 1", "Antwort 2" and so on. The lowest value is
// 1; the scale tests below set their own.
TFrage auswahl(QChar typ, int items) {
    TFrage f;
    f.Typ = typ;
    f.items = items;
    for (int i = 1; i <= items; ++i)
        f.itemText << QStringLiteral("Antwort %1").arg(i);
    f.min = 1;
    return f;
}

} // namespace

TEST(Tabellen, EinfachwahlMitOhneAntwort) {
    Deutsch de;
    TFrage f = auswahl('a', 4);
    TMM mm;
    mm.fGruppencount = 4;
    mm.fInclNos = true;
    // counters: no answer, a..d, base, two spare
    const THaeufigkeitsTabelle t = TabelleBerechnen(mm, f, zaehler({2, 3, 2, 2, 1, 10, 0, 0}), {});
    // Heading, four categories, the row for no answer and the sum make seven rows.
    ASSERT_EQ(t.zeilen.size(), 7);
    EXPECT_EQ(t.zeilen[0], (QStringList{"", "Nennung", "Anzahl"}));
    // Category texts are padded with blanks to 14 characters, and the comparison includes them.
    EXPECT_EQ(t.zeilen[1], (QStringList{"a", QStringLiteral("Antwort 1").leftJustified(14), "3"}));
    EXPECT_EQ(t.zeilen[4][0], QStringLiteral("d"));
    EXPECT_EQ(t.zeilen[5], (QStringList{"", "ohne Antwort", "2"}));
    EXPECT_EQ(t.zeilen[6], (QStringList{"", "Summe", "10"}));
    EXPECT_EQ(t.beschriftungen.size(), 6);

    // Now the counters hold hundredths of a percent: 1250 becomes "  12,5%" and the base of 10000
    // becomes " 100,0%". The heading and the last row change their labels too, and without
    // fInclNos the row for no answer is gone.
    mm.fProzentual = true;
    mm.fInclNos = false;
    const THaeufigkeitsTabelle p = TabelleBerechnen(mm, f, zaehler({0, 1250, 5000, 2500, 1250, 10000, 0, 0}), {});
    EXPECT_EQ(p.zeilen[0][2], QStringLiteral("Anteil"));
    EXPECT_EQ(p.zeilen[1][2], QStringLiteral("  12,5%"));
    EXPECT_EQ(p.zeilen.last(), (QStringList{"", "Anteil", " 100,0%"}));
}

TEST(Tabellen, SortierungMitGleichstand) {
    struct {
        QList<qint32> werte; // counters 1..n
        // 1 sorts the smallest count first, -1 is the exact reverse including the order of ties,
        // and 0 keeps the order of the question.
        int zustand;
        QList<int> folge;
    } faelle[] = {
        {{5, 3, 5}, 1, {2, 1, 3}},
        {{5, 3, 5}, -1, {3, 1, 2}},
        {{5, 3, 5}, 0, {1, 2, 3}},
        // Ties go by the text of the category number: "10" before "2".
        {{1, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 1, {1, 10, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& f : faelle) {
        // Slot 0 is the counter for no answer. It must come first so that category n stands at
        // index n, and it takes no part in the sorting.
        QList<TLong> z{TLong{0}};
        for (qint32 w : f.werte)
            z << TLong{w};
        EXPECT_EQ(SortierFolge(z, int(f.werte.size()), f.zustand), f.folge);
    }
}

TEST(Tabellen, KlassenTexte) {
    Deutsch de;
    TMM mm;
    mm.fKlassenZahl = 10;
    mm.fMin = 0;
    mm.fMax = 100;
    mm.fAbstand = 10;
    QStringList l = KlassenTexteBilden(mm);
    ASSERT_EQ(l.size(), 10);
    // Whole-number classes end one below the next lower limit, 0 + 10 - 1 = 9. The last class
    // takes in the maximum, so it reads "90 .. 100" and not "90 .. 99".
    EXPECT_EQ(l.first(), QStringLiteral("0 .. 9"));
    EXPECT_EQ(l.at(1), QStringLiteral("10 .. 19"));
    EXPECT_EQ(l.last(), QStringLiteral("90 .. 100"));
    // With decimals there is no next smaller value to print, so the upper limit is the next lower
    // one with "<" before it. The last class includes its limit and has a blank in place of the
    // sign.
    mm.fStellen = 2;
    mm.fKlassenZahl = 2;
    mm.fMax = 3;
    mm.fMin = 1;
    mm.fAbstand = 1;
    l = KlassenTexteBilden(mm);
    EXPECT_EQ(l, (QStringList{"1,00 .. <2,00", "2,00 ..  3,00"}));
    // One class for each value, counted up from fMin = 1, and each text is a single number.
    mm.fEinerKlassen = true;
    mm.fStellen = 0;
    mm.fKlassenZahl = 3;
    EXPECT_EQ(KlassenTexteBilden(mm), (QStringList{"1", "2", "3"}));

    struct {
        const char* text;
        const char* kurz;
    } kuerzen[] = {
        {"10 .. 9", ""}, {"5 .. 5", "5"}, {"1,50.. <2,00", "1,50.. <2,00"}, {"3,5.. <3,5", "3,5"},
        {"Antwort", "Antwort"}, {"20 .. 29", "20 .. 29"},
    };
    // A range whose lower end lies above its upper end becomes empty, and one with equal ends
    // shrinks to one number, also with "<" before the upper end. Other texts pass unchanged.
    for (const auto& k : kuerzen)
        EXPECT_EQ(KlassenTextKuerzen(QString::fromUtf8(k.text)).toStdString(), k.kurz) << k.text;
}

TEST(Tabellen, ZahlfrageMitEinheitUndManuellenKlassen) {
    Deutsch de;
    TFrage f;
    f.Typ = 'm';
    f.Masseinheit = QStringLiteral("Minuten");
    TMM mm;
    mm.fKlassenZahl = 10;
    mm.fGruppencount = 10;
    mm.fMax = 100;
    mm.fAbstand = 10;
    // Ten classes and the four other counters: no answer, base and two spare.
    QList<TLong> z(14, TLong{1});
    THaeufigkeitsTabelle t = TabelleBerechnen(mm, f, z, {});
    EXPECT_EQ(t.zeilen[1][1], QStringLiteral("0 .. 9"));
    // The unit, padded to 14 characters, stands on the last class; the first has none.
    EXPECT_EQ(t.zeilen[10][1], QStringLiteral("90 .. 100 ") + QStringLiteral("Minuten").leftJustified(14));
    EXPECT_EQ(t.klassenTexte.size(), 10);

    mm.fUserKlassen = true;
    mm.fKlassenZahl = mm.fGruppencount = 3;
    THaeufigkeitsOptionen o;
    o.untergrenze = QStringLiteral("0");
    // Entry 0 is a heading, not a limit. Each upper limit is exclusive and also starts the next
    // class: 10, 5 and 60 give 0 .. 9, 10 .. 4 and 5 .. 59.
    o.manuelleGrenzen = {QStringLiteral("obere Grenze"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("60")};
    t = TabelleBerechnen(mm, f, z, o);
    EXPECT_EQ(t.zeilen[1][1], QStringLiteral("0 .. 9"));
    EXPECT_EQ(t.zeilen[2][1], QString()); // 10 .. 4: lower end above the upper one
    EXPECT_TRUE(t.zeilen[3][1].startsWith(QStringLiteral("5 .. 59 ")));
}

TEST(Tabellen, SkalenCodes) {
    TFrage f = auswahl('s', 5);
    // A scale code is the lowest value plus the position less one: item 5 gives -2 + 4 = 2, shown
    // as "+2". Zero gets a blank in place of the sign so that the width stays two.
    f.min = -2;
    EXPECT_EQ(KategorieCode(f, 1, false), QStringLiteral("-2"));
    EXPECT_EQ(KategorieCode(f, 3, false), QStringLiteral(" 0"));
    EXPECT_EQ(KategorieCode(f, 5, false), QStringLiteral("+2"));
    EXPECT_EQ(KategorieCode(f, 5, true), QStringLiteral("5"));
    EXPECT_EQ(KategorieCode(auswahl('w', 3), 2, false), QStringLiteral("B"));
    // The letters end at 26, then digits follow: item 28 gives 28 - 26 = 2.
    EXPECT_EQ(KategorieCode(auswahl('a', 30), 28, false), QStringLiteral("2"));
}

TEST(Tabellen, KreuztabelleMitBasis) {
    TZaehlForm z;
    TMM a, b;
    a.fGruppencount = 3;
    b.fGruppencount = 2;
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 3; ++r)
            z.KreuzFeld[std::size_t(c)][std::size_t(r)] = c * 10 + r;
    const QStringList la{"a1", "a2", "a3", "Summe"}, lb{"b1", "b2", "Summe"};
    QList<QStringList> g = KreuztabelleBerechnen(z, a, b, la, lb, {});
    ASSERT_EQ(g.size(), 4);    // rows
    ASSERT_EQ(g[0].size(), 5); // columns
    EXPECT_EQ(g[0][1], QStringLiteral("a1"));
    EXPECT_EQ(g[2][0], QStringLiteral("b2"));
    // The result is addressed by row first, the other way round from KreuzFeld, and its row 0 and
    // column 0 hold the labels.
    EXPECT_EQ(g[2][3], QStringLiteral("32"));

    a.fProzentual = true;
    TKreuzOptionen o;
    o.basisZeigen = true;
    o.modus = 2; // "Spalten"
    g = KreuztabelleBerechnen(z, a, b, la, lb, o);
    EXPECT_EQ(g[3][0], QStringLiteral("[n]"));
    EXPECT_EQ(g[3][1], QStringLiteral("[13]"));
    // The corner adds the bases of the three columns, 13 + 23 + 33 = 69; it does not take the 43
    // stored in the sum column.
    EXPECT_EQ(g[3][4], QStringLiteral("[%1]").arg(13 + 23 + 33));
    o.modus = 1; // "Zeilen"
    g = KreuztabelleBerechnen(z, a, b, la, lb, o);
    EXPECT_EQ(g[0][4], QStringLiteral("[n]"));
    // With rows as the basis, the bases move to the last column: column 4, row 1 holds 41.
    EXPECT_EQ(g[1][4], QStringLiteral("[41]"));
    o.modus = 0;
    // Without a row or column basis the corner shows this number, not a counter.
    o.anzahl = 77;
    g = KreuztabelleBerechnen(z, a, b, la, lb, o);
    EXPECT_EQ(g[3][4], QStringLiteral("[77]"));
}

TEST(Tabellen, Kopplungstabelle) {
    TFrage erste = auswahl('s', 3);
    erste.MinSkala = 0;
    // An item without text is headed by its scale value: MinSkala 0 plus index 1 gives "1".
    erste.itemText[1].clear();
    QList<TKoppelZeile> zeilen{{4, QStringLiteral("Mathe"), {1, 2, 3}, 6}, {7, QStringLiteral("Deutsch"), {3, 2}, 5}};
    const QList<QStringList> g = KopplungTabelleBerechnen(zeilen, erste, false, 3, false);
    EXPECT_EQ(g[0], (QStringList{"Nr", "Merkmal", "Antwort 1", "1", "Antwort 3", "Summe"}));
    EXPECT_EQ(g[1], (QStringList{"4", "Mathe", "1", "2", "3", "6"}));
    // This row has only two counts for three items; the gap is filled with an empty cell so that
    // the sum stays in its column.
    EXPECT_EQ(g[2], (QStringList{"7", "Deutsch", "3", "2", "", "5"}));
}
