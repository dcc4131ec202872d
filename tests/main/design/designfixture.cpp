// Survey fixture of the design tests.
#include "designfixture.h"

#include "surveybuilder.h"

// Installs the fixture's own prompt and survey module as the global ones before a test and clears
// both afterwards, so that no global pointer to a destroyed fixture stays behind. The helpers
// build and query that same module.
void DesignTest::SetUp() {
    SetPrompt(&prompt);
    TableForm = &tf;
}

void DesignTest::TearDown() {
    TableForm = nullptr;
    SetPrompt(nullptr);
}

void DesignTest::makeSurvey(const QString& typen, int items) {
    qdf = path(QStringLiteral("umfrage.qdf"));
    // ASSERT_TRUE leaves only this function, so the calling test goes on after a failure here.
    if (typen.isEmpty()) {
        ASSERT_TRUE(tf.FragebogenNeu(qdf, false)) << tf.LastError().toStdString();
        return;
    }
    SurveyBuilder(tf).createTyped(qdf, typen, items);
}

qint64 DesignTest::addRecord(const QList<QVariant>& werte) {
    return SurveyBuilder(tf).addRecord(werte);
}

int DesignTest::ref(int nr) {
    return SurveyBuilder(tf).ref(nr);
}

QVariant DesignTest::q(const QString& sql, const QVariantList& params) {
    return tf.FragenDB().scalar(sql, params);
}

QVariant DesignTest::a(const QString& sql, const QVariantList& params) {
    return tf.AntwortenDB().scalar(sql, params);
}
