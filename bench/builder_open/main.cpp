// Generates a survey (default 499 questions, 1,000,000 answer records), opens it with the survey
// database module and reports how long the question builder takes to show its first question,
// with the checks the main window makes before it (answer count, saved evaluations, registration,
// jump conditions, form status, structure string), the temporary copies that structure changes
// make first, and one plain SELECT count(*) of the answers.
// Runs on the offscreen platform unless another is chosen.
//   bench_builder_open [questions] [answers] [folder]
#include "common/controls/textfolie.h"
#include "common/settings/dspinfo.h"
#include "bench/benchsurvey.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/ov_form1.h"
#include "platform/sql/sqldatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBenchArgs bench;
    if (!BenchArgsSurvey(app.arguments(), 499, 1000000, QStringLiteral("builder_open"), bench))
        return 1;
    const QString& qdf = bench.qdf;
    const QTemporaryDir& tmp = *bench.folder;
    QElapsedTimer t;

    TTableForm tf;
    TableForm = &tf;
    t.restart();
    tf.BefragungOeffnen(qdf);
    std::printf("survey opened: %lld ms\n", static_cast<long long>(t.elapsed()));

    for (int lauf = 1; lauf <= 2; ++lauf) {
        t.restart();
        const int n = tf.GetAntwortAnzahl();
        tf.AuswertungDa(qdf);
        IsFbgRegistered(qdf);
        tf.GetInfoMemo(QStringLiteral("jumpcondis"));
        tf.GetFormularStatus();
        tf.HoleStrukturString(qdf);
        const qint64 pruefungen = t.elapsed();
        auto builder = std::make_unique<TAufbauformneu>();
        builder->SetRestrictions(1);
        builder->show();
        app.processEvents();
        const qint64 gesamt = t.elapsed();
        std::printf("run %d: builder shows question %s (%s...) after %lld ms (checks before it %lld ms, %d answers)\n",
                    lauf, qPrintable(builder->FrageNr->text()),
                    qPrintable(builder->TextFolie1->Lines()->Strings(0).left(20)), static_cast<long long>(gesamt),
                    static_cast<long long>(pruefungen), n);
        builder->accept();
    }
    // "Struktur ändern" keeps copies of both databases first, so that a refused rebuild of the
    // answers can take the changes back.
    tf.FragenDBDisconnect();
    tf.AntwortenDBDisconnect();
    t.restart();
    TTableForm::TemporaerKopie(qdf);
    TTableForm::TemporaerKopie(tf.GetAntDateiName());
    std::printf("temporary copies before structure changes: %lld ms (answers file %lld MB)\n",
                static_cast<long long>(t.elapsed()),
                static_cast<long long>(QFileInfo(tf.GetAntDateiName()).size() / 1000000));
    tf.LoescheTempDateien();
    TableForm = nullptr;
    tf.BefragungSchliessen();

    SqlDatabase db;
    t.restart();
    if (!db.open(tmp.filePath(QStringLiteral("bench.qda")), SqlDatabase::OpenMode::ReadOnly))
        return 1;
    const qint64 n = db.scalar(QStringLiteral("SELECT count(*) FROM answers")).toLongLong();
    std::printf("SELECT count(*): %lld ms (%lld records)\n", static_cast<long long>(t.elapsed()), static_cast<long long>(n));
    return 0;
}
