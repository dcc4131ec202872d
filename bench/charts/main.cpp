// Speed of the evaluation charts: a 1600 x 1200 PNG export (target under 1 s), the redraw of a
// frequency chart (target 50 ms), and the statistics chart ("alle Werte", value/frequency pairs)
// and the scatter chart of 1,000,000 answer records from cold, drawn at 800 x 600, each printed
// beside one plain SQLite scan of the same two columns measured in the same run (medians of five
// runs taken in turns). One GOAL line for each target: redraw within 50 ms, export within 1 s, each
// chart from cold within 2x the scan.
//
//   bench_charts [records] [data folder]
#include "bench/benchgoal.h"
#include "main/eval/charts/ovtchart.h"
#include "platform/chart/chartexport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <random>
#include <sqlite3.h>

namespace {

double Seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "sqlite error");
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool Generate(const QString& file, int records) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    Exec(db, "CREATE TABLE answers (RefNrA INTEGER PRIMARY KEY, MX INTEGER, R1 REAL, R2 REAL, R3 REAL)");
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO answers (MX, R1, R2, R3) VALUES (0, ?, ?, ?)", -1, &st, nullptr);
    std::mt19937 rnd(17);
    std::normal_distribution<double> alter(45, 12), gewicht(75, 14);
    for (int i = 0; i < records; ++i) {
        const double a = std::round(alter(rnd) * 10) / 10;
        sqlite3_bind_double(st, 1, a);
        sqlite3_bind_double(st, 2, std::round((gewicht(rnd) + a / 4) * 10) / 10);
        sqlite3_bind_double(st, 3, i % 7);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
    sqlite3_close(db);
    return true;
}

// Walks the two columns of every record with mark 0; `each` receives the values.
template <class F> double Scan(const QString& file, F each) {
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT R1, R2 FROM answers WHERE MX = 0", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        each(sqlite3_column_double(st, 0), sqlite3_column_double(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return Seconds(t);
}

void Line(const char* what, double seconds, double scan) {
    std::printf("%-44s %9.3f s   scan %7.3f s   ratio %5.2f\n", what, seconds, scan, scan > 0 ? seconds / scan : 0);
}

TResultGrid Frequencies() {
    TResultGrid g(2, 12);
    g.SetCell(0, 0, QStringLiteral("Zufriedenheit"));
    g.SetCell(1, 0, QStringLiteral("Anzahl"));
    for (int r = 1; r <= 10; ++r) {
        g.SetCell(0, r, QStringLiteral("Antwort Nummer %1").arg(r));
        g.SetCell(1, r, QString::number(r * 37 % 101));
    }
    g.SetCell(0, 11, QStringLiteral("Summe"));
    g.SetCell(1, 11, QStringLiteral("500"));
    return g;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir temp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
    const QString file = QDir(folder).filePath(QStringLiteral("bench_charts.qda"));
    if (!QFile::exists(file) && !Generate(file, records)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(file));
        return 1;
    }
    std::printf("bench_charts: %d records in %s\n", records, qPrintable(file));

    // The frequency chart: build and draw at 800 x 600, median of 20.
    {
        TOvTChart chart(nullptr, QSize(800, 600));
        chart.WerteZeigen = true;
        QImage image(800, 600, QImage::Format_RGB32);
        const double redraw = BenchMedianMs(20, [&] {
            chart.GridDarstellen(Frequencies());
            QPainter p(&image);
            chart.chart().draw(p, image.rect());
            p.end();
        });
        std::printf("%-44s %9.3f s   (target 0.050 s)\n", "frequency chart redraw 800x600", redraw / 1000);
        BenchGoal("frequency chart redraw 800x600", redraw, "ms", 50);
        // The picture export at 1600 x 1200: scale, draw, encode, write, scale back.
        bool ok = true;
        const double export_ = BenchMedianMs(3, [&] {
            chart.SetZoom(2);
            ok = SaveChartPicture(chart.chart(), QDir(folder).filePath(QStringLiteral("export.png")),
                                  QSize(1600, 1200), TPictureFormat::Png) &&
                 ok;
            chart.SetZoom(1);
        });
        std::printf("%-44s %9.3f s   (target 1.000 s)%s\n", "PNG export 1600x1200", export_ / 1000, ok ? "" : " FAILED");
        BenchGoal("PNG export 1600x1200", ok ? export_ : 1e9, "ms", 1000);
    }

    // Each chart from cold (read, grid, build, draw) beside one plain scan of the two columns,
    // taken in turns; medians of five runs.
    double sink = 0;
    int werte = 0, paare = 0;
    std::vector<double> scans, statistik, streu, lesen, bauen, zeichnen;
    for (int lauf = 0; lauf < 5; ++lauf) {
        scans.push_back(Scan(file, [&](double a, double b) { sink += a + b; }));
        {
            // The window's chart exists before the data is read.
            TOvTChart chart(nullptr, QSize(800, 600));
            QElapsedTimer t;
            t.start();
            std::map<double, int> counts;
            Scan(file, [&](double a, double) { ++counts[a]; });
            TResultGrid grid(2, int(counts.size()) + 1);
            grid.SetCell(0, 0, QStringLiteral("Alter"));
            grid.SetCell(1, 0, QStringLiteral("Anzahl"));
            int r = 1;
            for (const auto& [value, n] : counts) {
                grid.SetNumber(0, r, value);
                grid.SetNumber(1, r++, n);
            }
            chart.Art = 3;
            chart.XYModus = true;
            chart.LegendenTexte = {QStringLiteral("Mittelwert:  45,0"), QStringLiteral("Median:      45,0")};
            chart.GridDarstellen(grid);
            RenderChart(chart.chart(), QSize(800, 600));
            statistik.push_back(Seconds(t));
            werte = int(counts.size());
        }
        {
            TOvTChart chart(nullptr, QSize(800, 600));
            QElapsedTimer t;
            t.start();
            // The pairs go straight into the grid (sized for all records, cut to the pairs read).
            TResultGrid grid(2, records + 1);
            grid.SetCell(0, 0, QStringLiteral("Gewicht nach Alter"));
            int n = 0;
            Scan(file, [&](double a, double b) {
                if (++n > records)
                    grid.SetRowCount(n + 1);
                grid.SetNumber(0, n, a);
                grid.SetNumber(1, n, b);
            });
            grid.SetRowCount(n + 1);
            const double gridTime = Seconds(t);
            chart.Art = 19;
            chart.GridDarstellen(grid);
            const double buildTime = Seconds(t);
            RenderChart(chart.chart(), QSize(800, 600));
            streu.push_back(Seconds(t));
            lesen.push_back(gridTime);
            bauen.push_back(buildTime - gridTime);
            zeichnen.push_back(Seconds(t) - buildTime);
            paare = n;
        }
    }
    const double scan = BenchMedian(scans);
    std::printf("%-44s %9.3f s\n", "plain SQLite scan of two columns", scan);
    Line(qPrintable(QStringLiteral("statistics chart, %1 values").arg(werte)), BenchMedian(statistik), scan);
    BenchGoal("statistics chart from cold / plain scan of its two columns", BenchMedian(statistik) / scan, "x", 2);
    std::printf("  (read and grid %.3f s, build %.3f s, draw %.3f s)\n", BenchMedian(lesen), BenchMedian(bauen),
                BenchMedian(zeichnen));
    Line(qPrintable(QStringLiteral("scatter chart, %1 pairs").arg(paare)), BenchMedian(streu), scan);
    BenchGoal("scatter chart from cold / plain scan of its two columns", BenchMedian(streu) / scan, "x", 2);
    if (sink == 1.25)
        std::printf(" ");
    return 0;
}
