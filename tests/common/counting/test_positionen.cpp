// One rule for every position read from ordered answers: the evaluation's median, quartiles and
// whisker values, its box plot per category, the satellites' quartiles (below five values too) and
// the basic count's median of a number all read the value at the smallest position whose share
// reaches p. Values 10, 20, ... so that every position is seen by its value.
#include "common/counting/frabosform.h"
#include "common/counting/zaehlform.h"
#include "countfixture.h"
#include "rawlist/export/grundzaehlung.h"
#include "rawlist/urlistdaten.h"
#include "tests/rawlist/rawlisttest.h"

#include <gtest/gtest.h>

namespace {

struct Fall {
    int n;                                 // answers 10, 20, ..., 10 n, stored in reverse
    double q10, q1, median, q3, q90;       // expected values
};

// n = 3, 4, 7, 9: the lower middle of an even count, the middle of an odd one (the fourth of
// seven, the fifth of nine), quartiles and whiskers by the same rule.
const Fall faelle[] = {
    {3, 10, 10, 20, 30, 30},
    {4, 10, 10, 20, 30, 40},
    {7, 10, 20, 40, 60, 70},
    {9, 10, 30, 50, 70, 90},
};

std::vector<double> werte(int n) {
    std::vector<double> v;
    for (int i = n; i >= 1; --i)
        v.push_back(10.0 * i);
    return v;
}

// The five positions of a case: the lower whisker, the quartiles with the median, the upper whisker.
std::vector<double> erwartet(const Fall& f) { return {f.q10, f.q1, f.median, f.q3, f.q90}; }
std::vector<double> gelesen(double q10, double q1, double median, double q3, double q90) {
    return {q10, q1, median, q3, q90};
}

QString feldWert(const QString& ergebnis, const QString& name) {
    for (const QString& t : ergebnis.split(QLatin1Char('|')))
        if (t.startsWith(name + QLatin1Char('=')))
            return t.mid(name.size() + 1);
    return {};
}

} // namespace

TEST(Positionen, OneRuleInTheEvaluationItsBoxPlotsAndTheSatellites) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.n);
        CountSurvey s;
        const int a = s.add({'a', 2}, std::vector<double>(std::size_t(f.n), 1.0)); // all in item 1
        const int m = s.add({'m'}, werte(f.n));
        TZaehlForm z;
        s.attach(z);
        z.MitStatistik = true;
        z.KlassenZahlA = z.KlassenZahlB = 2;
        z.BoxplotAntenne = 0.1;
        // The statistics of one feature.
        TMM mm;
        setup(mm, s, m);
        ASSERT_TRUE(z.Auszaehlen(mm));
        EXPECT_EQ(gelesen(z.QUnten, z.Q1, z.Median, z.Q3, z.QOben), erwartet(f));
        // The box of the category that holds every answer.
        TMM A, B;
        setup(A, s, a, 1);
        setup(B, s, m, 2);
        ASSERT_TRUE(z.Auszaehlen(A));
        ASSERT_TRUE(z.Auszaehlen(B));
        QList<TZaehlForm::TBoxWerte> boxen;
        ASSERT_TRUE(z.Boxplotwerte(A, B, boxen));
        ASSERT_GE(boxen.size(), 1);
        const TZaehlForm::TBoxWerte& box = boxen.at(0);
        EXPECT_EQ(box.n, f.n);
        EXPECT_EQ(gelesen(box.QUnten, box.Q1, box.Median, box.Q3, box.QOben), erwartet(f));
        // The satellites' quartiles of the same answers.
        TfrabosForm frabos;
        const QString r = frabos.auszaehlen(*s.data(), std::vector<double>(std::size_t(f.n), 0.0),
                                            s.columns.at(1).name(), QStringLiteral("m"), QString(), false, 0);
        ASSERT_FALSE(r.isEmpty()) << frabos.LastError().toStdString();
        EXPECT_EQ(feldWert(r, QStringLiteral("q1")), QString::number(f.q1));
        EXPECT_EQ(feldWert(r, QStringLiteral("q2")), QString::number(f.median));
        EXPECT_EQ(feldWert(r, QStringLiteral("q3")), QString::number(f.q3));
    }
}

class PositionenGrundzaehlung : public RawlistTest {};

TEST_F(PositionenGrundzaehlung, TheBasicCountsMedianOfANumberAndOfAScale) {
    // Question 1 a number, question 2 a scale from 1 to 9; each with the same answers.
    erstellen({TestFrage{QLatin1Char('m'), 1}, TestFrage{QLatin1Char('s'), 9, items(9)}});
    // Records 1 to 9 answer both; the cases read the first n of them (the rest filtered out).
    for (int i = 1; i <= 9; ++i)
        sb.addRecord({10.0 * i, i});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.n);
        ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET MX = CASE WHEN rowid <= ? THEN 0 ELSE 1 END"),
                                          {f.n}));
        TUrlistDaten daten(&tf);
        ASSERT_TRUE(daten.Fuellen(TUrlistAnzeige{}));
        QList<TFrageZaehlung> z;
        QString fehler;
        ASSERT_TRUE(GrundauszaehlungRechnen(tf, daten.Spalten(), z, &fehler)) << fehler.toStdString();
        ASSERT_EQ(z.size(), 2);
        EXPECT_EQ(ErgebnisText(z.at(0), {}).split(QLatin1Char(';')).last(), QString::number(f.median));
        EXPECT_EQ(ErgebnisText(z.at(1), {}).split(QLatin1Char(';')).last(), QString::number(f.median / 10));
    }
}
