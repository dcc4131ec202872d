// Speed of the raw-data list on a generated survey (100 questions of mixed types, 1,000,000 answer
// records by default), on the offscreen platform:
//   - the window from its creation to its first drawn screen of rows (target: within 1 s);
//   - the last row drawn after a jump to the end (target: within 100 ms);
//   - a filter of three conditions, and a duplicate search on three columns, each beside one plain
//     SQLite scan of the same columns from the same run (target: within 2x the scan, plus writing
//     the marks that change).
//
//   bench_rawlist [records] [questions] [data folder]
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

namespace {

// One pass over the answers table reading the mark and the given fields, in seconds.
double scanSeconds(SqlDatabase& db, const QStringList& felder) {
    return BenchScanMs(db, QStringLiteral("MX"), felder) / 1000.0;
}

double best(int runs, const std::function<double()>& f) {
    double b = 1e300;
    for (int i = 0; i < runs; ++i)
        b = std::min(b, f());
    return b;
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
    const double scanDrei = best(3, [&] { return scanSeconds(db, drei); });

    // --- the window: creation to the first drawn screen, then the last row
    double ersterSchirm = 1e300, letzteZeile = 1e300;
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
        ersterSchirm = std::min(ersterSchirm, double(t.nsecsElapsed()) / 1e9);
        if (dlg->GetAntwortzahlInAntGrid() != records)
            std::fprintf(stderr, "rows: %d\n", dlg->GetAntwortzahlInAntGrid());
        t.restart();
        dlg->AntGrid->scrollToBottom();
        dlg->AntGrid->viewport()->repaint();
        letzteZeile = std::min(letzteZeile, double(t.nsecsElapsed()) / 1e9);
        dlg->done(0);
        delete dlg;
    }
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
    int runde = 0;
    auto filterLauf = [&](bool wechseln) {
        if (wechseln)
            ++runde;
        setFilter(qa, runde % 2 ? QStringLiteral("ABC") : QStringLiteral("AB"));
        setFilter(qs, QStringLiteral("2345"));
        setFilter(qm, runde % 2 ? QStringLiteral("100 .. 800") : QStringLiteral("200 .. 900"));
        QElapsedTimer t;
        t.start();
        flt.FilterlisteAusFragen(true);
        flt.SetFilterAuswerten(true);
        QString err;
        if (!flt.FilterAnwenden(nullptr, &err))
            std::fprintf(stderr, "filter failed: %s\n", qPrintable(err));
        return double(t.nsecsElapsed()) / 1e9;
    };
    const double mitSchreiben = best(3, [&] { return filterLauf(true); });
    const double ohneAenderung = best(3, [&] { return filterLauf(false); });
    report("filter of three conditions: records tested", ohneAenderung, scanDrei);
    report("  the same with the changed marks written", mitSchreiben, scanDrei);
    std::printf(
        "  records kept: %s\n",
        qPrintable(db.scalar(QStringLiteral("SELECT count(*) FROM answers WHERE MX = 0")).toString()));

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
    const double dubl = best(3, [&] {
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
    return 0;
}
