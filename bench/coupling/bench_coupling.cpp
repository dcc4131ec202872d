// Speed of a coupling's recount on the evaluation window's coupling page: ten scale questions of a
// generated survey (a million records by default) coupled, counted once (the window then holds
// their columns), then counted again; the time per question per million records beside a plain
// SQLite scan of one question's column. Target: 10 ms per question per million records.
// Usage: bench_coupling [records] [folder]
#include "bench/benchgoal.h"
#include "../benchsurvey.h"
#include "common/controls/colorscheme.h"
#include "common/counting/zaehlform.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/window/auswertform.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QStringList benchArgs{args.value(0), QStringLiteral("10"), args.value(1, QStringLiteral("1000000"))};
    if (args.size() > 2)
        benchArgs << args.at(2);
    TBenchArgs b;
    if (!BenchArgsSurvey(benchArgs, 10, 1000000, QStringLiteral("coupling"), b, QStringLiteral("s")))
        return 1;
    InitColorScheme();
    SetModalResponder([](QDialog*) { return 1; });
    TTableForm tf;
    if (!BenchSurveyOpen(tf, b.qdf, 10, b.antworten, QStringLiteral("s")))
        return 1;
    const double scan = BenchScanMs(tf.AntwortenDB(), QStringLiteral("MX"), tf.AntFelder().mid(1, 1));
    TZaehlForm zaehl(&tf);
    ZaehlForm = &zaehl;
    TAuswertform w;
    w.SetStufe(4);
    w.InitAuswertung();
    QCoreApplication::sendPostedEvents(&w);
    QStringList fragen;
    for (int i = 1; i <= 10; ++i)
        fragen << QString::number(i);
    w.KopplungSetzen(1, QStringLiteral("zehn"), fragen.join(QLatin1Char(';')));
    QElapsedTimer t;
    t.start();
    w.KopplungWaehlen(1);
    const double erst = double(t.nsecsElapsed()) / 1e6;
    std::vector<double> mal;
    for (int i = 0; i < 5; ++i) {
        t.restart();
        w.KopplungWaehlen(1);
        mal.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(mal.begin(), mal.end());
    const double proFrage = mal[2] / 10.0 * 1e6 / double(b.antworten);
    std::printf("coupling of 10 questions, %lld records: first count %.1f ms, recount (median of 5) %.1f ms\n",
                static_cast<long long>(b.antworten), erst, mal[2]);
    std::printf("plain scan of one column %.1f ms\n", scan);
    BenchGoal("recount per question per 1M records", proFrage, "ms", 10);
    std::printf("rows %d, columns %d\n", w.KoppelDaten->RowCount(), w.KoppelDaten->ColCount());
    w.SetSteuermodus(true);
    ZaehlForm = nullptr;
    return 0;
}
