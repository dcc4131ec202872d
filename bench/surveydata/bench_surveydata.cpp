// Times the whole-table operations of the survey database module on a generated survey (by default
// 1,000,000 answer records of 100 questions) against one plain pass of SQLite over the answers
// table: resetting every mark, deleting 10% of the records (with and without the compaction that
// follows), the date filter, the clean-up of empty records and the random removal.
//   bench_surveydata [records] [questions] [folder]
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double seconds(QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// The time and its ratio to the two plain passes: reading one field of every record, and reading
// every field of every record.
double scanFeld = 0, scanSatz = 0;
void line(const char* what, double s) {
    std::printf("%-46s %8.2f s  %6.2f x field scan  %5.2f x record scan\n", what, s, s / scanFeld, s / scanSatz);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 records = args.size() > 1 ? args.at(1).toLongLong() : 1000000;
    const int questions = args.size() > 2 ? args.at(2).toInt() : 100;
    QTemporaryDir tmp(args.size() > 3 ? args.at(3) + QStringLiteral("/bench-XXXXXX") : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    const QString qdf = tmp.path() + QStringLiteral("/bench.qdf");

    std::printf("survey: %lld records, %d questions in %s\n", static_cast<long long>(records), questions, qPrintable(tmp.path()));
    QElapsedTimer t;
    t.start();
    TSurveyGenerator gen;
    gen.typen = QStringLiteral("awsma");
    gen.fragen = questions;
    gen.antworten = records;
    gen.freitextProzent = 0;
    QString err;
    if (!gen.Generate(qdf, &err)) {
        std::fprintf(stderr, "generating failed: %s\n", qPrintable(err));
        return 1;
    }
    std::printf("%-44s %8.2f s\n", "generate", seconds(t));

    TTableForm tf;
    TableForm = &tf;
    tf.SetFragebogenDateiName(qdf);
    if (!tf.FragenDBConnect(true) || !tf.AntwortenDBConnect()) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(tf.LastError()));
        return 1;
    }
    tf.UpdateFrageanzahl(false);
    tf.MakeAntFeldListe();
    SqlDatabase& db = tf.AntwortenDB();
    const QString lastField = tf.AntFelder().last();
    auto scan = [&]() {
        QElapsedTimer s;
        s.start();
        db.scalar(QStringLiteral("SELECT sum(%1) FROM answers").arg(lastField));
        return seconds(s);
    };
    auto satzScan = [&]() {
        QElapsedTimer s;
        s.start();
        SqlQuery q(db, QStringLiteral("SELECT * FROM answers"));
        q.exec();
        while (q.next()) {
        }
        return seconds(s);
    };
    scan(); // warm the cache
    scanFeld = scan();
    scanSatz = satzScan();
    line("plain scan: sum of the last field", scanFeld);
    line("plain scan: every field of every record", scanSatz);

    db.exec(QStringLiteral("UPDATE answers SET MX = 1"));
    t.restart();
    tf.ResetMarkierung();
    line("ResetMarkierung (every record marked)", seconds(t));

    db.exec(QStringLiteral("UPDATE answers SET MX = 1 WHERE RefNrA % 10 = 0"));
    t.restart();
    tf.ResetMarkierung();
    line("ResetMarkierung (10% marked)", seconds(t));

    t.restart();
    tf.DatumsFilterSetzen(QDate(2000, 1, 1), QDate(2000, 1, 2));
    line("DatumsFilterSetzen (every record outside)", seconds(t));
    tf.ResetMarkierung();

    t.restart();
    const int r = tf.randomraus(1, 0, 1, 0, static_cast<int>(records / 50));
    std::printf("randomraus result %d\n", r);
    line("randomraus (2% of the records)", seconds(t));
    tf.ResetMarkierung();

    db.exec(QStringLiteral("UPDATE answers SET MX = -1 WHERE RefNrA % 10 = 0"));
    const qint64 before = db.recordCount(QStringLiteral("answers"));
    t.restart();
    tf.DeleteMarkierteDaten();
    const double del = seconds(t);
    const qint64 after = db.recordCount(QStringLiteral("answers"));
    t.restart();
    tf.CompactAntwortenDB();
    const double compact = seconds(t);
    line("DeleteMarkierteDaten (10%, with compaction)", del);
    line("  compaction alone (measured again)", compact);
    line("  deletion without compaction", del - compact);
    std::printf("records before %lld, after %lld\n", static_cast<long long>(before), static_cast<long long>(after));

    t.restart();
    tf.DatenbankenBereinigen(true);
    line("DatenbankenBereinigen (nothing to remove)", seconds(t));
    return 0;
}
