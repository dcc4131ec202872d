// Mean, standard deviation and median of number and scale questions, and the cells of a cross
// table, checked against PSPP on the same generated answers.
#include "countfixture.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

// Cells of the text tables PSPP prints, split at "|", trimmed.
QList<QStringList> tableRows(const QString& out, const QString& startsWith) {
    QList<QStringList> rows;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        QStringList cells = line.split(QLatin1Char('|'));
        for (QString& c : cells)
            c = c.trimmed();
        // Rows of result tables have a value beside the name (the variable list has one column).
        if (cells.size() > 4 && cells.at(1).startsWith(startsWith))
            rows << cells.mid(1);
    }
    return rows;
}

} // namespace

class PsppTest : public TempDirTest {};

TEST_F(PsppTest, StatisticsAndCrossTableAgreeWithPspp) {
    if (!toolAvailable(QStringLiteral("pspp")))
        GTEST_SKIP() << "pspp not installed";
    // 401 records: a number with decimals, a 7-step scale, two single-choice questions.
    QRandomGenerator rng(20240517);
    const int rows = 401;
    std::vector<double> zahl, skala, a, b;
    for (int i = 0; i < rows; ++i) {
        // Leave an even number of answers out, so that N stays odd.
        zahl.push_back(i % 50 == 7 || i % 50 == 8 ? NA : std::round(rng.generateDouble() * 100000) / 100 - 300);
        skala.push_back(i % 40 == 3 || i % 40 == 4 ? NA : 1 + int(rng.bounded(7)));
        a.push_back(i % 33 == 5 ? NA : double(1 << rng.bounded(3)));
        b.push_back(i % 29 == 2 ? NA : double(1 << rng.bounded(4)));
    }
    CountSurvey s;
    const int nZahl = s.add({'m'}, zahl);
    const int nSkala = s.add({'s', 7}, skala);
    const int nA = s.add({'a', 3}, a);
    const int nB = s.add({'a', 4}, b);

    QString data;
    auto cell = [](double v, bool maske) {
        if (std::isnan(v))
            return QStringLiteral(".");
        if (maske)
            return QString::number(std::countr_zero(unsigned(v)) + 1);
        return QString::number(v, 'f', 2);
    };
    for (int i = 0; i < rows; ++i)
        data += cell(zahl[std::size_t(i)], false) + QLatin1Char(' ') + cell(skala[std::size_t(i)], false) +
                QLatin1Char(' ') + cell(a[std::size_t(i)], true) + QLatin1Char(' ') +
                cell(b[std::size_t(i)], true) + QLatin1Char('\n');
    const QString sps = QStringLiteral("SET FORMAT=F20.10.\n"
                                       "DATA LIST LIST /zahl skala (F20.10) fa (F1.0) fb (F1.0).\n"
                                       "BEGIN DATA\n") +
                        data +
                        QStringLiteral("END DATA.\n"
                                       "DESCRIPTIVES /VARIABLES=zahl skala /STATISTICS=MEAN STDDEV.\n"
                                       "FREQUENCIES /VARIABLES=zahl skala /FORMAT=NOTABLE /STATISTICS=MEDIAN.\n"
                                       "CROSSTABS /TABLES=fa BY fb.\n");
    const QString file = writeFile(QStringLiteral("t.sps"), sps.toUtf8());
    const ToolResult r = runTool(QStringLiteral("pspp"), {file});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);

    TZaehlForm z;
    s.attach(z);
    z.MitStatistik = true;
    z.KlassenZahlA = 5;
    TMM mz, ms;
    setup(mz, s, nZahl);
    setup(ms, s, nSkala);

    const auto desc = tableRows(out, QStringLiteral("zahl")) + tableRows(out, QStringLiteral("skala"));
    ASSERT_EQ(desc.size(), 2) << out.toStdString();
    const auto median = tableRows(out, QStringLiteral("Median"));
    ASSERT_EQ(median.size(), 1) << out.toStdString();

    ASSERT_TRUE(z.Auszaehlen(mz));
    EXPECT_EQ(z.AnzahlN, desc[0][1].toInt());
    EXPECT_EQ(z.AnzahlN % 2, 1);
    EXPECT_NEAR(z.Mittelwert, desc[0][2].toDouble(), 1e-8);
    EXPECT_NEAR(z.Standardabw, desc[0][3].toDouble(), 1e-8);
    EXPECT_NEAR(z.Median, median[0][1].toDouble(), 1e-8);

    ASSERT_TRUE(z.Auszaehlen(ms));
    EXPECT_EQ(z.AnzahlN, desc[1][1].toInt());
    EXPECT_EQ(z.AnzahlN % 2, 1);
    EXPECT_NEAR(z.Mittelwert, desc[1][2].toDouble(), 1e-8);
    EXPECT_NEAR(z.Standardabw, desc[1][3].toDouble(), 1e-8);
    EXPECT_NEAR(z.Median, median[0][2].toDouble(), 1e-8);

    // Cross table: the "Count" rows of categories 1..3 of fa, columns 1..4 of fb.
    TMM ma, mb;
    setup(ma, s, nA, 1);
    setup(mb, s, nB, 2);
    z.MitStatistik = false;
    ASSERT_TRUE(z.Auszaehlen(ma));
    ASSERT_TRUE(z.Auszaehlen(mb));
    ASSERT_TRUE(z.Kreuztabelle(ma, mb));
    QList<QStringList> counts;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (!line.contains(QStringLiteral("Count|")) || line.contains(QStringLiteral("Total")))
            continue;
        QStringList c = line.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        counts << c.mid(1);
    }
    ASSERT_EQ(counts.size(), 3) << out.toStdString();
    int total = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(z.KreuzFeld[std::size_t(i + 1)][std::size_t(j + 1)], counts[i][j].trimmed().toInt())
                << "cell " << i + 1 << "," << j + 1;
            total += counts[i][j].trimmed().toInt();
        }
    EXPECT_EQ(z.Anzahl, total);
    EXPECT_EQ(z.KreuzFeld[4][5], total);
}
