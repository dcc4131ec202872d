// Cell texts of the raw-data list for every question type and display choice, and the column list.
#include "common/surveydb/frage.h"
#include "rawlist/urlistspalte.h"
#include "rawlist/zelltext.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// The item count is taken from the text list, so the two agree. An empty list gives a question
// with zero items, which is enough for the free-text and drop-down cases.
TFrage frage(QChar typ, const QStringList& items) {
    TFrage f;
    f.Typ = typ;
    f.items = int(items.size());
    f.itemText = items;
    return f;
}

// The column's type alone picks the kind of cell. minSkala matters for scale columns and itemNr
// for item columns; 0 stands for a column that covers the whole question.
TUrlistSpalte spalte(QChar art, int minSkala = 1, int itemNr = 0) {
    TUrlistSpalte s;
    s.Art = art;
    s.MinSkala = minSkala;
    s.ItemNr = itemNr;
    s.Feld = QStringLiteral("R1");
    return s;
}

// Letters are on for every display choice except plain numbers, so the item displays run with them
// switched on as well. Free texts are embedded by default; a test that needs them hidden switches
// that off itself.
TUrlistAnzeige anzeige(TAntwortDarstellung d, bool skalentexte = false) {
    TUrlistAnzeige a;
    a.Darstellung = d;
    a.Buchstaben = d != TAntwortDarstellung::Zahl;
    a.Skalentexte = skalentexte;
    a.FreiEinbetten = true;
    return a;
}

// Two texts are awkward on purpose: the semicolon in the third has to come out as a comma, and the
// jump mark "->7" at the end of the fifth has to disappear together with the space before it.
const QStringList Farben{QStringLiteral("rot"), QStringLiteral("grün"), QStringLiteral("blau; dunkel"),
                         QStringLiteral("gelb"), QStringLiteral("weiter ->7")};

} // namespace

// One row of the table below. How wert is read depends on the column type: a bit mask for 'a', 'w'
// and 'i', a position counted from 1 for 's', an item number for 'A', and the number itself for
// 'm' and 'M'.
struct ZellFall {
    const char* name;
    QChar art;
    double wert;
    TAntwortDarstellung darstellung;
    int minSkala;
    bool skalentexte;
    const char* erwartet;
};

// GoogleTest finds this function through the argument's type, so it has to stay in the same
// namespace as ZellFall. A failing case is then reported by its name instead of as raw bytes.
void PrintTo(const ZellFall& c, std::ostream* os) {
    *os << c.name;
}

class ZellTextTest : public ::testing::TestWithParam<ZellFall> {
protected:
    // The expected "2.5" needs a decimal point, so the cases must not depend on the locale of the
    // machine.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(ZellTextTest, TextOfStoredAnswer) {
    const ZellFall& c = GetParam();
    // 'i' is a column type, not a question type: it shows one item of a multiple choice. The
    // question is therefore built as 'w' and the column points at item 2. Value 5 is bits 1 and 4,
    // so item 2 (bit 2) is not set and gives "0"; value 6 is bits 2 and 4 and gives "1".
    const TFrage f = frage(c.art == QLatin1Char('i') ? QLatin1Char('w') : c.art, Farben);
    EXPECT_EQ(ZellText(spalte(c.art, c.minSkala, c.art == QLatin1Char('i') ? 2 : 0), c.wert, QString(), &f,
                       anzeige(c.darstellung, c.skalentexte)),
              QString::fromUtf8(c.erwartet));
}

using D = TAntwortDarstellung;
// A scale shows start + position - 1: position 3 gives 2 from start 0, 0 from start -2 and 4 from
// start 2. Its text is still picked by position, so s_xtext pairs the value 4 with the third text.
// Letters are small for a single choice and capital for a multiple choice, where value 5 = 1 + 4
// gives "AC".
INSTANTIATE_TEST_SUITE_P(Arten, ZellTextTest,
                         ::testing::Values(
                             // single choice, item 3 stored as bit 2 (value 4)
                             ZellFall{"a_letters", 'a', 4, D::Buchstaben, 1, false, "c"},
                             ZellFall{"a_number", 'a', 4, D::Zahl, 1, false, "3"},
                             ZellFall{"a_items", 'a', 4, D::Items, 1, false, "blau, dunkel"},
                             ZellFall{"a_xitems", 'a', 4, D::xItems, 1, false, "C - blau, dunkel"},
                             ZellFall{"a_jump_mark_cut", 'a', 16, D::Items, 1, false, "weiter"},
                             ZellFall{"a_no_bit", 'a', 0, D::Zahl, 1, false, "0"},
                             // multiple choice, items 1 and 3 (value 5)
                             ZellFall{"w_letters", 'w', 5, D::Buchstaben, 1, false, "AC"},
                             ZellFall{"w_number", 'w', 5, D::Zahl, 1, false, "5"},
                             ZellFall{"w_items", 'w', 5, D::Items, 1, false, "rot|blau, dunkel"},
                             ZellFall{"w_xitems", 'w', 5, D::xItems, 1, false, "A - rot|C - blau, dunkel"},
                             ZellFall{"w_item_column_2_of_5", 'i', 5, D::Buchstaben, 1, false, "0"},
                             ZellFall{"w_item_column_2_of_6", 'i', 6, D::Buchstaben, 1, false, "1"},
                             // scales at position 3: every start moves the position
                             ZellFall{"s_0_to_4", 's', 3, D::Buchstaben, 0, false, "2"},
                             ZellFall{"s_minus2_to_2", 's', 3, D::Buchstaben, -2, false, "0"},
                             ZellFall{"s_1_to_5", 's', 3, D::Buchstaben, 1, false, "3"},
                             ZellFall{"s_2_to_6", 's', 3, D::Buchstaben, 2, false, "4"},
                             ZellFall{"s_text", 's', 3, D::Items, 2, true, "blau, dunkel"},
                             ZellFall{"s_xtext", 's', 3, D::xItems, 2, true, "4 - blau, dunkel"},
                             ZellFall{"s_text_needs_items_choice", 's', 3, D::Buchstaben, 1, true, "3"},
                             ZellFall{"s_text_missing_gives_value", 's', 9, D::Items, 1, true, "9"},
                             // single choice with many answers: the item number
                             ZellFall{"A_number", 'A', 2, D::Buchstaben, 1, false, "2"},
                             ZellFall{"A_items", 'A', 2, D::Items, 1, false, "grün"},
                             ZellFall{"A_xitems", 'A', 2, D::xItems, 1, false, "2 - grün"},
                             // numbers
                             ZellFall{"m_number", 'm', 2.5, D::Buchstaben, 1, false, "2.5"},
                             ZellFall{"M_number", 'M', 7, D::Buchstaben, 1, false, "7"},
                             // no answer: empty, also for an item column
                             ZellFall{"a_unanswered", 'a', KeinWert, D::Zahl, 1, false, ""},
                             ZellFall{"i_unanswered", 'i', KeinWert, D::Zahl, 1, false, ""},
                             ZellFall{"m_unanswered", 'm', KeinWert, D::Zahl, 1, false, ""},
                             ZellFall{"s_null_marker", 's', -1.65e308, D::Zahl, 1, false, ""}),
                         [](const ::testing::TestParamInfo<ZellFall>& i) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits and underscores. Names such as a_items and
                             // A_items differ only in case.
                             return std::string(i.param.name);
                         });

// The text reaches ZellText separately from the stored value, so each column type decides whether
// the value matters. A carriage return and line feed together become a single <br>.
TEST(ZellTextFrei, FreeTextsAndOtherAnswers) {
    const TFrage f = frage(QLatin1Char('f'), {});
    TUrlistAnzeige a = anzeige(D::Buchstaben);
    const QString text = QStringLiteral("Zeile 1\r\nZeile 2");
    // A free text shows whether or not its answer field is set.
    EXPECT_EQ(ZellText(spalte(QLatin1Char('f')), KeinWert, text, &f, a),
              QStringLiteral("Zeile 1<br>Zeile 2"));
    // Without a text the cell stays empty; the stored 1 is not shown in its place.
    EXPECT_EQ(ZellText(spalte(QLatin1Char('F')), 1, QString(), &f, a), QString());
    // The text of an other answer only when the choice was answered.
    EXPECT_EQ(ZellText(spalte(QLatin1Char('z')), 2, text, &f, a), QStringLiteral("Zeile 1<br>Zeile 2"));
    EXPECT_EQ(ZellText(spalte(QLatin1Char('z')), KeinWert, text, &f, a), QString());
    // With embedding off the cell is empty although both a value and a text are present.
    a.FreiEinbetten = false;
    EXPECT_EQ(ZellText(spalte(QLatin1Char('f')), 1, text, &f, a), QString());
}

TEST(ZellTextListe, DropDownTextsAndDataExport) {
    // This test does not use the fixture, so it sets the locale itself; "3.5" below depends on it.
    QLocale::setDefault(QLocale::c());
    TFrage m = frage(QLatin1Char('m'), {});
    m.Dropdown = true;
    // An entry is the value, a semicolon and the text. The first has no value and serves as a
    // prompt, and the third part of the last one must not show up: value 2 gives just "zwei". A
    // value without an entry, such as 3.5, falls back to the number.
    m.DropDownText = {QStringLiteral("bitte wählen"), QStringLiteral("1;eins"), QStringLiteral("2;zwei;x")};
    TUrlistAnzeige a = anzeige(D::Buchstaben);
    a.Listentexte = true;
    EXPECT_EQ(ZellText(spalte(QLatin1Char('m')), 2, QString(), &m, a), QStringLiteral("zwei"));
    EXPECT_EQ(ZellText(spalte(QLatin1Char('m')), 3.5, QString(), &m, a), QStringLiteral("3.5"));
    a.Darstellung = D::xItems;
    EXPECT_EQ(ZellText(spalte(QLatin1Char('M')), 1, QString(), &m, a), QStringLiteral("1 - eins"));

    // A data-only export writes stored values of single choice and scale.
    const TFrage f = frage(QLatin1Char('a'), Farben);
    // Item texts and scale texts are both requested, so the results show that the data export
    // overrides them. The choice gives its mask 4 instead of "blau, dunkel", and the scale
    // starting at 0 gives the stored 3 instead of 2.
    TUrlistAnzeige d = anzeige(D::Items, true);
    d.NurDatenexport = true;
    EXPECT_EQ(ZellText(spalte(QLatin1Char('a')), 4, QString(), &f, d), QStringLiteral("4"));
    EXPECT_EQ(ZellText(spalte(QLatin1Char('s'), 0), 3, QString(), &f, d), QStringLiteral("3"));
}

TEST(ZellTextItems, MissingItemTextIsLeftOutAndReported) {
    const TFrage f = frage(QLatin1Char('w'), {QStringLiteral("eins"), QStringLiteral("zwei")});
    bool fehlt = false;
    // Items 1 and 4 chosen, the question has 2 items.
    EXPECT_EQ(ZellText(spalte(QLatin1Char('w')), 9, QString(), &f, anzeige(D::Items), &fehlt),
              QStringLiteral("eins"));
    EXPECT_TRUE(fehlt);
    // ItemTextFehlt must agree with the flag ZellText sets. Value 9 = 1 + 8 needs item 4, which
    // has no text, while value 3 = 1 + 2 needs only the two that exist.
    EXPECT_TRUE(ItemTextFehlt(spalte(QLatin1Char('w')), 9, &f, anzeige(D::Items)));
    EXPECT_FALSE(ItemTextFehlt(spalte(QLatin1Char('w')), 3, &f, anzeige(D::Items)));
    // Letters never miss a text.
    fehlt = false;
    EXPECT_EQ(ZellText(spalte(QLatin1Char('w')), 9, QString(), &f, anzeige(D::Buchstaben), &fehlt),
              QStringLiteral("AD"));
    EXPECT_FALSE(fehlt);
    EXPECT_FALSE(ItemTextFehlt(spalte(QLatin1Char('w')), 9, &f, anzeige(D::Buchstaben)));
}

TEST(Spaltenliste, ColumnsByTypeAndChoices) {
    QList<TUrlistFrage> fragen;
    // Numbers run from 1 and the field number is 10 more, so question 1 reads field R11. Call
    // order therefore fixes the expected lines.
    auto add = [&](QChar typ, const QString& frage, const QString& kurz, bool sonstiges = false,
                   int items = 0) {
        TUrlistFrage f;
        f.Nr = int(fragen.size()) + 1;
        f.RefNrQ = 10 + f.Nr;
        f.Typ = typ;
        f.Frage = frage;
        f.Kurztext = kurz;
        f.Sonstiges = sonstiges;
        // The semicolon is also the separator of a list line, so the item texts carry one to show
        // that it is replaced by a comma.
        for (int k = 1; k <= items; ++k)
            f.Items << QStringLiteral("Item;%1").arg(k);
        fragen << f;
    };
    add(QLatin1Char('a'), QStringLiteral("Wahl\r\nzweite Zeile"), QString(), true, 2);
    add(QLatin1Char('w'), QStringLiteral("Mehrfach"), QStringLiteral("kurz"), true, 3);
    add(QLatin1Char('s'), QStringLiteral("Skala"), QString());
    add(QLatin1Char('M'), QStringLiteral("Liste"), QString());
    add(QLatin1Char('f'), QStringLiteral("Frei"), QString());
    add(QLatin1Char('x'), QStringLiteral("unbekannt"), QString());

    // With the default settings a question gives at most one column. The free text, the other
    // answers and the unknown type 'x' give none, and the short text replaces the question where
    // there is one.
    TUrlistAnzeige a;
    QStringList zeilen;
    for (const TUrlistSpalte& s : SpaltenlisteAufbauen(fragen, a))
        zeilen << s.BuildListZeile();
    EXPECT_EQ(zeilen, (QStringList{"1;R11;a;Wahl<CR><LF>zweite Zeile;0", "2;R12;w;kurz;0", "3;R13;s;Skala;0",
                                   "4;R14;M;Liste;0"}));

    // Now the multiple choice is split into one column per item, each line ending in its item
    // number, while the single choice stays whole. Other answers get a column of type 'z' after
    // their question, and "Mehrfach" replaces "kurz".
    a.FreiEinbetten = true;
    a.separate = true;
    a.Kurztexte = false;
    zeilen.clear();
    for (const TUrlistSpalte& s : SpaltenlisteAufbauen(fragen, a))
        zeilen << s.BuildListZeile();
    EXPECT_EQ(zeilen,
              (QStringList{"1;R11;a;Wahl<CR><LF>zweite Zeile;0", "1;R11;z;Wahl<CR><LF>zweite Zeile [Sonstiges];0",
                           "2;R12;i;Item,.1 [1];0;1", "2;R12;i;Item,.2 [2];0;2", "2;R12;i;Item,.3 [3];0;3",
                           "2;R12;z;Mehrfach [Sonstiges];0", "3;R13;s;Skala;0", "4;R14;M;Liste;0", "5;R15;f;Frei;0"}));
}
