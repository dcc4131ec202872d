// Speed of the raw-data list on a generated survey (100 questions of mixed types, 1,000,000 answer
// records by default), on the offscreen platform:
//   - the window from its creation to its first drawn screen of rows (target: within 1 s);
//   - the last row drawn after a jump to the end (target: within 100 ms);
//   - a filter of three conditions that changes no mark, and a duplicate search on three columns,
//     each beside one plain SQLite scan of the same columns from the same run (target: within 2x
//     the scan);
//   - the filter when it changes marks: two filters in turn, every run with the same marks to write
//     (about one record in seven), beside two scans plus plain SQLite writing the same changed marks
//     by rowid in one transaction (target: within that sum).
// Figures are medians of at least three runs; each goal prints one GOAL line.
//
//   bench_rawlist [records] [questions] [data folder]
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/controls/colorscheme.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "rawlist/filter/urlistfilter.h"
#include "rawlist/urlistdlg.h"
#include "rawlist/urlistgrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// One pass over the answers table reading the mark and the given fields, in seconds.
double scanSeconds(SqlDatabase& db, const QStringList& felder) {
    return BenchScanMs(db, QStringLiteral("MX"), felder) / 1000.0;
}

// The median of `runs` runs of f, which returns its own time.
double median(int runs, const std::function<double()>& f) {
    std::vector<double> v;
    for (int i = 0; i < runs; ++i)
        v.push_back(f());
    return BenchMedian(v);
}

void report(const char* what, double secs, double scan) {
    std::printf("%-46s %8.3f s   scan %8.3f s   ratio %5.2f\n", what, secs, scan, secs / scan);
}

// Counts the paints of a widget.
class Maler : public QObject {
public:
    int anzahl = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++anzahl;
        return false;
    }
};

bool oeffnen(TTableForm& tf, const QString& qdf) {
    if (!tf.FragenDBOeffnen(qdf))
        return false;
    tf.AntwortenDBOeffnen();
    tf.FragenEinlesen(false);
    tf.OpenAntDatei(qdf, tf.FrageAnzahl());
    tf.SetAllActive(true);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitColorScheme();
    const qint64 records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    const int fragen = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(folder);
    const QString qdf = QStringLiteral("%1/rawlist-%2-%3.qdf").arg(folder).arg(fragen).arg(records);
    if (!QFileInfo::exists(qdf) ||
        !QFileInfo::exists(QString(qdf).replace(QStringLiteral(".qdf"), QStringLiteral(".qda")))) {
        std::printf("Generating %d questions x %lld records ...\n", fragen, records);
        TSurveyGenerator gen;
        gen.typen = QStringLiteral("awsmfAsmwa");
        gen.fragen = fragen;
        gen.antworten = records;
        gen.seed = 4711;
        QString err;
        if (!gen.Generate(qdf, &err)) {
            std::fprintf(stderr, "generation failed: %s\n", qPrintable(err));
            return 1;
        }
    }
    QFile::remove(QString(qdf).replace(QStringLiteral(".qdf"), QStringLiteral(".flt")));

    TTableForm tf;
    TableForm = &tf;
    if (!oeffnen(tf, qdf)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(qdf));
        return 1;
    }
    SqlDatabase& db = tf.AntwortenDB();
    const TFragenliste& liste = tf.Fragenliste();
    int qa = 0, qs = 0, qm = 0;
    for (int i = 1; i < liste.count(); ++i) {
        const QChar t = liste[i]->Typ;
        if (!qa && t == QLatin1Char('a'))
            qa = i;
        if (!qs && t == QLatin1Char('s'))
            qs = i;
        if (!qm && t == QLatin1Char('m'))
            qm = i;
    }
    auto feld = [&](int nr) { return SurveySchema::AntFeldName(liste[nr]->RefNrQ); };
    const QStringList drei{feld(qa), feld(qs), feld(qm)};
    std::printf("%lld records, %d questions\n", qint64(db.recordCount(SurveySchema::TblAnswers)),
                liste.count() - 1);
    scanSeconds(db, drei); // warm the page cache
    const double scanDrei = median(3, [&] { return scanSeconds(db, drei); });

    // --- the window: creation to the first drawn screen, then the last row
    std::vector<double> ersteSchirme, letzteZeilen;
    for (int lauf = 0; lauf < 3; ++lauf) {
        if (lauf > 0 && !oeffnen(tf, qdf))
            return 1;
        QElapsedTimer t;
        t.start();
        auto* dlg = new TUrlistDlg(&tf);
        dlg->SetRohauswerten(false);
        Maler maler;
        dlg->AntGrid->viewport()->installEventFilter(&maler);
        dlg->show();
        while (maler.anzahl == 0)
            QCoreApplication::processEvents();
        ersteSchirme.push_back(double(t.nsecsElapsed()) / 1e9);
        if (dlg->GetAntwortzahlInAntGrid() != records)
            std::fprintf(stderr, "rows: %d\n", dlg->GetAntwortzahlInAntGrid());
        t.restart();
        dlg->AntGrid->scrollToBottom();
        dlg->AntGrid->viewport()->repaint();
        letzteZeilen.push_back(double(t.nsecsElapsed()) / 1e9);
        dlg->done(0);
        delete dlg;
    }
    const double ersterSchirm = BenchMedian(ersteSchirme), letzteZeile = BenchMedian(letzteZeilen);
    std::printf("%-46s %8.3f s   (target 1 s)\n", "window: first screen of rows", ersterSchirm);
    std::printf("%-46s %8.3f s   (target 0.1 s)\n", "window: last row after a jump to the end", letzteZeile);

    // --- a filter of three conditions joined by UND
    if (!oeffnen(tf, qdf))
        return 1;
    TUrlistFilter flt(&tf);
    auto setFilter = [&](int nr, const QString& f) {
        liste[nr]->Filter = f;
        liste[nr]->FilterAn = true;
        liste[nr]->FilterTyp = QLatin1Char(' ');
    };
    // The two filters, and for each the mark it gives a record in SQL (0 kept, 1 filtered out).
    auto markSql = [&](int k) {
        return QStringLiteral("(CASE WHEN (CAST(%1 AS INTEGER) & %4) <> 0 AND %2 IN (2, 3, 4, 5) "
                              "AND %3 BETWEEN %5 THEN 0 ELSE 1 END)")
            .arg(feld(qa), feld(qs), feld(qm), k ? QStringLiteral("7") : QStringLiteral("3"),
                 k ? QStringLiteral("100 AND 800") : QStringLiteral("200 AND 900"));
    };
    auto filterLauf = [&](int k) {
        setFilter(qa, k ? QStringLiteral("ABC") : QStringLiteral("AB"));
        setFilter(qs, QStringLiteral("2345"));
        setFilter(qm, k ? QStringLiteral("100 .. 800") : QStringLiteral("200 .. 900"));
        QElapsedTimer t;
        t.start();
        flt.FilterlisteAusFragen(true);
        flt.SetFilterAuswerten(true);
        QString err;
        if (!flt.FilterAnwenden(nullptr, &err))
            std::fprintf(stderr, "filter failed: %s\n", qPrintable(err));
        return double(t.nsecsElapsed()) / 1e9;
    };
    auto behalten = [&] { return db.scalar(QStringLiteral("SELECT count(*) FROM answers WHERE MX = 0")).toLongLong(); };
    // Plain SQLite writing the marks of filter k where they differ from the present ones: the
    // records and their new marks are found first (not timed), then written by rowid.
    qint64 geschrieben = 0;
    auto schreiben = [&](int k) {
        std::vector<std::pair<qint64, double>> neu;
        SqlQuery q(db, QStringLiteral("SELECT rowid, %1 FROM answers WHERE MX IS NOT %1 ORDER BY rowid").arg(markSql(k)));
        if (!q.exec())
            std::fprintf(stderr, "changed marks not read: %s\n", qPrintable(q.lastError()));
        while (q.next())
            neu.emplace_back(q.intValue(0), q.doubleValue(1));
        geschrieben = qint64(neu.size());
        const QVariant cache = db.scalar(QStringLiteral("PRAGMA cache_size"));
        db.exec(QStringLiteral("PRAGMA cache_size = -16384")); // as the filter writes
        QElapsedTimer t;
        t.start();
        db.exec(QStringLiteral("BEGIN"));
        SqlQuery upd(db);
        upd.prepare(QStringLiteral("UPDATE answers SET MX = ? WHERE rowid = ?"));
        for (const auto& [id, m] : neu)
            if (!upd.bindDouble(1, m) || !upd.bindInt64(2, id) || !upd.exec())
                std::fprintf(stderr, "mark not written: %s\n", qPrintable(upd.lastError()));
        db.exec(QStringLiteral("COMMIT"));
        const double s = double(t.nsecsElapsed()) / 1e9;
        db.exec(QStringLiteral("PRAGMA cache_size = ") + cache.toString());
        return s;
    };
    // Filter 1 first, so that from then on every run turns the same marks over: the filter from 1
    // to 0, plain SQLite back from 0 to 1.
    filterLauf(1);
    const qint64 behalten1 = behalten();
    std::vector<double> mitSchreibenLaeufe, schreibenLaeufe;
    qint64 behalten0 = 0;
    for (int lauf = 0; lauf < 5; ++lauf) {
        mitSchreibenLaeufe.push_back(filterLauf(0));
        behalten0 = behalten();
        schreibenLaeufe.push_back(schreiben(1));
        if (behalten() != behalten1)
            std::fprintf(stderr, "plain SQLite kept %lld records, the filter %lld\n", behalten(), behalten1);
    }
    const double mitSchreiben = BenchMedian(mitSchreibenLaeufe), nurSchreiben = BenchMedian(schreibenLaeufe);
    const double ohneAenderung = median(3, [&] { return filterLauf(1); });
    report("filter of three conditions: records tested", ohneAenderung, scanDrei);
    report("  the same with the changed marks written", mitSchreiben, scanDrei);
    std::printf("%-46s %8.3f s   2 x scan + plain writing of them %8.3f s   ratio %5.2f\n", "  the same again",
                mitSchreiben, 2 * scanDrei + nurSchreiben, mitSchreiben / (2 * scanDrei + nurSchreiben));
    std::printf("  records kept: %lld and %lld; marks changed each run: %lld (plain writing alone %.3f s)\n",
                behalten0, behalten1, geschrieben, nurSchreiben);

    // --- a duplicate search on the same three columns
    TUrlistModell modell;
    TUrlistAnzeige anzeige;
    modell.Fuellen(&tf, anzeige);
    TDublettenModell dubletten(&modell);
    dubletten.Kopieren();
    const int vor = modell.SpaltenVorDaten();
    QList<int> spalten;
    for (int d = 0; d < modell.Daten().Spalten().size(); ++d) {
        const int nr = modell.Daten().Spalten().at(d).FrageNr;
        if (nr == qa || nr == qs || nr == qm)
            spalten << vor + d;
    }
    const double dubl = median(3, [&] {
        QElapsedTimer t;
        t.start();
        QString err;
        if (!dubletten.Suchen(spalten, true, &err))
            std::fprintf(stderr, "duplicates failed: %s\n", qPrintable(err));
        return double(t.nsecsElapsed()) / 1e9;
    });
    report("duplicate search on three columns", dubl, scanDrei);
    std::printf("  duplicates found: %d\n", dubletten.DublettenAnzahl());
    tf.SetAllActive(false);

    bool met = BenchGoal("rawlist window first screen of rows", ersterSchirm * 1000, "ms", 1000);
    met &= BenchGoal("rawlist window last row after a jump to the end", letzteZeile * 1000, "ms", 100);
    met &= BenchGoal("rawlist filter, no mark changed / scan of its columns", ohneAenderung / scanDrei, "x", 2);
    met &= BenchGoal("rawlist filter with the changed marks written / (2 x scan + plain writing of them)",
                     mitSchreiben / (2 * scanDrei + nurSchreiben), "x", 1);
    met &= BenchGoal("rawlist duplicate search / scan of its columns", dubl / scanDrei, "x", 2);
    return met ? 0 : 2;
}
