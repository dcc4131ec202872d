// The run both web form benchmarks share: a generated survey of 499 questions of every kind, with
// blocks, a heading every 25 questions (sections with their tab script), hints and instructions,
// built and written with the answer check "alle Felder" as the designers do on every option change.
// Prints the time of one generation (`erzeugen` on a `Formular` over the survey) beside the time a
// plain SQLite read of the same questions takes; the generation is meant to stay under 1 s.
// `mitFragepositionen`: the benchmark hands the section of every question in the options (the
// classic form); the mobile form works them out itself.
#pragma once
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"
#include "webform/core/formularoptionen.h"
#include "webform/core/webformular.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

template <class Formular, class Erzeugen>
int FormularBenchmark(int argc, char** argv, const char* was, bool mitFragepositionen, Erzeugen erzeugen) {
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString ordner = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    QDir().mkpath(ordner);
    const QString qdf = QDir(ordner).filePath(QStringLiteral("bench.qdf"));
    if (!BenchSurvey(qdf, 499, 0, QStringLiteral("awsmfAFMss")))
        return 1;
    TTableForm tf;
    if (!tf.FragenDBOeffnen(qdf)) {
        std::fprintf(stderr, "%s\n", qPrintable(tf.LastError()));
        return 1;
    }
    tf.CheckNeueFelder();
    tf.UpdateFrageanzahl(false);

    // Blocks of two scales, headings, hints, a date field, drop-downs.
    QStringList starts{QStringLiteral("0")}, positionen;
    int abschnitt = 0;
    for (int nr = 1; nr <= 499; ++nr) {
        tf.updateFrage(nr, QStringLiteral("Frage"),
                       QStringLiteral("Frage %1: Wie zufrieden sind Sie mit dem Angebot und der Beratung?").arg(nr));
        if (nr % 10 == 9 || nr % 10 == 0)
            tf.updateFrage(nr, QStringLiteral("Gruppe"), nr % 10 == 9 ? nr : nr - 1);
        if (nr % 7 == 0)
            tf.updateFrage(nr, QStringLiteral("Kommentar"), QStringLiteral("Bitte beachten Sie den Hinweis  - auch hier."));
        if (nr % 11 == 0)
            tf.updateFrage(nr, QStringLiteral("Anleitung"), QStringLiteral("Mehrere Antworten sind möglich."));
        if (nr % 25 == 1) {
            tf.updateFrage(nr, QStringLiteral("Ueberschrift"), QStringLiteral("Teil %1").arg(nr / 25 + 1));
            starts << QString::number(nr);
            ++abschnitt;
        }
        positionen << QString::number(abschnitt);
    }
    tf.SetInfo(QStringLiteral("response"), QStringLiteral("Liebe Teilnehmerin, lieber Teilnehmer,\r\nvielen Dank."));
    tf.SetInfo(QStringLiteral("appendix"), QStringLiteral("Vielen Dank für Ihre Teilnahme!"));

    Formular form(tf, QCoreApplication::applicationDirPath());
    form.TempOrdner = ordner;
    Webform::TFormularOptionen& o = form.Optionen;
    o.Dsp.ServerAdresse = QStringLiteral("https://dsp.example/f/");
    o.Dsp.ServerClass = o.Dsp.selserverclass = QStringLiteral("p");
    o.Dsp.FbgName = o.Dsp.DspFbgName = QStringLiteral("bench");
    o.Pruefmodus = Webform::PruefAlle;
    o.DropDowns = true;
    o.AbschnitteBilden = true;
    o.Abschnitte = QStringLiteral("s");
    for (int k = 1; k <= abschnitt; ++k)
        o.Abschnitte += QStringLiteral(";%1").arg(k);
    o.AbschnittStarts = starts.join(u';');
    if (mitFragepositionen)
        o.Fragepositionen = positionen.join(u';');

    // The plain read of the same questions, the baseline.
    QElapsedTimer t;
    t.start();
    {
        SqlQuery q(tf.FragenDB());
        q.prepare(QStringLiteral("SELECT * FROM questions ORDER BY Nr"));
        q.exec();
        qint64 n = 0;
        while (q.next())
            n += q.stringValue(2).size();
        if (n < 0)
            return 2;
    }
    const qint64 lesenMs = t.elapsed();

    erzeugen(form); // warm: the installation's files into the cache
    QList<qint64> zeiten;
    Webform::TErzeugung e;
    for (int lauf = 0; lauf < 5; ++lauf) {
        t.restart();
        e = erzeugen(form);
        zeiten << t.elapsed();
        if (!e.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(e.fehler));
            return 1;
        }
    }
    std::sort(zeiten.begin(), zeiten.end());
    const qint64 groesse = QFileInfo(e.htmPfad).size();
    std::printf("plain read of the 499 questions: %lld ms\n", static_cast<long long>(lesenMs));
    std::printf("%s (499 questions, %d sections, all checks, %lld bytes per page, %lld files): "
                "median %lld ms, worst %lld ms\n",
                was, abschnitt, static_cast<long long>(groesse), static_cast<long long>(e.dateien.size()),
                static_cast<long long>(zeiten.at(zeiten.size() / 2)), static_cast<long long>(zeiten.last()));
    return BenchGoal("generation, the worst of five", double(zeiten.last()), "ms", 1000) ? 0 : 3;
}
