// Speed of the exports and the basic count on a generated survey (100 questions of mixed types, five
// of them free texts, 1,000,000 answer records by default), each beside an anchor from the same run:
//   - the CSV export (letters, free answers embedded, quoted, heading) against one plain SQLite
//     scan of the same columns and free texts plus writing a file of the same size (target: 2x);
//   - the basic count of every question, report included, against a plain scan of the counted
//     columns (target: 2x);
//   - a workbook (.xlsx) of 100,000 rows against the CSV export of the same rows (target: 3x).
//
//   bench_export [records] [questions] [data folder] [csv|count|xlsx: only that part]
#include "../benchsurvey.h"
#include "platform/file/atomicfile.h"
#include "common/counting/answercolumns.h"
#include "common/xlsx/csvzeilen.h"
#include "common/xlsx/excelexport.h"
#include "common/xlsx/xlsxschreiber.h"
#include "rawlist/export/datensichern.h"
#include "rawlist/export/grundauswertung.h"
#include "rawlist/export/grundzaehlung.h"
#include "rawlist/urlistdaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double best(int runs, const std::function<double()>& f) {
    double b = 1e300;
    for (int i = 0; i < runs; ++i)
        b = std::min(b, f());
    return b;
}

void report(const char* what, double ms, double anker, double ziel) {
    std::printf("%-52s %9.0f ms   anchor %9.0f ms   ratio %5.2f  (target %.0fx)\n", what, ms, anker, ms / anker, ziel);
}

// The free texts read as one plain pass.
double textScanMs(SqlDatabase& db, const QStringList& felder) {
    if (felder.isEmpty())
        return 0;
    QString sql = QStringLiteral("SELECT AntRef");
    for (const QString& f : felder)
        sql += QStringLiteral(", ") + SqlDatabase::quoteIdentifier(f);
    sql += QStringLiteral(" FROM openanswers ORDER BY AntRef");
    QElapsedTimer t;
    t.start();
    SqlQuery q(db);
    q.prepare(sql);
    sqlite3_stmt* st = q.handle();
    qint64 sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 1; c <= int(felder.size()); ++c)
            sink += sqlite3_column_bytes(st, c);
    if (sink == 12345)
        std::printf(" ");
    return double(t.nsecsElapsed()) / 1e6;
}

// Writing `bytes` bytes through the suite's atomic writer in blocks, as the export writes.
double schreibMs(const QString& datei, qint64 bytes) {
    QElapsedTimer t;
    t.start();
    TAtomicFile f(datei);
    f.open();
    const QByteArray block(4 << 20, 'x');
    for (qint64 n = 0; n < bytes; n += block.size())
        f.write(block.constData(), std::min<qint64>(block.size(), bytes - n));
    f.commit();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    const int fragen = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(folder + QStringLiteral("/export"));
    const QString qdf = QStringLiteral("%1/export-%2-%3.qdf").arg(folder).arg(fragen).arg(records);
    // Twenty letters cycled: one free text in every twenty questions.
    const QString nur = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    auto teilLaeuft = [&](const char* name) { return nur.isEmpty() || nur == QLatin1String(name); };
    const QString typen = QStringLiteral("awsmAawsmsawsmaswmaf");
    TTableForm tf;
    if (!BenchSurveyOpen(tf, qdf, fragen, records, typen))
        return 1;
    tf.AntwortenDBConnect();

    // The list as the CSV export shows it: letters, free answers embedded.
    TUrlistAnzeige anz;
    anz.FreiEinbetten = true;
    TUrlistDaten daten(&tf);
    QString fehler;
    if (!daten.Fuellen(anz, &fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    const QString alle(daten.Spalten().size(), QLatin1Char('+'));
    TDatenSichernOptionen opt;
    opt.fname = folder + QStringLiteral("/export/daten.csv");
    opt.TextSeparator = QStringLiteral("\"");

    qint64 groesse = 0;
    if (teilLaeuft("csv")) {
    const double csv = best(2, [&] {
        QElapsedTimer t;
        t.start();
        const TDatenSichernErgebnis e = DatenSichern(daten, alle, opt, &tf);
        if (!e.ok)
            std::fprintf(stderr, "export failed: %s\n", qPrintable(e.fehler));
        groesse = QFileInfo(opt.fname).size();
        return double(t.nsecsElapsed()) / 1e6;
    });
    const double anker = best(2, [&] {
        return BenchScanMs(tf.AntwortenDB(), tf.markFeld(), daten.Felder()) +
               textScanMs(tf.AntwortenDB(), daten.TextFelder()) +
               schreibMs(folder + QStringLiteral("/export/anker.bin"), groesse);
    });
    std::printf("%lld records x %d columns, file of %.1f MB\n", static_cast<long long>(daten.ZeilenAnzahl()),
                int(daten.Spalten().size()), double(groesse) / 1e6);
    report("CSV export (one pass through the cell texts)", csv, anker, 2);
    }

    // The basic count: the counted columns in one pass, every question's numbers and the report.
    if (teilLaeuft("count")) {
    const double zaehlung = best(2, [&] {
        QElapsedTimer t;
        t.start();
        QList<TFrageZaehlung> z;
        GrundauszaehlungRechnen(tf, daten.Spalten(), z);
        QList<TBerichtTeil> teile;
        TGrundauswertungOptionen o;
        o.fbgName = tf.GetfbgName();
        GrundauswertungAufbauen(tf, daten.Spalten(), z, TBerichtFilter{}, o, teile);
        return double(t.nsecsElapsed()) / 1e6;
    });
    QStringList gezaehlt;
    for (const TUrlistSpalte& s : daten.Spalten())
        if (QStringLiteral("awsmAM").contains(s.Art) && !gezaehlt.contains(s.Feld))
            gezaehlt << s.Feld;
    const double scan = best(2, [&] { return BenchScanMs(tf.AntwortenDB(), tf.markFeld(), gezaehlt); });
    report("basic count of every question, with its report", zaehlung, scan, 2);
    }
    if (!teilLaeuft("xlsx"))
        return 0;

    // A workbook of 100,000 rows against the CSV of the same rows.
    const int zeilen = int(std::min<qint64>(100000, daten.ZeilenAnzahl()));
    TDatenSichernOptionen teil = opt;
    teil.fname = folder + QStringLiteral("/export/teil.csx");
    const double teilCsv = best(2, [&] {
        QElapsedTimer t;
        t.start();
        DatenSichern(daten, alle, teil, &tf, zeilen);
        return double(t.nsecsElapsed()) / 1e6;
    });
    const double xlsx = best(2, [&] {
        QElapsedTimer t;
        t.start();
        DatenSichern(daten, alle, teil, &tf, zeilen);
        const TExcelErgebnis e = FileToExcel(teil.fname, folder + QStringLiteral("/export/teil.xlsx"));
        if (!e.ok)
            std::fprintf(stderr, "workbook failed: %s\n", qPrintable(e.fehler));
        return double(t.nsecsElapsed()) / 1e6;
    });
    report(qPrintable(QStringLiteral("workbook of %1 rows (file, then .xlsx)").arg(zeilen)), xlsx, teilCsv, 3);
    // What libxlsxwriter itself takes for the same cells, handed over from memory: the floor of the
    // workbook's time.
    QList<QStringList> zellen;
    {
        TCsvZeilenLeser leser;
        leser.Oeffnen(teil.fname);
        QStringList z;
        while (leser.Naechste(z))
            zellen << z;
    }
    const double boden = best(1, [&] {
        QElapsedTimer t;
        t.start();
        TXlsxSchreiber w;
        w.Oeffnen(folder + QStringLiteral("/export/boden.xlsx"));
        for (const QStringList& z : std::as_const(zellen))
            w.Zeile(z);
        w.Schliessen();
        return double(t.nsecsElapsed()) / 1e6;
    });
    report("  of which libxlsxwriter writing the cells from memory", boden, teilCsv, 3);
    return 0;
}
