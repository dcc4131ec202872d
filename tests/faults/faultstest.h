// Scaffolding of the fault tests: a fixture with a prompt double, a survey module and a small
// survey, and a look at the folder for files a failed write must not leave behind.
#pragma once
#include "common/surveydb/tableform.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QDir>
#include <QStringList>

class FaultTest : public TempDirTest {
protected:
    void SetUp() override {
        SetPrompt(&prompt);
        TableForm = &tf;
    }
    void TearDown() override {
        TableForm = nullptr;
        SetPrompt(nullptr);
    }
    // A survey "umfrage.qdf" with one question per letter and its answers database.
    QString survey(const QString& typen = QStringLiteral("af")) {
        const QString qdf = path(QStringLiteral("umfrage.qdf"));
        SurveyBuilder(tf).createTyped(qdf, typen);
        return qdf;
    }
    // The files of the test's folder (hidden ones included), sorted.
    QStringList dateien(const QString& unter = {}) const {
        QStringList l = QDir(path(unter)).entryList(QDir::Files | QDir::Hidden | QDir::System);
        l.sort();
        return l;
    }

    TestPrompt prompt;
    TTableForm tf;
};
