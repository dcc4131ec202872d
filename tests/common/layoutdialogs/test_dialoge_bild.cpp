// The question-block dialog on a virtual display: on the example survey its window is named
// "Fragen zu Blöcken zusammenfassen (blocken)" and lists every question; the picture of the screen
// is kept in the build folder (screenshots/bloecke.png) for a look.
#include "tempdir.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

class DialogeBildTest : public TempDirTest {};

TEST_F(DialogeBildTest, BlockDialogOnTheExampleSurvey) {
    if (!toolAvailable("xvfb-run") || !toolAvailable("xwininfo"))
        GTEST_SKIP() << "xvfb-run or xwininfo not installed";
    for (const char* ext : {"qdf", "qda", "edq"}) {
        const QString name = QStringLiteral("Schuelerbefragung_2026.") + QLatin1String(ext);
        QFile::copy(QStringLiteral(ORV_EXAMPLES_DIR "/") + name, path(name));
    }
    ASSERT_TRUE(QFile::exists(path("Schuelerbefragung_2026.qdf")));
    QDir().mkpath(QStringLiteral(ORV_BILD_DIR));
    const QString bild = QStringLiteral(ORV_BILD_DIR "/bloecke.png");
    QFile::remove(bild);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start("xvfb-run", {"-a", "-s", "-screen 0 1024x768x24", "sh", "-c",
                         "\"$0\" \"$1\" \"$2\" bloecke > \"$3\" & p=$!; for i in $(seq 1 40); do sleep 0.25; "
                         "xwininfo -root -tree > \"$4\"; grep -q 'Fragen zu Bl' \"$4\" && break; done; wait $p",
                         QStringLiteral(ORV_DIALOGE_BILD), path("Schuelerbefragung_2026.qdf"), bild, path("aus.txt"),
                         path("fenster.txt")});
    ASSERT_TRUE(p.waitForFinished(90000));
    if (!QFile::exists(path("fenster.txt")))
        GTEST_SKIP() << "no virtual display: " << p.readAllStandardError().toStdString();
    EXPECT_TRUE(readFile(path("fenster.txt")).contains("Fragen zu Bl"));
    const QString aus = QString::fromUtf8(readFile(path("aus.txt")));
    EXPECT_TRUE(aus.contains("Titel=Fragen zu Blöcken zusammenfassen (blocken)\n")) << aus.toStdString();
    EXPECT_FALSE(aus.contains("Zeilen=0\n")) << aus.toStdString();
    const QImage img(bild);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(1024, 768));
    EXPECT_NE(img.pixel(10, 10), img.pixel(300, 300));
}
