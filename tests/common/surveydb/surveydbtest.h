// Fixtures of the survey database tests, over the prompt double and the survey builder of
// tests/support: SurveyTest for tests that make their own modules, DataTest for tests over one
// module that is also the program's module (TableForm).
#pragma once
#include "common/base/prompt.h"
#include "common/surveydb/tableform.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QStringList>
#include <QVariant>

class SurveyTest : public TempDirTest {
protected:
    void SetUp() override { SetPrompt(&prompt); }
    void TearDown() override { SetPrompt(nullptr); }

    // Creates survey `name` with these questions (numbers 1..n); `tf` stays connected.
    QString makeSurvey(TTableForm& tf, const QString& name, const QList<TestFrage>& fragen) {
        const QString qdf = path(name);
        SurveyBuilder(tf).create(qdf, fragen);
        return qdf;
    }

    TestPrompt prompt;
};

class DataTest : public SurveyTest {
protected:
    void SetUp() override {
        SurveyTest::SetUp();
        TableForm = &tf;
    }
    void TearDown() override {
        TableForm = nullptr;
        SurveyTest::TearDown();
    }

    // A new survey "umfrage.qdf" with one question per letter of `typen` and its answers database.
    void makeSurvey(const QString& typen, int items = 3) {
        qdf = path(QStringLiteral("umfrage.qdf"));
        build.createTyped(qdf, typen, items);
    }
    qint64 addRecord(const QList<QVariant>& werte, const QVariant& mark = 0, int quelle = 8, const QString& time = {}) {
        return build.addRecord(werte, mark, quelle, time);
    }
    void addText(qint64 refNrA, int nr, const QString& text, bool setAnswer = true) {
        build.addText(refNrA, nr, text, setAnswer);
    }
    int ref(int nr) { return build.ref(nr); }
    QString feld(int nr) { return build.feld(nr); }
    QVariant q(const QString& sql, const QVariantList& params = {}) { return tf.FragenDB().scalar(sql, params); }
    QVariant a(const QString& sql, const QVariantList& params = {}) { return tf.AntwortenDB().scalar(sql, params); }

    TTableForm tf;
    SurveyBuilder build{tf};
    QString qdf;
};
