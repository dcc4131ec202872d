// A satellite program started without any orvanto4.ini works with the settings' own defaults: the
// data folder in the user's documents, its temporary folder (made for the user alone, and the
// suite's temporary folder), the user, copy, configuration and cd folders.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "qstringprint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(SatellitenStart, WithoutAnIniFileTheSettingsDefaultsHold) {
    ASSERT_FALSE(QFileInfo::exists(ProgramFolder() + QStringLiteral("orvanto4.ini")));
    const QString daten = QDir::homePath() + QStringLiteral("/Documents/orvanto4/");
    SatellitEinrichten(*qApp, QStringLiteral("Probe"));

    EXPECT_EQ(DataFolder(), daten);
    const TSettings& s = Settings();
    EXPECT_EQ(s.DataFolder, daten);
    EXPECT_EQ(s.temppath, daten + QStringLiteral("temp/"));
    EXPECT_EQ(UserFolder(), daten);
    EXPECT_EQ(CopyPath(), daten);
    EXPECT_EQ(s.configpath, daten);
    EXPECT_EQ(s.CdFolder, daten + QStringLiteral("cd/"));

    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(daten + QStringLiteral("temp")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(GetTempFolder(), s.temppath);
}
