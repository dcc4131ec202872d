// Designer benchmark: a generated survey of 499 questions of every kind with 1,000,000 answer
// records opened in the designer window as the main program hands it over, until the form shows in
// the browser preview (target 2 s; opening reads no answer record); then one option change with
// its regeneration and preview (target 1 s). Printed beside a plain SQLite read of the questions.
// Ends with code 1 when a target is missed.
//   bench_webdesigner [folder] [answer records]
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/dsp/dspconnect.h"
#include "common/surveydb/tableform.h"
#include "platform/browser/browserview.h"
#include "platform/sql/sqlquery.h"
#include "platform/ui/windowplacement.h"
#include "webform/designer/ovhtmlform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Waits until the preview reports a loaded page; false after `ms`.
bool vorschauAbwarten(TBrowserView* view, int ms) {
    QEventLoop schleife;
    bool geladen = false;
    const auto c = QObject::connect(view, &TBrowserView::NavigationFertig, &schleife, [&](bool ok) {
        geladen = ok;
        schleife.quit();
    });
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
    QObject::disconnect(c);
    return geladen;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    BrowserVorbereiten();
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString ordner = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    const qint64 antworten = argc > 2 ? QByteArray(argv[2]).toLongLong() : 1000000;
    QDir().mkpath(ordner);
    const QString qdf = QDir(ordner).filePath(QStringLiteral("bench.qdf"));
    if (!QFileInfo::exists(qdf) && !BenchSurvey(qdf, 499, antworten, QStringLiteral("awsmfAFMss")))
        return 1;

    // The baseline: the questions read plainly.
    QElapsedTimer t;
    t.start();
    {
        SqlDatabase db;
        db.open(qdf);
        SqlQuery q(db, QStringLiteral("SELECT * FROM questions ORDER BY Nr"));
        q.exec();
        while (q.next()) {
        }
    }
    const double basis = t.nsecsElapsed() / 1e6;

    TTableForm tf;
    TableForm = &tf;
    TDSPConnect dsp(TSettingsProgram::Satellite);
    DSPConnect = &dsp;
    t.restart();
    auto* fenster = new Webform::TOVHtmlForm(tf, dsp, QCoreApplication::applicationDirPath());
    SetMainWindow(fenster);
    fenster->Argumente = {QStringLiteral("webform_legacy"), qdf};
    fenster->show();
    const bool geladen = fenster->Crm && vorschauAbwarten(fenster->Crm, 30000);
    const double anzeige = t.nsecsElapsed() / 1e6;

    t.restart();
    fenster->sp3Btn->click(); // regenerates at once
    const double erzeugung = t.nsecsElapsed() / 1e6;
    const bool neuGeladen = vorschauAbwarten(fenster->Crm, 30000);
    const double mitVorschau = t.nsecsElapsed() / 1e6;

    std::printf("questions read plainly:            %8.1f ms\n", basis);
    std::printf("window shown, form in the preview%s\n", geladen ? "" : ": NOT LOADED");
    const bool anzeigeOk = BenchGoal("window shown, form in the preview", anzeige, "ms", 2000);
    std::printf("option change, regeneration:       %8.1f ms\n", erzeugung);
    std::printf("option change, preview shown%s\n", neuGeladen ? "" : ": NOT LOADED");
    const bool aenderungOk = BenchGoal("option change, preview shown", mitVorschau, "ms", 1000);
    fenster->orvantostarten = false;
    delete fenster;
    TableForm = nullptr;
    DSPConnect = nullptr;
    return geladen && neuGeladen && anzeigeOk && aenderungOk ? 0 : 1;
}
