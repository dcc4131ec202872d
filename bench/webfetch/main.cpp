// A survey of 50 questions of mixed types (five free texts, TANs in use) and a web data file of
// 100,000 submissions: reading the file, the checks (time window, least answers, TANs), a duplicate
// search on three questions and the take-over (answers, free texts, TAN list, last fetch time), timed
// beside one prepared INSERT of the same records with their free texts in one transaction on a copy
// of the same empty answers file. Target: at most three times the plain insert. Also times the data
// page's first screen (the model over all rows, the rows in sight and the column widths), which must
// show within a second.
//   bench_webfetch [submissions] [folder]
// BENCH_THREADS=n limits the threads that read and check the rows (1: all on one thread).
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "bench/plaininsert.h"
#include "common/base/textfile.h"
#include "common/counting/paralleltasks.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "webfetch/core/webabholung.h"
#include "webfetch/webzeilenmodell.h"

#include <QApplication>
#include <QBrush>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QString kTypen = QStringLiteral("awsmawsmaf");
constexpr int kFragen = 50;

struct Satz {
    std::vector<double> werte; // by question (NaN: empty)
    QStringList texte;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int zeilen = args.size() > 1 ? args.at(1).toInt() : 100000;
    QTemporaryDir tmp(args.size() > 2 ? args.at(2) + QStringLiteral("/webfetch-XXXXXX") : QString());
    if (!tmp.isValid())
        return 1;
    const QString qdf = tmp.filePath(QStringLiteral("bench.qdf"));
    if (!BenchSurvey(qdf, kFragen, 0, kTypen))
        return 1;
    const QString leer = tmp.filePath(QStringLiteral("leer.qda"));
    QFile::copy(tmp.filePath(QStringLiteral("bench.qda")), leer);

    // The web data file, the TAN lists, and the same records as stored values.
    QRandomGenerator rng(11);
    std::vector<Satz> saetze(static_cast<size_t>(zeilen));
    QByteArray datei = "! Speichern Sie diese Datei\r\n";
    datei.reserve(static_cast<qsizetype>(zeilen) * 420);
    QByteArray tans;
    const qint64 stempel0 = 1718000000;
    for (int r = 0; r < zeilen; ++r) {
        Satz& s = saetze[static_cast<size_t>(r)];
        s.werte.assign(kFragen + 1, std::nan(""));
        const QByteArray tan = "K" + QByteArray::number(r);
        tans += tan + "\r\n";
        QByteArray z = QByteArray::number(stempel0 + r) + "~TAN=" + tan;
        for (int nr = 1; nr <= kFragen; ++nr) {
            const QChar t = kTypen.at((nr - 1) % kTypen.size());
            const int items = TSurveyGenerator::ItemsFor(t, nr);
            const QByteArray f = "&F" + QByteArray::number(nr);
            switch (t.unicode()) {
            case 'a': {
                const int k = static_cast<int>(rng.bounded(items));
                z += f + "=" + QByteArray::number(k);
                s.werte[static_cast<size_t>(nr)] = std::ldexp(1.0, k);
                break;
            }
            case 'w': {
                const int k1 = static_cast<int>(rng.bounded(items)), k2 = static_cast<int>(rng.bounded(items));
                z += f + "%5B%5D=" + QByteArray::number(k1) + f + "%5B%5D=" + QByteArray::number(k2);
                s.werte[static_cast<size_t>(nr)] = std::ldexp(1.0, k1) + (k2 != k1 ? std::ldexp(1.0, k2) : 0);
                break;
            }
            case 's': {
                const int k = static_cast<int>(rng.bounded(items));
                z += f + "=" + QByteArray::number(k);
                s.werte[static_cast<size_t>(nr)] = k + 1;
                break;
            }
            case 'm': {
                const int v = static_cast<int>(rng.bounded(100000));
                z += f + "=" + QByteArray::number(v / 100) + "." + QByteArray::number(v % 100).rightJustified(2, '0');
                s.werte[static_cast<size_t>(nr)] = QByteArray(QByteArray::number(v / 100) + "." +
                                                              QByteArray::number(v % 100).rightJustified(2, '0'))
                                                       .toDouble();
                break;
            }
            default: {
                const QString text = QStringLiteral("Antwort %1 für Frage %2: gut & günstig; 100%").arg(r).arg(nr);
                z += f + "=" + QUrl::toPercentEncoding(text);
                s.werte[static_cast<size_t>(nr)] = 1;
                s.texte << text;
                break;
            }
            }
        }
        datei += z + "&OK=J\r\n";
    }
    QString fehler;
    if (!WriteFileAtomically(tmp.filePath(QStringLiteral("bench.dta")), datei, &fehler) ||
        !WriteFileAtomically(tmp.filePath(QStringLiteral("bench.tan")), tans, &fehler) ||
        !WriteFileAtomically(tmp.filePath(QStringLiteral("bench.ta0")), tans, &fehler) ||
        !WriteFileAtomically(tmp.filePath(QStringLiteral("bench.edq")), "[security]\r\ntan=1\r\n", &fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    std::printf("web data file: %d submissions, %lld bytes\n", zeilen, static_cast<long long>(datei.size()));
    datei.clear();

    TTableForm tf;
    TWebAbholung a(tf);
    a.BefragungBenennen(qdf);
    if (!a.BefragungOeffnen(&fehler)) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(fehler));
        return 1;
    }
    a.ausschussGrenze = 10;
    if (qEnvironmentVariableIsSet("BENCH_THREADS"))
        CountCore::parallelism().threads = qEnvironmentVariableIntValue("BENCH_THREADS");
    QElapsedTimer t;
    t.start();
    TMeldung m;
    if (!a.DatenNeuLesen(m))
        return 1;
    const qint64 lesen = t.elapsed();

    // the data page's first screen
    QElapsedTimer seite;
    seite.start();
    TWebZeilenModell modell(a);
    const QFontMetrics fm(app.font());
    qint64 breite = 0;
    for (int c = 0; c < modell.columnCount(); ++c)
        for (int z = 0; z < qMin(modell.rowCount(), 200); ++z)
            breite += fm.horizontalAdvance(modell.index(z, c).data().toString()) +
                      modell.index(z, c).data(Qt::ForegroundRole).value<QBrush>().color().red();
    const qint64 seitenZeit = seite.elapsed();

    t.restart();
    a.DublettenSuchen({1, 2, 3}, 1);
    const qint64 dubletten = t.elapsed();
    t.restart();
    const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
    const qint64 uebernahme = t.elapsed();
    if (!e.ok) {
        std::fprintf(stderr, "take-over failed: %s\n", qPrintable(e.fehler));
        return 1;
    }
    const qint64 gesamt = lesen + dubletten + uebernahme;
    std::printf("wizard: %lld ms (read and check %lld, duplicates on 3 questions %lld (%d found), take-over %lld), "
                "%d records stored\n",
                static_cast<long long>(gesamt), static_cast<long long>(lesen), static_cast<long long>(dubletten),
                a.dubletten.anzahl, static_cast<long long>(uebernahme), e.angehaengt);
    std::printf("data page's first screen drawn (width sum %lld)\n", static_cast<long long>(breite));
    const bool seiteOk = BenchGoal("data page's first screen", double(seitenZeit), "ms", 1000);
    const QStringList antFelder = tf.AntFelder();
    a.BefragungSchliessen();

    // The plain insert of the same records.
    const qint64 roh = PlainInsert(leer, antFelder, kTypen, kFragen, zeilen, 1, [&](int r) {
        const Satz& s = saetze[static_cast<size_t>(r)];
        return TRohSatz{&s.werte, &s.texte, SurveySchema::TimeValue(QDateTime::fromSecsSinceEpoch(stempel0 + r)).toUtf8()};
    });
    if (roh < 0)
        return 1;
    std::printf("plain prepared INSERT of the same records in one transaction: %lld ms\n", static_cast<long long>(roh));
    const double faktor = roh > 0 ? static_cast<double>(gesamt) / static_cast<double>(roh) : 0;
    return BenchGoal("wizard / plain insert", faktor, "x", 3.0) && seiteOk ? 0 : 2;
}
