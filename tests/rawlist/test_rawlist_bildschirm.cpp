// The raw-data list on a real X display with a window manager (run by mit_fenstermanager.sh under
// a virtual screen): the window opens on the example survey as "Urliste/Export" with its rows. Its picture
// is saved to ORV_SCREENSHOT_DIR (rawlist_urliste.png) when that is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

TEST(RawlistBildschirm, WindowOnTheExampleSurvey) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString beispiel = QStringLiteral(ORV_EXAMPLES "/Schuelerbefragung_2026");
    for (const QString& ext : {QStringLiteral(".qdf"), QStringLiteral(".qda"), QStringLiteral(".edq")})
        ASSERT_TRUE(
            QFile::copy(beispiel + ext, dir.filePath(QStringLiteral("Schuelerbefragung_2026") + ext)));
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    const QString bild = dir.filePath(QStringLiteral("urliste.png"));
    const QString bericht = dir.filePath(QStringLiteral("bericht.txt"));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("RAWDATA_VIEW_BERICHT"), bericht);
    env.insert(QStringLiteral("RAWDATA_VIEW_BERICHT_MS"), QStringLiteral("1500"));
    env.insert(QStringLiteral("RAWDATA_VIEW_BILD"), bild);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(RAWDATA_VIEW), {dir.filePath(QStringLiteral("Schuelerbefragung_2026.qdf"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QFile berichtDatei(bericht);
    ASSERT_TRUE(berichtDatei.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(berichtDatei.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("fenster|Urliste/Export|320|"))) << text.toStdString();

    const QImage img(bild);
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.width(), 652);
    EXPECT_GE(img.height(), 492);
    // A drawn window, not an empty area: many colours.
    QSet<QRgb> farben;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            farben.insert(img.pixel(x, y));
    EXPECT_GT(farben.size(), 50);
    const QString ablage = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (!ablage.isEmpty()) {
        QFile::remove(QDir(ablage).filePath(QStringLiteral("rawlist_urliste.png")));
        QFile::copy(bild, QDir(ablage).filePath(QStringLiteral("rawlist_urliste.png")));
    }
}
