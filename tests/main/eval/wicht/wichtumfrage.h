// The weighting wizard's small test survey: a single choice (A) and a scale (B) of four items each,
// 200 records spread over their cells, open on the test's survey module, the colour scheme set, the
// program folder restored afterwards.
#pragma once
#include "main/eval/wicht/wichtwizard.h"

#include "common/base/pathutils.h"
#include "common/controls/colorscheme.h"
#include "common/surveydb/tableform.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

#include <memory>

class WichtUmfrageTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        InitColorScheme();
        altProgramm_ = ProgramFolder();
        TableForm = &tf;
        sb = std::make_unique<SurveyBuilder>(tf);
        qdf = path(QStringLiteral("umfrage.qdf"));
        sb->createTyped(qdf, QStringLiteral("as"), 4);
        tf.AntwortenDB().exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 200; ++i)
            sb->addRecord({1 << (i % 4), i % 4 + 1});
        tf.AntwortenDB().exec(QStringLiteral("COMMIT"));
        tf.BefragungSchliessen();
        ASSERT_TRUE(tf.BefragungOeffnen(qdf));
    }
    void TearDown() override {
        wiz.reset();
        tf.BefragungSchliessen();
        TableForm = nullptr;
        SetProgramFolder(altProgramm_);
        TempDirTest::TearDown();
    }
    // The wizard on the survey, started and shown.
    TWichtWizard& starten() {
        wiz = std::make_unique<TWichtWizard>(nullptr, &tf);
        EXPECT_TRUE(wiz->Starten());
        wiz->show();
        return *wiz;
    }

    TestPrompt prompt{true};
    TTableForm tf;
    std::unique_ptr<SurveyBuilder> sb;
    std::unique_ptr<TWichtWizard> wiz;
    QString qdf;

private:
    QString altProgramm_;
};
