// The main window in a test folder: program folder "bin" with its settings file naming the data
// folder "daten", the program's survey module, the prompt double, and generated surveys opened in
// the window.
#pragma once
#include "common/base/pathutils.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/hub/hauptdlg.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QDir>
#include <QFile>

#include <memory>

class HubFixture : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("daten")));
        SetSettingsProgram(TSettingsProgram::MainProgram);
        SetProgramFolder(path("bin"));
        SetInstallFolder(path("bin"));
        TableForm = new TTableForm;
        writeFile("bin/orvanto4.ini", "[data]\r\ndatapath=" + QFile::encodeName(path("daten")) + "\r\n");
        dlg = std::make_unique<THauptDlg>();
        dlg->show();
    }
    void TearDown() override {
        dlg.reset();
        delete TableForm;
        TableForm = nullptr;
    }
    // A survey of `fragen` questions (the generator's types unless `typen` names others) and
    // `antworten` records generated as daten/`name` and opened in the main window; its path.
    QString hubSurvey(const QString& name, int fragen, int antworten, const QString& typen = {}) {
        TSurveyGenerator g;
        if (!typen.isEmpty())
            g.typen = typen;
        g.fragen = fragen;
        g.antworten = antworten;
        const QString p = path("daten/" + name);
        QString fehler;
        EXPECT_TRUE(g.Generate(p, &fehler)) << fehler.toStdString();
        EXPECT_TRUE(dlg->BefragungOeffnen(p, false)) << prompt.asked.join('|').toStdString();
        return p;
    }

    TestPrompt prompt{true};
    std::unique_ptr<THauptDlg> dlg;
};
