// Counting on several threads gives exactly what counting on one gives: every figure of every
// question (counts, percentages, statistics with and without empty answers) and of cross tables,
// on a generated survey with empty, rejected and deleted marks, before and after a filter; the
// filter's marks are the same too. Also: a further question is read alone while the held columns
// stay, and a change by another connection is still seen. The pool of counting threads starts its
// threads once, and splits may nest and run from several threads at once.
#include "common/counting/filterengine.h"
#include "common/counting/paralleltasks.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "surveybuilder.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr int kRecords = 24000;

QString n17(double v) { return QString::number(v, 'g', 17); }

class ParallelTest : public TempDirTest {
protected:
    void SetUp() override {
        vorher_ = CountCore::parallelism();
        TSurveyGenerator g;
        g.typen = QStringLiteral("awsmfAsmwa");
        g.fragen = 12;
        g.antworten = kRecords;
        g.seed = 99;
        g.leerProzent = 7;
        qdf_ = path(QStringLiteral("par.qdf"));
        ASSERT_NO_FATAL_FAILURE(SurveyBuilder(tf).generate(qdf_, g));
        SqlDatabase& db = tf.AntwortenDB();
        // Every storage shape: question 4 with decimals, question 2 a mask of 20 items (32-bit
        // values), question 6 entry numbers of its list; marks empty, rejected and deleted.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET %1 = %1 + 0.25 WHERE rowid % 3 = 0").arg(R(4))));
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET %1 = (rowid * 7919) % 1048575 + 1 WHERE %1 IS NOT NULL").arg(R(2))));
        tf.Fragenliste()[2]->items = 20;
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET MX = NULL WHERE rowid % 5 = 0")));
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET MX = 1 WHERE rowid % 11 = 0")));
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET MX = -1 WHERE rowid % 13 = 0")));
    }
    void TearDown() override {
        CountCore::parallelism() = vorher_;
        tf.BefragungSchliessen();
    }
    QString R(int nr) { return SurveySchema::AntFeldName(tf.Fragenliste()[nr]->RefNrQ); }
    void threads(int n) {
        CountCore::parallelism() = {n, 1000, 1000};
        if (n > 1) {
            ASSERT_GT(CountCore::taskCount(kRecords, 1000), 1);
        }
    }

    // Every figure the counting form gives, as text with all digits.
    QStringList figures() {
        QStringList out;
        TZaehlForm z(&tf);
        z.KlassenZahlA = z.KlassenZahlB = 7;
        const int n = tf.Fragenliste().count() - 1;
        QList<int> alle;
        for (int nr = 1; nr <= n; ++nr)
            alle << nr;
        EXPECT_TRUE(z.SpaltenLaden(alle)) << z.LastError().toStdString();
        for (const bool leer : {false, true}) {
            z.MitLeer = leer;
            z.MitStatistik = true;
            for (int nr = 1; nr <= n; ++nr) {
                TMM mm;
                mm.SetNr(nr);
                mm.SetTyp(tf.Fragenliste()[nr]->Typ);
                mm.Tag = 1;
                mm.fProzentual = nr % 2 == 0;
                mm.SetInclNos(nr % 3 == 0);
                EXPECT_TRUE(z.Auszaehlen(mm)) << z.LastError().toStdString();
                QStringList f{QString::number(nr), QString::number(z.Anzahl), QString::number(z.AnzahlN),
                              QString::number(mm.fOhneAntwort)};
                for (const TLong& c : z.Zaehlliste)
                    f << QString::number(c.Wert);
                for (double v : {z.Summe, z.Mittelwert, z.Abweichung, z.Standardabw, z.Median, z.Q1, z.Q3, z.QUnten,
                                 z.QOben, z.Minimum, z.Maximum, mm.fMin, mm.fMax})
                    f << n17(v);
                out << f.join(QLatin1Char(' '));
            }
        }
        z.MitStatistik = false;
        for (const auto& [a, b] : {std::pair{1, 3}, {2, 4}, {6, 7}, {3, 8}, {10, 2}}) {
            TMM ma, mb;
            for (auto [m, nr, slot] : {std::tuple{&ma, a, 1}, {&mb, b, 2}}) {
                m->SetNr(nr);
                m->SetTyp(tf.Fragenliste()[nr]->Typ);
                m->Tag = slot;
                EXPECT_TRUE(z.Auszaehlen(*m));
            }
            ma.fProzentual = a == 2;
            EXPECT_TRUE(z.Kreuztabelle(ma, mb)) << z.LastError().toStdString();
            QStringList f{QString::number(z.Anzahl)};
            for (const auto& row : z.KreuzFeld)
                for (qint32 c : row)
                    f << QString::number(c);
            out << f.join(QLatin1Char(' ')) << ma.fMittelwerte.join(QLatin1Char(' ')) << mb.fMittelwerte.join(QLatin1Char(' '));
        }
        return out;
    }

    QString marks() {
        QString s;
        SqlQuery q(tf.AntwortenDB(), QStringLiteral("SELECT quote(MX) FROM answers ORDER BY rowid"));
        EXPECT_TRUE(q.exec());
        while (q.next())
            s += q.stringValue(0) + QLatin1Char(',');
        return s;
    }

    bool filter() {
        auto set = [&](int nr, const QString& filter) {
            tf.Fragenliste()[nr]->Filter = filter;
            tf.Fragenliste()[nr]->FilterAn = true;
            tf.Fragenliste()[nr]->FilterTyp = QLatin1Char(' ');
        };
        set(1, QStringLiteral("AC"));
        set(3, QStringLiteral("2345"));
        set(4, QStringLiteral("100 .. 800"));
        TFilterState st;
        QString dummy, err;
        FilterTextErzeugen(st, true, dummy, &tf);
        st.FilterNeuAnwenden = true;
        const bool ok = FilterAnwenden(st, nullptr, &tf, &err);
        EXPECT_TRUE(ok) << err.toStdString();
        return ok;
    }

    CountCore::Parallelism vorher_;
    QString qdf_;
    TTableForm tf;
};

} // namespace

TEST_F(ParallelTest, SeveralThreadsGiveEveryFigureOfOne) {
    threads(1);
    const QStringList eins = figures();
    threads(6);
    const QStringList viele = figures();
    ASSERT_EQ(eins.size(), viele.size());
    for (qsizetype i = 0; i < eins.size(); ++i)
        EXPECT_EQ(eins[i], viele[i]) << "line " << i;

    // A filter gives the same marks, and the counts on them agree again.
    const QString vorher = marks();
    threads(1);
    ASSERT_TRUE(filter());
    const QString gefiltert = marks();
    EXPECT_NE(gefiltert, vorher);
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET MX = 0")));
    threads(6);
    ASSERT_TRUE(filter());
    EXPECT_EQ(marks(), gefiltert);
    const QStringList vieleGefiltert = figures();
    threads(1);
    EXPECT_EQ(figures(), vieleGefiltert);
    EXPECT_NE(vieleGefiltert, viele);
}

TEST_F(ParallelTest, AFurtherQuestionIsReadAloneAndOtherWritersAreSeen) {
    threads(6);
    TZaehlForm z(&tf);
    z.KlassenZahlA = 5;
    ASSERT_TRUE(z.SpaltenLaden(QList<int>{1, 3}));
    const AnswerColumns* gelesen = z.Daten();
    const AnswerColumn* erste = gelesen->column(R(1));
    const std::vector<std::uint8_t> auswahl = gelesen->selected();
    auto zaehlen = [&](int nr) {
        TMM mm;
        mm.SetNr(nr);
        mm.SetTyp(tf.Fragenliste()[nr]->Typ);
        mm.Tag = 1;
        EXPECT_TRUE(z.Auszaehlen(mm)) << z.LastError().toStdString();
        std::vector<qint32> c;
        for (const TLong& l : z.Zaehlliste)
            c.push_back(l.Wert);
        return c;
    };
    const auto vier = zaehlen(4);
    EXPECT_EQ(z.Daten(), gelesen); // the same set, one column more
    EXPECT_EQ(z.Daten()->columnCount(), 3);
    EXPECT_EQ(z.Daten()->column(R(1)), erste); // held columns stay where they were
    EXPECT_EQ(z.Daten()->selected(), auswahl);
    {
        TZaehlForm frisch(&tf);
        frisch.KlassenZahlA = 5;
        TMM mm;
        mm.SetNr(4);
        mm.SetTyp(QLatin1Char('m'));
        mm.Tag = 1;
        ASSERT_TRUE(frisch.Auszaehlen(mm));
        std::vector<qint32> c;
        for (const TLong& l : frisch.Zaehlliste)
            c.push_back(l.Wert);
        EXPECT_EQ(c, vier);
    }

    // Another connection changes answers: the next count reads them again.
    const auto vorher = zaehlen(3);
    {
        SqlDatabase other;
        ASSERT_TRUE(other.open(tf.GetAntDateiName()));
        ASSERT_TRUE(other.exec(QStringLiteral("UPDATE answers SET %1 = 1 WHERE MX IS NULL OR MX = 0").arg(R(3))));
    }
    const auto nachher = zaehlen(3);
    EXPECT_NE(nachher, vorher);
    EXPECT_EQ(nachher[1], z.Anzahl); // every counted record answered position 1
}

TEST_F(ParallelTest, RecordsFarApartAreReadOnceEach) {
    // Rowids with a wide gap (and one near the end of the range): the ranges of the readers stay
    // small in memory and every record is read once, in order.
    SqlDatabase& db = tf.AntwortenDB();
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO answers (RefNrA, MX, %1) VALUES (1099511627776, 0, 4), "
                                       "(9223372036854775000, NULL, 2)")
                            .arg(R(1))));
    threads(6);
    AnswerColumns viele;
    QString err;
    ASSERT_TRUE(viele.load(db, QStringLiteral("answers"), QStringLiteral("MX"), {R(1), R(4)}, &err, true))
        << err.toStdString();
    threads(1);
    AnswerColumns eins;
    ASSERT_TRUE(eins.load(db, QStringLiteral("answers"), QStringLiteral("MX"), {R(1), R(4)}, &err, true));
    ASSERT_EQ(viele.rowCount(), std::size_t(kRecords + 2));
    EXPECT_EQ(viele.rowIds(), eins.rowIds());
    EXPECT_EQ(viele.rowIds().back(), 9223372036854775000LL);
    EXPECT_EQ(viele.selected(), eins.selected());
    for (int c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < viele.rowCount(); ++i)
            ASSERT_EQ(viele.column(c).value(i), eins.column(c).value(i)) << c << " " << i;
    EXPECT_LT(viele.memoryBytes(), std::size_t(kRecords) * 40);
}

TEST(TaskPool, ThreadsAreStartedOnceAndSplitsMayNestAndRunAtOnce) {
    // Many counts in a row start no further threads, and every task runs exactly once.
    CountCore::runTasks(6, [](int) {});
    const std::size_t started = CountCore::threadsStarted();
    EXPECT_GE(started, 5u);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::atomic<int>> ran(6);
        CountCore::runTasks(6, [&](int t) { ++ran[std::size_t(t)]; });
        for (const auto& r : ran)
            ASSERT_EQ(r.load(), 1);
    }
    EXPECT_EQ(CountCore::threadsStarted(), started);

    // A task that splits again, from two threads at once, while every pool thread is taken.
    std::atomic<long> sum{0};
    auto count = [&] {
        CountCore::runTasks(6, [&](int t) {
            CountCore::runTasks(6, [&](int u) { sum += t * 6 + u + 1; });
        });
    };
    std::thread other(count);
    count();
    other.join();
    EXPECT_EQ(sum.load(), 2 * (36 * 37 / 2));

    // A task's exception reaches the caller once all tasks are done.
    std::atomic<int> done{0};
    EXPECT_THROW(CountCore::runTasks(6,
                                     [&](int t) {
                                         if (t == 3)
                                             throw std::runtime_error("Aufgabe 3");
                                         ++done;
                                     }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 5);
}
