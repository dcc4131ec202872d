// The survey a benchmark generates first: `fragen` questions of mixed types (the generator's
// default letters unless `typen` names others) and `antworten` answer records at `qdf`. Prints what
// was generated and how long it took; false with the reason printed when it failed.
#pragma once
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <sqlite3.h>

inline bool BenchSurvey(const QString& qdf, int fragen, qint64 antworten, const QString& typen = {}) {
    QElapsedTimer t;
    t.start();
    TSurveyGenerator gen;
    if (!typen.isEmpty())
        gen.typen = typen;
    gen.fragen = fragen;
    gen.antworten = antworten;
    QString err;
    if (!gen.Generate(qdf, &err)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(err));
        return false;
    }
    std::printf("generated %d questions, %lld answer records in %lld ms\n", fragen, static_cast<long long>(antworten),
                static_cast<long long>(t.elapsed()));
    return true;
}

// The usual command line of a benchmark, `[questions] [answer records] [folder]`, read with the
// given defaults; `folder` holds a fresh temporary folder (inside the folder named on the command
// line, else in the system's) with the survey `bench.qdf` generated in it.
struct TBenchArgs {
    int fragen = 0;
    qint64 antworten = 0;
    std::unique_ptr<QTemporaryDir> folder;
    QString qdf;
};

// Reads the arguments into `out` and generates the survey; false with the reason printed.
inline bool BenchArgsSurvey(const QStringList& args, int fragen, qint64 antworten, const QString& name,
                            TBenchArgs& out, const QString& typen = {}) {
    out.fragen = args.size() > 1 ? args.at(1).toInt() : fragen;
    out.antworten = args.size() > 2 ? args.at(2).toLongLong() : antworten;
    out.folder = std::make_unique<QTemporaryDir>(
        args.size() > 3 ? args.at(3) + QLatin1Char('/') + name + QStringLiteral("-XXXXXX") : QString());
    if (!out.folder->isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return false;
    }
    out.qdf = out.folder->filePath(QStringLiteral("bench.qdf"));
    return BenchSurvey(out.qdf, out.fragen, out.antworten, typen);
}

// One single-threaded pass over the answers table reading the mark and the given fields as
// doubles, straight through the SQLite C API: the anchor the benchmarks compare with. Milliseconds.
inline double BenchScanMs(SqlDatabase& db, const QString& mark, const QStringList& felder) {
    QString sql = QStringLiteral("SELECT ") + SqlDatabase::quoteIdentifier(mark);
    for (const QString& f : felder)
        sql += QStringLiteral(", ") + SqlDatabase::quoteIdentifier(f);
    sql += QStringLiteral(" FROM answers");
    QElapsedTimer t;
    t.start();
    SqlQuery q(db);
    q.prepare(sql);
    sqlite3_stmt* st = q.handle();
    const int n = int(felder.size()) + 1;
    double sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c)
            sink += sqlite3_column_double(st, c);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (sink == 1.2345)
        std::printf(" ");
    return ms;
}

// The survey at `qdf` (generated first when it or its answers are missing) opened in `tf`, which
// becomes the program's survey module, with its questions read. False with the reason printed.
inline bool BenchSurveyOpen(TTableForm& tf, const QString& qdf, int fragen, qint64 antworten, const QString& typen = {}) {
    const QString qda = QString(qdf).replace(QStringLiteral(".qdf"), QStringLiteral(".qda"));
    if ((!QFileInfo::exists(qdf) || !QFileInfo::exists(qda)) && !BenchSurvey(qdf, fragen, antworten, typen))
        return false;
    TableForm = &tf;
    if (!tf.BefragungOeffnen(qdf) || !tf.FragenEinlesen(false)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(qdf), qPrintable(tf.LastError()));
        return false;
    }
    tf.MakeAntFeldListe();
    return true;
}
