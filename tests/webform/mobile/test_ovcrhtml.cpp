// The mobile designer window on the hostile survey: the first opening makes the settings file from
// the default style and builds the page once, option changes build it again (English and French
// exclude each other), the source view shows the preview's text, and closing keeps the options.
#include "bildschirmfoto.h"
#include "tests/support/browserumgebung.h"
#include "common/base/textfile.h"
#include "common/settings/inifile.h"
#include "tempdir.h"
#include "webform/mobile/ovcrhtml.h"
#include "webformfixture.h"

#include "common/launch/launchargument.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabBar>
#include <gtest/gtest.h>

class MobilFenster : public TempDirTest {};

TEST_F(MobilFenster, OpensBuildsOnChangeAndKeepsItsOptions) {
    const QString qdf = path(QStringLiteral("hostile.qdf"));
    {
        TTableForm tf;
        HostileSurvey(tf, qdf);
        tf.BefragungSchliessen();
    }
    const QString cfg = path(QStringLiteral("hostile.cfg"));
    QFile::remove(cfg);
    {
        TOVCRhtml w(TestProgrammOrdner());
        w.Formular()->TempOrdner = path(QStringLiteral("tmp"));
        ASSERT_TRUE(w.BefragungOeffnen(qdf)) << w.LetzterFehler().toStdString();
        EXPECT_TRUE(QFileInfo::exists(cfg)) << "made from the default style";
        EXPECT_EQ(w.Seitenlaeufe(), 1) << "loading the settings builds the page once";
        w.franzoesischCbx->click();
        w.EnglischCbx->click();
        EXPECT_FALSE(w.franzoesischCbx->isChecked());
        EXPECT_EQ(w.Seitenlaeufe(), 3);
        EXPECT_TRUE(w.Formular()->Seite().contains(QLatin1String("id=\"senden\">Send</button>")));
        w.csscolorcombo->setCurrentText(QStringLiteral("tomato"));
        emit w.csscolorcombo->activated(w.csscolorcombo->currentIndex());
        w.TabSetX1->setCurrentIndex(1);
        EXPECT_TRUE(w.RichEdit1->toPlainText().contains(QLatin1String("orvanto-tomato")) ||
                    w.RichEdit1->toPlainText().contains(QLatin1String("\"tomato\"")));
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("hostile.html"))));
        w.show();
        BildschirmfotoSpeichern(&w, QStringLiteral("webform_mobile"));
        w.close();
    }
    TIniFile ini(cfg);
    ASSERT_TRUE(ini.reload());
    EXPECT_EQ(ini.readString(QStringLiteral("Web"), QStringLiteral("mobilecss")), QStringLiteral("tomato"));
    EXPECT_TRUE(ini.readBool(QStringLiteral("WebForm"), QStringLiteral("english"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("WebForm"), QStringLiteral("french"), true));
}

// The main program's choice "mobil" starts webform_mobile with the survey as argument (blanks as
// "+"): the program opens it and builds the form.
TEST_F(MobilFenster, TheProgramOpensTheSurveyOfItsArgument) {
    QDir().mkpath(path(QStringLiteral("mit Blank")));
    QDir().mkpath(path(QStringLiteral("tmp")));
    QDir().mkpath(path(QStringLiteral("home")));
    const QString qdf = path(QStringLiteral("mit Blank/hostile.qdf"));
    {
        TTableForm tf;
        HostileSurvey(tf, qdf);
        tf.BefragungSchliessen();
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
    env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    // Without an orvanto4.ini the program works in the temporary folder of the user's data folder.
    env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
    const QString temp = path(QStringLiteral("home/Documents/orvanto4/temp/"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORV_BIN_DIR "/webform_mobile"), {StartArgumentBilden(qdf)});
    ASSERT_TRUE(p.waitForStarted(10000));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000 && !(QFileInfo::exists(path(QStringLiteral("mit Blank/hostile.html"))) &&
                                    QFileInfo::exists(temp + QStringLiteral("browserstart.txt"))))
        QThread::msleep(100);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("mit Blank/hostile.html"))));
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("tempmobile.htm")));
    p.kill();
    p.waitForFinished(10000);
}
