// Damaged answers files (random bytes, cut short, one page overwritten, empty) are reported as
// damaged and go the repair path: kept as error<k>-<name>.qda beside a new answers file on Yes,
// the survey left closed on No. A damaged file is never opened as if it were whole, at any size:
// also when it was closed cleanly before and only its bytes were changed afterwards, with its
// modification time put back as a copying tool may do.
#include "faultstest.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct Fall {
    const char* name;
    std::function<QByteArray()> beschaedigen;
};

} // namespace

class DamagedTest : public FaultTest {
protected:
    // Puts each damaged form of the answers file in place of the whole one `heil` (keeping its
    // modification time) and opens the survey: No leaves it closed and the file as it was, Yes
    // keeps the file under its error name beside a new answers file.
    void schadenErkannt(const QString& qdf, const QByteArray& heil, const std::vector<Fall>& faelle) {
        const QString qda = path("umfrage.qda");
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            for (const QString& alt : QDir(path()).entryList({QStringLiteral("error*")}))
                QFile::remove(path(alt));
            const QByteArray kaputt = f.beschaedigen();

            // No: the survey stays closed, the file as it was.
            struct stat vorher {};
            ASSERT_EQ(::stat(QFile::encodeName(qda).constData(), &vorher), 0);
            writeFile("umfrage.qda", kaputt);
            const struct timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(qda).constData(), zeiten, 0), 0);
            prompt.asked.clear();
            prompt.answer = mrNo;
            EXPECT_FALSE(tf.BefragungZurArbeitOeffnen(qdf));
            ASSERT_EQ(prompt.asked.size(), 1);
            EXPECT_TRUE(
                prompt.asked.first().contains(QStringLiteral("ist beschädigt und muss neu erstellt werden")))
                << prompt.asked.first().toStdString();
            EXPECT_TRUE(tf.LastError().contains(QStringLiteral("beschädigt"))) << tf.LastError().toStdString();
            EXPECT_FALSE(tf.FragenDBConnected() || tf.AntwortenDBConnected());
            EXPECT_TRUE(readFile(qda) == kaputt);
            // The reading programs do not open it either.
            EXPECT_FALSE(tf.BefragungOeffnen(qdf));
            EXPECT_FALSE(tf.AntwortenDBConnected());

            // Yes: the damaged file is kept under its error name, a new answers file takes its place.
            prompt.answer = mrYes;
            ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(qdf)) << tf.LastError().toStdString();
            EXPECT_EQ(QFileInfo(path("error1-umfrage.qda")).size(), kaputt.size());
            EXPECT_TRUE(readFile(path("error1-umfrage.qda")) == kaputt);
            EXPECT_EQ(tf.GetAntwortAnzahl(), 0);
            EXPECT_EQ(TSurveyFiles::DatenbankSchaden(qda), QString());
            tf.BefragungSchliessen();
        }
        // The whole file opens without a question.
        writeFile("umfrage.qda", heil);
        prompt.asked.clear();
        ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(qdf)) << tf.LastError().toStdString();
        EXPECT_TRUE(prompt.asked.isEmpty());
    }
};

TEST_F(DamagedTest, DamagedAnswersFileIsReportedAndRepairedNeverOpenedAsWhole) {
    const QString qdf = survey(QStringLiteral("af"));
    SurveyBuilder build(tf);
    tf.AntwortenDB().exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 300; ++i) // several pages of records
        build.addRecord({i % 2 + 1, QVariant()});
    tf.AntwortenDB().exec(QStringLiteral("COMMIT"));
    tf.BefragungSchliessen();
    const QByteArray heil = readFile(path("umfrage.qda"));
    ASSERT_GT(heil.size(), 4 * 8192);

    schadenErkannt(qdf, heil,
                   {
                       {"random bytes",
                        [&] {
                            QByteArray b(heil.size(), '\0');
                            QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
                            return b;
                        }},
                       {"cut short", [&] { return heil.left(heil.size() - 3 * 8192); }},
                       {"one page overwritten",
                        [&] {
                            QByteArray b = heil;
                            b.replace(2 * 8192, 8192, QByteArray(8192, '\x5a'));
                            return b;
                        }},
                       {"empty", [] { return QByteArray(); }},
                   });
    EXPECT_EQ(tf.GetAntwortAnzahl(), 300);
}

// Above 64 MiB, where opening once trusted SQLite to find damage as it read: a file closed cleanly,
// then damaged in one page in the middle, is still recognised.
TEST_F(DamagedTest, LargeAnswersFileDamagedAfterACleanCloseIsRecognised) {
    const QString qdf = survey(QStringLiteral("af"));
    SqlDatabase& db = tf.AntwortenDB();
    const QString textFeld =
        db.scalar(QStringLiteral("SELECT name FROM pragma_table_info('openanswers') WHERE name <> 'AntRef'")).toString();
    ASSERT_FALSE(textFeld.isEmpty());
    // 60,000 records, each with a free text of 1,200 characters.
    ASSERT_TRUE(db.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                                       "INSERT INTO answers (DatasetNr) SELECT i FROM n")))
        << db.lastError().toStdString();
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO openanswers (AntRef, %1) SELECT RefNrA, hex(randomblob(600)) "
                                       "FROM answers")
                            .arg(SqlDatabase::quoteIdentifier(textFeld))))
        << db.lastError().toStdString();
    ASSERT_TRUE(db.exec(QStringLiteral("COMMIT")));
    tf.BefragungSchliessen();
    const QString qda = path("umfrage.qda");
    const QByteArray heil = readFile(qda);
    ASSERT_GT(heil.size(), 70 * 1000 * 1000);
    // Closed cleanly: the next open takes the quick look only.
    EXPECT_TRUE(TSurveyFiles().AntwortenGeprueft(qda));

    const int seite = 8192;
    const int mitte = heil.size() / seite / 2 * seite;
    schadenErkannt(qdf, heil,
                   {
                       {"one page in the middle overwritten",
                        [&] {
                            QByteArray b = heil;
                            b.replace(mitte, seite, QByteArray(seite, '\x5a'));
                            return b;
                        }},
                       {"cut short", [&] { return heil.left(mitte); }},
                   });
    EXPECT_EQ(tf.GetAntwortAnzahl(), 60000);
}
