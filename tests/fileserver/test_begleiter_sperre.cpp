// While a program holds a survey open, the file server changes none of its databases' journals,
// logs and log indexes: SQLite replays them into the database, so an upload or a delete of one is
// refused with the same message as for the database itself.
#include "serverfixture.h"

#include "common/fileserver/dateiserverclient.h"
#include "common/surveydb/tableform.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

const QString kSchluessel = QStringLiteral("begleiter-schluessel");

} // namespace

TEST_F(TempDirTest, ACompanionOfAHeldSurveysDatabaseIsNeitherReplacedNorDeleted) {
    const QString wurzel = path(QStringLiteral("wurzel"));
    const QString qdf = wurzel + QStringLiteral("/umfrage/Umfrage.qdf");
    const QString qda = wurzel + QStringLiteral("/umfrage/Umfrage.qda");
    QDir().mkpath(wurzel + QStringLiteral("/umfrage"));
    {
        TTableForm tf;
        SurveyBuilder b(tf);
        b.create(qdf, {TestFrage{'m', 1}});
        b.createAnswers();
        tf.BefragungSchliessen();
    }
    // What a client could send as a journal: bytes of its own.
    writeFile(QStringLiteral("lokal/begleiter"), QByteArray(4096, 'x'));
    // A journal the holder's questions database left, which a delete would take away.
    writeFile(QStringLiteral("wurzel/umfrage/Umfrage.qdf-journal"), "offene Änderung");

    ServerProzess server(wurzel, kSchluessel);
    TDateiserverClient c;
    c.Port = server.port();
    c.Schluessel = kSchluessel;
    c.VerbindenMs = 3000;
    c.LesenMs = 5000;

    SchreiberProzess kiosk(qdf);
    ASSERT_TRUE(kiosk.offen());
    struct Fall {
        const char* name;
        bool loeschen;
        QString entfernt;
    };
    for (const Fall& f : {Fall{"upload of the answers' journal", false, QStringLiteral("umfrage\\Umfrage.qda-journal")},
                          Fall{"upload of the answers' log", false, QStringLiteral("umfrage/Umfrage.qda-wal")},
                          Fall{"upload of the log index", false, QStringLiteral("umfrage/Umfrage.qda-shm")},
                          Fall{"delete of the questions' journal", true, QStringLiteral("umfrage\\Umfrage.qdf-journal")}}) {
        SCOPED_TRACE(f.name);
        const bool getan = f.loeschen ? c.DateiLoeschen(f.entfernt)
                                      : c.DateiSenden(path(QStringLiteral("lokal/begleiter")), f.entfernt);
        EXPECT_FALSE(getan);
        EXPECT_EQ(c.Art(), TDateiserverClient::Fehlerart::Belegt);
        EXPECT_TRUE(c.Fehler().contains(QStringLiteral("auf dem Dateiserver geöffnet"))) << c.Fehler().toStdString();
    }
    const int geschrieben = kiosk.stoppen();
    ASSERT_GT(geschrieben, 0);
    // The holder's records are all there in a sound database, and the journal it left stays.
    EXPECT_FALSE(QFile::exists(qda + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(qda + QStringLiteral("-shm")));
    EXPECT_EQ(sqlite(qda, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT count(*) FROM answers")), QString::number(geschrieben));
    EXPECT_EQ(readFile(qdf + QStringLiteral("-journal")), QByteArray("offene Änderung"));
}
