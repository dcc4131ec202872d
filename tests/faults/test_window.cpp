// What the main window tells of faults at start: a per-user settings file that cannot be made,
// and a survey named on the command line by bytes that are no UTF-8.
#include "common/base/pathutils.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/hauptdlg.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

class FaultWindowTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("bin")));
        SetSettingsProgram(TSettingsProgram::MainProgram);
        SetProgramFolder(path("bin"));
        SetInstallFolder(path("bin"));
        TableForm = new TTableForm;
    }
    void TearDown() override {
        dlg.reset();
        delete TableForm;
        TableForm = nullptr;
    }
    void starten(const QByteArray& datenpfad, const QString& argument = {}) {
        writeFile("bin/orvanto4.ini",
                  "[data]\r\ndatapath=" + datenpfad + "\r\n[Optionen]\r\nuserrights=9\r\n");
        dlg = std::make_unique<THauptDlg>();
        dlg->SetKommandozeile(argument);
        dlg->show();
    }

    TestPrompt prompt{true};
    std::unique_ptr<THauptDlg> dlg;
};

TEST_F(FaultWindowTest, PerUserSettingsFileThatCannotBeMadeIsShown) {
    writeFile("blocker", "a file where the data folder should be");
    starten(QFile::encodeName(path("blocker/daten")));
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.front().type, mtError);
    EXPECT_TRUE(prompt.shown.front().text.contains(QStringLiteral("kann nicht")))
        << prompt.shown.front().text.toStdString();
    EXPECT_EQ(Settings().storedUserrights, 9); // the administrator's restriction holds all the same
}

TEST_F(FaultWindowTest, SurveyNameThatIsNoUtf8IsReportedNotIgnored) {
    QDir().mkpath(path("daten"));
    // What Qt makes of the bytes "umfr\xe4ge.qdf" in a UTF-8 locale.
    const QString name = path("daten/") + QString::fromUtf8("umfr\xe4ge.qdf");
    starten(QFile::encodeName(path("daten")), name);
    ASSERT_FALSE(prompt.asked.isEmpty());
    EXPECT_TRUE(prompt.asked.last().contains(
        QStringLiteral("kann nicht geöffnet werden: ihr Name ist nicht in UTF-8")))
        << prompt.asked.last().toStdString();
    EXPECT_EQ(dlg->FBGname->text(), QStringLiteral("-"));
}
