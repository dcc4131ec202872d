// Shared scaffolding of the survey database tests: a prompt that answers as told and records what
// it was asked, and a fixture that builds small surveys in a temp folder.
#pragma once
#include "answeringprompt.h"
#include "common/base/prompt.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QStringList>

struct TestFrage {
    QChar typ;
    int items = 0;
    QString itemsText; // lines separated by "\r\n"
    bool sonstiges = false;
    int minskala = 1;
    bool descending = false;
    QString shortItems;
    int status = 0;
    QString frage = QStringLiteral("Frage");
    QString kurztext;
};

class SurveyTest : public TempDirTest {
protected:
    void SetUp() override { SetPrompt(&prompt); }
    void TearDown() override { SetPrompt(nullptr); }

    // Creates a survey with these questions (numbers 1..n) and closes nothing: `tf` stays connected.
    QString makeSurvey(TTableForm& tf, const QString& name, const QList<TestFrage>& fragen);
    // Runs sqlite3 on a file; the output of the command.
    static QString sqlite(const QString& file, const QString& command);

    AnsweringPrompt prompt;
};
