// The weighting saved over a survey that another program is writing into: refused while that
// program holds it, and every record it stored is still there afterwards.
#include "common/surveydb/surveygenerator.h"
#include "main/eval/wicht/wichtung.h"
#include "platform/sql/sqldatabase.h"
#include "tempdir.h"
#include "zusammen.h"

#include <QDir>
#include <QRandomGenerator>
#include <QThread>

namespace {

class WichtZusammenTest : public TempDirTest {};

qint64 Antworten(const QString& qda) {
    SqlDatabase db;
    // An unreadable or damaged database gives -1, which matches no expected count.
    if (!db.open(qda, SqlDatabase::OpenMode::ReadOnly) || !db.integrityOk())
        return -1;
    return db.recordCount(QStringLiteral("answers"));
}

} // namespace

TEST_F(WichtZusammenTest, SavingOverASurveyInUseIsRefusedAndItsRecordsStay) {
    TSurveyGenerator g;
    g.fragen = 5;
    g.antworten = 20;
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("umfragen"))) && QDir().mkpath(path(QStringLiteral("temp"))));
    ASSERT_TRUE(g.Generate(path(QStringLiteral("umfragen/ziel.qdf"))));
    g.antworten = 7;
    ASSERT_TRUE(g.Generate(path(QStringLiteral("temp/gewichtet.qdf"))));

    constexpr int neue = 60;
    TKind kiosk({QStringLiteral("schreiben"), path(QStringLiteral("umfragen/ziel.qdf")), QString::number(neue),
                 QStringLiteral("15")});
    ASSERT_TRUE(kiosk.gestartet());
    // The attempts must not start before the child reports OFFEN, or a copy could meet a survey
    // nobody holds yet.
    ASSERT_EQ(kiosk.zeile(), QStringLiteral("OFFEN")) << kiosk.fehlerAusgabe().toStdString();
    for (int versuch = 0; versuch < 6; ++versuch) {
        // Pauses of 0 to 59 ms make the attempts fall at varying moments of the child's writing.
        QThread::msleep(QRandomGenerator::global()->bounded(60));
        QString fehler;
        EXPECT_FALSE(BefragungKopieren(path(QStringLiteral("temp")), QStringLiteral("gewichtet"),
                                       path(QStringLiteral("umfragen")), QStringLiteral("ziel"), &fehler));
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Diese Befragung ist bereits geöffnet!"))) << fehler.toStdString();
    }
    const QStringList rest = kiosk.rest();
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(rest.last(), QStringLiteral("FERTIG")) << rest.join(QLatin1Char('\n')).toStdString();
    // 20 generated plus 60 written makes 80; a copy that got through would have left its 7 in
    // their place.
    EXPECT_EQ(Antworten(path(QStringLiteral("umfragen/ziel.qda"))), 20 + neue);

    // Once the other program has let the survey go, the save goes through.
    EXPECT_TRUE(BefragungKopieren(path(QStringLiteral("temp")), QStringLiteral("gewichtet"),
                                  path(QStringLiteral("umfragen")), QStringLiteral("ziel")));
    // 7, not 87: the save replaces the records instead of adding to them.
    EXPECT_EQ(Antworten(path(QStringLiteral("umfragen/ziel.qda"))), 7);
}
