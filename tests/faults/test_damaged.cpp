// Damaged answers files (random bytes, cut short, one page overwritten, empty) are reported as
// damaged and go the repair path: kept as error<k>-<name>.qda beside a new answers file on Yes,
// the survey left closed on No. A damaged file is never opened as if it were whole.
#include "faultstest.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>

TEST_F(FaultTest, DamagedAnswersFileIsReportedAndRepairedNeverOpenedAsWhole) {
    const QString qdf = survey(QStringLiteral("af"));
    SurveyBuilder build(tf);
    tf.AntwortenDB().exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 300; ++i) // several pages of records
        build.addRecord({i % 2 + 1, QVariant()});
    tf.AntwortenDB().exec(QStringLiteral("COMMIT"));
    tf.BefragungSchliessen();
    const QString qda = path("umfrage.qda");
    const QByteArray heil = readFile(qda);
    ASSERT_GT(heil.size(), 4 * 8192);

    struct Fall {
        const char* name;
        std::function<QByteArray()> beschaedigen;
    };
    const std::vector<Fall> faelle = {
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
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const QString& alt : QDir(path()).entryList({QStringLiteral("error*")}))
            QFile::remove(path(alt));
        const QByteArray kaputt = f.beschaedigen();

        // No: the survey stays closed, the file as it was.
        writeFile("umfrage.qda", kaputt);
        prompt.asked.clear();
        prompt.answer = mrNo;
        EXPECT_FALSE(tf.BefragungZurArbeitOeffnen(qdf));
        ASSERT_EQ(prompt.asked.size(), 1);
        EXPECT_TRUE(
            prompt.asked.first().contains(QStringLiteral("ist beschädigt und muss neu erstellt werden")))
            << prompt.asked.first().toStdString();
        EXPECT_TRUE(tf.LastError().contains(QStringLiteral("beschädigt"))) << tf.LastError().toStdString();
        EXPECT_FALSE(tf.FragenDBConnected() || tf.AntwortenDBConnected());
        EXPECT_EQ(readFile(qda), kaputt);
        // The reading programs do not open it either.
        EXPECT_FALSE(tf.BefragungOeffnen(qdf));
        EXPECT_FALSE(tf.AntwortenDBConnected());

        // Yes: the damaged file is kept under its error name, a new answers file takes its place.
        prompt.answer = mrYes;
        ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(qdf)) << tf.LastError().toStdString();
        EXPECT_EQ(readFile(path("error1-umfrage.qda")), kaputt);
        EXPECT_EQ(tf.GetAntwortAnzahl(), 0);
        EXPECT_EQ(TSurveyFiles::DatenbankSchaden(qda), QString());
        tf.BefragungSchliessen();
    }
    // The whole file opens without a question.
    writeFile("umfrage.qda", heil);
    prompt.asked.clear();
    ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(qdf)) << tf.LastError().toStdString();
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(tf.GetAntwortAnzahl(), 300);
}
