// Parallel runs of the suite's tests, and users of one computer, never share the main program's
// start lock or the temporary folder: both lie in the run's own home, not in the computer's shared
// temporary folder (where Qt puts a runtime folder when none is set).
#include "common/base/pathutils.h"
#include "common/launch/hauptprogrammsperre.h"
#include "qstringprint.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(EigeneSperre, TheStartLockAndTheTemporaryFoldersLieInTheRunsOwnHome) {
    const QString heim = AddBackslash(QDir::homePath());
    ASSERT_NE(heim, QStringLiteral("/"));
    EXPECT_TRUE(HauptprogrammSperrDatei().startsWith(heim)) << HauptprogrammSperrDatei().toStdString();
    EXPECT_TRUE(GetTempFolder().startsWith(heim)) << GetTempFolder().toStdString();
    EXPECT_TRUE(AddBackslash(QDir::tempPath()).startsWith(heim)) << QDir::tempPath().toStdString();
    // Without a runtime folder the lock stays the user's own all the same.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(HauptprogrammSperrDatei().startsWith(heim)) << HauptprogrammSperrDatei().toStdString();
    qputenv("XDG_RUNTIME_DIR", runtime);
}
