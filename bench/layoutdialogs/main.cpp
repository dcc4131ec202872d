// Generates a survey (default 499 questions, 10,000 answer records), opens it with the survey
// database module and reports how long each layout dialog takes from creation until it is shown
// and filled (in-between texts, blocks, scale display, header and footer), and how long the RTF
// export takes to read, build and write the questionnaire; beside it one plain SELECT of every
// question row as the baseline.
// Runs on the offscreen platform unless another is chosen.
//   bench_layoutdialogs [questions] [answers] [folder]
#include "bench/benchsurvey.h"
#include "common/layoutdialogs/abs_kommentardlg.h"
#include "common/layoutdialogs/koppelraster.h"
#include "common/layoutdialogs/ukoppelfragendlg.h"
#include "common/layoutdialogs/ukopffussdlg.h"
#include "common/layoutdialogs/uskalendarstelldlg.h"
#include "common/surveydb/tableform.h"
#include "main/design/rtfwiz/rtfexport.h"
#include "platform/sql/sqlquery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Creates the dialog, shows it and lets it paint; prints the time.
void messen(QApplication& app, const char* name, const std::function<QDialog*()>& bauen) {
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QDialog> d(bauen());
    d->show();
    app.processEvents();
    std::printf("%-22s shown after %4lld ms\n", name, static_cast<long long>(t.elapsed()));
    d->reject();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBenchArgs bench;
    if (!BenchArgsSurvey(app.arguments(), 499, 10000, QStringLiteral("layoutdialogs"), bench))
        return 1;
    const QString& qdf = bench.qdf;
    const QTemporaryDir& tmp = *bench.folder;
    TTableForm tf;
    TableForm = &tf;
    if (!tf.BefragungOeffnen(qdf))
        return 1;
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = Nr - (Nr % 5) WHERE Typ = 's' AND Nr > 5"));

    for (int lauf = 1; lauf <= 2; ++lauf) {
        std::printf("run %d\n", lauf);
        messen(app, "in-between texts", [&] {
            auto* d = new TAbsKommentarDlg(nullptr, &tf);
            d->SetStartFrage(bench.fragen);
            return d;
        });
        messen(app, "blocks", [&] {
            auto* d = new TKoppelFragenDlg;
            const TKoppelListen l = FragenBlockenListen(tf, HauptprogrammBloecke);
            d->SetKoppelTypen(HauptprogrammBloecke.koppelTypen);
            d->SetFragStr(l.fragen);
            d->SetTypStr(l.typen);
            d->SetKoppelStr(l.bloecke);
            d->Setspbrstr(l.breiten);
            return d;
        });
        messen(app, "scale display", [&] { return new TSkalenDarstellDlg(nullptr, &tf); });
        messen(app, "header and footer", [&] {
            auto* d = new TKopfFussDlg;
            d->SetKopfText(tf.GetInfo(QStringLiteral("headerline")));
            return d;
        });

        QElapsedTimer t;
        t.start();
        TRtfDokument dok;
        QString fehler;
        if (!FragebogenAlsRtf(qdf, &tf, TRtfExportStil{}, &dok, &fehler) ||
            !RtfSpeichern(dok, tmp.filePath(QStringLiteral("bench.rtf")), &fehler)) {
            std::fprintf(stderr, "RTF: %s\n", qPrintable(fehler));
            return 1;
        }
        std::printf("%-22s written after %4lld ms (%lld paragraphs)\n", "RTF questionnaire",
                    static_cast<long long>(t.elapsed()), static_cast<long long>(dok.Absaetze().size()));

        t.restart();
        SqlQuery q(tf.FragenDB(), QStringLiteral("SELECT * FROM questions ORDER BY Nr"));
        q.exec();
        int n = 0;
        while (q.next())
            ++n;
        std::printf("%-22s %4lld ms (%d rows)\n", "baseline SELECT *", static_cast<long long>(t.elapsed()), n);
    }
    TableForm = nullptr;
    return 0;
}
