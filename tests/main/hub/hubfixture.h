// The main window in a test folder: program folder "bin" with its settings file naming the data
// folder "daten" (and a folder "out" for what tests write), the program's survey module, the prompt
// double, and generated surveys opened in the window. The window is made in SetUp unless a test's
// fixture sets fensterBeimStart to false in its constructor and calls starten() itself.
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
        ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("daten")) && QDir().mkpath(path("out")));
        SetSettingsProgram(TSettingsProgram::MainProgram);
        SetProgramFolder(path("bin"));
        SetInstallFolder(path("bin"));
        TableForm = new TTableForm;
        if (fensterBeimStart)
            starten();
    }
    void TearDown() override {
        dlg.reset();
        delete TableForm;
        TableForm = nullptr;
    }
    // Creates the main window over a main settings file with `ini` (data folder: daten/).
    void starten(const QByteArray& ini = {}, const QString& argument = {}) {
        writeFile("bin/orvanto4.ini", "[data]\r\ndatapath=" + QFile::encodeName(path("daten")) + "\r\n" + ini);
        dlg = std::make_unique<THauptDlg>();
        dlg->SetKommandozeile(argument);
        dlg->show();
    }
    // A survey of `questions` questions and `answers` records of the types "awsmf" in daten/.
    QString survey(const QString& name, int answers, int questions = 4) {
        TSurveyGenerator g;
        g.typen = QStringLiteral("awsmf");
        g.fragen = questions;
        g.antworten = answers;
        const QString p = path("daten/" + name);
        QString error;
        EXPECT_TRUE(g.Generate(p, &error)) << error.toStdString();
        return p;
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

    bool fensterBeimStart = true;
    TestPrompt prompt{true};
    std::unique_ptr<THauptDlg> dlg;
};
