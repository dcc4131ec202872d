// The mobile designer program on a real X display with a window manager (run by
// mit_fenstermanager.sh on a virtual screen): it opens a copy of the example survey from its argument,
// writes the mobile form and shows it in its preview; the form it wrote is then shown on a phone
// (headless Chromium, 390 x 844 at scale 3). Both pictures go to ORV_SCREENSHOT_DIR
// (webform_mobile_fenster.png, webform_mobile_beispiel_telefon.png) when that is set.
#include "farbanzahl.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the designer as a separate process on a survey copy in a temporary folder and judges it by
// what it leaves there: a report, a window picture and the HTML form. The form is then served by
// the loopback double to a headless browser, which checks its width and takes a screenshot. The
// first half needs an X display, the second also chromium and python3, and what is missing leads
// to a skip. This helper keeps a picture beyond the life of the temporary folder.
void ablegen(const QString& bild, const QString& name) {
    const QString ablage = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (ablage.isEmpty())
        return;
    QDir().mkpath(ablage);
    // QFile::copy refuses an existing target, so the picture of an earlier run has to go first.
    QFile::remove(QDir(ablage).filePath(name));
    QFile::copy(bild, QDir(ablage).filePath(name));
}

} // namespace

TEST(MobilBildschirm, TheProgramShowsTheExampleAndAPhoneShowsItsForm) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString beispiel = QStringLiteral(ORV_EXAMPLES "/Schuelerbefragung_2026");
    // The new name brings an umlaut and a space into the paths the program has to handle.
    for (const QString& ext : {QStringLiteral(".qdf"), QStringLiteral(".qda")})
        ASSERT_TRUE(QFile::copy(beispiel + ext, dir.filePath(QStringLiteral("Schüler Umfrage") + ext)));
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    const QString fenster = dir.filePath(QStringLiteral("fenster.png"));
    const QString bericht = dir.filePath(QStringLiteral("bericht.txt"));

    QProcess p;
    // Starting from the system environment keeps DISPLAY and PATH; the entries below replace
    // single values, so home and temporary folder lie inside the test's own folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    // Chromium refuses to start as root with its sandbox on, which would leave the preview empty
    // on such a machine.
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
    env.insert(QStringLiteral("WEBFORM_MOBILE_BERICHT"), bericht);
    env.insert(QStringLiteral("WEBFORM_MOBILE_BILD"), fenster);
    p.setProcessEnvironment(env);
    // The argument has a plus sign where the file name has a space. The program must turn
    // "Schüler+Umfrage.qdf" into "Schüler Umfrage.qdf", and the third part of the report is
    // checked for exactly that.
    p.start(QStringLiteral(WEBFORM_MOBILE), {dir.filePath(QStringLiteral("Schüler+Umfrage.qdf"))});
    // Only catches a hang: the program ends by itself once its preview has loaded.
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QFile berichtDatei(bericht);
    ASSERT_TRUE(berichtDatei.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
    const QStringList teile = QString::fromUtf8(berichtDatei.readAll()).trimmed().split(QLatin1Char('|'));
    // The indexes below rely on this count, so it has to be an ASSERT. A further "|" inside one of
    // the values would make it five and fail here.
    ASSERT_EQ(teile.size(), 4);
    EXPECT_TRUE(teile[1].endsWith(QStringLiteral("(mobile)"))) << teile[1].toStdString();
    EXPECT_EQ(teile[2], dir.filePath(QStringLiteral("Schüler Umfrage.qdf")));
    EXPECT_FALSE(teile[3].isEmpty());
    const QImage bild(fenster);
    ASSERT_FALSE(bild.isNull());
    // A picture can load and still show an empty window; the number of colours tells a drawn one
    // from a blank one.
    EXPECT_GT(Farbanzahl(bild), 50);
    ablegen(fenster, QStringLiteral("webform_mobile_fenster.png"));

    // The form the program wrote, on a phone.
    for (const char* tool : {"chromium", "python3"})
        if (!toolAvailable(QLatin1String(tool)))
            GTEST_SKIP() << tool << " fehlt";
    QFile seite(dir.filePath(QStringLiteral("Schüler Umfrage.html")));
    ASSERT_TRUE(seite.open(QIODevice::ReadOnly));
    TDspDouble& dsp = SharedDspDouble();
    ASSERT_TRUE(dsp.started()) << dsp.error().toStdString();
    dsp.page(QStringLiteral("/web/beispiel.html"), seite.readAll());
    const QString telefon = dir.filePath(QStringLiteral("telefon.png"));
    // The order of the steps matters: the width check comes first, so its answer is read from
    // results[0] below.
    const QJsonObject plan{
        {"chromium", "chromium"},
        {"url", dsp.url(QStringLiteral("http"), QStringLiteral("/web/beispiel.html"))},
        {"timeout", 60},
        {"device", QJsonObject{{"width", 390}, {"height", 844}, {"scale", 3}, {"mobile", true}}},
        {"steps", QJsonArray{QJsonObject{{"eval", "document.documentElement.scrollWidth <= window.innerWidth"}},
                             QJsonObject{{"screenshot", telefon}}}}};
    const ToolResult r = runTool(QStringLiteral("python3"), {QStringLiteral(ORV_SOURCE_DIR "/tests/webform/formbrowser.py")},
                                 QJsonDocument(plan).toJson(QJsonDocument::Compact), 120000);
    // Output that is not JSON gives an empty object, whose missing "ok" counts as false, so the
    // next line fails and prints the script's error output.
    const QJsonObject out = QJsonDocument::fromJson(r.out).object();
    ASSERT_TRUE(out.value("ok").toBool()) << out.value("error").toString().toStdString() << r.err.toStdString();
    EXPECT_TRUE(out.value("console_errors").toArray().isEmpty())
        << QJsonDocument(out.value("console_errors").toArray()).toJson().toStdString();
    EXPECT_TRUE(out.value("results").toArray().at(0).toBool()) << "no horizontal scrolling";
    const QImage handy(telefon);
    ASSERT_FALSE(handy.isNull());
    // The screenshot is in device pixels: 390 x 3 = 1170 wide and 844 x 3 = 2532 high. A page
    // shown without the scale of 3 would give another size.
    EXPECT_EQ(handy.size(), QSize(1170, 2532));
    EXPECT_GT(Farbanzahl(handy), 5);
    ablegen(telefon, QStringLiteral("webform_mobile_beispiel_telefon.png"));
}
