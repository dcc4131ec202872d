// Generates a survey (default 499 questions, 1,000,000 answer records) and times list data entry
// on it as the main window's tile opens it: the answers database opened for the window, the
// window shown with its first record, the first, the last and a typed record, and the search by
// data set number. Targets: open within 1 s, each move within 50 ms, the search within 100 ms.
// Runs on the offscreen platform unless another is chosen.
//   bench_entry [questions] [answers] [folder]
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/antwortformneu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {
int fehlschlaege = 0;

// The time of a step, painting included.
qint64 mitMalen(QElapsedTimer& t) {
    QApplication::processEvents();
    return t.elapsed();
}

void bericht(const char* was, qint64 ms, qint64 ziel) {
    fehlschlaege += BenchGoal(was, double(ms), "ms", double(ziel)) ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBenchArgs bench;
    if (!BenchArgsSurvey(app.arguments(), 499, 1000000, QStringLiteral("entry"), bench))
        return 1;
    const QString& qdf = bench.qdf;

    TTableForm tf;
    TableForm = &tf;
    if (!tf.BefragungOeffnen(qdf) && !tf.BefragungGeoeffnet())
        return 1;
    Settings().userrights = 15;
    for (int lauf = 1; lauf <= 2; ++lauf) {
        std::printf("run %d (%s)\n", lauf, lauf == 1 ? "first open of the files" : "everyday case");
        QElapsedTimer t;
        t.start();
        tf.SetFragenActive(true);
        tf.OpenAntDatei(tf.GetFragebogenDateiName(), tf.MerkmalAnzahl());
        const qint64 antDatei = t.elapsed();
        TAntwortFormNeu form;
        form.show();
        const qint64 offen = mitMalen(t);
        std::printf("  answers database opened for the window: %lld ms\n", static_cast<long long>(antDatei));
        bericht("entry: window shown with its first record", offen, 1000);

        t.restart();
        form.Navigieren(TAntwortFormNeu::Navigation::Letzter);
        bericht("entry: last record", mitMalen(t), 50);
        t.restart();
        form.Navigieren(TAntwortFormNeu::Navigation::Erster);
        bericht("entry: first record", mitMalen(t), 50);
        t.restart();
        form.AntNrEd->setText(QString::number(bench.antworten / 2));
        form.AntNrEdEnter();
        bericht("entry: typed record number", mitMalen(t), 50);
        t.restart();
        form.FindSatzBtn->click();
        form.MaskEdit2->setText(QString::number(bench.antworten - 7));
        form.SuchenBtn2Click();
        bericht("entry: data set number search", mitMalen(t), 100);
        if (form.SatzPosition() != bench.antworten - 7) {
            std::fprintf(stderr, "search found position %d\n", form.SatzPosition());
            return 1;
        }
        form.EndeBtnClick();
    }
    TableForm = nullptr;
    return fehlschlaege == 0 ? 0 : 2;
}
