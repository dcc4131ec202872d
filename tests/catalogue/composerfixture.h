// The composer's tests: the survey module the composer works on, a program folder whose settings
// name the data folder, answers to every question asked.
#pragma once
#include "common/surveydb/tableform.h"
#include "tempdir.h"
#include "testprompt.h"

class ComposerFixture : public TempDirTest {
protected:
    void SetUp() override {
        TableForm = &tf;
        writeFile("bin/orvanto4.ini", ("[data]\r\ndatapath=" + path("daten") + "/\r\n").toUtf8());
    }
    void TearDown() override { TableForm = nullptr; }
    TTableForm tf;
    TestPrompt prompt{true};
};
