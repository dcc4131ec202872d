// The question builder's rules without a window: item codes, lists of terms, pasted answers.
#include "designfixture.h"
#include "main/design/core/aufbauregeln.h"

#include <gtest/gtest.h>

// Checks the builder's rules as plain functions, with neither a window nor a survey: the codes of
// answer rows, lists of terms built from typed, stored or pasted text, and settings lists put into
// a new question order. The first two tests are tables worked through by one loop, so a further
// case is just a further row.
TEST(Aufbauregeln, ItemCodes) {
    struct Fall {
        QChar typ;
        int rows, start;
        bool ab;
        QString codes;
    };
    const Fall faelle[] = {
        {'a', 3, 1, false, "a,b,c"},
        {'w', 2, 1, false, "A,B"},
        {'A', 3, 1, false, "1,2,3"},
        {'s', 5, -2, false, "-2,-1,0,1,2"},
        {'s', 4, 1, true, "4,3,2,1"},
        {'f', 2, 1, false, ","},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ItemCodes(f.typ, f.rows, f.start, f.ab).join(','), f.codes) << f.codes.toStdString();
    // The letters end after 26 rows and numbering starts at 1, so index 39 gives 39 - 26 + 1 = 14.
    const QStringList lang = ItemCodes('a', 40);
    EXPECT_EQ(lang.at(25), "z");
    EXPECT_EQ(lang.at(26), "1");
    EXPECT_EQ(lang.at(39), "14");
}

TEST(Aufbauregeln, ListsOfTerms) {
    struct Fall {
        const char* name;
        // Holding the call as a lambda lets functions with different parameters share one table.
        std::function<QStringList()> rechnen;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"Enter vervollständigt", [] { return ListeFormatieren({"Chor", "2\tTheater", "", " ", "x"}); },
         {"-1;- bitte wählen -", "Chor;Chor", "2;Theater", "x"}},
        {"Enter ohne Ergänzung", [] { return ListeFormatieren({"--;- bitte wählen -", "1;a", ""}); },
         {"--;- bitte wählen -", "1;a"}},
        {"Datei mit Trenner", [] { return ListeAusDatei("Wert=Text\n1=eins\n\n2=zwei\n"); },
         {"-------;-- bitte wählen --", "1;eins", "2;zwei"}},
        {"Datei ohne Trenner", [] { return ListeAusDatei("eins\r\n\r\nzwei"); },
         {"-------;-- bitte wählen --", "eins;eins", "zwei;zwei"}},
        {"Freitext gespeichert", [] { return FreitextListe({"--;bitte", "Chor", "", " ", "2;Theater"}); },
         {"--;bitte", "Chor;Chor", "2;Theater"}},
        {"Liste aus Antworten", [] { return ListeAusAntworten({"a", "b"}); }, {"--;- bitte wählen -", "a;a", "b;b"}},
        {"Liste behält Werte", [] { return ListeAusAntworten({"A", "B", "C"}, {"-;wählen", "7;a", "8;b"}); },
         {"-;wählen", "7;A", "8;B", "C;C"}},
        {"Einfügen: zweite Felder", [] { return AntwortenAusText("--;Bitte wählen\n1;rot\n\n2;grün\n"); },
         {"rot", "grün"}},
        {"Einfügen: ganze Zeilen", [] { return AntwortenAusText("sehr gut\ngut\nmittel"); },
         {"sehr gut", "gut", "mittel"}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.rechnen(), f.erwartet) << f.name;
}

TEST(Aufbauregeln, SettingsListsFollowTheNewOrder) {
    // The second argument gives the old question numbers in their new order: 4,1,3,2 picks 5, 1,
    // the empty third entry and 0. An empty or absent entry becomes a blank, so the list keeps one
    // field per question.
    EXPECT_EQ(ListeUmsortieren("1;0;;5", {4, 1, 3, 2}), "5;1; ;0");
    EXPECT_EQ(ListeUmsortieren("a;b", {2, 1, 3}), "b;a; ");
}
