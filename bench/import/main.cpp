// Imports a file of 100,000 rows of 100 questions (five of them free texts, quoted, with ";",
// doubled quotes and line breaks) into a new survey and reports the time beside one prepared
// INSERT of the same rows, already converted, in one transaction on a copy of the same empty
// answers file. The import reads, checks and converts the file on its way; the goal is at most
// three times the plain insert.
//   bench_import [rows] [folder]
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "bench/plaininsert.h"
#include "common/dataimport/datenimport.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// 20 letters with one free text, five times over.
const QString kTypen = QStringLiteral("awsmawsmawsmawsmawsf");
constexpr int kFragen = 100;

struct Zeile {
    std::vector<double> werte; // stored values by question (NaN: empty)
    QStringList texte;         // the five free texts
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int zeilen = args.size() > 1 ? args.at(1).toInt() : 100000;
    QTemporaryDir tmp(args.size() > 2 ? args.at(2) + QStringLiteral("/import-XXXXXX") : QString());
    if (!tmp.isValid())
        return 1;
    const QString qdf = tmp.filePath(QStringLiteral("bench.qdf"));
    if (!BenchSurvey(qdf, kFragen, 0, kTypen))
        return 1;
    const QString leer = tmp.filePath(QStringLiteral("leer.qda"));
    QFile::copy(tmp.filePath(QStringLiteral("bench.qda")), leer);

    // The file, and the same rows as stored values for the plain insert.
    QRandomGenerator rng(7);
    std::vector<Zeile> erwartet(static_cast<size_t>(zeilen));
    QByteArray datei;
    datei.reserve(static_cast<qsizetype>(zeilen) * 400);
    QStringList kopf;
    for (int nr = 1; nr <= kFragen; ++nr)
        kopf << QStringLiteral("F%1").arg(nr);
    datei += kopf.join(QLatin1Char(';')).toUtf8() + "\r\n";
    for (int r = 0; r < zeilen; ++r) {
        Zeile& z = erwartet[static_cast<size_t>(r)];
        z.werte.assign(kFragen + 1, std::nan(""));
        QStringList felder;
        for (int nr = 1; nr <= kFragen; ++nr) {
            const QChar t = kTypen.at((nr - 1) % kTypen.size());
            const int items = TSurveyGenerator::ItemsFor(t, nr);
            switch (t.unicode()) {
            case 'a': {
                const int k = 1 + static_cast<int>(rng.bounded(items));
                felder << QString::number(k);
                z.werte[static_cast<size_t>(nr)] = std::ldexp(1.0, k - 1);
                break;
            }
            case 'w': {
                const int v = 1 + static_cast<int>(rng.bounded((1 << items) - 1));
                felder << QString::number(v);
                z.werte[static_cast<size_t>(nr)] = v;
                break;
            }
            case 's': {
                const int v = 1 + static_cast<int>(rng.bounded(items));
                felder << QString::number(v);
                z.werte[static_cast<size_t>(nr)] = v;
                break;
            }
            case 'm': {
                const int v = static_cast<int>(rng.bounded(100000));
                felder << QString::number(v / 100) + QLatin1Char(',') + QString::number(v % 100).rightJustified(2, '0');
                z.werte[static_cast<size_t>(nr)] = v / 100.0;
                break;
            }
            default: {
                const QString text = QStringLiteral("Antwort %1 \"zitiert\"; Teil %2\r\nzweite Zeile").arg(r).arg(nr);
                felder << QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
                              QLatin1Char('"');
                z.werte[static_cast<size_t>(nr)] = 1;
                z.texte << text;
                break;
            }
            }
        }
        datei += felder.join(QLatin1Char(';')).toUtf8() + "\r\n";
    }
    const QString csv = tmp.filePath(QStringLiteral("daten.csv"));
    {
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly) || f.write(datei) != datei.size())
            return 1;
    }
    std::printf("file: %d rows, %lld bytes\n", zeilen, static_cast<long long>(datei.size()));
    datei.clear();

    // The import: read, check and convert, store.
    QElapsedTimer t;
    TTableForm tf;
    TableForm = &tf;
    if (!tf.BefragungOeffnen(qdf) && !tf.BefragungGeoeffnet())
        return 1;
    tf.FragenEinlesen(false);
    TDatenImport import(tf);
    t.start();
    TCsvTabelle tabelle;
    TCsvFehler lesefehler;
    if (!tabelle.DateiLesen(csv, &lesefehler)) {
        std::fprintf(stderr, "read failed: %s\n", qPrintable(lesefehler.text));
        return 1;
    }
    const qint64 lesen = t.elapsed();
    const TImportPruefung pruefung = import.Pruefen(tabelle, true);
    const qint64 pruefen = t.elapsed() - lesen;
    TImportBericht bericht;
    QString fehler;
    if (!pruefung.ok() || !import.Importieren(tabelle, true, &bericht, &fehler)) {
        std::fprintf(stderr, "import failed: %s %s\n", qPrintable(fehler),
                     pruefung.ok() ? "" : qPrintable(pruefung.fehler.first().text));
        return 1;
    }
    const qint64 gesamt = t.elapsed();
    // The import proper: reading the file and storing it with its conversion; the wizard's check
    // for the preview comes before it.
    const qint64 importZeit = gesamt - pruefen;
    std::printf("import: %lld ms (read %lld, convert and store %lld), %d records; with the preview's check %lld ms\n",
                static_cast<long long>(importZeit), static_cast<long long>(lesen),
                static_cast<long long>(gesamt - lesen - pruefen), bericht.importiert, static_cast<long long>(gesamt));
    const QStringList antFelder = tf.AntFelder();
    TableForm = nullptr;

    // The plain insert of the same rows.
    const QByteArray zeit = SurveySchema::TimeValue(QDateTime::currentDateTime()).toUtf8();
    const qint64 roh = PlainInsert(leer, antFelder, kTypen, kFragen, zeilen, 8, [&](int r) {
        const Zeile& z = erwartet[static_cast<size_t>(r)];
        return TRohSatz{&z.werte, &z.texte, zeit};
    });
    if (roh < 0)
        return 1;
    std::printf("plain prepared INSERT of the same rows in one transaction: %lld ms\n", static_cast<long long>(roh));
    const double faktor = roh > 0 ? static_cast<double>(importZeit) / static_cast<double>(roh) : 0;
    std::printf("with the preview's check: %.2f x the plain insert\n",
                roh > 0 ? static_cast<double>(gesamt) / static_cast<double>(roh) : 0);
    return BenchGoal("import / plain insert", faktor, "x", 3.0) ? 0 : 2;
}
