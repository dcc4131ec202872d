// The counting form: single counts by question type and base mode, groups and classes,
// statistics, the cross table and its percentage modes.
#include "countfixture.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "surveybuilder.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

struct CountCase {
    const char* name;
    Frage frage;
    std::vector<double> values;
    std::function<void(TZaehlForm&, TMM&)> options;
    std::vector<qint32> expected; // the whole counting list
    qint32 anzahl;
    qint32 anzahlN;
};

} // namespace

TEST(Auszaehlen, CountsAndPercentagesByTypeAndBase) {
    const QStringList dd = {QStringLiteral("--;- bitte wählen -"), QStringLiteral("1;x"), QStringLiteral("2;y"),
                            QStringLiteral("3;z")};
    auto none = [](TZaehlForm&, TMM&) {};
    const std::vector<CountCase> cases = {
        {"single choice with two crosses counts in both items", {'a', 3}, {1, 3, 4, NA, 0}, none,
         {1, 2, 1, 1, 4, 0, 0}, 4, 4},
        {"multiple choice: no item chosen is answered but counted nowhere", {'w', 3}, {5, 0, 7, NA}, none,
         {1, 2, 1, 2, 5, 0, 0}, 3, 3},
        {"base N instead of mentions", {'w', 3}, {5, 0, 7, NA},
         [](TZaehlForm& z, TMM&) { z.GrundwertN = true; }, {1, 2, 1, 2, 3, 0, 0}, 3, 3},
        {"base N with empty answers counted", {'w', 3}, {5, 0, 7, NA},
         [](TZaehlForm& z, TMM&) { z.GrundwertN = z.MitLeer = true; }, {1, 2, 1, 2, 4, 0, 0}, 3, 4},
        {"scale with no-answers in the base", {'s', 5}, {1, 2, 2, 5, NA, NA},
         [](TZaehlForm&, TMM& m) { m.SetInclNos(true); }, {2, 1, 2, 0, 0, 1, 6, 0, 0}, 4, 4},
        {"scale value beyond the items is answered, in no category", {'s', 5}, {1, 7, 0, -20, 1e12}, none,
         {0, 1, 0, 0, 0, 0, 1, 0, 0}, 5, 5},
        {"list question counts by entry index", {'A', 0, 1, dd}, {1, 3, 3, 4, 0}, none, {0, 1, 0, 2, 1, 4, 0, 0}, 5, 5},
        {"percentages 1 and 2 of 3", {'a', 2}, {1, 2, 2}, [](TZaehlForm&, TMM& m) { m.fProzentual = true; },
         {0, 3333, 6667, 10000, 0, 0}, 3, 3},
        {"percentages round halves to even", {'a', 3}, [] {
             std::vector<double> v{1, 2, 2, 2};
             v.insert(v.end(), 28, 4);
             return v;
         }(),
         [](TZaehlForm&, TMM& m) { m.fProzentual = true; }, {0, 312, 938, 8750, 10000, 0, 0}, 32, 32},
        {"percentages of N end with their own sum", {'w', 3}, {5, 0, 7, NA},
         [](TZaehlForm& z, TMM& m) {
             m.fProzentual = true;
             z.GrundwertN = true;
         },
         {1, 6667, 3333, 6667, 16667, 0, 0}, 3, 3},
        {"number classes from the value range", {'m'}, {0, 5, 10, 2.5, NA},
         [](TZaehlForm& z, TMM&) { z.KlassenZahlA = 2; }, {1, 2, 2, 4, 0, 0}, 4, 4},
        {"user classes: values at the last bound fall out", {'m'}, {0, 5, 10, 2.5, -1},
         [](TZaehlForm& z, TMM& m) {
             z.KlassenZahlA = 2;
             z.KlGridA = {QStringLiteral("Grenze"), QStringLiteral("bis 3"), QStringLiteral("7"),
                          QStringLiteral("Max 100")};
             m.fUserKlassen = true;
             m.fKlUntergrenze = 0;
         },
         {0, 2, 1, 3, 0, 0}, 5, 5},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        CountSurvey s;
        const int nr = s.add(c.frage, c.values);
        TZaehlForm z;
        s.attach(z);
        TMM mm;
        setup(mm, s, nr);
        c.options(z, mm);
        ASSERT_TRUE(z.Auszaehlen(mm)) << z.LastError().toStdString();
        EXPECT_EQ(counters(z), c.expected);
        EXPECT_EQ(z.Anzahl, c.anzahl);
        EXPECT_EQ(z.AnzahlN, c.anzahlN);
        EXPECT_TRUE(mm.fausgezaehlt);
    }
}

TEST(Auszaehlen, LongListCountsEveryEntryUpToTheMapEnd) {
    // A drop-down list of 600 lines: entries past 255 are counted in their own category; indexes
    // beyond the category map (499) are answered but counted nowhere.
    QStringList dd;
    for (int i = 1; i <= 600; ++i)
        dd << QStringLiteral("%1;Eintrag %1").arg(i);
    CountSurvey s;
    const int nr = s.add({'A', 0, 1, dd}, {3, 256, 300, 300, 499, 500, 600});
    TZaehlForm z;
    s.attach(z);
    TMM mm;
    setup(mm, s, nr);
    ASSERT_TRUE(z.Auszaehlen(mm)) << z.LastError().toStdString();
    const std::vector<qint32> c = counters(z);
    ASSERT_EQ(c.size(), std::size_t(604));
    EXPECT_EQ(c[3], 1);
    EXPECT_EQ(c[256], 1);
    EXPECT_EQ(c[300], 2);
    EXPECT_EQ(c[499], 1);
    EXPECT_EQ(c[500], 0);
    EXPECT_EQ(c[601], 5); // base: the mentions counted
    EXPECT_EQ(z.Anzahl, 7);
}

TEST(Auszaehlen, OnlyRecordsWithMarkZeroAreCounted) {
    CountSurvey s;
    const int nr = s.add({'s', 3}, {1, 2, 3, 3});
    TZaehlForm z;
    s.attach(z, {0, 1, -1, 0});
    TMM mm;
    setup(mm, s, nr);
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(counters(z), (std::vector<qint32>{0, 1, 0, 1, 2, 0, 0}));

    s.attach(z, {1, 1, 1, 1});
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(counters(z), (std::vector<qint32>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(z.Anzahl, 0);
}

TEST(Auszaehlen, GroupLinesMapItemsToCategories) {
    CountSurvey s;
    const int nr = s.add({'a', 3}, {1, 2, 4, 4, 8});
    TZaehlForm z;
    s.attach(z);
    TMM mm;
    setup(mm, s, nr);
    mm.fGruppieren = true;

    mm.fZweiteListe = {QStringLiteral("AB"), QStringLiteral("C")};
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(mm.fGruppencount, 2);
    EXPECT_EQ(counters(z), (std::vector<qint32>{0, 2, 2, 4, 0, 0}));

    // An empty line still takes a group number; the member of the third line keeps its own
    // category instead of landing on the base counter.
    mm.fZweiteListe = {QStringLiteral("AB"), QString(), QStringLiteral("C")};
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(mm.fGruppencount, 3);
    EXPECT_EQ(counters(z), (std::vector<qint32>{0, 2, 0, 2, 4, 0, 0}));

    // Items in no group are answered but counted nowhere (not as no answer).
    mm.fZweiteListe = {QStringLiteral("A")};
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(counters(z), (std::vector<qint32>{0, 1, 1, 0, 0}));
    EXPECT_EQ(mm.fOhneAntwort, 0);

    // Grouping off again: no group number of before survives in the map.
    mm.fGruppieren = false;
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(counters(z), (std::vector<qint32>{0, 1, 1, 2, 4, 0, 0}));
}

TEST(Auszaehlen, PrecountFindsTheRangeOfANumberQuestion) {
    CountSurvey s;
    const int nr = s.add({'m'}, {NA, 3.5, -2, 8, NA});
    const int empty = s.add({'m'}, {NA, NA, NA, NA, NA});
    TZaehlForm z;
    s.attach(z);
    TMM mm;
    setup(mm, s, nr);
    mm.fUserKlassen = true;
    z.KlGridA = {QString(), QStringLiteral("1"), QStringLiteral("Max: 12,5")};
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(z.Vorzaehlen(mm));
    QLocale::setDefault(QLocale::c());
    EXPECT_DOUBLE_EQ(mm.fMin, -2);
    EXPECT_DOUBLE_EQ(mm.fMax, 8);
    EXPECT_DOUBLE_EQ(mm.fUserMax, 12.5);
    EXPECT_TRUE(mm.fvorgezaehlt);

    TMM leer;
    setup(leer, s, empty);
    ASSERT_TRUE(z.Vorzaehlen(leer));
    EXPECT_EQ(leer.fMin, 0);
    EXPECT_EQ(leer.fMax, 0);
}

TEST(Statistik, MedianQuartilesAndDeviationOfSmallSamples) {
    struct S {
        std::vector<double> v;
        double median, q1, q3, sd;
    };
    const std::vector<S> cases = {
        {{7, 1, 5, 3, 6, 2, 4}, 4, 2, 6, std::sqrt(28.0 / 6)}, // odd N: the middle (fourth) value
        {{4, 1, 3, 2}, 2, 1, 3, std::sqrt(5.0 / 3)},            // even N: the second value
        {{10, 30, 20, 50, 40}, 30, 20, 40, std::sqrt(250.0)},
        {{42}, 42, 42, 42, 0},                                  // one value: no deviation
        {{1.5, 2.25, 7, 3, 4.5}, 3, 2.25, 4.5, std::sqrt(18.95 / 4)}, // values kept as doubles
    };
    for (const S& c : cases) {
        CountSurvey s;
        const int nr = s.add({'m'}, c.v);
        TZaehlForm z;
        s.attach(z);
        z.MitStatistik = true;
        z.KlassenZahlA = 2;
        TMM mm;
        setup(mm, s, nr);
        ASSERT_TRUE(z.Auszaehlen(mm));
        EXPECT_DOUBLE_EQ(z.Median, c.median);
        EXPECT_DOUBLE_EQ(z.Q1, c.q1);
        EXPECT_DOUBLE_EQ(z.Q3, c.q3);
        EXPECT_NEAR(z.Standardabw, c.sd, 1e-12);
        EXPECT_LE(z.Q1, z.Median);
        EXPECT_LE(z.Median, z.Q3);
        EXPECT_LE(z.QUnten, z.Q1);
        EXPECT_GE(z.QOben, z.Q3);
        EXPECT_DOUBLE_EQ(z.Minimum, *std::min_element(c.v.begin(), c.v.end()));
        EXPECT_DOUBLE_EQ(z.Maximum, *std::max_element(c.v.begin(), c.v.end()));
    }
}

TEST(Statistik, WhiskersFollowTheSetting) {
    CountSurvey s;
    const int nr = s.add({'m'}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    TZaehlForm z;
    s.attach(z);
    z.MitStatistik = true;
    z.KlassenZahlA = 2;
    TMM mm;
    setup(mm, s, nr);
    const double vorher = Settings().boxplotantenna;
    Settings().boxplotantenna = 0.2;
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(z.QUnten, 2);
    EXPECT_EQ(z.QOben, 8);
    Settings().boxplotantenna = vorher;
    z.BoxplotAntenne = 0; // the caller's own fraction
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(z.QUnten, 1);
    EXPECT_EQ(z.QOben, 10);
}

TEST(Statistik, EmptyAnswersAndShownScaleValues) {
    // Scale from -2 to 2 (positions 1 to 5): positions 1, 3, 5, 5 and one empty answer.
    CountSurvey s;
    const int nr = s.add({'s', 5, -2}, {1, 3, 5, 5, NA});
    TZaehlForm z;
    s.attach(z);
    z.MitStatistik = true;
    TMM mm;
    setup(mm, s, nr);
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(z.AnzahlN, 4);
    EXPECT_DOUBLE_EQ(z.Mittelwert, 3.5 - 3);   // positions moved to shown values
    EXPECT_DOUBLE_EQ(z.Median, 3 - 3);
    EXPECT_DOUBLE_EQ(z.Minimum, 1);            // smallest and largest stay positions
    EXPECT_DOUBLE_EQ(z.Maximum, 5);

    // Counted as the shown value 0 (position 3): five values 1, 3, 3, 5, 5.
    z.MitLeer = true;
    mm.fSkalenMin = -2;
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(z.AnzahlN, 5);
    EXPECT_DOUBLE_EQ(z.Mittelwert, 17.0 / 5 - 3);
    EXPECT_DOUBLE_EQ(z.Median, 0);
    EXPECT_NEAR(z.Standardabw, std::sqrt((5.76 + 0.16 + 0.16 + 2.56 + 2.56) / 4), 1e-12);

    // Nothing counted: every figure is 0, no division by zero.
    s.attach(z, {1, 1, 1, 1, 1});
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(z.Mittelwert, 0);
    EXPECT_EQ(z.Standardabw, 0);
    EXPECT_EQ(z.Abweichung, 0);
}

TEST(Kreuztabelle, CellsMarginsAndRespondents) {
    // A: single choice, 2 items (value 3 = both crossed -> the higher item); B: scale, 3 positions.
    CountSurvey s;
    const int a = s.add({'a', 2}, {1, 2, 3, 1, NA, 2});
    const int b = s.add({'s', 3}, {1, 3, 2, NA, 1, 3});
    TZaehlForm z;
    s.attach(z);
    TMM ma, mb;
    setup(ma, s, a, 1);
    setup(mb, s, b, 2);
    ASSERT_TRUE(z.Auszaehlen(ma));
    ASSERT_TRUE(z.Auszaehlen(mb));
    ASSERT_TRUE(z.Kreuztabelle(ma, mb));
    const auto& K = z.KreuzFeld;
    EXPECT_EQ(K[1][1], 1);
    EXPECT_EQ(K[2][3], 2);
    EXPECT_EQ(K[2][2], 1);  // both crossed -> item 2
    EXPECT_EQ(K[1][0], 1);  // B unanswered
    EXPECT_EQ(K[0][1], 1);  // A unanswered
    EXPECT_EQ(z.Anzahl, 4); // respondents in both categories
    EXPECT_EQ(K[1][4], 1);  // row total
    EXPECT_EQ(K[3][3], 2);  // column total
    EXPECT_EQ(K[3][4], 4);  // grand total

    // No-answer row and column behind the categories.
    ma.SetInclNos(true);
    ASSERT_TRUE(z.Kreuztabelle(ma, mb));
    EXPECT_EQ(z.KreuzFeld[1][4], 1);
    EXPECT_EQ(z.KreuzFeld[3][1], 1);
    EXPECT_EQ(z.KreuzFeld[4][5], 6);
    EXPECT_EQ(z.Anzahl, 6);
}

TEST(Kreuztabelle, MultipleChoiceListsAndEmptyChoices) {
    CountSurvey s;
    const int w = s.add({'w', 3}, {3, 0, 4, 6});
    const int a = s.add({'a', 2}, {1, 2, 2, NA});
    TZaehlForm z;
    s.attach(z);
    TMM mw, ma;
    setup(mw, s, w, 1);
    setup(ma, s, a, 2);
    ASSERT_TRUE(z.Auszaehlen(mw));
    ASSERT_TRUE(z.Auszaehlen(ma));
    ASSERT_TRUE(z.Kreuztabelle(mw, ma));
    const auto& K = z.KreuzFeld;
    EXPECT_EQ(K[1][1], 1); // items 1 and 2 against item 1
    EXPECT_EQ(K[2][1], 1);
    EXPECT_EQ(K[3][2], 1);
    EXPECT_EQ(K[0][2], 1); // no item chosen: like no answer
    EXPECT_EQ(K[2][0], 1); // items 2 and 3 against no answer
    EXPECT_EQ(K[3][0], 1);
    EXPECT_EQ(z.Anzahl, 2);
    EXPECT_EQ(K[4][3], 3); // grand total of the categories
}

TEST(Kreuztabelle, PercentageModes) {
    CountSurvey s;
    const int a = s.add({'a', 2}, {1, 1, 1, 2});
    const int b = s.add({'a', 2}, {1, 2, 2, 2});
    TZaehlForm z;
    s.attach(z);
    TMM ma, mb;
    setup(ma, s, a, 1);
    setup(mb, s, b, 2);
    ASSERT_TRUE(z.Auszaehlen(ma));
    ASSERT_TRUE(z.Auszaehlen(mb));
    ma.fProzentual = true;
    // cells: [1][1]=1 [1][2]=2 [2][2]=1
    z.KreuzProzentModus = 0;
    ASSERT_TRUE(z.Kreuztabelle(ma, mb));
    EXPECT_EQ(z.KreuzFeld[1][1], 2500);
    EXPECT_EQ(z.KreuzFeld[1][2], 5000);
    EXPECT_EQ(z.KreuzFeld[1][3], 7500);
    EXPECT_EQ(z.KreuzFeld[3][3], 10000);
    z.KreuzProzentModus = 2; // of the row of A's category
    ASSERT_TRUE(z.Kreuztabelle(ma, mb));
    EXPECT_EQ(z.KreuzFeld[1][1], 3333);
    EXPECT_EQ(z.KreuzFeld[1][2], 6667);
    EXPECT_EQ(z.KreuzFeld[2][2], 10000);
    EXPECT_EQ(z.KreuzFeld[3][1], 2500);
    z.KreuzProzentModus = 1; // of B's category
    z.KreuzGrundwertN = true;
    ASSERT_TRUE(z.Kreuztabelle(ma, mb));
    EXPECT_EQ(z.KreuzFeld[1][1], 10000);
    EXPECT_EQ(z.KreuzFeld[1][2], 6667);
    EXPECT_EQ(z.KreuzFeld[3][2], 3);      // respondents of B's category
    EXPECT_EQ(z.KreuzFeld[1][3], 7500);   // A's respondents of all
}

TEST(Kreuztabelle, RespondentBaseWithTheNoAnswerCategoryShown) {
    // A: multiple choice, 2 items; B: single choice, 2 items; the no-answer category of A is shown.
    CountSurvey s;
    const int w = s.add({'w', 2}, {1, 3, NA, 2});
    const int a = s.add({'a', 2}, {1, 2, 1, 2});
    TZaehlForm z;
    s.attach(z);
    TMM mw, ma;
    setup(mw, s, w, 1);
    setup(ma, s, a, 2);
    ASSERT_TRUE(z.Auszaehlen(mw));
    ASSERT_TRUE(z.Auszaehlen(ma));
    mw.SetInclNos(true);
    mw.fProzentual = true;
    z.KreuzGrundwertN = true;
    z.KreuzProzentModus = 2; // of the respondents of A's category
    ASSERT_TRUE(z.Kreuztabelle(mw, ma));
    const auto& K = z.KreuzFeld;
    EXPECT_EQ(z.Anzahl, 4);
    EXPECT_EQ(K[1][1], 5000);  // item 1: chosen by 2 respondents, 1 of them with B = 1
    EXPECT_EQ(K[1][2], 5000);
    EXPECT_EQ(K[2][2], 10000); // item 2: both of its respondents with B = 2
    EXPECT_EQ(K[3][1], 10000); // no answer in A: its one respondent
    EXPECT_EQ(K[1][4], 2);     // respondents per row
    EXPECT_EQ(K[2][4], 2);
    EXPECT_EQ(K[3][4], 1);
    EXPECT_EQ(K[4][1], 5000);  // B's category 1 of all respondents
}

TEST(Kreuztabelle, MeansOfANumberFeatureAndTooManyCategories) {
    CountSurvey s;
    const int a = s.add({'a', 2}, {1, 1, 2, 2});
    const int m = s.add({'m'}, {10, 20, 5, NA});
    const int big = s.add({'s', 45}, {1, 2, 45, 44});
    TZaehlForm z;
    s.attach(z);
    z.KlassenZahlB = 2;
    TMM ma, mm, mbig;
    setup(ma, s, a, 1);
    setup(mm, s, m, 2);
    setup(mbig, s, big, 2);
    ASSERT_TRUE(z.Auszaehlen(ma));
    ASSERT_TRUE(z.Auszaehlen(mm));
    ASSERT_TRUE(z.Kreuztabelle(ma, mm));
    EXPECT_EQ(ma.fMittelwerte, (QStringList{QStringLiteral("15"), QStringLiteral("5")}));

    ASSERT_TRUE(z.Auszaehlen(mbig));
    EXPECT_FALSE(z.Kreuztabelle(ma, mbig));
    EXPECT_FALSE(z.LastError().isEmpty());
    EXPECT_EQ(z.KreuzFeld[1][1], 0);
}

TEST(ProzentHundertstel, ExactHalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(TZaehlForm::ProzentHundertstel(1, 3), 3333);
    EXPECT_EQ(TZaehlForm::ProzentHundertstel(2, 3), 6667);
    EXPECT_EQ(TZaehlForm::ProzentHundertstel(1, 32), 312);
    EXPECT_EQ(TZaehlForm::ProzentHundertstel(3, 32), 938);
    EXPECT_EQ(TZaehlForm::ProzentHundertstel(1, 160), 62);  // 62.5 exactly
    EXPECT_EQ(TZaehlForm::ProzentHundertstel(5, 0), 0);
}

class ZaehlFormSurveys : public TempDirTest {};

TEST_F(ZaehlFormSurveys, AnotherSurveyIsReadAfresh) {
    // Two surveys of the same shape (same field names) and record count, with other answers.
    QString qdf[2];
    for (int k = 0; k < 2; ++k) {
        TSurveyGenerator g;
        g.typen = QStringLiteral("s");
        g.fragen = 1;
        g.antworten = 300;
        g.seed = quint32(11 + k);
        qdf[k] = path(QStringLiteral("s%1.qdf").arg(k));
        ASSERT_TRUE(g.Generate(qdf[k]));
    }
    TTableForm tf;
    TZaehlForm z(&tf);
    auto zaehlen = [&](TZaehlForm& form, const QString& datei) {
        SurveyBuilder(tf).open(datei);
        TMM mm;
        mm.SetNr(1);
        mm.SetTyp(QLatin1Char('s'));
        mm.Tag = 1;
        EXPECT_TRUE(form.Auszaehlen(mm)) << form.LastError().toStdString();
        return counters(form);
    };
    const auto a = zaehlen(z, qdf[0]);
    tf.BefragungSchliessen();
    const auto b = zaehlen(z, qdf[1]);
    tf.BefragungSchliessen();
    EXPECT_NE(a, b);
    // The form holds the columns of the second survey; the first, opened again, is counted anew.
    EXPECT_EQ(zaehlen(z, qdf[0]), a);
    tf.BefragungSchliessen();
    EXPECT_EQ(zaehlen(z, qdf[1]), b);
    tf.BefragungSchliessen();
}

TEST_F(ZaehlFormSurveys, GeneratedListAnswersAreEntriesOfTheirList) {
    TSurveyGenerator g;
    g.typen = QStringLiteral("A");
    g.fragen = 1;
    g.antworten = 400;
    g.leerProzent = 0;
    const QString qdf = path(QStringLiteral("liste.qdf"));
    TTableForm tf;
    ASSERT_NO_FATAL_FAILURE(SurveyBuilder(tf).generate(qdf, g));
    const int eintraege = int(tf.Fragenliste()[1]->DropDownText.size()) - 1; // behind the prompt line
    ASSERT_GT(eintraege, 1);
    TZaehlForm z(&tf);
    TMM mm;
    mm.SetNr(1);
    mm.SetTyp(QLatin1Char('A'));
    mm.Tag = 1;
    ASSERT_TRUE(z.Auszaehlen(mm)) << z.LastError().toStdString();
    const std::vector<qint32> c = counters(z);
    ASSERT_GE(c.size(), std::size_t(eintraege + 1));
    qint32 gezaehlt = 0;
    for (int i = 1; i <= eintraege; ++i) {
        EXPECT_GT(c[std::size_t(i)], 0) << "entry " << i;
        gezaehlt += c[std::size_t(i)];
    }
    EXPECT_EQ(z.Anzahl, 400);
    EXPECT_EQ(gezaehlt, 400);
    tf.BefragungSchliessen();
}
