// Speed of the evaluation window on a generated survey (100 questions of mixed types, 1,000,000
// answer records by default), each figure beside one plain SQLite scan of the columns concerned
// from the same run:
//   - InitAuswertung to the filled table of question 1, beside the first count of question 1 alone
//     (both from cold: no column held);
//   - on held questions: switching feature A, percent, GW=[N], "ohne Antwort", sort, 5 -> 10 classes,
//     manual classes, statistics (median, quartiles), a regrouping, a cross table with row
//     percentages (median of repeated runs);
//   - changing one of three filter conditions: the recount (with the number of answer columns it
//     read) beside the write of the changed marks, which runs in the background;
//   - the free answers of a free question (median of three), and the memory of the held columns
//     beside their bound.
// One GOAL line for each goal: the window at most 2x the count alone, each operation on held
// questions and the filter recount within 10 ms per 1M records, the recount reading no answer
// column, the free answers within 300 ms, the held columns within their bound.
//
//   bench_evalwindow [records] [questions] [data folder]
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/controls/colorscheme.h"
#include "common/counting/answercolumns.h"
#include "common/counting/filterengine.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/zeilenmodell.h"
#include "main/eval/window/auswertform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

double scanMs(SqlDatabase& db, const QString& mark, const QStringList& felder) { return BenchScanMs(db, mark, felder); }

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The median of `runden` timings of `f` in milliseconds (each preceded by `vorher`, not timed).
double median(int runden, const std::function<void()>& vorher, const std::function<void()>& f) {
    return BenchMedianMs(runden, f, vorher);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    const int fragen = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(folder);
    const QString qdf = QStringLiteral("%1/evalwindow-%2-%3.qdf").arg(folder).arg(fragen).arg(records);
    InitColorScheme();
    // Dialogs the window opens are answered at once.
    SetModalResponder([](QDialog*) { return 1; });

    TTableForm tf;
    if (!BenchSurveyOpen(tf, qdf, fragen, records, QStringLiteral("awsmfAsmwa")))
        return 1;
    SqlDatabase& db = tf.AntwortenDB();
    // No filter and no mark of an earlier run.
    tf.AlleFilterLoeschen();
    db.exec(QStringLiteral("UPDATE answers SET MX = 0 WHERE MX IS NOT 0"));
    const QString mark = tf.markFeld();
    auto feld = [&](int nr) { return SurveySchema::AntFeldName(tf.Fragenliste()[nr]->RefNrQ); };
    auto ersteVom = [&](QChar typ, int n = 0) {
        for (int i = 1; i < tf.Fragenliste().count(); ++i)
            if (tf.Fragenliste()[i]->Typ == typ && n-- == 0)
                return i;
        return 0;
    };
    const double proMio = 1e6 / double(records);
    std::printf("%lld records, %d questions\n", static_cast<long long>(records), tf.FrageAnzahl());
    scanMs(db, mark, {feld(1)}); // warm the page cache

    // --- from cold: the first count of question 1 alone, and the window's preparation
    const double scan1 = scanMs(db, mark, {feld(1)});
    const double allein = median(3, {}, [&] {
        TZaehlForm z(&tf);
        TMM mm;
        mm.Tag = 1;
        mm.SetNr(1);
        mm.SetTyp(tf.Fragenliste()[1]->Typ);
        z.Auszaehlen(mm);
    });
    double fenster = 0;
    {
        std::vector<double> z;
        for (int i = 0; i < 3; ++i) {
            TZaehlForm zaehl(&tf);
            ZaehlForm = &zaehl;
            TAuswertform w;
            w.SetStufe(4);
            QElapsedTimer t;
            t.start();
            w.InitAuswertung();
            QCoreApplication::sendPostedEvents(&w); // message 1847: the first count
            z.push_back(ms(t));
            if (w.TabelleA->RowCount() < 3)
                std::fprintf(stderr, "table of question 1 not filled\n");
            w.SetSteuermodus(true);
            ZaehlForm = nullptr;
        }
        fenster = BenchMedian(z);
    }
    std::printf("%-44s %9.1f ms   first count of question 1 alone %8.1f ms   ratio %5.2f   (scan %.1f ms)\n",
                "InitAuswertung to the table of question 1", fenster, allein, fenster / allein, scan1);
    BenchGoal("InitAuswertung to the table of question 1 / its first count alone", fenster / allein, "x", 2);

    // --- on held questions
    TZaehlForm zaehl(&tf);
    ZaehlForm = &zaehl;
    TAuswertform w;
    w.SetStufe(4);
    w.InitAuswertung();
    QCoreApplication::sendPostedEvents(&w);
    const int qa = ersteVom('a'), qs = ersteVom('s'), qm = ersteVom('m'), qw = ersteVom('w'), qf = ersteVom('f');
    for (int nr : {qa, qs, qm, qw})
        w.MM1SpinEd->setValue(nr); // held from now on
    // Each operation on held questions: at most 10 ms per 1M records.
    auto zeile = [&](const char* was, double t, const QStringList& felder) {
        std::printf("%-44s %9.2f ms   per 1M records %7.2f ms   (scan %.1f ms)\n", was, t, t * proMio,
                    scanMs(db, mark, felder));
        BenchGoal(qPrintable(QStringLiteral("%1 per 1M records").arg(QLatin1String(was))), t * proMio, "ms", 10);
    };
    int wechsel = 0;
    zeile("switch feature A (held)", median(9, {}, [&] { w.MM1SpinEd->setValue(++wechsel % 2 ? qs : qa); }),
          {feld(qa)});
    w.MM1SpinEd->setValue(qw);
    zeile("percent on/off", median(9, {}, [&] { w.ProzentChk->click(); }), {feld(qw)});
    if (!w.ProzentChk->isChecked())
        w.ProzentChk->click();
    zeile("GW=[N]", median(9, {}, [&] { w.GWCheck->click(); }), {feld(qw)});
    zeile("\"ohne Antwort\"", median(9, {}, [&] { w.mitLeerChk->click(); }), {feld(qw)});
    int sortierung = 0;
    zeile("sort", median(9, {}, [&] { w.SetSortierung(++sortierung % 3 - 1); }), {feld(qw)});
    w.MM1SpinEd->setValue(qm);
    zeile("classes 5 -> 10", median(9, [&] { w.KlassenSpinEdA->setValue(5); }, [&] { w.KlassenSpinEdA->setValue(10); }),
          {feld(qm)});
    zeile("manual classes on/off", median(9, {}, [&] { w.KlassenChkA->click(); }), {feld(qm)});
    if (w.KlassenChkA->isChecked())
        w.KlassenChkA->click();
    w.StatistikBtn->setChecked(true);
    zeile("statistics (median, quartiles)", median(9, {}, [&] { w.CountBtnClick(); }), {feld(qm)});
    w.StatistikBtn->setChecked(false);
    // a regrouping: the scale in two groups, switched on and off
    w.MM1SpinEd->setValue(qs);
    if (TFrage* f = tf.Fragenliste()[qs]) {
        f->GruppenText = {QStringLiteral("unten"), QStringLiteral("oben")};
        f->GruppenWahl = {QStringLiteral("AB"), QStringLiteral("CDE")};
    }
    w.ChangeGruppenGrid(1, qs);
    // The switch stores the group state with the question (one small write to the questions
    // database, whatever the number of records): shown apart from the recount.
    int zustand = 0;
    const double speichern = median(9, {}, [&] {
        tf.GruppenStateChange(qs, QLatin1Char('s'), ++zustand % 2 ? QStringLiteral("1") : QStringLiteral("0"));
    });
    const double umgruppieren = median(9, {}, [&] {
        w.GruppenCbxA->setChecked(!w.GruppenCbxA->isChecked());
        w.GruppierenSetzen(1);
        w.CountBtnClick();
    });
    zeile("a regrouping (recount)", umgruppieren, {feld(qs)});
    std::printf("  the regrouping's store of the group state in the questions database %.2f ms\n", speichern);
    // cross table with row percentages
    w.MM1SpinEd->setValue(qa);
    w.merkmal2Btn->click();
    w.MM2SpinEd->setValue(qs);
    w.ZeilenProzentBtn->click();
    zeile("cross table with row percentages", median(9, {}, [&] { w.KreuzAuszaehlen(); }), {feld(qa), feld(qs)});
    w.MM2SpinEd->setValue(0);

    // --- filters: three conditions, then one of them changed
    auto setzen = [&](int nr, const QString& filter) {
        TFrage* f = tf.Fragenliste()[nr];
        f->Filter = filter;
        f->FilterAn = true;
        f->FilterTyp = QLatin1Char(' ');
    };
    setzen(qa, QStringLiteral("AB"));
    setzen(qs, QStringLiteral("2345"));
    setzen(qm, QStringLiteral("200 .. 900"));
    w.MM1SpinEd->setValue(qa);
    w.FilterGeaendert();
    zaehl.MarkenWarten();
    const QStringList filterFelder{feld(qa), feld(qs), feld(qm)};
    std::vector<double> testZ, zaehlZ, schreibZ;
    qint64 gelesen = 0;
    TFilterState& st = w.FilterZustand();
    for (int i = 0; i < 5; ++i) {
        setzen(qs, i % 2 ? QStringLiteral("2345") : QStringLiteral("345"));
        const qint64 vorher = AnswerColumns::columnsRead();
        // As the filter page does it: the filter list written, the filters applied (tested on the
        // held columns, the marks taken in memory and written in the background), then the count.
        QElapsedTimer t;
        t.start();
        QString text;
        FilterTextErzeugen(st, true, text, &tf);
        st.FilterNeuAnwenden = true;
        FilterAnwenden(st, nullptr, &tf);
        testZ.push_back(ms(t));
        QElapsedTimer z;
        z.start();
        w.MerkmalA()->SetAusgezaehlt(false);
        w.CountBtnClick();
        zaehlZ.push_back(ms(z));
        gelesen += AnswerColumns::columnsRead() - vorher;
        zaehl.MarkenWarten();
        schreibZ.push_back(ms(t));
    }
    const double neuZaehlen = BenchMedian(zaehlZ);
    std::printf("%-44s %9.2f ms   answer columns read %lld   (scan of the filter's columns %.1f ms)\n",
                "one of three filter conditions: recount", neuZaehlen, static_cast<long long>(gelesen),
                scanMs(db, mark, filterFelder));
    std::printf("  before it: the filter files and the test of every record %.1f ms; the marks written %.1f ms after the "
                "change\n",
                BenchMedian(testZ), BenchMedian(schreibZ));
    BenchGoal("one of three filter conditions: recount", neuZaehlen, "ms", 10);
    BenchGoal("one of three filter conditions: answer columns the recounts read", double(gelesen), "columns", 0);
    if (qEnvironmentVariableIsSet("BENCH_FILTER_SCHLEIFE"))
        for (int i = 0; i < 40; ++i) {
            setzen(qs, i % 2 ? QStringLiteral("2345") : QStringLiteral("345"));
            QString text;
            FilterTextErzeugen(st, true, text, &tf);
            st.FilterNeuAnwenden = true;
            FilterAnwenden(st, nullptr, &tf);
            zaehl.MarkenWarten();
        }

    // --- free answers and the held columns
    if (qf > 0) {
        w.MM1SpinEd->setValue(qf);
        const double frei = median(3, {}, [&] { w.FreieAntwortenZeigen(w.FreiTexteA, qf); });
        std::printf("%-44s %9.1f ms   rows %d (one model, no widget per row)\n", "free answers of a free question",
                    frei, w.FreiTexteA->Zeilen());
        BenchGoal("free answers of a free question", frei, "ms", 300);
    }
    const std::size_t gehalten = zaehl.Daten() ? zaehl.Daten()->memoryBytes() : 0;
    std::printf("held columns %.1f MiB   bound %.1f MiB\n", double(gehalten) / 1048576.0,
                double(zaehl.SpaltenBudget) / 1048576.0);
    BenchGoal("held columns within their bound", double(gehalten) / 1048576.0, "MiB",
              double(zaehl.SpaltenBudget) / 1048576.0);
    w.SetSteuermodus(true);
    ZaehlForm = nullptr;
    TableForm = nullptr;
    return 0;
}
