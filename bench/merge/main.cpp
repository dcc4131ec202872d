// Generates a survey of 1,000,000 answer records x 100 questions (five of them free texts) as the
// copy to add and an empty survey of the same questions as the target, then in turns adds the copy
// with the answer merge engine and with one plain INSERT ... SELECT per table between the two
// attached files (each on a fresh copy of the empty target), and prints both times and their
// ratio (medians of three rounds). The goal is 2x the plain statement or less.
//   bench_merge [answers] [questions] [folder]
#include "bench/benchgoal.h"
#include "common/merge/addprocs.h"
#include "common/surveydb/surveygenerator.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqltransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

bool leereZielKopie(const QString& vorlage, const QString& ordner) {
    QDir(ordner).removeRecursively();
    QDir().mkpath(ordner);
    for (const char* ext : {".qdf", ".qda"}) {
        if (!QFile::copy(vorlage + QLatin1String(ext), ordner + QStringLiteral("/umfrage") + QLatin1String(ext)))
            return false;
    }
    return true;
}

QString spalten(const QStringList& felder) {
    QStringList l;
    for (const QString& f : felder)
        l << SqlDatabase::quoteIdentifier(f);
    return l.join(QLatin1Char(','));
}

// The baseline: both tables copied as they stand, numbers and all, in one transaction.
qint64 plainInsertSelect(const QString& zielQda, const QString& quellQda) {
    SqlDatabase db;
    if (!db.open(zielQda))
        return -1;
    QElapsedTimer t;
    t.start();
    if (!db.attach(quellQda, QStringLiteral("q"), true))
        return -1;
    const QString a = spalten(db.attachedFields(QStringLiteral("q"), QStringLiteral("answers")));
    const QString o = spalten(db.attachedFields(QStringLiteral("q"), QStringLiteral("openanswers")));
    {
        SqlTransaction tr(db);
        if (!db.exec(QStringLiteral("INSERT INTO main.answers (%1) SELECT %1 FROM q.answers").arg(a)) ||
            !db.exec(QStringLiteral("INSERT INTO main.openanswers (%1) SELECT %1 FROM q.openanswers").arg(o)) ||
            !tr.commit()) {
            std::fprintf(stderr, "plain insert failed: %s\n", qPrintable(db.lastError()));
            return -1;
        }
    }
    const qint64 ms = t.elapsed();
    db.detach(QStringLiteral("q"));
    return ms;
}

qint64 engine(const QString& zielQdf, const QString& quellQdf, const QString& zielOrdner, qint64 erwartet) {
    QElapsedTimer t;
    t.start();
    TAddProcsForm e;
    e.SetFragenOrdner(zielOrdner + QLatin1Char('/'));
    if (e.ZielOeffnen(zielQdf) < 0) {
        std::fprintf(stderr, "target: %s\n", qPrintable(e.MeldungsText()));
        return -1;
    }
    const int n = e.DateiHinzufuegen(quellQdf);
    e.AllesSchliessen();
    if (n != erwartet) {
        std::fprintf(stderr, "engine added %d of %lld: %s\n", n, static_cast<long long>(erwartet),
                     qPrintable(e.MeldungsText()));
        return -1;
    }
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 antworten = args.size() > 1 ? args.at(1).toLongLong() : 1000000;
    const int fragen = args.size() > 2 ? args.at(2).toInt() : 100;
    QTemporaryDir tmp(args.size() > 3 ? args.at(3) + QStringLiteral("/merge-XXXXXX") : QString());
    if (!tmp.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // One free text in every twenty questions: five of a hundred.
    TSurveyGenerator gen;
    gen.typen = QStringLiteral("awsmawsmawsmawsmawsf");
    gen.fragen = fragen;
    gen.freitextProzent = 60;
    const QString vorlage = tmp.filePath(QStringLiteral("leer"));
    QString err;
    if (!gen.Generate(vorlage + QStringLiteral(".qdf"), &err)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(err));
        return 1;
    }
    QDir().mkpath(tmp.filePath(QStringLiteral("pc1")));
    const QString quelle = tmp.filePath(QStringLiteral("pc1/umfrage.qdf"));
    gen.antworten = antworten;
    QElapsedTimer t;
    t.start();
    if (!gen.Generate(quelle, &err)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(err));
        return 1;
    }
    const QString quellQda = tmp.filePath(QStringLiteral("pc1/umfrage.qda"));
    std::printf("generated %d questions, %lld answer records (%.1f MB) in %lld ms\n", fragen,
                static_cast<long long>(antworten), double(QFileInfo(quellQda).size()) / 1e6,
                static_cast<long long>(t.elapsed()));

    const QString ordner = tmp.filePath(QStringLiteral("ziel"));
    const QString zielQdf = ordner + QStringLiteral("/umfrage.qdf");
    const QString zielQda = ordner + QStringLiteral("/umfrage.qda");
    std::vector<double> plain;
    std::vector<double> eigen;
    for (int runde = 0; runde < 3; ++runde) {
        if (!leereZielKopie(vorlage, ordner))
            return 1;
        plain.push_back(double(plainInsertSelect(zielQda, quellQda)));
        if (!leereZielKopie(vorlage, ordner))
            return 1;
        eigen.push_back(double(engine(zielQdf, quelle, ordner, antworten)));
        if (plain.back() < 0 || eigen.back() < 0)
            return 1;
        std::printf("round %d: INSERT ... SELECT %.0f ms, merge engine %.0f ms\n", runde + 1, plain.back(), eigen.back());
    }
    QDir(ordner).removeRecursively();
    const double p = BenchMedian(plain);
    const double e = BenchMedian(eigen);
    std::printf("median: INSERT ... SELECT %.0f ms, merge engine %.0f ms\n", p, e);
    BenchGoal("adding answers / INSERT ... SELECT", p > 0 ? e / p : 0.0, "x", 2.0);
    return 0;
}
