// The question builder on a virtual display: on the example survey its window is named
// "Fragebogen zusammenstellen und bearbeiten" and shows question 1; the picture of the screen is
// kept in the build folder (screenshots/builder.png, and builder_bearbeiten.png with the answers
// opened for editing) for a look.
#include "tempdir.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QImage>

class BuilderBildTest : public TempDirTest {};

TEST_F(BuilderBildTest, BuilderOnTheExampleSurvey) {
    if (!virtuellerBildschirmVorhanden() || !toolAvailable("xwininfo"))
        GTEST_SKIP() << "Xvfb or xwininfo not installed";
    const QString qdf = BeispielumfrageKopieren(QStringLiteral(ORV_EXAMPLES_DIR), path());
    ASSERT_FALSE(qdf.isEmpty());
    QDir().mkpath(QStringLiteral(ORV_BILD_DIR));
    const QString bild = QStringLiteral(ORV_BILD_DIR "/builder.png");
    QFile::remove(bild);
    const QString fehler = AufVirtuellemBildschirm(
        QStringLiteral(ORV_BUILDER_BILD), {qdf, bild, QStringLiteral(ORV_BILD_DIR "/builder_bearbeiten.png")},
        "1280x1000", "Fragebogen zusammenstellen", path("aus.txt"), path("fenster.txt"));
    if (!QFile::exists(path("fenster.txt")))
        GTEST_SKIP() << "no virtual display: " << fehler.toStdString();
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
