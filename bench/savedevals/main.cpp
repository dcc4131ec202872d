// Speed of the saved evaluations on a generated survey (1,000,000 answer records by default):
//   - stepping through 50 saved evaluations (apply the line, count, draw the chart offscreen), each
//     step beside one count of its features on the held columns and one plain SQLite scan of its
//     columns; the steps whose filters equal the current ones must run no filter pass. The count
//     beside a step is the step's own counting work: the counting form keeps the summary of the
//     last counted column, so a question of no evaluation is counted first (not timed), and the
//     count starts from the held column as the step did;
//   - "Stil vereinheitlichen" on 200 lines of the current layout (text patching only).
// Goals: at most 10 ms per step, on average over the 50 and for the median step on held columns.
// The 50 steps run three times after one pass that reads the columns; figures are medians of the
// three passes (and of the steps within a pass where so named). Each goal prints one GOAL line.
//
//   bench_savedevals [records] [data folder]
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/controls/colorscheme.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/window/auswertform.h"
#include "platform/chart/chartexport.h"
#include "platform/sql/sqldatabase.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(folder);
    const int fragen = 20;
    const QString qdf = QStringLiteral("%1/savedevals-%2-%3.qdf").arg(folder).arg(fragen).arg(records);
    InitColorScheme();
    SetModalResponder([](QDialog*) { return 1; });

    TTableForm tf;
    if (!BenchSurveyOpen(tf, qdf, fragen, records, QStringLiteral("awsaswasws")))
        return 1;
    SqlDatabase& db = tf.AntwortenDB();
    tf.AlleFilterLoeschen();
    db.exec(QStringLiteral("UPDATE answers SET MX = 0 WHERE MX IS NOT 0"));
    const QString mark = tf.markFeld();
    auto feld = [&](int nr) { return SurveySchema::AntFeldName(tf.Fragenliste()[nr]->RefNrQ); };
    std::printf("%lld records, %d questions\n", static_cast<long long>(records), tf.FrageAnzahl());

    TZaehlForm zaehl(&tf);
    ZaehlForm = &zaehl;
    TAuswertform w;
    w.SetStufe(4);
    w.InitAuswertung();
    w.resize(1000, 700);
    QCoreApplication::sendPostedEvents(&w);

    // 50 saved evaluations: one or two features of the first twelve questions, kinds and options
    // varied; the last ten share a filter on question 1.
    const int kinds[] = {1, 2, 4, 6, 7};
    QStringList zeilen;
    for (int i = 0; i < 50; ++i) {
        w.MM1SpinEd->setValue(1 + i % 12);
        const bool zwei = i % 3 == 0;
        if (zwei) {
            w.merkmal2Btn->setChecked(true);
            w.merkmal2BtnClick();
            w.MM2SpinEd->setValue(1 + (i + 5) % 12);
        } else if (w.ZweiMerkmale()) {
            w.merkmal2Btn->setChecked(false);
            w.merkmal2BtnClick();
        }
        for (QAbstractButton* b : std::as_const(w.GrafikKnoepfe))
            if (b && b->property("tag").toInt() == kinds[i % 5] && b->isVisible()) {
                b->click();
                break;
            }
        if (i == 40) {
            tf.Fragenliste()[1]->Filter = QStringLiteral("1");
            tf.Fragenliste()[1]->FilterAn = true;
            w.FilterGeaendert();
        }
        zeilen << w.AuswertungZuText(QStringLiteral("Auswertung %1").arg(i + 1));
    }
    w.AuswertListe = zeilen;
    w.AuswertListeSpeichern(w.GetAuswertListeName());

    // One pass to hold the columns, then the timed pass.
    for (int k = 1; k <= 50; ++k) {
        w.SetAuswertNr(k);
        w.AuswertungNrLaden(k);
    }
    // Counts a question no evaluation uses, so that the next count finds no summary of its column.
    auto andereZaehlen = [&](int k) {
        TMM mm;
        const int nr = 13 + k % (fragen - 12);
        mm.SetNr(nr);
        mm.SetTyp(tf.Fragenliste()[nr]->Typ);
        mm.Tag = 3;
        zaehl.Auszaehlen(mm);
    };
    struct Durchgang {
        double schritt = 0, anwenden = 0, zaehlen = 0, scan = 0; // means per step
        double schrittMedian = 0, zaehlenMedian = 0, verhaeltnisMedian = 0, verhaeltnisMax = 0; // same filters
        int ohneFilterlauf = 0, gleicheFilter = 0;
    };
    auto durchgang = [&] {
        Durchgang d;
        std::vector<double> verhaeltnis, schritte, zaehlungen;
        double summe = 0, summeZaehlen = 0, summeScan = 0, summeAnwenden = 0;
        QString filterVorher = QStringLiteral("-");
        for (int k = 1; k <= 50; ++k) {
            const QString zeile = zeilen.at(k - 1);
            TAuswertZeile z;
            w.AuswertungLesen(zeile, z, nullptr);
            QString filter;
            for (const TAuswertFilter& f : z.filter)
                filter += f.filter + QLatin1Char(f.an ? '1' : '0');
            // A step that changes the filters runs a filter pass: it is not a step on held columns.
            const bool gleich = filter == filterVorher;
            filterVorher = filter;
            const qint64 laeufeVorher = w.FilterLaeufe;
            QElapsedTimer t;
            t.start();
            w.SetAuswertNr(k);
            w.AuswertungNrLaden(k);
            const double anwenden = ms(t);
            const QImage bild = RenderChart(w.AktiverChart()->chart(), QSize(800, 600));
            const double schritt = ms(t);
            summeAnwenden += anwenden;
            if (gleich) {
                ++d.gleicheFilter;
                if (w.FilterLaeufe == laeufeVorher)
                    ++d.ohneFilterlauf;
            }
            // One count of its features on the held columns, and the scan of its columns.
            QStringList felder{feld(w.MM1SpinEd->value())};
            andereZaehlen(k);
            QElapsedTimer tz;
            w.MerkmalA()->SetAusgezaehlt(false);
            w.MerkmalB()->SetAusgezaehlt(false);
            tz.start();
            zaehl.Auszaehlen(*w.MerkmalA());
            if (w.ZweiMerkmale()) {
                // A pair is counted with its cross table, as its chart needs it.
                zaehl.Auszaehlen(*w.MerkmalB());
                zaehl.Kreuztabelle(*w.MerkmalA(), *w.MerkmalB());
                felder << feld(w.MM2SpinEd->value());
            }
            const double zaehlen = ms(tz);
            const double scan = BenchScanMs(db, mark, felder);
            summe += schritt;
            summeZaehlen += zaehlen;
            summeScan += scan;
            if (gleich) {
                verhaeltnis.push_back(schritt / std::max(zaehlen, 0.001));
                schritte.push_back(schritt);
                zaehlungen.push_back(zaehlen);
            }
            if (bild.isNull())
                std::fprintf(stderr, "no picture at step %d\n", k);
        }
        d.schritt = summe / 50;
        d.anwenden = summeAnwenden / 50;
        d.zaehlen = summeZaehlen / 50;
        d.scan = summeScan / 50;
        d.schrittMedian = BenchMedian(schritte);
        d.zaehlenMedian = BenchMedian(zaehlungen);
        d.verhaeltnisMedian = BenchMedian(verhaeltnis);
        d.verhaeltnisMax = verhaeltnis.empty() ? 0 : *std::max_element(verhaeltnis.begin(), verhaeltnis.end());
        return d;
    };
    std::vector<Durchgang> durchgaenge;
    for (int lauf = 0; lauf < 3; ++lauf)
        durchgaenge.push_back(durchgang());
    auto med = [&](double Durchgang::*feld) {
        std::vector<double> v;
        for (const Durchgang& d : durchgaenge)
            v.push_back(d.*feld);
        return BenchMedian(v);
    };
    const double schritt = med(&Durchgang::schritt), anwenden = med(&Durchgang::anwenden);
    const double schrittMedian = med(&Durchgang::schrittMedian), zaehlenMedian = med(&Durchgang::zaehlenMedian);
    const double verhaeltnisMedian = med(&Durchgang::verhaeltnisMedian), verhaeltnisMax = med(&Durchgang::verhaeltnisMax);
    int ohneFilterlauf = 0, gleicheFilter = 0;
    for (const Durchgang& d : durchgaenge) {
        ohneFilterlauf += d.ohneFilterlauf;
        gleicheFilter += d.gleicheFilter;
    }
    std::printf("%-46s %9.1f ms per step   count of its features %7.1f ms   scan %7.1f ms\n",
                "stepping through 50 saved evaluations", schritt, med(&Durchgang::zaehlen), med(&Durchgang::scan));
    std::printf("%-46s %9.1f ms per step, drawing %.1f ms\n", "  of which applying and counting", anwenden,
                schritt - anwenden);
    std::printf("%-46s median %.1f ms, count of its features median %.1f ms\n",
                "  steps with the same filters (held columns)", schrittMedian, zaehlenMedian);
    std::printf("%-46s median %.2f   max %.2f\n", "step / count of its features (same filters)",
                verhaeltnisMedian, verhaeltnisMax);
    std::printf("%-46s %d of %d ran no filter pass\n", "steps with unchanged filters", ohneFilterlauf, gleicheFilter);

    // Style unification on 200 current-layout lines.
    QStringList zweihundert;
    for (int i = 0; i < 200; ++i)
        zweihundert << zeilen.at(i % 50).section(QLatin1Char(';'), 1).prepend(QStringLiteral("Stil %1;").arg(i));
    const double stil = BenchMedianMs(
        3, [&] { w.AuswertListeAktualisieren(); },
        [&] {
            w.AuswertListe = zweihundert;
            w.AuswertListeSpeichern(w.GetAuswertListeName());
            w.StilErfassen();
            w.StilAuswahlSetzen(QStringLiteral("1;1;1;1;1;1;1;1;1;1"), QStringLiteral("1;1;1;1;1;1;1;1;1;1"),
                                QStringLiteral("1;1;1;1;1"));
        });
    std::printf("%-46s %9.1f ms (target below 100 ms)\n", "Stil vereinheitlichen on 200 lines", stil);
    w.SetSteuermodus(true);
    ZaehlForm = nullptr;

    bool met = BenchGoal("savedevals step through 50 saved evaluations (mean per step)", schritt, "ms", 10);
    met &= BenchGoal("savedevals step on held columns (median step)", schrittMedian, "ms", 10);
    met &= BenchGoal("savedevals filter passes of steps with unchanged filters", gleicheFilter - ohneFilterlauf, "steps",
                     0);
    met &= BenchGoal("savedevals Stil vereinheitlichen on 200 lines", stil, "ms", 100);
    return met ? 0 : 2;
}
