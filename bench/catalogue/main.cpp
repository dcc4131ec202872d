// The catalogue programs with a survey of 499 questions: reading it into the composer's grid,
// opening it in the texter, and creating a new survey from the 499 grid rows ("Erzeugen"). Prints
// the medians of three runs; the goal is 1 s each. Runs on the offscreen platform.
//   bench_catalogue [questions] [folder]
#include "bench/benchgoal.h"
#include "catalogue/core/fragebogenerzeugen.h"
#include "catalogue/core/fragebogenlesen.h"
#include "catalogue/core/fragegitter.h"
#include "catalogue/windows/orvtexterform.h"
#include "common/base/prompt.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Answers every question with "Ja": the bench replaces its own files.
class JaPrompt : public TPrompt {
public:
    int message(const QString&, TMsgDlgType, TMsgDlgButtons buttons) override { return buttons == mbOK ? mrOk : mrYes; }
};

// The median of three runs in ms, or -1 when a run fails.
double medianVonDrei(const std::function<bool()>& lauf) {
    std::vector<double> ms;
    for (int i = 0; i < 3; ++i) {
        bool ok = true;
        ms.push_back(BenchMs([&] { ok = lauf(); }));
        if (!ok)
            return -1;
    }
    return BenchMedian(ms);
}

void zeigen(const char* was, double ms) {
    if (ms < 0)
        std::printf("%s failed\n", was);
    else
        BenchGoal(was, ms, "ms", 1000);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int fragen = args.size() > 1 ? args.at(1).toInt() : 499;
    QTemporaryDir tmp(args.size() > 2 ? args.at(2) + QStringLiteral("/catalogue-XXXXXX") : QString());
    JaPrompt prompt;
    SetPrompt(&prompt);
    TSurveyGenerator gen;
    gen.typen = QStringLiteral("awsmf");
    gen.fragen = fragen;
    const QString qdf = tmp.filePath(QStringLiteral("gross.qdf"));
    QString err;
    if (!gen.Generate(qdf, &err)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(err));
        return 1;
    }
    TableForm = new TTableForm;
    QList<TFrageGitter::Zeile> zeilen;
    const double lesen = medianVonDrei([&] { return FragebogenZeilenLesen(*TableForm, qdf, zeilen, &err); });
    const double texter = medianVonDrei([&] {
        TOrvTexterForm t(tmp.path());
        t.FragebogenOeffnen(qdf);
        return t.Gitter->rowCount() == fragen;
    });
    const double erzeugen = medianVonDrei([&] {
        QList<TFrageGitter::Zeile> z = zeilen;
        return FragebogenErzeugen(*TableForm, tmp.filePath(QStringLiteral("neu/neu.qdf")), z, &err);
    });
    std::printf("%d questions\n", fragen);
    zeigen("composer: survey read into the grid", lesen);
    zeigen("texter: survey opened in the window", texter);
    zeigen("composer: \"Erzeugen\" of every row", erzeugen);
    if (lesen < 0 || texter < 0 || erzeugen < 0)
        std::fprintf(stderr, "failed: %s\n", qPrintable(err));
    SetPrompt(nullptr);
    delete TableForm;
    TableForm = nullptr;
    return 0;
}
