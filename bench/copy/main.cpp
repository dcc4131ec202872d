// Generates a survey (default 20 questions, 1,000,000 answer records, with a picture, its data
// collection point settings and a scan subfolder) in a temporary folder, then copies all of it in
// turns with `cp` and with the copy of the management window, and prints both times, their ratio
// and how many progress steps the copy reported. The goal is 1.5x cp or less.
//   bench_copy [answers] [questions] [folder]
#include "bench/benchgoal.h"
#include "common/base/progress.h"
#include "common/surveydb/surveygenerator.h"
#include "main/hub/befragungskopie.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Receives the progress calls of the copy while it is registered with SetProgress, and counts
// them. It never reports a cancellation, so it does not cut a timed copy short.
class CountingProgress : public TProgress {
public:
    void begin(const QString&, qint64 total) override { total_ = total; }
    void step(qint64 done, const QString&) override {
        ++steps;
        last = done;
    }
    void end() override {}
    bool cancelled() const override { return false; }
    int steps = 0;
    qint64 last = 0;
    qint64 total_ = 0;
};

// True only if the file opened and every byte was accepted; an existing file is overwritten.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 antworten = args.size() > 1 ? args.at(1).toLongLong() : 1000000;
    const int fragen = args.size() > 2 ? args.at(2).toInt() : 20;
    // The source and both kinds of copies lie below this one folder, so the folder argument
    // decides which disk is measured for all of them.
    QTemporaryDir tmp(args.size() > 3 ? args.at(3) + QStringLiteral("/copy-XXXXXX") : QString());
    if (!tmp.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString quelle = tmp.filePath(QStringLiteral("daten/umfrage"));
    QDir().mkpath(quelle + QStringLiteral("/scan"));
    const QString qdf = quelle + QStringLiteral("/umfrage.qdf");
    TSurveyGenerator gen;
    gen.fragen = fragen;
    gen.antworten = antworten;
    QString err;
    QElapsedTimer t;
    t.start();
    if (!gen.Generate(qdf, &err)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(err));
        return 1;
    }
    writeFile(quelle + QStringLiteral("/logo.PNG"), QByteArray(200000, 'p'));
    writeFile(quelle + QStringLiteral("/umfrage.edq"), "[DSPInfo]\r\n");
    // Fifty files of 100,000 bytes, 5 MB in all. The fill letter repeats after 26 files: seite0
    // and seite26 both hold the letter a.
    for (int i = 0; i < 50; ++i)
        writeFile(quelle + QStringLiteral("/scan/seite%1.abs").arg(i), QByteArray(100000, char('a' + i % 26)));
    // Counts only the question and answer databases; the picture and the scans are not in the
    // printed size.
    const qint64 bytes = QFileInfo(qdf).size() + QFileInfo(quelle + QStringLiteral("/umfrage.qda")).size();
    std::printf("generated %d questions, %lld answer records (%.1f MB) in %lld ms\n", fragen,
                static_cast<long long>(antworten), double(bytes) / 1e6, static_cast<long long>(t.elapsed()));

    const QStringList eintraege = KopierAngebot(quelle);
    QStringList dateien;
    // Top-level entries only: the scan folder is one entry, and cp descends into it through -r.
    for (const QFileInfo& fi : QDir(quelle).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        dateien << fi.absoluteFilePath();

    QList<qint64> cpZeiten;
    QList<qint64> eigeneZeiten;
    CountingProgress progress;
    // In each run cp goes first, so the survey copy reads files that cp has just read.
    for (int run = 0; run < 3; ++run) {
        const QString cpZiel = tmp.filePath(QStringLiteral("daten/cp%1/").arg(run));
        QDir().mkpath(cpZiel);
        t.restart();
        // Waits for cp to end; its time includes starting the process. A cp that cannot be started
        // or crashes gives a negative code and also ends the benchmark.
        const int rc = QProcess::execute(QStringLiteral("cp"), QStringList{QStringLiteral("-r")} + dateien + QStringList{cpZiel});
        // Kept in microseconds; the output divides by 1000 to get milliseconds.
        cpZeiten << t.nsecsElapsed() / 1000;
        if (rc != 0) {
            std::fprintf(stderr, "cp failed\n");
            return 1;
        }

        TBefragungsKopie kopie(qdf, tmp.filePath(QStringLiteral("daten/")), QStringLiteral("kopie%1").arg(run));
        // Returns the reason for a refusal, empty when the copy may go ahead. It runs before the
        // timer restarts, so it is not part of the measured time.
        const QString why = kopie.Pruefen(eintraege);
        if (!why.isEmpty()) {
            std::fprintf(stderr, "refused: %s\n", qPrintable(why));
            return 1;
        }
        // Starts the count again, so that the printed steps belong to this run alone.
        progress = CountingProgress();
        SetProgress(&progress);
        t.restart();
        const TKopierErgebnis r = kopie.Kopieren(eintraege);
        eigeneZeiten << t.nsecsElapsed() / 1000;
        // The registered pointer refers to a local variable of main, so it is withdrawn as soon as
        // the copy is done.
        SetProgress(nullptr);
        if (!r.fehler.isEmpty() || !r.fragebogenKopiert) {
            std::fprintf(stderr, "copy failed: %s\n", qPrintable(r.fehler.join(QLatin1Char('\n'))));
            return 1;
        }
        std::printf("run %d: cp %.1f ms, copy %.1f ms (%d files, %d progress steps)\n", run + 1,
                    double(cpZeiten.last()) / 1000, double(eigeneZeiten.last()) / 1000, r.kopiert, progress.steps);
        // Removes both copies outside the timed parts, so disk use does not grow from run to run.
        QDir(cpZiel).removeRecursively();
        QDir(kopie.Ziel()).removeRecursively();
    }
    // With three sorted times, index 1 is the median: 900, 1400, 1000 gives 1000. Another number
    // of runs needs another index below.
    std::sort(cpZeiten.begin(), cpZeiten.end());
    std::sort(eigeneZeiten.begin(), eigeneZeiten.end());
    const double ratio = double(eigeneZeiten.at(1)) / double(qMax<qint64>(1, cpZeiten.at(1)));
    std::printf("median: cp %.1f ms, copy %.1f ms\n", double(cpZeiten.at(1)) / 1000, double(eigeneZeiten.at(1)) / 1000);
    // Exit code 2 means that the goal was missed, while 1 stands for a benchmark that could not
    // finish.
    return BenchGoal("survey copy / cp", ratio, "x", 1.5) ? 0 : 2;
}
