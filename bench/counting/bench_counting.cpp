// Speed of the counting engine on a generated survey (100 questions of mixed types, 1,000,000
// answer records by default). Each figure is printed beside its anchor from the same run:
//   - every question counted once with statistics (columns read on several connections) beside
//     one single-threaded plain SQLite pass over the same columns;
//   - a recount of a held question of each type (two questions of the type counted in turn);
//   - one more question counted beside 99 held ones, beside that question counted alone;
//   - a cross table of two questions, beside a scan of their two columns;
//   - a filter of three conditions, its marks written, beside the sqlite3 shell's UPDATE of the
//     same marks, which writes only the records whose mark changes (two filters in turn, so that
//     every run changes the same marks both ways); the filter again when no mark changes, beside
//     a scan of its columns;
//   - the peak memory of the first count itself (above what the process held before it) beside
//     the size of the values it holds.
// Times are medians of at least three runs; each goal prints one GOAL line.
//
//   bench_counting [records] [questions] [data folder]
// BENCH_THREADS=n limits the counting to n threads; BENCH_PEAKS=1 prints the peak memory of the
// process after each stage.
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/counting/filterengine.h"
#include "common/counting/paralleltasks.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// One single-threaded pass over the answers table reading the mark and the given fields as
// doubles, straight through the SQLite C API.
double scanSeconds(SqlDatabase& db, const QString& mark, const QStringList& felder) {
    return BenchScanMs(db, mark, felder) / 1000;
}

// The median of `runs` runs of f, which returns its own time.
double median(int runs, const std::function<double()>& f) {
    std::vector<double> v;
    for (int i = 0; i < runs; ++i)
        v.push_back(f());
    return BenchMedian(v);
}

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

void report(const char* what, double secs, const char* anchor, double anchorSecs) {
    std::printf("%-44s %8.3f s   %s %8.3f s   ratio %5.2f\n", what, secs, anchor, anchorSecs, secs / anchorSecs);
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// A line "<key>: <n> kB" of /proc/self/status, in MiB; -1 when missing.
double statusMegabytes(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray k = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(k))
            return line.mid(k.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Starts a new peak of the resident memory at what the process holds now (Linux 4.0 and later):
// the memory at that moment, or -1 when the peak cannot be reset.
double startPeak() {
    CountCore::releaseFreedMemory();
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (!f.open(QIODevice::WriteOnly) || f.write("5") != 1)
        return -1;
    f.close();
    return statusMegabytes("VmRSS");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    const int fragen = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(folder);
    // BENCH_THREADS=n limits the threads of the counting (1: everything on one thread).
    if (qEnvironmentVariableIsSet("BENCH_THREADS"))
        CountCore::parallelism().threads = qEnvironmentVariableIntValue("BENCH_THREADS");
    const QString qdf = QStringLiteral("%1/counting-%2-%3.qdf").arg(folder).arg(fragen).arg(records);

    TTableForm tf;
    if (!BenchSurveyOpen(tf, qdf, fragen, records, QStringLiteral("awsmfAsmwa")))
        return 1;
    SqlDatabase& db = tf.AntwortenDB();
    const QString qda = db.path();
    const TFragenliste& liste = tf.Fragenliste();
    const QString mark = tf.markFeld();
    QList<int> alle;
    QStringList alleFelder;
    for (int i = 1; i < liste.count(); ++i) {
        alle << i;
        alleFelder << SurveySchema::AntFeldName(liste[i]->RefNrQ);
    }
    auto feld = [&](int nr) { return alleFelder.at(nr - 1); };
    auto fragenVom = [&](QChar typ) {
        QList<int> out;
        for (int i = 1; i < liste.count(); ++i)
            if (liste[i]->Typ == typ)
                out << i;
        return out;
    };
    // Reset the marks so every run starts from the same records.
    db.exec(QStringLiteral("UPDATE answers SET MX = 0 WHERE MX IS NOT 0"));
    std::printf("%lld records, %d questions\n", qint64(db.recordCount(SurveySchema::TblAnswers)), int(alle.size()));
    if (qEnvironmentVariableIsSet("BENCH_PEAKS"))
        std::printf("  [peak so far %.1f MiB]\n", peakMegabytes());
    scanSeconds(db, mark, alleFelder); // warm the page cache

    auto setup = [&](TMM& mm, int nr, int slot) {
        mm.SetNr(nr);
        mm.SetTyp(liste[nr]->Typ);
        mm.Tag = slot;
        mm.fProzentual = true;
    };

    // --- every question once, with statistics
    const double scanAll = median(3, [&] { return scanSeconds(db, mark, alleFelder); });
    std::size_t held = 0;
    std::vector<double> loadParts, countPeaks;
    const double countAll = median(3, [&] {
        TZaehlForm z(&tf);
        z.MitStatistik = true;
        z.KlassenZahlA = 10;
        const double before = startPeak();
        QElapsedTimer t;
        t.start();
        if (!z.SpaltenLaden(alle))
            std::fprintf(stderr, "load failed: %s\n", qPrintable(z.LastError()));
        const double geladen = seconds(t);
        for (int nr : alle) {
            TMM mm;
            setup(mm, nr, 1);
            if (!z.Auszaehlen(mm))
                std::fprintf(stderr, "count %d failed: %s\n", nr, qPrintable(z.LastError()));
        }
        const double s = seconds(t);
        if (before >= 0)
            countPeaks.push_back(statusMegabytes("VmHWM") - before);
        held = z.Daten() ? z.Daten()->memoryBytes() : 0;
        loadParts.push_back(geladen);
        return s;
    });
    report("count all questions (+statistics)", countAll, "scan", scanAll);
    if (qEnvironmentVariableIsSet("BENCH_PEAKS"))
        std::printf("  [peak so far %.1f MiB]\n", peakMegabytes());
    const double loadPart = BenchMedian(loadParts);
    const double heldMiB = double(held) / 1048576.0;
    std::printf("  of which reading the columns %.3f s, counting in memory %.3f s\n", loadPart, countAll - loadPart);
    std::printf("  memory of the held columns: %.1f MiB\n", heldMiB);
    if (!countPeaks.empty())
        std::printf("%-44s %8.1f MiB   held values %8.1f MiB   ratio %5.2f\n", "peak memory of the first count",
                    BenchMedian(countPeaks), heldMiB, BenchMedian(countPeaks) / heldMiB);
    else
        std::printf("  peak memory of the first count not measured (no /proc/self/clear_refs)\n");

    // --- recount of held questions, by type: two questions of the type counted in turn, so that
    // each count starts from the held column (nothing of the other count is reused)
    double slowestRecount = 0;
    {
        TZaehlForm z(&tf);
        z.MitStatistik = true;
        z.KlassenZahlA = 10;
        z.SpaltenLaden(alle);
        std::vector<double> recounts;
        auto recount = [&](const char* name, QList<int> nrs, const std::function<void(TMM&)>& extra) {
            if (nrs.isEmpty())
                return;
            if (nrs.size() == 1)
                nrs << nrs.first();
            double worst = 0;
            std::vector<double> times;
            for (int round = 0; round < 11; ++round) {
                TMM mm;
                setup(mm, nrs.at(round % 2), 1);
                extra(mm);
                QElapsedTimer t;
                t.start();
                if (!z.Auszaehlen(mm))
                    std::fprintf(stderr, "recount failed: %s\n", qPrintable(z.LastError()));
                if (round > 0)
                    times.push_back(seconds(t) * 1000);
            }
            worst = *std::max_element(times.begin(), times.end());
            const double med = BenchMedian(times);
            std::printf("recount %-24s %6.2f ms   (slowest of 10: %.2f ms)\n", name, med, worst);
            recounts.push_back(med);
        };
        auto none = [](TMM&) {};
        recount("a", fragenVom(QLatin1Char('a')).mid(0, 2), none);
        recount("w", fragenVom(QLatin1Char('w')).mid(0, 2), none);
        recount("s", fragenVom(QLatin1Char('s')).mid(0, 2), none);
        recount("m (classes of the range)", fragenVom(QLatin1Char('m')).mid(0, 2), none);
        recount("m (user classes)", fragenVom(QLatin1Char('m')).mid(0, 2), [&](TMM& mm) {
            mm.fUserKlassen = true;
            mm.fKlUntergrenze = 0;
        });
        recount("A", fragenVom(QLatin1Char('A')).mid(0, 2), none);
        recount("f/F (not counted)", fragenVom(QLatin1Char('f')).mid(0, 2), none);

        // The same with a third of the records filtered out.
        std::vector<std::uint8_t> accepted(z.Daten()->rowCount());
        for (std::size_t i = 0; i < accepted.size(); ++i)
            accepted[i] = i % 3 != 0;
        z.MarkenUebernehmen(db, accepted); // in memory only: the stamp is taken again
        recount("s, filtered", fragenVom(QLatin1Char('s')).mid(0, 2), none);
        recount("m, filtered", fragenVom(QLatin1Char('m')).mid(0, 2), none);

        // Decimal numbers: the held number columns with a half added to every second record (the
        // held set is let go first, so that the peak memory stays that of the held values).
        const QList<int> zahlen = fragenVom(QLatin1Char('m')).mid(0, 2);
        std::vector<AnswerColumn> quelle;
        for (int nr : zahlen)
            quelle.push_back(*z.Daten()->column(feld(nr)));
        const std::size_t rows = z.Daten()->rowCount();
        z.DatenVerwerfen();
        std::vector<double> marks(rows);
        std::vector<AnswerColumn> dezimal;
        for (const AnswerColumn& c : quelle) {
            AnswerColumn d(c.name());
            d.reserve(c.size());
            for (std::size_t i = 0; i < c.size(); ++i)
                d.append(c.isMissing(i) ? AnswerColumn::kMissing : c.value(i) + (i % 2 ? 0.5 : 0.0));
            dezimal.push_back(std::move(d));
        }
        quelle.clear();
        auto d = std::make_shared<AnswerColumns>();
        d->assign(marks, std::move(dezimal));
        z.SetDaten(d);
        // The sorted copy is made once, with the first statistics of each column.
        for (int nr : zahlen) {
            TMM mm;
            setup(mm, nr, 1);
            QElapsedTimer t;
            t.start();
            z.Auszaehlen(mm);
            std::printf("first count of a decimal column (sorted copy made) %.1f ms\n", seconds(t) * 1000);
        }
        recount("m (decimals)", zahlen, none);
        for (std::size_t i = 0; i < marks.size(); ++i)
            marks[i] = i % 3 ? 0 : 1;
        auto f = std::make_shared<AnswerColumns>();
        std::vector<AnswerColumn> wieder;
        for (int nr : zahlen)
            wieder.push_back(*d->column(feld(nr)));
        z.SetDaten(nullptr);
        d.reset();
        f->assign(marks, std::move(wieder));
        for (int nr : zahlen) // the copies are new columns: make their sorted copies first
            f->column(feld(nr))->sorted();
        z.SetDaten(f);
        recount("m (decimals), filtered", zahlen, none);
        slowestRecount = *std::max_element(recounts.begin(), recounts.end());
    }

    if (qEnvironmentVariableIsSet("BENCH_PEAKS"))
        std::printf("  [peak so far %.1f MiB]\n", peakMegabytes());
    // --- one more question beside 99 held ones, and that question alone
    double dazu = 0, allein = 1;
    {
        const int neu = alle.last();
        const QList<int> vorher = alle.mid(0, alle.size() - 1);
        dazu = median(3, [&] {
            TZaehlForm z(&tf);
            z.KlassenZahlA = 10;
            z.SpaltenLaden(vorher);
            TMM mm;
            setup(mm, neu, 1);
            QElapsedTimer t;
            t.start();
            if (!z.Auszaehlen(mm))
                std::fprintf(stderr, "count failed: %s\n", qPrintable(z.LastError()));
            return seconds(t);
        });
        allein = median(3, [&] {
            TZaehlForm z(&tf);
            z.KlassenZahlA = 10;
            TMM mm;
            setup(mm, neu, 1);
            QElapsedTimer t;
            t.start();
            z.Auszaehlen(mm);
            return seconds(t);
        });
        std::printf("%-44s %8.3f s   one column alone %8.3f s   ratio %5.2f\n", "add one question to 99 held", dazu,
                    allein, dazu / allein);
    }

    if (qEnvironmentVariableIsSet("BENCH_PEAKS"))
        std::printf("  [peak so far %.1f MiB]\n", peakMegabytes());
    // --- one cross table: a single-choice question against a scale question
    const int qa = fragenVom(QLatin1Char('a')).value(0), qs = fragenVom(QLatin1Char('s')).value(0);
    const int qm = fragenVom(QLatin1Char('m')).value(0);
    const double scanKreuz = median(3, [&] { return scanSeconds(db, mark, {feld(qa), feld(qs)}); });
    const double kreuz = median(3, [&] {
        TZaehlForm z(&tf);
        QElapsedTimer t;
        t.start();
        z.SpaltenLaden(QList<int>{qa, qs});
        TMM a, b;
        setup(a, qa, 1);
        setup(b, qs, 2);
        z.Auszaehlen(a);
        z.Auszaehlen(b);
        if (!z.Kreuztabelle(a, b))
            std::fprintf(stderr, "cross table failed: %s\n", qPrintable(z.LastError()));
        return seconds(t);
    });
    report("cross table of two questions", kreuz, "scan", scanKreuz);

    // --- a filter of three conditions (single choice, scale, number), joined by AND; two filters
    // in turn, so that every run changes marks. The shell writes the same marks with one UPDATE of
    // the records whose mark changes (it tests every record, as the engine does, and writes only
    // those).
    struct Filter {
        QString a, s, m;   // filter texts of the engine
        QString sql;       // the same marks for the shell: the new mark of a record
    };
    const Filter filter[2] = {
        {QStringLiteral("AB"), QStringLiteral("2345"), QStringLiteral("200 .. 900"),
         QStringLiteral("(CASE WHEN (CAST(%1 AS INTEGER) & 3) <> 0 AND %2 IN (2, 3, 4, 5) "
                        "AND %3 BETWEEN 200 AND 900 THEN 0 ELSE 1 END)")
             .arg(feld(qa), feld(qs), feld(qm))},
        {QStringLiteral("ABC"), QStringLiteral("2345"), QStringLiteral("100 .. 800"),
         QStringLiteral("(CASE WHEN (CAST(%1 AS INTEGER) & 7) <> 0 AND %2 IN (2, 3, 4, 5) "
                        "AND %3 BETWEEN 100 AND 800 THEN 0 ELSE 1 END)")
             .arg(feld(qa), feld(qs), feld(qm))},
    };
    auto setFilter = [&](int nr, const QString& f) {
        liste[nr]->Filter = f;
        liste[nr]->FilterAn = true;
        liste[nr]->FilterTyp = QLatin1Char(' ');
    };
    auto accepted = [&] { return db.scalar(QStringLiteral("SELECT count(*) FROM answers WHERE MX = 0")).toLongLong(); };
    TFilterState st;
    qint64 engineAccepted[2] = {0, 0}, shellAccepted[2] = {0, 0};
    auto engine = [&](int k) {
        setFilter(qa, filter[k].a);
        setFilter(qs, filter[k].s);
        setFilter(qm, filter[k].m);
        QString dummy, err;
        QElapsedTimer t;
        t.start();
        FilterTextErzeugen(st, true, dummy, &tf);
        st.FilterNeuAnwenden = true;
        st.FilterLogik = 1;
        if (!FilterAnwenden(st, nullptr, &tf, &err))
            std::fprintf(stderr, "filter failed: %s\n", qPrintable(err));
        const double s = seconds(t);
        engineAccepted[k] = accepted();
        return s;
    };
    bool shellRan = true;
    qint64 shellChanged[2] = {0, 0};
    auto shell = [&](int k) {
        const QString sql = QStringLiteral("UPDATE answers SET MX = %1 WHERE MX IS NOT %1; SELECT changes();")
                                .arg(filter[k].sql);
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {qda, sql});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            shellRan = false;
            return 1e300;
        }
        const double s = seconds(t);
        shellChanged[k] = p.readAllStandardOutput().trimmed().toLongLong();
        shellAccepted[k] = accepted();
        return s;
    };
    // Start from the second filter's marks: from then on every run changes the same records.
    engine(1);
    std::vector<double> engineRuns, shellRuns;
    for (int run = 0; run < 5; ++run) {
        engineRuns.push_back(engine(0));
        shellRuns.push_back(shell(1));
    }
    const double medEngine = BenchMedian(engineRuns), medShell = BenchMedian(shellRuns);
    const double scanFilter = median(3, [&] { return scanSeconds(db, mark, {feld(qa), feld(qs), feld(qm)}); });
    report("filter of three conditions: marks written", medEngine, "scan", scanFilter);
    if (shellRan)
        std::printf("%-44s %8.3f s   sqlite3 UPDATE of the changed %8.3f s   ratio %5.2f\n",
                    "filter of three conditions: marks written", medEngine, medShell, medEngine / medShell);
    else
        std::printf("  sqlite3 shell not run\n");
    if (shellRan)
        shell(0);
    engine(1);
    // The same filter again: every record tested, no mark changed.
    const double getestet = median(3, [&] { return engine(1); });
    report("filter of three conditions: records tested", getestet, "scan", scanFilter);
    if (shellRan) {
        std::printf("  records accepted: filter 1 engine %lld shell %lld, filter 2 engine %lld shell %lld; "
                    "marks the shell changed: %lld and %lld\n",
                    engineAccepted[0], shellAccepted[0], engineAccepted[1], shellAccepted[1], shellChanged[1],
                    shellChanged[0]);
    }

    // leave the survey unfiltered
    for (int i = 1; i < liste.count(); ++i)
        liste[i]->FilterAn = false;
    QString dummy;
    FilterTextErzeugen(st, true, dummy, &tf);
    st.FilterNeuAnwenden = true;
    FilterAnwenden(st, nullptr, &tf);
    TableForm = nullptr;
    tf.BefragungSchliessen();

    std::printf("%-44s %8.1f MiB   (every stage, the survey's generation included)\n", "peak memory of the process",
                peakMegabytes());
    std::printf("%-44s %8zu   (one pool for the process, reused by every count)\n", "counting threads started",
                CountCore::threadsStarted());

    bool met = BenchGoal("counting first count of all questions / scan", countAll / scanAll, "x", 0.6);
    met &= BenchGoal("counting slowest recount of a held question (median of 10)", slowestRecount, "ms", 10);
    met &= BenchGoal("counting one question added to 99 held / that question alone", dazu / allein, "x", 1.5);
    met &= BenchGoal("counting cross table / scan of its columns", kreuz / scanKreuz, "x", 2);
    met &= BenchGoal("counting filter, no mark changed / scan of its columns", getestet / scanFilter, "x", 2);
    if (shellRan)
        met &= BenchGoal("counting filter marks written / sqlite3 UPDATE of the changed marks", medEngine / medShell, "x",
                         1.3);
    if (!countPeaks.empty())
        met &= BenchGoal("counting peak memory of the first count / held values", BenchMedian(countPeaks) / heldMiB, "x",
                         1.2);
    return met && shellRan && !countPeaks.empty() ? 0 : 2;
}
