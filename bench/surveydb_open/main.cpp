// Opens a generated survey (default 500 questions, 1,000,000 answer records) with the survey
// database module and reports the time, beside the time of one plain SELECT count(*) on the same
// answers file and the time of reading the question list again on its own. Also shown, as
// information: one open after a program ended without closing the survey (its answers file is then
// checked page by page).
//   bench_surveydb_open [questions] [answers] [folder]
// With a folder the survey is kept there (surveydb_open-<questions>-<answers>) and generated only
// when it is missing; without one it goes to a temporary folder (BENCH_KEEP=1 keeps it).
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/surveydb/pruefstand.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int fragen = args.size() > 1 ? args.at(1).toInt() : 500;
    const qint64 antworten = args.size() > 2 ? args.at(2).toLongLong() : 1000000;
    QTemporaryDir tmp;
    QString dir;
    if (args.size() > 3) {
        dir = QStringLiteral("%1/surveydb_open-%2-%3").arg(args.at(3)).arg(fragen).arg(antworten);
        QDir().mkpath(dir);
    } else {
        if (!tmp.isValid()) {
            std::fprintf(stderr, "no temporary folder\n");
            return 1;
        }
        // BENCH_KEEP=1 keeps the generated survey for trying programs on it.
        tmp.setAutoRemove(!qEnvironmentVariableIsSet("BENCH_KEEP"));
        dir = tmp.path();
    }
    const QString qdf = dir + QStringLiteral("/bench.qdf");
    const QString qda = dir + QStringLiteral("/bench.qda");

    if ((!QFileInfo::exists(qdf) || !QFileInfo::exists(qda)) && !BenchSurvey(qdf, fragen, antworten))
        return 1;
    std::printf("answers file %.1f MiB\n", double(QFileInfo(qda).size()) / (1 << 20));

    // One open as after a program that ended without closing: nothing remembers the answers file
    // as whole, so it is checked page by page.
    auto oeffnen = [&](TTableForm& tf, bool* hatAntworten) {
        QElapsedTimer t;
        t.start();
        const bool a = tf.BefragungOeffnen(qdf);
        const double zeit = ms(t);
        if (hatAntworten)
            *hatAntworten = a;
        if (!tf.BefragungGeoeffnet()) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(tf.LastError()));
            std::exit(1);
        }
        return zeit;
    };
    TPruefstand::Vergessen(qda);
    {
        TTableForm tf;
        bool hatAntworten = false;
        const double zeit = oeffnen(tf, &hatAntworten);
        std::printf("first open, after an unclean end (every page checked): %.1f ms (questions read: %d, answers: %s)\n",
                    zeit, tf.Fragenliste().count() - 1, hatAntworten ? "yes" : "no");
    }

    // The everyday case: the survey was closed cleanly before.
    std::vector<double> opens, einlesen;
    for (int run = 0; run < 7; ++run) {
        TTableForm tf;
        opens.push_back(oeffnen(tf, nullptr));
        einlesen.push_back(BenchMs([&] { tf.FragenEinlesen(false); }));
        tf.BefragungSchliessen();
    }
    const double open = BenchMedian(opens);
    std::printf("open %.1f ms   (median of %d; fastest %.1f ms)\n", open, int(opens.size()),
                *std::min_element(opens.begin(), opens.end()));
    std::printf("  reading the question list again (FragenEinlesen) %.1f ms\n", BenchMedian(einlesen));

    SqlDatabase db;
    QElapsedTimer t;
    t.start();
    if (!db.open(qda, SqlDatabase::OpenMode::ReadOnly))
        return 1;
    const qint64 n = db.scalar(QStringLiteral("SELECT count(*) FROM answers")).toLongLong();
    std::printf("SELECT count(*): %.1f ms (%lld records)\n", ms(t), static_cast<long long>(n));
    const QByteArray name = QStringLiteral("open_%1x%2").arg(fragen).arg(antworten).toUtf8();
    return BenchGoal(name.constData(), open, "ms", 30) ? 0 : 1;
}
