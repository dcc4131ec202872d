// webform_mobile on a real X display with a window manager (run by mit_fenstermanager.sh on a
// virtual screen) when it cannot open what it was given: a survey another webform_mobile holds, a
// file that is not there, a browser engine that cannot start. Each time the program says why in its
// message box "Fehler" instead of showing "--" without a word or vanishing.
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class MobilStartmeldung : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(dir.isValid());
        qdf = BeispielumfrageKopieren(QStringLiteral(ORV_EXAMPLES), dir.path());
        ASSERT_FALSE(qdf.isEmpty());
    }
    void TearDown() override {
        for (QProcess* p : {&zweiter, &erster})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
    }

    // Starts webform_mobile on `argument` with a home and temporary folder of its own (`name`);
    // with `bericht` it reports its start message there.
    void starten(QProcess& p, const QString& name, const QString& argument, const QString& bericht = {},
                 const QString& browserSchalter = QStringLiteral("--no-sandbox --disable-gpu")) {
        for (const QString& d : {name + QStringLiteral("/home"), name + QStringLiteral("/tmp")})
            QDir(dir.path()).mkpath(d);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), dir.filePath(name + QStringLiteral("/home")));
        env.insert(QStringLiteral("TMPDIR"), dir.filePath(name + QStringLiteral("/tmp")));
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), browserSchalter);
        env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        if (!bericht.isEmpty())
            env.insert(QStringLiteral("WEBFORM_MOBILE_BERICHT"), bericht);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(WEBFORM_MOBILE), {argument});
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    // The program's start message, and its message box "Fehler" on the screen.
    QString meldung(QProcess& p, const QString& bericht) {
        const QString zeile = QString::fromUtf8(waitForRecord(bericht, 60000));
        QStringList titel;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (titel = SichtbareFensterTitel(p.processId())).contains(QStringLiteral("Fehler")); },
            30000))
            << titel.join(QLatin1Char('|')).toStdString() << p.readAllStandardError().toStdString();
        EXPECT_TRUE(zeile.startsWith(QStringLiteral("meldung|"))) << zeile.toStdString();
        return zeile.section(QLatin1Char('|'), 1).trimmed();
    }

    QTemporaryDir dir;
    QString qdf;
    QProcess erster, zweiter;
};

} // namespace

TEST_F(MobilStartmeldung, ASecondProgramOnTheSameSurveySaysItIsOpen) {
    starten(erster, QStringLiteral("eins"), qdf);
    // The first holds the survey once it has built its form.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return QFileInfo::exists(
                dir.filePath(QStringLiteral("eins/home/Documents/orvanto4/temp/browserstart.txt")));
        },
        60000))
        << erster.readAllStandardError().toStdString();
    const QString bericht = dir.filePath(QStringLiteral("zwei.txt"));
    starten(zweiter, QStringLiteral("zwei"), qdf, bericht);
    EXPECT_TRUE(
        meldung(zweiter, bericht).startsWith(QStringLiteral("Diese Befragung ist bereits geöffnet!")));
}

TEST_F(MobilStartmeldung, AMissingSurveyIsNamed) {
    const QString fehlt = dir.filePath(QStringLiteral("gibt es nicht.qdf"));
    const QString bericht = dir.filePath(QStringLiteral("fehlt.txt"));
    starten(zweiter, QStringLiteral("fehlt"), fehlt, bericht);
    EXPECT_EQ(meldung(zweiter, bericht), QStringLiteral("Die Befragung %1 wurde nicht gefunden!").arg(fehlt));
}

TEST_F(MobilStartmeldung, ABrowserThatCannotStartIsReported) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the engine keeps its sandbox only for the administrator from starting";
    const QString bericht = dir.filePath(QStringLiteral("browser.txt"));
    starten(zweiter, QStringLiteral("browser"), qdf, bericht, QStringLiteral("--disable-gpu"));
    EXPECT_TRUE(
        meldung(zweiter, bericht).startsWith(QStringLiteral("Der eingebaute Browser kann nicht starten:")));
}
