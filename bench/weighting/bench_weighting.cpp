// Speed of the weighting on a generated survey (single choice crossed with a scale, a million
// records by default): the working copy, the count of the cells, the removal of a fifth of the
// records (random draws per cell, deletion with compaction) and the recount, against one plain
// SQLite scan of the answers table plus a plain copy of the two database files, from the same run.
// Usage: bench_weighting [records] [folder]
#include "../benchsurvey.h"
#include "common/counting/zaehlform.h"
#include "main/eval/wicht/wichtung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QStringList benchArgs{args.value(0), QStringLiteral("2"), args.value(1, QStringLiteral("1000000"))};
    if (args.size() > 2)
        benchArgs << args.at(2);
    TBenchArgs b;
    if (!BenchArgsSurvey(benchArgs, 2, 1000000, QStringLiteral("weighting"), b, QStringLiteral("as")))
        return 1;
    const QString ordner = QFileInfo(b.qdf).absolutePath();

    // the anchor: a plain copy of both database files and one plain scan
    QElapsedTimer t;
    t.start();
    QDir().mkpath(ordner + QStringLiteral("/plain"));
    for (const QString& e : {QStringLiteral("qdf"), QStringLiteral("qda")})
        if (!QFile::copy(ordner + QStringLiteral("/bench.") + e, ordner + QStringLiteral("/plain/bench.") + e))
            return 1;
    const double kopieMs = double(t.nsecsElapsed()) / 1e6;
    TTableForm tf;
    if (!BenchSurveyOpen(tf, b.qdf, 2, b.antworten, QStringLiteral("as")))
        return 1;
    const double scanMs = BenchScanMs(tf.AntwortenDB(), QStringLiteral("MX"), tf.AntFelder().mid(1, 2));
    tf.BefragungSchliessen();

    // the weighting
    t.restart();
    QDir().mkpath(ordner + QStringLiteral("/arbeit"));
    if (!ArbeitskopieAnlegen(tf, ordner, QStringLiteral("bench"), ordner + QStringLiteral("/arbeit"), QStringLiteral("bench")) ||
        !BenchSurveyOpen(tf, ordner + QStringLiteral("/arbeit/bench.qdf"), 2, b.antworten))
        return 1;
    TWichtung::ArbeitskopieEinrichten(tf);
    const double arbeitMs = double(t.nsecsElapsed()) / 1e6;
    TZaehlForm zaehl(&tf);
    TWichtung w;
    w.MerkmalSetzen(tf, 1, 1);
    w.MerkmalSetzen(tf, 2, 2);
    t.restart();
    QString fehler;
    if (!w.Zaehlen(tf, zaehl, &fehler)) {
        std::fprintf(stderr, "count failed: %s\n", qPrintable(fehler));
        return 1;
    }
    const double zaehlMs = double(t.nsecsElapsed()) / 1e6;
    const qint64 vorher = w.N;
    QList<QList<qint64>> weg = w.Anzahl;
    for (auto& z : weg)
        for (qint64& n : z)
            n /= 5;
    t.restart();
    const int ergebnis = w.Ausfuehren(tf, zaehl, weg);
    const double entnahmeMs = double(t.nsecsElapsed()) / 1e6;
    if (ergebnis != 0) {
        std::fprintf(stderr, "weighting run failed: %d\n", ergebnis);
        return 1;
    }
    const double gesamt = arbeitMs + zaehlMs + entnahmeMs;
    std::printf("cells %d x %d, records counted %lld, after removal %lld\n", w.Zeilen(), w.Spalten(),
                static_cast<long long>(vorher), static_cast<long long>(w.N));
    std::printf("plain copy of both files %.1f ms, plain scan %.1f ms, together %.1f ms\n", kopieMs, scanMs,
                kopieMs + scanMs);
    std::printf("working copy %.1f ms, count %.1f ms, removal + deletion + recount %.1f ms, weighting %.1f ms\n",
                arbeitMs, zaehlMs, entnahmeMs, gesamt);
    std::printf("ratio %.2f (target at most 3)\n", gesamt / (kopieMs + scanMs));
    tf.BefragungSchliessen();
    return 0;
}
