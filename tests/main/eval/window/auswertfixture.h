// The evaluation window on a small survey in a test folder: the survey module and the counting
// form of the program, the prompt double, German numbers, and answer records by question number.
#pragma once
#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "main/eval/window/auswertform.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QLocale>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class AuswertTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A survey "umfrage.qdf" with one question per type letter (choice items "Antwort 1".."n").
    void umfrage(const QString& typen, int items = 4);
    // The window, prepared for the survey at `stufe`; its first count is done.
    TAuswertform& fenster(int stufe = 4);
    // Lets posted events run.
    void ereignisse();

    TestPrompt prompt{true};
    TTableForm tf;
    std::unique_ptr<SurveyBuilder> sb;
    std::unique_ptr<TZaehlForm> zaehl;
    std::unique_ptr<TAuswertform> w;
    QString qdf;
    QLocale vorher;
};
