// Mean, standard deviation and median of number and scale questions, and the cells of a cross
// table, checked against PSPP on the same generated answers; records without a mark are counted
// like records with mark 0 (checked with sqlite3 and PSPP on the survey file itself).
#include "countfixture.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRandomGenerator>

namespace {

// Cells of the text tables PSPP prints, split at "|", trimmed.
QList<QStringList> tableRows(const QString& out, const QString& startsWith) {
    // A line counts only if it starts with "|". The bar at each end leaves an empty first and last
    // part, so "|zahl|385|1.5|2.5|" splits into six parts, and after mid(1) the name is at index
    // 0, N at 1, the mean at 2 and the deviation at 3. More than four parts are needed, so a row
    // with a single value beside its name is dropped too.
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

// The same answers take two ways: as vectors into a CountSurvey for the counting form, and as
// inline text into one PSPP run whose printed tables are read back. The fixed seed makes the
// answers the same on each run.
TEST_F(PsppTest, StatisticsAndCrossTableAgreeWithPspp) {
    if (!toolAvailable(QStringLiteral("pspp")))
        GTEST_SKIP() << "pspp not installed";
    // 401 records: a number with decimals, a 7-step scale, two single-choice questions.
    QRandomGenerator rng(20240517);
    // With 401 records, i % 50 leaves out 16 numbers and i % 40 leaves out 20 scale answers, so N
    // is 385 and 381. An odd N has one middle value; with an even one PSPP would average two and
    // the medians could differ.
    const int rows = 401;
    std::vector<double> zahl, skala, a, b;
    for (int i = 0; i < rows; ++i) {
        // Leave an even number of answers out, so that N stays odd.
        zahl.push_back(i % 50 == 7 || i % 50 == 8 ? NA : std::round(rng.generateDouble() * 100000) / 100 - 300);
        skala.push_back(i % 40 == 3 || i % 40 == 4 ? NA : 1 + int(rng.bounded(7)));
        // Single choices are held as a bit per item: 1, 2 or 4 for the three items here, and up to
        // 8 for the four items of b.
        a.push_back(i % 33 == 5 ? NA : double(1 << rng.bounded(3)));
        b.push_back(i % 29 == 2 ? NA : double(1 << rng.bounded(4)));
    }
    CountSurvey s;
    const int nZahl = s.add({'m'}, zahl);
    const int nSkala = s.add({'s', 7}, skala);
    const int nA = s.add({'a', 3}, a);
    const int nB = s.add({'a', 4}, b);

    QString data;
    // PSPP reads "." as a missing value. A mask becomes its item number by counting the zero bits
    // below the set one, so 4 gives 2 + 1 = 3. The numbers were rounded to hundredths when drawn,
    // so two decimals in the text lose nothing.
    auto cell = [](double v, bool maske) {
        if (std::isnan(v))
            return QStringLiteral(".");
        if (maske)
            return QString::number(std::countr_zero(unsigned(v)) + 1);
        return QString::number(v, 'f', 2);
    };
    // One line per record with four fields separated by blanks; the "." of a missing answer keeps
    // the later fields in their columns.
    for (int i = 0; i < rows; ++i)
        data += cell(zahl[std::size_t(i)], false) + QLatin1Char(' ') + cell(skala[std::size_t(i)], false) +
                QLatin1Char(' ') + cell(a[std::size_t(i)], true) + QLatin1Char(' ') +
                cell(b[std::size_t(i)], true) + QLatin1Char('\n');
    // The F20.10 formats ask for ten decimals, which the comparisons to 1e-8 below depend on.
    // NOTABLE keeps the frequency tables of single values out of the output that is searched.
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

    // The rows are joined in this order, so desc[0] belongs to zahl and desc[1] to skala. The
    // median table has one row with a column per variable: index 1 is zahl, index 2 is skala. The
    // size checks end the test before a missing row would be indexed.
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
    // Both features are counted first, one as 1 and the other as 2, and the cross table is then
    // formed from the pair.
    setup(ma, s, nA, 1);
    setup(mb, s, nB, 2);
    z.MitStatistik = false;
    ASSERT_TRUE(z.Auszaehlen(ma));
    ASSERT_TRUE(z.Auszaehlen(mb));
    ASSERT_TRUE(z.Kreuztabelle(ma, mb));
    QList<QStringList> counts;
    // For example "|fa 1 Count|30|25|28|31|114|" loses its empty parts and then its label, leaving
    // four cells and the row total. The loop below reads only the first four; the line of column
    // totals is skipped.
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
            // Categories start at 1 in KreuzFeld but at 0 in the parsed rows, hence the shift by
            // one.
            EXPECT_EQ(z.KreuzFeld[std::size_t(i + 1)][std::size_t(j + 1)], counts[i][j].trimmed().toInt())
                << "cell " << i + 1 << "," << j + 1;
            total += counts[i][j].trimmed().toInt();
        }
    // PSPP leaves a record out of the table when either answer is missing, so this also checks
    // that Anzahl holds only records with both answers.
    EXPECT_EQ(z.Anzahl, total);
    // The grand total lies one past the last category in both directions: 3 + 1 and 4 + 1.
    EXPECT_EQ(z.KreuzFeld[4][5], total);
}

TEST_F(PsppTest, RecordsWithoutMarkAreCountedAsMarkZero) {
    if (!toolAvailable(QStringLiteral("pspp")) || !toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "pspp or sqlite3 not installed";
    // Questions: 1 single choice (4 items), 2 scale (5 positions), 3 number.
    TSurveyGenerator g;
    g.typen = QStringLiteral("asm");
    g.fragen = 3;
    g.antworten = 600;
    g.seed = 31;
    g.leerProzent = 10;
    const QString qdf = path(QStringLiteral("leer.qdf"));
    TTableForm tf;
    ASSERT_NO_FATAL_FAILURE(SurveyBuilder(tf).generate(qdf, g));
    const QString qda = tf.GetAntDateiName();
    const QString ra = SurveySchema::AntFeldName(tf.Fragenliste()[1]->RefNrQ);
    const QString rs = SurveySchema::AntFeldName(tf.Fragenliste()[2]->RefNrQ);
    const QString rm = SurveySchema::AntFeldName(tf.Fragenliste()[3]->RefNrQ);
    // A third of the records as an importer without marks leaves them, some rejected by a filter.
    SqlDatabase& db = tf.AntwortenDB();
    // The two updates don't overlap, so no empty mark is overwritten. With rowids 1 to 600 that
    // makes 200 empty marks and 57 rejected records.
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET MX = NULL WHERE rowid % 3 = 0")));
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET MX = 1 WHERE rowid % 7 = 0 AND rowid % 3 <> 0")));
    // The tool opens the survey file in its own process and so sees what is stored there, not what
    // the form holds. A failed call is only an EXPECT because ASSERT can't return from a lambda
    // that gives back a value.
    auto sql = [&](const QString& query) {
        const ToolResult r = runTool(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), qda, query});
        EXPECT_TRUE(r.ok()) << r.err.constData();
        return QString::fromUtf8(r.out).trimmed();
    };
    // The counting rule under test in SQL; the SELECT IF in the PSPP program below states the same
    // rule and has to change with it.
    const QString counted = QStringLiteral("(MX IS NULL OR MX = 0)");
    // An odd number of answered numbers, so that the median is one value for PSPP as well.
    if (sql(QStringLiteral("SELECT count(*) % 2 FROM answers WHERE %1 AND %2 IS NOT NULL").arg(counted, rm)) == "0") {
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET MX = 1 WHERE rowid = (SELECT max(rowid) FROM answers "
                                           "WHERE MX IS NULL AND %1 IS NOT NULL)")
                                .arg(rm)));
    }
    // Makes sure the data can tell the two rules apart: if too few unmarked records were counted,
    // a form that ignored them might go unnoticed.
    EXPECT_GT(sql(QStringLiteral("SELECT count(*) FROM answers WHERE %1").arg(counted)).toInt(),
              sql(QStringLiteral("SELECT count(*) FROM answers WHERE MX = 0")).toInt() + 150);

    TZaehlForm z(&tf);
    TMM ma, ms, mm;
    // Hides the fixture's setup of the same name, since these features refer to questions of a
    // survey file. ma and mm both use slot 1, so ma is counted again after mm before the cross
    // table.
    auto setup = [&](TMM& m, int nr, int slot) {
        m.SetNr(nr);
        m.SetTyp(tf.Fragenliste()[nr]->Typ);
        m.Tag = slot;
    };
    setup(ma, 1, 1);
    setup(ms, 2, 2);
    setup(mm, 3, 1);
    // Single counts against sqlite3: records per answer value, and without answer.
    auto perValue = [&](const QString& feld) {
        // Missing answers are grouped under -1, which is no answer value. A line "4,37" becomes
        // n[4] = 37, and a value that no record has reads as 0 later.
        QMap<int, int> n;
        for (const QString& line : sql(QStringLiteral("SELECT ifnull(CAST(%2 AS INTEGER), -1), count(*) FROM answers "
                                                      "WHERE %1 GROUP BY 1")
                                           .arg(counted, feld))
                                       .split(QLatin1Char('\n')))
            n[line.section(QLatin1Char(','), 0, 0).toInt()] = line.section(QLatin1Char(','), 1, 1).toInt();
        return n;
    };
    ASSERT_TRUE(z.Auszaehlen(ma)) << z.LastError().toStdString();
    const QMap<int, int> a = perValue(ra);
    // Counter 0 is the records without an answer, counters 1 to 4 are the items with masks 1, 2, 4
    // and 8. For the scale below the positions 1 to 5 are the values themselves.
    std::vector<qint32> want{a.value(-1), a.value(1), a.value(2), a.value(4), a.value(8)};
    std::vector<qint32> got = counters(z);
    got.resize(5);
    EXPECT_EQ(got, want);
    ASSERT_TRUE(z.Auszaehlen(ms));
    const QMap<int, int> sv = perValue(rs);
    want = {sv.value(-1), sv.value(1), sv.value(2), sv.value(3), sv.value(4), sv.value(5)};
    got = counters(z);
    got.resize(6);
    EXPECT_EQ(got, want);

    // Statistics and the cross table against PSPP on the records as the file holds them.
    const QString csv = path(QStringLiteral("leer.csv"));
    QFile out(csv);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // An empty mark or answer becomes an empty CSV field, which PSPP reads as missing. sql() trims
    // its output, so the last line end is added again.
    out.write(sql(QStringLiteral("SELECT MX, %1, %2, %3 FROM answers").arg(ra, rs, rm)).toUtf8() + "\n");
    out.close();
    // fa turns the mask into the item number: for 8, LN(8) / LN(2) is 3, plus 1 gives 4. RND is
    // needed because the quotient of the logarithms may miss the whole number slightly.
    const QString sps = QStringLiteral("SET FORMAT=F20.10.\n"
                                       "DATA LIST LIST (\",\") FILE='%1' /mx a s zahl.\n"
                                       "SELECT IF MISSING(mx) OR mx = 0.\n"
                                       "COMPUTE fa = RND(LN(a) / LN(2)) + 1.\n"
                                       "DESCRIPTIVES /VARIABLES=zahl /STATISTICS=MEAN STDDEV.\n"
                                       "FREQUENCIES /VARIABLES=zahl /FORMAT=NOTABLE /STATISTICS=MEDIAN.\n"
                                       "FORMATS fa s (F1.0).\n"
                                       "CROSSTABS /TABLES=fa BY s.\n")
                            .arg(csv);
    const ToolResult r = runTool(QStringLiteral("pspp"), {writeFile(QStringLiteral("leer.sps"), sps.toUtf8())});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QString pspp = QString::fromUtf8(r.out);
    const auto desc = tableRows(pspp, QStringLiteral("zahl"));
    ASSERT_EQ(desc.size(), 1) << pspp.toStdString();
    // With one variable the median row splits into only four parts, too few for tableRows, so it
    // is searched for directly. Section 2 of "|Median|12.5|" is the value.
    const qsizetype at = pspp.indexOf(QStringLiteral("|Median"));
    ASSERT_GE(at, 0) << pspp.toStdString();
    const double psppMedian = pspp.mid(at).section(QLatin1Char('|'), 2, 2).trimmed().toDouble();

    z.MitStatistik = true;
    z.KlassenZahlA = 5;
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(z.AnzahlN, desc[0][1].toInt());
    EXPECT_NEAR(z.Mittelwert, desc[0][2].toDouble(), 1e-8);
    EXPECT_NEAR(z.Standardabw, desc[0][3].toDouble(), 1e-8);
    EXPECT_NEAR(z.Median, psppMedian, 1e-8);

    z.MitStatistik = false;
    ASSERT_TRUE(z.Auszaehlen(ma));
    ASSERT_TRUE(z.Auszaehlen(ms));
    ASSERT_TRUE(z.Kreuztabelle(ma, ms));
    QList<QStringList> cells;
    // Same reading as in the first test, here with four items as rows and five scale positions as
    // columns.
    for (const QString& line : pspp.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("Count|")) && !line.contains(QStringLiteral("Total")))
            cells << line.split(QLatin1Char('|'), Qt::SkipEmptyParts).mid(1);
    ASSERT_EQ(cells.size(), 4) << pspp.toStdString();
    int total = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(z.KreuzFeld[std::size_t(i + 1)][std::size_t(j + 1)], cells[i][j].trimmed().toInt())
                << "cell " << i + 1 << "," << j + 1;
            total += cells[i][j].trimmed().toInt();
        }
    EXPECT_EQ(z.Anzahl, total);
    tf.BefragungSchliessen();
}
