// The designer program on a real X display with a window manager (run by mit_fenstermanager.sh
// on a virtual screen): it opens the example survey from its argument and shows the form in its browser
// preview. The picture of the screen goes to ORV_SCREENSHOT_DIR (webform_designer.png) when set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

// The designer runs as a process of its own and is judged from outside: by its exit code, a report
// file of four parts divided by "|", and the picture it leaves. The test sends it no request to
// close, so it has to end by itself within 90 seconds.
TEST(DesignerBildschirm, ExampleSurveyInThePreview) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString beispiel = QStringLiteral(ORV_EXAMPLES "/Schuelerbefragung_2026");
    for (const QString& ext : {QStringLiteral(".qdf"), QStringLiteral(".qda"), QStringLiteral(".edq")})
        ASSERT_TRUE(QFile::copy(beispiel + ext, dir.filePath(QStringLiteral("Schüler Umfrage") + ext)));
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    const QString bild = dir.filePath(QStringLiteral("designer.png"));
    const QString bericht = dir.filePath(QStringLiteral("bericht.txt"));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set outright, so that a platform inherited from the environment, such as offscreen, does not
    // take effect.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
    env.insert(QStringLiteral("WEBFORM_LEGACY_BERICHT"), bericht);
    env.insert(QStringLiteral("WEBFORM_LEGACY_BILD"), bild);
    p.setProcessEnvironment(env);
    // The argument has "+" where the file name on disk has a space. The program has to turn one
    // into the other: the report is expected to name "Schüler Umfrage.qdf".
    p.start(QStringLiteral(WEBFORM_LEGACY), {dir.filePath(QStringLiteral("Schüler+Umfrage.qdf"))});
    ASSERT_TRUE(p.waitForFinished(90000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QFile berichtDatei(bericht);
    ASSERT_TRUE(berichtDatei.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
    const QStringList teile = QString::fromUtf8(berichtDatei.readAll()).trimmed().split(QLatin1Char('|'));
    // An ASSERT, because the parts 1 to 3 are read by index below. An empty last part still counts
    // here and is caught by its own check.
    ASSERT_EQ(teile.size(), 4);
    EXPECT_EQ(teile[1], QStringLiteral("Orvanto HTML V.6.60 (classic)"));
    EXPECT_EQ(teile[2], dir.filePath(QStringLiteral("Schüler Umfrage.qdf")));
    EXPECT_FALSE(teile[3].isEmpty());
    // The form was not among the three files copied, so its presence shows that the program
    // generated it.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Schüler Umfrage.htm"))));

    const QImage img(bild);
    ASSERT_FALSE(img.isNull());
    QSet<QRgb> farben;
    // Every third pixel in both directions is enough to tell a drawn page from a blank window,
    // which has few colours.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            farben.insert(img.pixel(x, y));
    EXPECT_GT(farben.size(), 50);
    const QString ablage = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (!ablage.isEmpty()) {
        // QFile::copy does not overwrite, so the picture of an earlier run has to go first.
        QFile::remove(QDir(ablage).filePath(QStringLiteral("webform_designer.png")));
        QFile::copy(bild, QDir(ablage).filePath(QStringLiteral("webform_designer.png")));
    }
}
