// Speed of the counting engine on a generated survey (100 questions of mixed types, 1,000,000
// answer records by default): every question counted once with statistics, one cross table of two
// questions, one filter of three conditions. Each figure is printed beside the time of one plain
// SQLite scan of the same answers table over the columns that figure needs, measured in the same
// run, and the ratio of the two.
//
//   bench_counting [records] [questions] [data folder]
#include "common/counting/filterengine.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

// One pass over the answers table reading the mark and the given fields as doubles.
double scanSeconds(SqlDatabase& db, const QString& mark, const QStringList& felder) {
    QString sql = QStringLiteral("SELECT ") + SqlDatabase::quoteIdentifier(mark);
    for (const QString& f : felder)
        sql += QStringLiteral(", ") + SqlDatabase::quoteIdentifier(f);
    sql += QStringLiteral(" FROM answers");
    QElapsedTimer t;
    t.start();
    SqlQuery q(db);
    q.prepare(sql);
    sqlite3_stmt* st = q.handle();
    const int n = int(felder.size()) + 1;
    double sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c)
            sink += sqlite3_column_double(st, c);
    const double s = double(t.nsecsElapsed()) / 1e9;
    if (sink == 1.2345)
        std::printf(" ");
    return s;
}

double best(int runs, const std::function<double()>& f) {
    double b = 1e300;
    for (int i = 0; i < runs; ++i)
        b = std::min(b, f());
    return b;
}

void report(const char* what, double secs, double scan) {
    std::printf("%-44s %8.3f s   scan %8.3f s   ratio %5.2f\n", what, secs, scan, secs / scan);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    const int fragen = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(folder);
    const QString qdf = QStringLiteral("%1/counting-%2-%3.qdf").arg(folder).arg(fragen).arg(records);

    if (!QFileInfo::exists(qdf) || !QFileInfo::exists(QString(qdf).replace(QStringLiteral(".qdf"), QStringLiteral(".qda")))) {
        std::printf("Generating %d questions x %lld records ...\n", fragen, records);
        QElapsedTimer g;
        g.start();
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
        std::printf("  done in %.1f s\n", double(g.elapsed()) / 1000);
    }

    TTableForm tf;
    TableForm = &tf;
    if (!tf.BefragungOeffnen(qdf) || !tf.FragenEinlesen(false)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(qdf), qPrintable(tf.LastError()));
        return 1;
    }
    tf.MakeAntFeldListe();
    SqlDatabase& db = tf.AntwortenDB();
    const TFragenliste& liste = tf.Fragenliste();
    const QString mark = tf.markFeld();
    QList<int> alle;
    QStringList alleFelder;
    for (int i = 1; i < liste.count(); ++i) {
        alle << i;
        alleFelder << SurveySchema::AntFeldName(liste[i]->RefNrQ);
    }
    std::printf("%lld records, %d questions\n", qint64(db.recordCount(SurveySchema::TblAnswers)), int(alle.size()));
    scanSeconds(db, mark, alleFelder); // warm the page cache

    // --- every question once, with statistics
    const double scanAll = best(3, [&] { return scanSeconds(db, mark, alleFelder); });
    std::size_t bytes = 0;
    double loadPart = 0, bestCount = 0;
    const double countAll = best(3, [&] {
        TZaehlForm z(&tf);
        z.MitStatistik = true;
        z.KlassenZahlA = 10;
        QElapsedTimer t;
        t.start();
        if (!z.SpaltenLaden(alle))
            std::fprintf(stderr, "load failed: %s\n", qPrintable(z.LastError()));
        const double geladen = double(t.nsecsElapsed()) / 1e9;
        for (int nr : alle) {
            TMM mm;
            mm.SetNr(nr);
            mm.SetTyp(liste[nr]->Typ);
            mm.Tag = 1;
            mm.fProzentual = true;
            if (!z.Auszaehlen(mm))
                std::fprintf(stderr, "count %d failed: %s\n", nr, qPrintable(z.LastError()));
        }
        const double s = double(t.nsecsElapsed()) / 1e9;
        bytes = z.Daten() ? z.Daten()->memoryBytes() : 0;
        if (loadPart == 0 || s < bestCount) {
            loadPart = geladen;
            bestCount = s;
        }
        return s;
    });
    report("count all questions (+statistics)", countAll, scanAll);
    std::printf("  of which reading the columns %.3f s, counting in memory %.3f s\n", loadPart, countAll - loadPart);
    std::printf("  memory of the held columns: %.1f MB\n", double(bytes) / 1e6);

    // --- one cross table: a single-choice question against a scale question
    int qa = 0, qs = 0;
    for (int i = 1; i < liste.count() && (!qa || !qs); ++i) {
        if (!qa && liste[i]->Typ == QLatin1Char('a'))
            qa = i;
        if (!qs && liste[i]->Typ == QLatin1Char('s'))
            qs = i;
    }
    const QStringList kreuzFelder{alleFelder.at(qa - 1), alleFelder.at(qs - 1)};
    const double scanKreuz = best(3, [&] { return scanSeconds(db, mark, kreuzFelder); });
    const double kreuz = best(3, [&] {
        TZaehlForm z(&tf);
        QElapsedTimer t;
        t.start();
        z.SpaltenLaden(QList<int>{qa, qs});
        TMM a, b;
        a.SetNr(qa);
        a.SetTyp(QLatin1Char('a'));
        a.Tag = 1;
        b.SetNr(qs);
        b.SetTyp(QLatin1Char('s'));
        b.Tag = 2;
        z.Auszaehlen(a);
        z.Auszaehlen(b);
        if (!z.Kreuztabelle(a, b))
            std::fprintf(stderr, "cross table failed: %s\n", qPrintable(z.LastError()));
        return double(t.nsecsElapsed()) / 1e9;
    });
    report("cross table of two questions", kreuz, scanKreuz);

    // --- a filter of three conditions (single choice, scale, number), joined by AND
    int qm = 0;
    for (int i = 1; i < liste.count() && !qm; ++i)
        if (liste[i]->Typ == QLatin1Char('m'))
            qm = i;
    const QStringList filterFelder{alleFelder.at(qa - 1), alleFelder.at(qs - 1), alleFelder.at(qm - 1)};
    const double scanFilter = best(3, [&] { return scanSeconds(db, mark, filterFelder); });
    auto setFilter = [&](int nr, const QString& f) {
        liste[nr]->Filter = f;
        liste[nr]->FilterAn = true;
        liste[nr]->FilterTyp = QLatin1Char(' ');
    };
    TFilterState st;
    int round = 0;
    const double filter = best(3, [&] {
        // Alternate between two filters so that every run changes marks.
        setFilter(qa, round % 2 ? QStringLiteral("ABC") : QStringLiteral("AB"));
        setFilter(qs, QStringLiteral("2345"));
        setFilter(qm, round % 2 ? QStringLiteral("100 .. 800") : QStringLiteral("200 .. 900"));
        ++round;
        QString dummy;
        QElapsedTimer t;
        t.start();
        FilterTextErzeugen(st, true, dummy, &tf);
        st.FilterNeuAnwenden = true;
        st.FilterLogik = 1;
        QString err;
        if (!FilterAnwenden(st, nullptr, &tf, &err))
            std::fprintf(stderr, "filter failed: %s\n", qPrintable(err));
        return double(t.nsecsElapsed()) / 1e9;
    });
    // The same filter evaluated (columns read, every record tested) without writing marks.
    const double filterTest = best(3, [&] {
        QElapsedTimer t;
        t.start();
        QList<TFilterRec> recs;
        QString err;
        FilterRecordsErstellen(liste, recs, nullptr, &err);
        QStringList felder;
        for (const TFilterRec& r : recs)
            felder << SurveySchema::AntFeldName(r.RefNrQ);
        AnswerColumns daten;
        daten.load(db, SurveySchema::TblAnswers, mark, felder, &err, true);
        std::vector<std::uint8_t> accepted;
        FilterTesten(recs, 1, daten, felder, QList<FreiTextMap>(recs.size()), daten.rowIds(), accepted);
        return double(t.nsecsElapsed()) / 1e9;
    });
    report("filter of three conditions: records tested", filterTest, scanFilter);
    report("filter of three conditions: marks written", filter, scanFilter);
    const qint64 accepted = db.scalar(QStringLiteral("SELECT count(*) FROM answers WHERE MX = 0")).toLongLong();
    std::printf("  records accepted by the filter: %lld\n", accepted);

    // leave the survey unfiltered
    for (int i = 1; i < liste.count(); ++i)
        liste[i]->FilterAn = false;
    QString dummy;
    FilterTextErzeugen(st, true, dummy, &tf);
    st.FilterNeuAnwenden = true;
    FilterAnwenden(st, nullptr, &tf);
    TableForm = nullptr;
    tf.BefragungSchliessen();
    return 0;
}
