// Generates a survey (default 500 questions, 1,000,000 answer records) in a temporary folder, opens
// it with the survey database module and reports the time beside the time of one plain
// SELECT count(*) on the same answers file.
//   bench_surveydb_open [questions] [answers] [folder]
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int fragen = args.size() > 1 ? args.at(1).toInt() : 500;
    const qint64 antworten = args.size() > 2 ? args.at(2).toLongLong() : 1000000;
    QTemporaryDir tmp(args.size() > 3 ? args.at(3) + QStringLiteral("/surveydb_open-XXXXXX") : QString());
    if (!tmp.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // BENCH_KEEP=1 keeps the generated survey for trying programs on it.
    tmp.setAutoRemove(!qEnvironmentVariableIsSet("BENCH_KEEP"));
    const QString qdf = tmp.filePath(QStringLiteral("bench.qdf"));

    QElapsedTimer t;
    t.start();
    TSurveyGenerator gen;
    gen.fragen = fragen;
    gen.antworten = antworten;
    QString err;
    if (!gen.Generate(qdf, &err)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(err));
        return 1;
    }
    std::printf("generated %d questions, %lld answer records in %lld ms\n", fragen, static_cast<long long>(antworten),
                static_cast<long long>(t.elapsed()));

    // Open twice: the first open may still make the indexes of an older file, the second is the
    // everyday case.
    for (int run = 1; run <= 2; ++run) {
        TTableForm tf;
        t.restart();
        const bool hatAntworten = tf.BefragungOeffnen(qdf);
        const qint64 ms = t.elapsed();
        if (!tf.BefragungGeoeffnet()) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(tf.LastError()));
            return 1;
        }
        std::printf("open %d: %lld ms (questions read: %d, answers: %s)\n", run, static_cast<long long>(ms),
                    tf.Fragenliste().count() - 1, hatAntworten ? "yes" : "no");
        tf.BefragungSchliessen();
    }

    SqlDatabase db;
    t.restart();
    if (!db.open(tmp.filePath(QStringLiteral("bench.qda")), SqlDatabase::OpenMode::ReadOnly))
        return 1;
    const qint64 n = db.scalar(QStringLiteral("SELECT count(*) FROM answers")).toLongLong();
    std::printf("SELECT count(*): %lld ms (%lld records)\n", static_cast<long long>(t.elapsed()), static_cast<long long>(n));
    return 0;
}
