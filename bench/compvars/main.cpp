// Generates a survey (default 100 questions, 1,000,000 answer records) with five computed
// variables (mitte, sum, or, combi, setbits) and reports, in one run:
//   - one plain SQLite scan of the variables' feature columns,
//   - the first computation of the variables (every record gets its values),
//   - computing again with nothing changed (goal: within 1.5 x the scan; medians of three runs each),
//   - the sqlite3 shell's UPDATE of the variable fields of every record.
//   bench_compvars [questions] [answers] [folder]
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/surveydb/tableform.h"
#include "main/design/core/variablenspeicher.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

qint64 scan(const QString& qda, const QStringList& felder, double* summe) {
    SqlDatabase db;
    if (!db.open(qda, SqlDatabase::OpenMode::ReadOnly))
        return -1;
    QElapsedTimer t;
    t.start();
    SqlQuery q(db, QStringLiteral("SELECT %1 FROM answers").arg(felder.join(QStringLiteral(", "))));
    if (!q.exec())
        return -1;
    double s = 0;
    const int n = int(felder.size());
    while (q.next())
        for (int c = 0; c < n; ++c)
            if (!q.isNull(c))
                s += q.doubleValue(c);
    *summe = s;
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().size() > 1 && app.arguments().at(1).toInt() < 10) {
        std::fprintf(stderr, "fewer than 10 questions\n");
        return 1;
    }
    TBenchArgs bench;
    if (!BenchArgsSurvey(app.arguments(), 100, 1000000, QStringLiteral("compvars"), bench,
                         QStringLiteral("awsmf")))
        return 1;
    const QString& qdf = bench.qdf;
    QElapsedTimer t;
    QString err;

    // Questions cycle a, w, s, m, f: 1 and 6 single choice, 2 and 7 multiple choice, 3 and 8
    // scales, 4 and 9 numbers.
    TTableForm tf;
    tf.BefragungOeffnen(qdf);
    const QList<TVariablenDefinition> defs = {{0, "Mittel", "3;8", "Masszahl;mitte"},
                                              {0, "Summe", "4;9", "Masszahl;sum"},
                                              {0, "Oder", "2;7", "Mehrfachwahl;or"},
                                              {0, "Kombination", "2;7", "Mehrfachwahl;combi"},
                                              {0, "Nennungen", "2", "Einfachwahl;setbits"}};
    if (!VariablenSpeichern(tf, defs, &err)) {
        std::fprintf(stderr, "storing failed: %s\n", qPrintable(err));
        return 1;
    }
    QStringList merkmale;
    for (int nr : {2, 3, 4, 7, 8, 9})
        merkmale << QStringLiteral("R%1").arg(tf.GetFrageRefNr(nr));
    QStringList variablen;
    for (const TVariablenDefinition& d : VariablenLaden(tf))
        variablen << QStringLiteral("R%1").arg(d.refNrQ);
    const QString qda = tf.GetAntDateiName();

    double summe = 0;
    std::vector<double> scans;
    for (int i = 0; i < 3; ++i)
        scans.push_back(double(scan(qda, merkmale, &summe)));
    const double scanMs = BenchMedian(scans);
    std::printf("plain scan of the %lld feature columns: %.0f ms\n", static_cast<long long>(merkmale.size()), scanMs);

    qint64 geaendert = 0;
    t.restart();
    if (!VariablenWerteBerechnen(tf, &err, &geaendert)) {
        std::fprintf(stderr, "computing failed: %s\n", qPrintable(err));
        return 1;
    }
    std::printf("first computation: %lld ms (%lld records written)\n", static_cast<long long>(t.elapsed()),
                static_cast<long long>(geaendert));

    const double wiederMs = BenchMedianMs(3, [&] { VariablenWerteBerechnen(tf, &err, &geaendert); });
    std::printf("computing again, nothing changed: %.0f ms (%lld records written)\n", wiederMs,
                static_cast<long long>(geaendert));
    BenchGoal("computing again, nothing changed / scan", scanMs > 0 ? wiederMs / scanMs : 0.0, "x", 1.5);
    tf.BefragungSchliessen();

    QStringList setzen;
    for (int i = 0; i < variablen.size(); ++i)
        setzen << QStringLiteral("%1 = %2").arg(variablen.at(i)).arg(i + 1);
    QProcess shell;
    t.restart();
    shell.start(QStringLiteral("sqlite3"), {qda, QStringLiteral("UPDATE answers SET %1;").arg(setzen.join(", "))});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        std::printf("sqlite3 shell UPDATE: not run (%s)\n", qPrintable(shell.errorString()));
    else
        std::printf("sqlite3 shell UPDATE of the %lld variable fields: %lld ms\n",
                    static_cast<long long>(variablen.size()), static_cast<long long>(t.elapsed()));
    return 0;
}
