// Shared scaffolding of the data-operation tests: a prompt that answers as told, and a fixture that
// builds a small survey (questions through FrageAnhaengen, an answers database, answer records)
// in a temporary folder.
#pragma once
#include "answeringprompt.h"
#include "common/base/prompt.h"
#include "common/surveydb/tableform.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QStringList>
#include <QVariant>

class DataTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new survey "umfrage.qdf" with one question per letter of `typen` (items "eins".."n" for the
    // choice types), and its answers database.
    void makeSurvey(const QString& typen, int items = 3);
    // Appends an answer record: values by question number (null QVariant: empty), mark and source.
    // Returns its RefNrA.
    qint64 addRecord(const QList<QVariant>& werte, const QVariant& mark = 0, int quelle = 8,
                     const QString& time = {});
    // Stores a free text of question `nr` for the record (answer field set to 1 unless `setAnswer`
    // is false).
    void addText(qint64 refNrA, int nr, const QString& text, bool setAnswer = true);
    int ref(int nr);                       // RefNrQ of question nr
    QString feld(int nr) { return QStringLiteral("R%1").arg(ref(nr)); }
    QVariant q(const QString& sql, const QVariantList& params = {});  // scalar on the questions db
    QVariant a(const QString& sql, const QVariantList& params = {});  // scalar on the answers db
    // Runs sqlite3 on a file and returns its output (skips the test when the tool is missing).
    QString sqlite(const QString& file, const QString& command);

    AnsweringPrompt prompt;
    TTableForm tf;
    QString qdf;
};
