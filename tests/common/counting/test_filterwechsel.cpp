// Number questions of decimal values counted on held columns whose marks change between the
// counts, as the evaluation window changes them: each count gives the classes, positions and
// deviations of exactly the records its marks select, whatever was counted before.
#include "countfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// What a count of the selected values of one column must give, figured plainly.
struct Expected {
    std::vector<qint32> counters;
    qint32 anzahl = 0, ohne = 0;
    double median = 0, q1 = 0, q3 = 0, minimum = 0, maximum = 0, abweichung = 0, standardabw = 0;
};

// The records of `values` whose mark is 0, counted in the classes 0 <= v < 2.5, 2.5 <= v < 7
// (the grid below); with `mitLeer` a record without answer counts as the value 0.
Expected plain(const std::vector<double>& values, const std::vector<double>& marks, bool mitLeer) {
    Expected e;
    std::vector<double> v;
    double summe = 0;
    qint32 in1 = 0, in2 = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (marks[i] != 0)
            continue;
        if (std::isnan(values[i])) {
            ++e.ohne;
            continue;
        }
        ++e.anzahl;
        summe += values[i];
        v.push_back(values[i]);
        in1 += values[i] >= 0 && values[i] < 2.5;
        in2 += values[i] >= 2.5 && values[i] < 7;
    }
    if (mitLeer)
        v.insert(v.end(), std::size_t(e.ohne), 0.0);
    std::sort(v.begin(), v.end());
    const std::int64_t n = std::int64_t(v.size());
    e.counters = {e.ohne, in1, in2, in1 + in2, 0, 0}; // the base: the values in a class
    if (n == 0)
        return e;
    const double mittel = summe / double(n);
    double abs = 0, sq = 0;
    for (double x : v) {
        abs += std::fabs(x - mittel);
        sq += (x - mittel) * (x - mittel);
    }
    e.abweichung = abs / double(n);
    e.standardabw = n > 1 ? std::sqrt(sq / double(n - 1)) : 0;
    auto at = [&](double p) { return v[std::size_t(CountCore::OrderedValues::quantilePosition(p, n))]; };
    e.median = at(0.5);
    e.q1 = at(0.25);
    e.q3 = at(0.75);
    e.minimum = v.front();
    e.maximum = v.back();
    return e;
}

} // namespace

TEST(FilterWechsel, DecimalCountsFollowEveryChangeOfTheMarks) {
    // Two decimal questions of 1,000 + 37 records (a last partial block of 64), some unanswered,
    // counted in turn on the same held columns while the marks change in memory.
    const std::size_t rows = 1037;
    std::vector<double> a(rows), b(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        a[i] = i % 11 == 5 ? NA : double((i * 37) % 101) / 8.0 - 3.0;
        b[i] = i % 7 == 2 ? NA : double((i * 53) % 89) / 4.0 - 10.0;
    }
    CountSurvey s;
    const int qa = s.add({'m'}, a), qb = s.add({'m'}, b);
    const std::shared_ptr<AnswerColumns> daten = s.data();
    TZaehlForm z;
    z.SetFragenliste(&s.liste);
    z.SetDaten(daten);
    z.MitStatistik = true;
    z.KlassenZahlA = 2;
    z.KlGridA = {QStringLiteral("Grenze"), QStringLiteral("2,5"), QStringLiteral("7")};

    struct Marks {
        const char* name;
        std::function<bool(std::size_t)> out; // record i is filtered out
    };
    const std::vector<Marks> steps = {
        {"every third out", [](std::size_t i) { return i % 3 == 0; }},
        {"all counted", [](std::size_t) { return false; }},
        {"none counted", [](std::size_t) { return true; }},
        {"only the last record", [&](std::size_t i) { return i + 1 != rows; }},
        {"the first 64 and the last partial block out", [&](std::size_t i) { return i < 64 || i >= 1024; }},
        {"every third out again", [](std::size_t i) { return i % 3 == 0; }},
        {"every second out", [](std::size_t i) { return i % 2 == 1; }},
    };
    for (const Marks& step : steps) {
        std::vector<double> marks(rows);
        for (std::size_t i = 0; i < rows; ++i) {
            marks[i] = step.out(i) ? 1 : 0;
            daten->setMark(i, marks[i]);
        }
        for (const bool mitLeer : {false, true}) {
            z.MitLeer = mitLeer;
            for (const int nr : {qa, qb}) {
                SCOPED_TRACE(std::string(step.name) + (nr == qa ? ", question a" : ", question b") +
                             (mitLeer ? ", empty answers as 0" : ""));
                const Expected e = plain(nr == qa ? a : b, marks, mitLeer);
                TMM mm;
                setup(mm, s, nr);
                mm.fUserKlassen = true;
                mm.fKlUntergrenze = 0;
                ASSERT_TRUE(z.Auszaehlen(mm)) << z.LastError().toStdString();
                EXPECT_EQ(counters(z), e.counters);
                EXPECT_EQ(z.Anzahl, e.anzahl);
                EXPECT_EQ(z.Median, e.median);
                EXPECT_EQ(z.Q1, e.q1);
                EXPECT_EQ(z.Q3, e.q3);
                EXPECT_EQ(z.Minimum, e.minimum);
                EXPECT_EQ(z.Maximum, e.maximum);
                // The empty answers' share is added at once, not value by value.
                EXPECT_NEAR(z.Abweichung, e.abweichung, 1e-12 * (1 + e.abweichung));
                EXPECT_NEAR(z.Standardabw, e.standardabw, 1e-12 * (1 + e.standardabw));
            }
        }
    }
}
