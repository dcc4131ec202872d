// OrvShow and OrvMat started as the main program's program table starts them (the survey path with
// "+" for blanks): each opens the survey and, when closed, starts the main program (a stand-in
// recording its arguments) again with the exact survey path.
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/eval/core/auswertzeile.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

class ProgrammeTest : public TempDirTest {};

TEST_F(ProgrammeTest, StartedWithTheSurveyAndRestartingTheMainProgram) {
    ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("out")) && QDir().mkpath(path("daten")) &&
                QDir().mkpath(path("home")) && QDir().mkpath(path("meine daten")));
    for (const auto& [quelle, name] : {std::pair{QStringLiteral(ORV_SHOW), QStringLiteral("OrvShow")},
                                       std::pair{QStringLiteral(ORV_MAT), QStringLiteral("OrvMat")},
                                       std::pair{QStringLiteral(ORV_ARGV_STUB), QStringLiteral("orvanto4")}}) {
        ASSERT_TRUE(ProgrammKopieren(quelle, path("bin/" + name)));
    }
    // Folder and file name both hold a blank, so the test fails if a program takes the encoded
    // path literally.
    const QString umfrage = path(QStringLiteral("meine daten/schule eins.qdf"));
    TSurveyGenerator g;
    g.typen = QStringLiteral("awsmf");
    g.fragen = 5;
    g.antworten = 20;
    QString err;
    ASSERT_TRUE(g.Generate(umfrage, &err)) << err.toStdString();
    // Two saved evaluations in the survey.
    {
        TTableForm tf;
        // The global points at a local object here, so it has to be reset before the block ends
        // and tf is destroyed.
        TableForm = &tf;
        ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(umfrage));
        TAuswertZeile z;
        z.merkmalA = QStringLiteral("R1");
        z.name = QStringLiteral("Erste");
        const QString eins = AuswertZeileSchreiben(z);
        z.name = QStringLiteral("Zweite");
        // A header of structure string and version mark comes first, then one line per evaluation;
        // z is reused, so the two differ only in their name.
        ASSERT_TRUE(WriteTextLines(ChangeExtension(umfrage, "qal"),
                                   {tf.GetStrukturString() + "~v2007.11", eins, AuswertZeileSchreiben(z)}));
        tf.ImportEvaLists(true);
        tf.BefragungSchliessen();
        TableForm = nullptr;
    }
    ASSERT_TRUE(WriteTextLines(path("bin/orvanto4.ini"), {"[data]", "datapath=" + path("daten") + "/",
                                                           "temppath=" + path("daten/temp") + "/"}));
    QString arg = umfrage;
    // The argument ends in "meine+daten/schule+eins.qdf", while the checks below compare with the
    // path that has blanks.
    arg.replace(QLatin1Char(' '), QLatin1Char('+'));
    for (const QString& programm : {QStringLiteral("OrvShow"), QStringLiteral("OrvMat")}) {
        // Files left by the OrvShow pass would otherwise satisfy the checks of the OrvMat pass
        // even if OrvMat wrote nothing.
        QFile::remove(path("out/orvanto4.args"));
        QFile::remove(path("bericht.txt"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Home and configuration folder lie in the temporary folder, which keeps the user's own
        // settings out of the run.
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("home/.config"));
        env.insert(QStringLiteral("ORV_STUB_OUT"), path("out"));
        env.insert(QStringLiteral("ORV_PRAESENT_BERICHT"), path("bericht.txt"));
        // OrvMat shows its wizard a second after the start.
        env.insert(QStringLiteral("ORV_PRAESENT_BERICHT_MS"), QStringLiteral("2500"));
        p.setProcessEnvironment(env);
        p.start(path("bin/" + programm), {arg});
        // False means either that the program did not start or that it was still running after 60
        // seconds.
        ASSERT_TRUE(p.waitForFinished(60000)) << programm.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QString bericht;
        ASSERT_TRUE(ReadTextFile(path("bericht.txt"), bericht)) << programm.toStdString();
        EXPECT_TRUE(bericht.endsWith("|" + umfrage + "\n")) << bericht.toStdString();
        EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/orvanto4.args"))), "orvanto4|" + umfrage + "\n")
            << programm.toStdString();
        // The side files went back into the survey.
        EXPECT_FALSE(QFile::exists(ChangeExtension(umfrage, "qal"))) << programm.toStdString();
    }
}
