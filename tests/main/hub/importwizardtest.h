// The import data wizard's tests: a survey of a single choice, a scale from -2 and a free question
// with its answers database, read by the test's survey module, and the wizard shown over it.
#pragma once
#include "common/surveydb/tableform.h"
#include "main/hub/csvvorschaumodel.h"
#include "main/hub/wizimportdata.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <memory>

class ImportWizard : public TempDirTest {
protected:
    void SetUp() override {
        TableForm = &tf;
        TestFrage a{QLatin1Char('a'), 3, QStringLiteral("rot\r\ngrün\r\nblau\r\n")};
        TestFrage s{QLatin1Char('s'), 5, QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n")};
        s.minskala = -2;
        TestFrage f{QLatin1Char('f'), 1};
        b.create(path("w.qdf"), {a, s, f});
        b.createAnswers();
        ASSERT_TRUE(tf.FragenEinlesen(false));
        wiz = std::make_unique<TWizImportData>(tf);
        wiz->show();
    }
    void TearDown() override {
        wiz.reset();
        TableForm = nullptr;
    }
    QString anzahl() const { return sqlite(path("w.qda"), QStringLiteral("SELECT count(*) FROM answers")); }
    QString vorschau(int r, int c) const { return wiz->Vorschau->index(r, c).data().toString(); }

    TestPrompt prompt{true};
    TTableForm tf;
    SurveyBuilder b{tf};
    std::unique_ptr<TWizImportData> wiz;
};
