// The question-block dialog on a virtual display: on the example survey its window is named
// "Fragen zu Blöcken zusammenfassen (blocken)" and lists every question; the picture of the screen
// is kept in the build folder (screenshots/bloecke.png) for a look.
#include "tempdir.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QImage>

class DialogeBildTest : public TempDirTest {};

TEST_F(DialogeBildTest, BlockDialogOnTheExampleSurvey) {
    if (!virtuellerBildschirmVorhanden() || !toolAvailable("xwininfo"))
        GTEST_SKIP() << "Xvfb or xwininfo not installed";
    const QString qdf = BeispielumfrageKopieren(QStringLiteral(ORV_EXAMPLES_DIR), path());
    ASSERT_FALSE(qdf.isEmpty());
    QDir().mkpath(QStringLiteral(ORV_BILD_DIR));
    const QString bild = QStringLiteral(ORV_BILD_DIR "/bloecke.png");
    QFile::remove(bild);
    const QString fehler = AufVirtuellemBildschirm(QStringLiteral(ORV_DIALOGE_BILD), {qdf, bild, "bloecke"}, "1024x768",
                                                   "Fragen zu Bl", path("aus.txt"), path("fenster.txt"));
    if (!QFile::exists(path("fenster.txt")))
        GTEST_SKIP() << "no virtual display: " << fehler.toStdString();
    EXPECT_TRUE(readFile(path("fenster.txt")).contains("Fragen zu Bl"));
    const QString aus = QString::fromUtf8(readFile(path("aus.txt")));
    EXPECT_TRUE(aus.contains("Titel=Fragen zu Blöcken zusammenfassen (blocken)\n")) << aus.toStdString();
    EXPECT_FALSE(aus.contains("Zeilen=0\n")) << aus.toStdString();
    const QImage img(bild);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(1024, 768));
    EXPECT_NE(img.pixel(10, 10), img.pixel(300, 300));
}

// The jump table on the example survey divided into three sections, its section chooser open.
TEST_F(DialogeBildTest, JumpTableWithThreeSections) {
    if (!virtuellerBildschirmVorhanden() || !toolAvailable("xwininfo"))
        GTEST_SKIP() << "Xvfb or xwininfo not installed";
    const QString qdf = BeispielumfrageKopieren(QStringLiteral(ORV_EXAMPLES_DIR), path());
    ASSERT_FALSE(qdf.isEmpty());
    QDir().mkpath(QStringLiteral(ORV_BILD_DIR));
    const QString bild = QStringLiteral(ORV_BILD_DIR "/sprungtabelle.png");
    QFile::remove(bild);
    const QString fehler = AufVirtuellemBildschirm(QStringLiteral(ORV_DIALOGE_BILD), {qdf, bild, "sprungtabelle"},
                                                   "1280x1024", "Steuerung von Spr", path("aus.txt"),
                                                   path("fenster.txt"));
    if (!QFile::exists(path("fenster.txt")))
        GTEST_SKIP() << "no virtual display: " << fehler.toStdString();
    const QString aus = QString::fromUtf8(readFile(path("aus.txt")));
    EXPECT_TRUE(aus.contains("Titel=Steuerung von Sprüngen im HTML-Formular (Filterführung)\n")) << aus.toStdString();
    EXPECT_TRUE(aus.contains("Abschnitte=3\n")) << aus.toStdString();
    EXPECT_TRUE(aus.contains("Bild=ja\n")) << aus.toStdString();
    const QImage img(bild);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(1280, 1024));
}
