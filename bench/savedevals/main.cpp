// Speed of the saved evaluations on a generated survey (1,000,000 answer records by default):
//   - stepping through 50 saved evaluations (apply the line, count, draw the chart offscreen), each
//     step beside one count of its features on the held columns and one plain SQLite scan of its
//     columns; the steps whose filters equal the current ones must run no filter pass;
//   - "Stil vereinheitlichen" on 200 lines of the current layout (text patching only).
//
//   bench_savedevals [records] [data folder]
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
    std::vector<double> verhaeltnis, schritte, zaehlungen;
    double summe = 0, summeZaehlen = 0, summeScan = 0, summeAnwenden = 0;
    int ohneFilterlauf = 0, gleicheFilter = 0;
    QString filterVorher;
    for (int k = 1; k <= 50; ++k) {
        const QString zeile = zeilen.at(k - 1);
        TAuswertZeile z;
        w.AuswertungLesen(zeile, z, nullptr);
        QString filter;
        for (const TAuswertFilter& f : z.filter)
            filter += f.filter + QLatin1Char(f.an ? '1' : '0');
        const bool gleich = filter == filterVorher;
        // A step that changes the filters runs a filter pass: it is not a step on held columns.
        const bool wechsel = !gleich;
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
            ++gleicheFilter;
            if (w.FilterLaeufe == laeufeVorher)
                ++ohneFilterlauf;
        }
        // One count of its features on the held columns, and the scan of its columns.
        QStringList felder{feld(w.MM1SpinEd->value())};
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
        if (!wechsel) {
            verhaeltnis.push_back(schritt / std::max(zaehlen, 0.001));
            schritte.push_back(schritt);
            zaehlungen.push_back(zaehlen);
        }
        if (bild.isNull())
            std::fprintf(stderr, "no picture at step %d\n", k);
    }
    std::sort(verhaeltnis.begin(), verhaeltnis.end());
    std::sort(schritte.begin(), schritte.end());
    std::sort(zaehlungen.begin(), zaehlungen.end());
    std::printf("%-46s %9.1f ms per step   count of its features %7.1f ms   scan %7.1f ms\n",
                "stepping through 50 saved evaluations", summe / 50, summeZaehlen / 50, summeScan / 50);
    std::printf("%-46s %9.1f ms per step, drawing %.1f ms\n", "  of which applying and counting", summeAnwenden / 50,
                (summe - summeAnwenden) / 50);
    std::printf("%-46s median %.1f ms, count of its features median %.1f ms\n", "  steps with the same filters (held columns)",
                schritte[schritte.size() / 2], zaehlungen[zaehlungen.size() / 2]);
    std::printf("%-46s median %.2f   max %.2f (target at most 2)\n", "step / count of its features (same filters)",
                verhaeltnis[verhaeltnis.size() / 2], verhaeltnis.back());
    std::printf("%-46s %d of %d ran no filter pass\n", "steps with unchanged filters", ohneFilterlauf, gleicheFilter);

    // Style unification on 200 current-layout lines.
    QStringList zweihundert;
    for (int i = 0; i < 200; ++i)
        zweihundert << zeilen.at(i % 50).section(QLatin1Char(';'), 1).prepend(QStringLiteral("Stil %1;").arg(i));
    w.AuswertListe = zweihundert;
    w.AuswertListeSpeichern(w.GetAuswertListeName());
    w.StilErfassen();
    w.StilAuswahlSetzen(QStringLiteral("1;1;1;1;1;1;1;1;1;1"), QStringLiteral("1;1;1;1;1;1;1;1;1;1"),
                        QStringLiteral("1;1;1;1;1"));
    QElapsedTimer t;
    t.start();
    w.AuswertListeAktualisieren();
    std::printf("%-46s %9.1f ms (target below 100 ms)\n", "Stil vereinheitlichen on 200 lines", ms(t));
    w.SetSteuermodus(true);
    ZaehlForm = nullptr;
    return 0;
}
