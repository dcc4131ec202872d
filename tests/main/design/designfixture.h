// A small survey for the design tests: questions of given types made through the survey database
// module, its answers database and answer records, in a temporary folder.
#pragma once
#include "testprompt.h"
#include "common/surveydb/tableform.h"
#include "qstringprint.h"
#include "tempdir.h"
#include "tooltest.h" // sqlite() for the tests

#include <QList>
#include <QStringList>
#include <QVariant>

class DesignTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new survey "umfrage.qdf" with one question per letter of `typen` (items "Antwort 1".."n"
    // for the choice types) and its answers database (none without questions); the module stays
    // connected.
    void makeSurvey(const QString& typen, int items = 3);
    // Appends an answer record with values by question number (null QVariant: no answer); returns
    // its RefNrA.
    qint64 addRecord(const QList<QVariant>& werte);
    int ref(int nr);
    QString feld(int nr) { return QStringLiteral("R%1").arg(ref(nr)); }
    QVariant q(const QString& sql, const QVariantList& params = {});
    QVariant a(const QString& sql, const QVariantList& params = {});

    TestPrompt prompt;
    TTableForm tf;
    QString qdf;
};
