// Opens a generated survey (default 500 questions, 1,000,000 answer records) with the survey
// database module and reports the time, beside the time of one plain SELECT count(*) on the same
// answers file and the time of reading the question list again on its own.
//   bench_surveydb_open [questions] [answers] [folder]
// With a folder the survey is kept there (surveydb_open-<questions>-<answers>) and generated only
// when it is missing; without one it goes to a temporary folder (BENCH_KEEP=1 keeps it).
#include "bench/benchsurvey.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int fragen = args.size() > 1 ? args.at(1).toInt() : 500;
    const qint64 antworten = args.size() > 2 ? args.at(2).toLongLong() : 1000000;
    QTemporaryDir tmp;
    QString dir;
    if (args.size() > 3) {
        dir = QStringLiteral("%1/surveydb_open-%2-%3").arg(args.at(3)).arg(fragen).arg(antworten);
        QDir().mkpath(dir);
    } else {
        if (!tmp.isValid()) {
            std::fprintf(stderr, "no temporary folder\n");
            return 1;
        }
        // BENCH_KEEP=1 keeps the generated survey for trying programs on it.
        tmp.setAutoRemove(!qEnvironmentVariableIsSet("BENCH_KEEP"));
        dir = tmp.path();
    }
    const QString qdf = dir + QStringLiteral("/bench.qdf");
    const QString qda = dir + QStringLiteral("/bench.qda");

    if ((!QFileInfo::exists(qdf) || !QFileInfo::exists(qda)) && !BenchSurvey(qdf, fragen, antworten))
        return 1;

    // The first open may still make the indexes or fields of an older file; the later ones are the
    // everyday case, of which the median is reported.
    std::vector<double> opens, einlesen;
    for (int run = 0; run <= 7; ++run) {
        TTableForm tf;
        QElapsedTimer t;
        t.start();
        const bool hatAntworten = tf.BefragungOeffnen(qdf);
        const double open = ms(t);
        if (!tf.BefragungGeoeffnet()) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(tf.LastError()));
            return 1;
        }
        if (run == 0) {
            std::printf("first open: %.1f ms (questions read: %d, answers: %s)\n", open, tf.Fragenliste().count() - 1,
                        hatAntworten ? "yes" : "no");
        } else {
            opens.push_back(open);
            t.restart();
            tf.FragenEinlesen(false);
            einlesen.push_back(ms(t));
        }
        tf.BefragungSchliessen();
    }
    std::printf("open %.1f ms   (median of %d; fastest %.1f ms)\n", median(opens), int(opens.size()),
                *std::min_element(opens.begin(), opens.end()));
    std::printf("  reading the question list again (FragenEinlesen) %.1f ms\n", median(einlesen));

    SqlDatabase db;
    QElapsedTimer t;
    t.start();
    if (!db.open(qda, SqlDatabase::OpenMode::ReadOnly))
        return 1;
    const qint64 n = db.scalar(QStringLiteral("SELECT count(*) FROM answers")).toLongLong();
    std::printf("SELECT count(*): %.1f ms (%lld records)\n", ms(t), static_cast<long long>(n));
    return 0;
}
