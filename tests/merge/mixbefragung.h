// The small surveys the merge tests join: one question per type letter (three items each), an
// answers database and `saetze` records.
#pragma once
#include "common/surveydb/tableform.h"
#include "surveybuilder.h"

#include <QString>

inline QString MixBefragungAnlegen(const QString& qdf, const QString& typen, int saetze) {
    TTableForm tf;
    SurveyBuilder b(tf);
    QList<TestFrage> fragen;
    for (QChar t : typen)
        fragen.append(TestFrage{t, 3});
    b.create(qdf, fragen);
    b.createAnswers();
    for (int i = 1; i <= saetze; ++i)
        b.addRecord({i % 3 + 1, i});
    tf.BefragungSchliessen();
    return qdf;
}
