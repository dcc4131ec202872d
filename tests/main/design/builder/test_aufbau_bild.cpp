// The question builder on a virtual display: on the example survey its window is named
// "Fragebogen zusammenstellen und bearbeiten" and shows question 1; the picture of the screen is
// kept in the build folder (screenshots/builder.png, and builder_bearbeiten.png with the answers
// opened for editing) for a look.
#include "tempdir.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

class BuilderBildTest : public TempDirTest {};

TEST_F(BuilderBildTest, BuilderOnTheExampleSurvey) {
    if (!toolAvailable("xvfb-run") || !toolAvailable("xwininfo"))
        GTEST_SKIP() << "xvfb-run or xwininfo not installed";
    for (const char* ext : {"qdf", "qda", "edq"}) {
        const QString name = QStringLiteral("Schuelerbefragung_2026.") + QLatin1String(ext);
        QFile::copy(QStringLiteral(ORV_EXAMPLES_DIR "/") + name, path(name));
    }
    ASSERT_TRUE(QFile::exists(path("Schuelerbefragung_2026.qdf")));
    QDir().mkpath(QStringLiteral(ORV_BILD_DIR));
    const QString bild = QStringLiteral(ORV_BILD_DIR "/builder.png");
    QFile::remove(bild);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start("xvfb-run", {"-a", "-s", "-screen 0 1280x1000x24", "sh", "-c",
                         "\"$0\" \"$1\" \"$2\" \"$5\" > \"$3\" & p=$!; for i in $(seq 1 40); do sleep 0.25; "
                         "xwininfo -root -tree > \"$4\"; grep -q 'Fragebogen zusammenstellen' \"$4\" && break; done; "
                         "wait $p",
                         QStringLiteral(ORV_BUILDER_BILD), path("Schuelerbefragung_2026.qdf"), bild, path("aus.txt"),
                         path("fenster.txt"), QStringLiteral(ORV_BILD_DIR "/builder_bearbeiten.png")});
    ASSERT_TRUE(p.waitForFinished(90000));
    if (!QFile::exists(path("fenster.txt")))
        GTEST_SKIP() << "no virtual display: " << p.readAllStandardError().toStdString();
    EXPECT_TRUE(readFile(path("fenster.txt")).contains("\"Fragebogen zusammenstellen und bearbeiten\""));
    const QString aus = QString::fromUtf8(readFile(path("aus.txt")));
    EXPECT_TRUE(aus.contains("Titel=Fragebogen zusammenstellen und bearbeiten\n")) << aus.toStdString();
    EXPECT_TRUE(aus.contains("FrageNr=1\n")) << aus.toStdString();
    EXPECT_TRUE(aus.contains("Frage=In welcher Jahrgangsstufe bist du?\n")) << aus.toStdString();
    const QImage img(bild);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(1280, 1000));
    // Something is drawn: the picture is not one colour.
    EXPECT_NE(img.pixel(10, 10), img.pixel(img.width() / 2, img.height() / 2));
}
