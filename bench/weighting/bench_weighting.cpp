// Speed of the weighting on a generated survey (single choice crossed with a scale, a million
// records by default): the working copy, the count of the cells, the removal of a fifth of the
// counted records (random draws per cell, deletion with compaction) and the count after it, against
// one plain SQLite scan of the answers table plus a plain copy of the two database files, from the
// same run. Each is the median of three runs; the weighting starts each run from a fresh copy.
// Usage: bench_weighting [records] [folder]
#include "../benchgoal.h"
#include "../benchsurvey.h"
#include "common/counting/zaehlform.h"
#include "main/eval/wicht/wichtung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

constexpr int kLaeufe = 3;

// One weighting from the working copy on; the times of its steps in ms. False with the reason
// printed.
struct TLauf {
    double arbeit = 0, zaehlen = 0, entnahme = 0;
    qint64 vorher = 0, nachher = 0;
    int zeilen = 0, spalten = 0;
    double gesamt() const { return arbeit + zaehlen + entnahme; }
};

bool Gewichten(const QString& ordner, const QString& ziel, qint64 antworten, TLauf& lauf) {
    // The survey open as the user opened it (its answers checked then), closed for the copy.
    TTableForm tf;
    if (!BenchSurveyOpen(tf, ordner + QStringLiteral("/bench.qdf"), 2, antworten))
        return false;
    tf.BefragungSchliessen();
    QDir().mkpath(ziel);
    lauf.arbeit = BenchMs([&] {
        if (!ArbeitskopieAnlegen(tf, ordner, QStringLiteral("bench"), ziel, QStringLiteral("bench")) ||
            !BenchSurveyOpen(tf, ziel + QStringLiteral("/bench.qdf"), 2, antworten))
            lauf.arbeit = -1;
        else
            TWichtung::ArbeitskopieEinrichten(tf);
    });
    if (lauf.arbeit < 0)
        return false;
    TZaehlForm zaehl(&tf);
    TWichtung w;
    w.MerkmalSetzen(tf, 1, 1);
    w.MerkmalSetzen(tf, 2, 2);
    QString fehler;
    bool ok = true;
    lauf.zaehlen = BenchMs([&] { ok = w.Zaehlen(tf, zaehl, &fehler); });
    if (!ok) {
        std::fprintf(stderr, "count failed: %s\n", qPrintable(fehler));
        return false;
    }
    lauf.vorher = w.N;
    lauf.zeilen = w.Zeilen();
    lauf.spalten = w.Spalten();
    QList<QList<qint64>> weg = w.Anzahl;
    for (auto& z : weg)
        for (qint64& n : z)
            n /= 5;
    int ergebnis = 0;
    lauf.entnahme = BenchMs([&] { ergebnis = w.Ausfuehren(tf, zaehl, weg); });
    if (ergebnis != 0) {
        std::fprintf(stderr, "weighting run failed: %d (%s)\n", ergebnis, qPrintable(tf.LastError()));
        return false;
    }
    lauf.nachher = w.N;
    tf.BefragungSchliessen();
    TableForm = nullptr;
    return true;
}

} // namespace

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

    std::vector<double> anker, kopien, scans, arbeit, zaehlen, entnahme, gewichtung, verhaeltnis;
    TLauf lauf;
    for (int i = 0; i < kLaeufe; ++i) {
        // the anchor: a plain copy of both database files and one plain scan
        const QString plain = ordner + QStringLiteral("/plain%1").arg(i);
        QDir().mkpath(plain);
        bool kopiert = true;
        const double kopieMs = BenchMs([&] {
            for (const QString& e : {QStringLiteral("qdf"), QStringLiteral("qda")})
                kopiert = kopiert && QFile::copy(ordner + QStringLiteral("/bench.") + e, plain + QStringLiteral("/bench.") + e);
        });
        if (!kopiert)
            return 1;
        double scanMs = 0;
        {
            TTableForm tf;
            if (!BenchSurveyOpen(tf, b.qdf, 2, b.antworten))
                return 1;
            scanMs = BenchScanMs(tf.AntwortenDB(), QStringLiteral("MX"), tf.AntFelder().mid(1, 2));
            tf.BefragungSchliessen();
            TableForm = nullptr;
        }
        QDir(plain).removeRecursively();

        // the weighting, from a fresh working copy
        const QString ziel = ordner + QStringLiteral("/arbeit%1").arg(i);
        if (!Gewichten(ordner, ziel, b.antworten, lauf))
            return 1;
        QDir(ziel).removeRecursively();
        kopien.push_back(kopieMs);
        scans.push_back(scanMs);
        anker.push_back(kopieMs + scanMs);
        arbeit.push_back(lauf.arbeit);
        zaehlen.push_back(lauf.zaehlen);
        entnahme.push_back(lauf.entnahme);
        gewichtung.push_back(lauf.gesamt());
        verhaeltnis.push_back(lauf.gesamt() / (kopieMs + scanMs));
    }
    std::printf("cells %d x %d, records counted %lld, after removal %lld\n", lauf.zeilen, lauf.spalten,
                static_cast<long long>(lauf.vorher), static_cast<long long>(lauf.nachher));
    std::printf("medians of %d runs:\n", kLaeufe);
    std::printf("  anchor: plain copy of both files %.1f ms, plain scan %.1f ms, together %.1f ms\n",
                BenchMedian(kopien), BenchMedian(scans), BenchMedian(anker));
    std::printf("  weighting: working copy %.1f ms, count %.1f ms, removal + deletion + count after %.1f ms, "
                "together %.1f ms\n",
                BenchMedian(arbeit), BenchMedian(zaehlen), BenchMedian(entnahme), BenchMedian(gewichtung));
    BenchGoal("weighting", BenchMedian(verhaeltnis), "x", 3);
    return 0;
}
