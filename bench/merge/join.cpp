// Joins two generated surveys A and B of 1,000,000 answer records x 30 questions (three free texts
// each) with the join engine, in order mode and by one key, and in the same run lets the sqlite3
// shell join the same two tables into a new file with one INSERT INTO ... SELECT per table; prints
// the medians of three rounds and their ratio. The goal is 2x the shell's statements or less.
//   bench_join [answers] [folder]
#include "bench/benchgoal.h"
#include "common/merge/zusammenfuehrung.h"
#include "common/surveydb/surveygenerator.h"
#include "platform/sql/sqldatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Reads the column names from the file itself, so the shell script fits whatever fields the
// generator made. A file that can't be opened gives an empty list, which leaves a stray comma in
// the SELECT, so the shell's run then fails with a syntax error.
QStringList felder(const QString& qda, const QString& tabelle) {
    SqlDatabase db;
    if (!db.open(qda, SqlDatabase::OpenMode::ReadOnly))
        return {};
    return db.attachedFields(QStringLiteral("main"), tabelle);
}

// Builds the column list of a SELECT. Alias b, column R1 and prefix B_ give b.R1 AS B_R1 with the
// names quoted; the prefix keeps B's columns apart from A's columns of the same name in the joined
// table.
QString liste(const QString& alias, const QStringList& spalten, const QString& praefix = {}) {
    QStringList l;
    for (const QString& s : spalten)
        l << alias + QLatin1Char('.') + SqlDatabase::quoteIdentifier(s) +
                 (praefix.isEmpty() ? QString() : QStringLiteral(" AS ") + SqlDatabase::quoteIdentifier(praefix + s));
    return l.join(QLatin1Char(','));
}

// The shell's join of A's and B's answers and free texts into a new file; -1 on failure.
qint64 shellJoin(const QString& qdaA, const QString& qdaB, const QString& ziel, const QString& schluessel) {
    // A file left by the previous round would already hold the two tables, and CREATE TABLE would
    // fail on it.
    QFile::remove(ziel);
    const QStringList aAnt = felder(qdaA, QStringLiteral("answers"));
    QStringList bAnt = felder(qdaB, QStringLiteral("answers"));
    // B's record number is left out of the result, as is the key below: under the join condition
    // the key equals A's column, which is kept.
    bAnt.removeAll(QStringLiteral("RefNrA"));
    if (!schluessel.isEmpty())
        bAnt.removeAll(schluessel);
    const QStringList aOff = felder(qdaA, QStringLiteral("openanswers"));
    QStringList bOff = felder(qdaB, QStringLiteral("openanswers"));
    bOff.removeAll(QStringLiteral("AntRef"));
    const QString auf = schluessel.isEmpty() ? QStringLiteral("a.RefNrA = b.RefNrA")
                                             : QStringLiteral("a.%1 = b.%1").arg(SqlDatabase::quoteIdentifier(schluessel));
    // SELECT ... WHERE 0 creates each table with the right columns but no rows, so the filling is
    // left to the two INSERTs in one transaction. The LEFT JOINs keep a joined pair even if one
    // side has no free text row. All seven values go into a single arg call, so a percent sign
    // inside a path or column name is not taken for a placeholder.
    const QString skript =
        QStringLiteral("ATTACH '%1' AS qa; ATTACH '%2' AS qb;\n"
                       "CREATE TABLE answers AS SELECT %3, %4 FROM qa.answers a, qb.answers b WHERE 0;\n"
                       "CREATE TABLE openanswers AS SELECT %5, %6 FROM qa.openanswers oa, qb.openanswers ob WHERE 0;\n"
                       "BEGIN;\n"
                       "INSERT INTO answers SELECT %3, %4 FROM qa.answers a JOIN qb.answers b ON %7;\n"
                       "INSERT INTO openanswers SELECT %5, %6 FROM qa.answers a JOIN qb.answers b ON %7 "
                       "LEFT JOIN qa.openanswers oa ON oa.AntRef = a.RefNrA "
                       "LEFT JOIN qb.openanswers ob ON ob.AntRef = b.RefNrA;\n"
                       "COMMIT;\n")
            .arg(qdaA, qdaB, liste(QStringLiteral("a"), aAnt), liste(QStringLiteral("b"), bAnt, QStringLiteral("B_")),
                 liste(QStringLiteral("oa"), aOff), liste(QStringLiteral("ob"), bOff, QStringLiteral("B_")), auf);
    // The column lookups above stay outside the measured time; starting the shell process counts.
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {ziel});
    if (!p.waitForStarted(30000))
        return -1;
    p.write(skript.toUtf8());
    // The shell reads its script up to the end of input; without closing the channel it would keep
    // waiting, and so would the wait without a time limit below.
    p.closeWriteChannel();
    // Output on standard error counts as a failure too, so that a statement that failed along the
    // way can't pass as a fast join.
    if (!p.waitForFinished(-1) || p.exitCode() != 0 || !p.readAllStandardError().isEmpty()) {
        std::fprintf(stderr, "sqlite3 failed\n");
        return -1;
    }
    return t.elapsed();
}

qint64 engineJoin(const QString& qdfA, const QString& qdfB, bool schluessel, qint64 erwartet) {
    // Files named neu beside survey A are cleared before the timer starts, so a round doesn't meet
    // those of an earlier one.
    const QString neu = QFileInfo(qdfA).absoluteDir().filePath(QStringLiteral("neu"));
    for (const char* ext : {".qdf", ".qda", ".cfg", ".edq", ".stw", ".stv"})
        QFile::remove(neu + QLatin1String(ext));
    TJoinPlan plan;
    plan.qdfA = qdfA;
    plan.qdfB = qdfB;
    plan.neuerName = QStringLiteral("neu");
    plan.nachSchluesseln = schluessel;
    if (schluessel)
        plan.schluessel = {{1, 1}};
    QElapsedTimer t;
    t.start();
    const TJoinResult r = SurveysJoin(plan);
    const qint64 ms = t.elapsed();
    // The count has to match exactly; a join that lost or doubled records would otherwise give a
    // meaningless time. Returns -1 then, as shellJoin does.
    if (!r.ok || r.verbunden != erwartet) {
        std::fprintf(stderr, "join engine: %s (%lld joined)\n", qPrintable(r.fehler), static_cast<long long>(r.verbunden));
        return -1;
    }
    return ms;
}

// Question 1 (a number) carries a key unique to the record in both surveys.
bool schluesselSetzen(const QString& qda) {
    SqlDatabase db;
    // With the record number as key, both modes should pair the same records, which is why main
    // expects the same count from each.
    return db.open(qda) && db.exec(QStringLiteral("UPDATE answers SET R1 = RefNrA"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 antworten = args.size() > 1 ? args.at(1).toLongLong() : 1000000;
    // Without a folder argument the template is empty and Qt picks the system's temporary folder.
    // The surveys and the joined files are deleted with tmp when main returns.
    QTemporaryDir tmp(args.size() > 2 ? args.at(2) + QStringLiteral("/join-XXXXXX") : QString());
    if (!tmp.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // 30 questions, every tenth a free text: three free texts in each survey.
    TSurveyGenerator gen;
    gen.typen = QStringLiteral("mawsmawsmf");
    gen.fragen = 30;
    gen.antworten = antworten;
    gen.freitextProzent = 60;
    gen.leerProzent = 0;
    const QString qdfA = tmp.filePath(QStringLiteral("a/A.qdf"));
    const QString qdfB = tmp.filePath(QStringLiteral("b/B.qdf"));
    QElapsedTimer t;
    t.start();
    QString err;
    QDir().mkpath(tmp.filePath(QStringLiteral("a")));
    QDir().mkpath(tmp.filePath(QStringLiteral("b")));
    if (!gen.Generate(qdfA, &err)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(err));
        return 1;
    }
    // Only the seed changes, so B gets the same question types and number of records as A.
    gen.seed = 2;
    if (!gen.Generate(qdfB, &err)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(err));
        return 1;
    }
    const QString qdaA = tmp.filePath(QStringLiteral("a/A.qda"));
    const QString qdaB = tmp.filePath(QStringLiteral("b/B.qda"));
    // Must come before the rounds, as key mode joins on R1.
    if (!schluesselSetzen(qdaA) || !schluesselSetzen(qdaB)) {
        std::fprintf(stderr, "keys not set\n");
        return 1;
    }
    std::printf("generated A and B: 30 questions, %lld answer records each (%.1f MB + %.1f MB) in %lld ms\n",
                static_cast<long long>(antworten), double(QFileInfo(qdaA).size()) / 1e6,
                double(QFileInfo(qdaB).size()) / 1e6, static_cast<long long>(t.elapsed()));

    bool alleOk = true;
    for (bool schluessel : {false, true}) {
        std::vector<double> shell, eigen;
        for (int runde = 0; runde < 3; ++runde) {
            // Shell and engine take turns within each round, so a passing load on the machine is
            // less likely to hit just one of them.
            shell.push_back(double(shellJoin(qdaA, qdaB, tmp.filePath(QStringLiteral("shell.db")), schluessel ? QStringLiteral("R1") : QString())));
            eigen.push_back(double(engineJoin(qdfA, qdfB, schluessel, antworten)));
            // Either function reports failure as -1, which must not reach the medians.
            if (shell.back() < 0 || eigen.back() < 0)
                return 1;
            std::printf("%s round %d: sqlite3 INSERT ... SELECT %.0f ms, join engine %.0f ms\n",
                        schluessel ? "key mode" : "order mode", runde + 1, shell.back(), eigen.back());
        }
        const double s = BenchMedian(shell);
        const double e = BenchMedian(eigen);
        std::printf("%s median: sqlite3 %.0f ms, join engine %.0f ms\n", schluessel ? "key mode" : "order mode", s, e);
        // BenchGoal stands before the && so that it still runs for key mode when order mode has
        // missed its goal. Medians of 4000 ms for the shell and 6000 ms for the engine give 1.5; a
        // shell median of 0 gives 0.0 instead of a division by zero.
        alleOk = BenchGoal(schluessel ? "join by key / sqlite3 INSERT ... SELECT" : "join in order / sqlite3 INSERT ... SELECT",
                           s > 0 ? e / s : 0.0, "x", 2.0) && alleOk;
    }
    // Exit code 2 means a missed goal, 1 a benchmark that could not be carried out.
    return alleOk ? 0 : 2;
}
