// The raw-data list on a real X display (xvfb-run with a window manager): the window opens on the
// example survey as "Urliste/Export" with its rows, and its picture is kept beside the tests
// (rawlist_urliste.png) for a look.
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

TEST(RawlistBildschirm, WindowOnTheExampleSurvey) {
    if (!toolAvailable(QStringLiteral("xvfb-run")) || !toolAvailable(QStringLiteral("openbox")))
        GTEST_SKIP() << "xvfb-run or openbox missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString beispiel = QStringLiteral(ORV_EXAMPLES "/Schuelerbefragung_2026");
    for (const QString& ext : {QStringLiteral(".qdf"), QStringLiteral(".qda"), QStringLiteral(".edq")})
        ASSERT_TRUE(
            QFile::copy(beispiel + ext, dir.filePath(QStringLiteral("Schuelerbefragung_2026") + ext)));
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    const QString bild = dir.filePath(QStringLiteral("urliste.png"));
    const QString bericht = dir.filePath(QStringLiteral("bericht.txt"));
    const QString skript =
        QStringLiteral(
            "openbox >/dev/null 2>&1 & "
            "HOME='%1' RAWDATA_VIEW_BERICHT='%2' RAWDATA_VIEW_BERICHT_MS=2000 RAWDATA_VIEW_BILD='%3' "
            "QT_QPA_PLATFORM=xcb '%4' '%5'")
            .arg(dir.filePath(QStringLiteral("home")), bericht, bild, QStringLiteral(RAWDATA_VIEW),
                 dir.filePath(QStringLiteral("Schuelerbefragung_2026.qdf")));
    const ToolResult r =
        runTool(QStringLiteral("xvfb-run"),
                {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x900x24"),
                 QStringLiteral("sh"), QStringLiteral("-c"), skript},
                {}, 90000);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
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
    QFile::remove(QStringLiteral(ORV_BUILD_DIR "/rawlist_urliste.png"));
    QFile::copy(bild, QStringLiteral(ORV_BUILD_DIR "/rawlist_urliste.png"));
}
