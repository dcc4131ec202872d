// The frequency table of a list answer (type A) names each counted number by its list's entry, also
// when the question's items field holds a text of its own; a list pasted in as more than 32 answers
// has no entries and keeps its items.
#include "main/eval/core/tabellen.h"

#include <gtest/gtest.h>

TEST(TabelleListe, ListAnswersAreNamedByTheirEntries) {
    TFrage land;
    land.Typ = QLatin1Char('A');
    land.items = 1;
    land.itemText = {QStringLiteral("Land")};
    land.DropDownText = {QStringLiteral("--;- bitte wählen -"), QStringLiteral("Bayern;Bayern"),
                         QStringLiteral("Berlin;Berlin"), QStringLiteral("Hamburg;Hamburg;Nord")};
    TFrage eingefuegt;
    eingefuegt.Typ = QLatin1Char('A');
    eingefuegt.items = 3;
    eingefuegt.itemText = {QStringLiteral("rot"), QStringLiteral("grün"), QStringLiteral("blau")};
    TMM mm;
    mm.fGruppencount = 3;
    // counters: no answer, entries 1..3, base, two spare
    const QList<TLong> zaehler{TLong{0}, TLong{3}, TLong{1}, TLong{2}, TLong{6}, TLong{0}, TLong{0}};
    const struct {
        const TFrage* frage;
        QStringList namen;
    } faelle[] = {
        {&land, {QStringLiteral("Bayern"), QStringLiteral("Berlin"), QStringLiteral("Hamburg")}},
        {&eingefuegt, {QStringLiteral("rot"), QStringLiteral("grün"), QStringLiteral("blau")}},
    };
    for (const auto& f : faelle) {
        const THaeufigkeitsTabelle t = TabelleBerechnen(mm, *f.frage, zaehler, {});
        ASSERT_GE(t.zeilen.size(), 4);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(t.zeilen[k].value(0), QString::number(k));
            EXPECT_EQ(t.zeilen[k].value(1).trimmed(), f.namen.at(k - 1)) << k;
        }
    }
}
