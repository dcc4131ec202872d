// Generates a survey (default 499 questions, 1,000,000 answer records) and times the screen
// interview on it as the runner opens it: the survey opened for work and the answer form prepared
// up to its start page (target: 1 s), a page change forward and back (target: 100 ms each), and
// storing one respondent with a durable commit, printed beside one prepared INSERT and commit of a
// record of the same width on the same file in the same run (target: at most 3 times that).
// Ends with a non-zero code when a target is missed. Runs on the offscreen platform unless another
// is chosen.
//   bench_interview [questions] [answers] [folder]
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "interview/antwortform.h"
#include "interview/speedbutton.h"
#include "platform/sql/sqltransaction.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
int fehlschlaege = 0;

void bericht(const char* was, double ms, double ziel, const char* einheit = "ms") {
    fehlschlaege += BenchGoal(was, ms, einheit, ziel) ? 0 : 1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBenchArgs bench;
    if (!BenchArgsSurvey(app.arguments(), 499, 1000000, QStringLiteral("interview"), bench))
        return 1;

    TTableForm tf;
    TableForm = &tf;
    QElapsedTimer t;
    t.start();
    if (!tf.BefragungZurArbeitOeffnen(bench.qdf)) {
        std::fprintf(stderr, "%s\n", qPrintable(tf.LastError()));
        return 1;
    }
    tf.FragenEinlesen(false);
    tf.SetAllActive(true);
    TAntwortForm_s form(&tf);
    if (!form.vorbereiten())
        return 1;
    form.show();
    QApplication::processEvents();
    bericht("open the survey and show the start page", double(t.elapsed()), 1000);

    std::vector<double> vor, zurueck;
    for (int i = 0; i < 40 && form.Seite < form.Interview().FrageAnzahl(); ++i) {
        t.restart();
        form.VorwaertsBtnClick();
        QApplication::processEvents();
        vor.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!form.ButtonList.isEmpty())
            form.ButtonList.first()->click();
    }
    for (int i = 0; i < 20; ++i) {
        t.restart();
        form.zurueckbtnClick();
        QApplication::processEvents();
        zurueck.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    bericht("page change forward (slowest of 40)", *std::max_element(vor.begin(), vor.end()), 100);
    bericht("page change back (slowest of 20)", *std::max_element(zurueck.begin(), zurueck.end()), 100);

    // Storing: the respondent (answers and open-answers record, one durable transaction) beside a
    // prepared INSERT of a record of the same width and its commit, alternately, on the same file.
    SqlDatabase& db = tf.AntwortenDB();
    TInterview& iv = form.Interview();
    const int n = iv.FrageAnzahl();
    QStringList felder{SurveySchema::A::MX, SurveySchema::A::Time, SurveySchema::A::DatasetNr, SurveySchema::A::quelle};
    for (int nr = 1; nr <= n; ++nr)
        felder << SurveySchema::AntFeldName(iv.Fragen().Frage(nr)->refNrQ);
    QStringList spalten, marken;
    for (const QString& f : felder) {
        spalten << SqlDatabase::quoteIdentifier(f);
        marken << QStringLiteral("?");
    }
    SqlQuery einfach(db);
    einfach.prepare(QStringLiteral("INSERT INTO answers (%1) VALUES (%2)").arg(spalten.join(','), marken.join(',')));
    std::vector<double> interview, plain;
    for (int runde = 0; runde < 30; ++runde) {
        for (int nr = 1; nr <= n; ++nr) {
            const QChar typ = iv.Fragen().Frage(nr)->typ;
            if (typ == QLatin1Char('f'))
                iv.FreitextUebernehmen(nr, {QStringLiteral("Antwort %1").arg(runde)});
            else
                iv.SetWert(nr, 1);
        }
        t.restart();
        QString fehler;
        if (!iv.AntwortenSpeichern(&fehler)) {
            std::fprintf(stderr, "%s\n", qPrintable(fehler));
            return 1;
        }
        interview.push_back(double(t.nsecsElapsed()) / 1e6);

        t.restart();
        {
            SqlTransaction tr(db);
            int p = 1;
            einfach.bindDouble(p++, 0);
            einfach.bindText(p++, QByteArray("2026-01-01 00:00:00"));
            einfach.bindInt64(p++, 1);
            einfach.bindInt64(p++, 4);
            for (int nr = 1; nr <= n; ++nr)
                einfach.bindDouble(p++, 1);
            if (!einfach.exec() || !tr.commit())
                return 1;
        }
        plain.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double mi = median(interview), mp = median(plain);
    std::printf("%-52s %9.2f ms\n", "store one respondent (median of 30)", mi);
    std::printf("%-52s %9.2f ms\n", "plain prepared INSERT and commit (median of 30)", mp);
    bericht("ratio respondent / plain INSERT", mi / mp, 3.0, "x");
    return fehlschlaege == 0 ? 0 : 2;
}
