// The survey a benchmark generates first: `fragen` questions of mixed types (the generator's
// default letters unless `typen` names others) and `antworten` answer records at `qdf`. Prints what
// was generated and how long it took; false with the reason printed when it failed.
#pragma once
#include "common/surveydb/surveygenerator.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

inline bool BenchSurvey(const QString& qdf, int fragen, qint64 antworten, const QString& typen = {}) {
    QElapsedTimer t;
    t.start();
    TSurveyGenerator gen;
    if (!typen.isEmpty())
        gen.typen = typen;
    gen.fragen = fragen;
    gen.antworten = antworten;
    QString err;
    if (!gen.Generate(qdf, &err)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(err));
        return false;
    }
    std::printf("generated %d questions, %lld answer records in %lld ms\n", fragen, static_cast<long long>(antworten),
                static_cast<long long>(t.elapsed()));
    return true;
}
