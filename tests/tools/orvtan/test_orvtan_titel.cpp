// orvtan on a real X display with a window manager (run by mit_fenstermanager.sh on a virtual
// screen): the title bar of its window shows its caption once, not followed by another name of the
// program.
#include "qstringprint.h" // readable QString values in failure messages
#include "tooltest.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(OrvtanTitel, TheTitleBarShowsTheCaptionOnce) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVTAN), {});
    ASSERT_TRUE(p.waitForStarted(10000));
    QStringList titel;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(titel = SichtbareFensterTitel(p.processId())).isEmpty(); }, 30000))
        << p.readAllStandardError().toStdString();
    EXPECT_EQ(titel, QStringList{QStringLiteral("TAN-Generator     TAN-Listen erzeugen")});
    p.kill();
    p.waitForFinished(10000);
}
