// Speed of the report program on a survey of 100 questions (single choice, multiple choice, scale,
// number) and 1,000,000 records, all questions chosen:
//   - opening the survey until the question list stands (target: within 1 s);
//   - building the rows of each report kind (counts, charts, rows stored), printed beside one plain
//     SQLite scan of the 100 answer columns from the same run (target: at most twice the scan plus
//     20 ms per chart);
//   - laying out the rows and writing the PDF (target: within 2 s).
// Usage: bench_report [questions] [records] [folder]
#include "bench/benchgoal.h"
#include "benchsurvey.h"

#include "common/counting/frabosform.h"
#include "platform/report/reportexport.h"
#include "report/core/berichtskern.h"
#include "report/core/berichtsvorlagen.h"
#include "report/core/minigraph.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TBenchArgs args;
    if (!BenchArgsSurvey(app.arguments(), 100, 1000000, QStringLiteral("report"), args, QStringLiteral("awsm")))
        return 1;
    bool ok = true;
    TTableForm tf;
    TableForm = &tf;
    TfrabosForm frabos(&tf);
    TBerichtsKern kern(frabos);

    QElapsedTimer t;
    t.start();
    QString err;
    if (!kern.FragebogenLaden(args.qdf, &err)) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(err));
        return 1;
    }
    const double oeffnen = double(t.nsecsElapsed()) / 1e6;
    std::printf("question list of %d questions\n", int(kern.Zeilen.size()));
    ok = BenchGoal("open survey until the question list stands", oeffnen, "ms", 1000) && ok;

    QStringList felder;
    for (const TFrageZeile& z : std::as_const(kern.Zeilen))
        felder << QStringLiteral("R") + z.refNr;
    const double scan = BenchScanMs(tf.AntwortenDB(), frabos.markFeld(), felder);

    TBerichtsDB db;
    if (!db.OpenBerichtsDB(TBerichtsDB::DateiName(args.qdf), &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    kern.AuswahlSetzen(1);
    TMiniGraph graph;
    QList<TBerichtsDB::Zeile> zeilen;
    for (int art : {int(Saeulen), int(Mittelwerte), int(Boxplots)}) {
        // Each kind from a fresh open, so that every run reads its columns itself.
        kern.FragebogenLaden(args.qdf);
        kern.AuswahlSetzen(1);
        t.restart();
        if (!kern.FillAuswertungen(art, db, graph, TBerichtsOptionen(), &err)) {
            std::fprintf(stderr, "report %d failed: %s\n", art, qPrintable(err));
            return 1;
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        zeilen = db.Auswertungen();
        const double grenze = 2 * scan + 20.0 * double(zeilen.size());
        std::printf("report kind %d: %lld rows; scan of %lld columns %.0f ms; limit twice the scan + 20 ms per row\n",
                    art, static_cast<long long>(zeilen.size()), static_cast<long long>(felder.size()), scan);
        const QByteArray name = QStringLiteral("report kind %1").arg(art).toUtf8();
        ok = BenchGoal(name.constData(), ms, "ms", grenze) && ok;
    }

    TReportTemplate vorlage;
    if (!BerichtsVorlageLaden(false, false, vorlage, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    BerichtsTexteSetzen(vorlage, QStringLiteral("Bericht"), QString(), QStringLiteral("Hinweise:"),
                        QStringLiteral("Zusammenfassung:"), args.qdf);
    t.restart();
    TReportRows daten(QStringLiteral("test1"));
    for (const TBerichtsDB::Zeile& z : std::as_const(zeilen))
        daten.append({{QStringLiteral("Titel"), z.Titel}, {QStringLiteral("Items"), z.Items}, {QStringLiteral("Grafik"), z.Grafik}});
    const TPreparedReport bericht = TReportEngine::prepare(vorlage, {&daten});
    if (!SaveReportPdf(bericht, args.folder->filePath(QStringLiteral("bericht.pdf")), &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    const double pdf = double(t.nsecsElapsed()) / 1e6;
    std::printf("PDF of %lld rows, %lld pages\n", static_cast<long long>(zeilen.size()),
                static_cast<long long>(bericht.pages.size()));
    ok = BenchGoal("laying out the rows and writing the PDF", pdf, "ms", 2000) && ok;
    db.Schliessen();
    kern.Schliessen();
    TableForm = nullptr;
    return ok ? 0 : 2;
}
