// The evaluation window on a small survey in a test folder: the survey module and the counting
// form of the program, the prompt double, German numbers, and answer records by question number.
#pragma once
#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "main/eval/window/auswertform.h"
#include "platform/ui/modalresponder.h"
#include "qstringprint.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QLocale>

class TDokuSeite;

#include <memory>
#include <optional>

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
    // Chooses the tab of page `seite` (TAuswertform::Seite...); the window changes its page as the
    // tab bar reports the choice.
    static void seiteWaehlen(TAuswertform& f, int seite);
    // Chooses the tab of page `seite` and lets the events it posted run.
    void seiteZeigen(TAuswertform& f, int seite);
    // The data folder of the settings is "daten/" of the test folder until the test ends.
    void datenOrdnerImTest();
    // The window on the documentation page, its picture drawn.
    TDokuSeite& dokuSeite();
    // Answers the picture-name dialog with `name` and OK, any other dialog with cancel.
    static ModalResponder bildnameAntwort(const QString& name);

    TestPrompt prompt{true};
    TTableForm tf;
    std::unique_ptr<SurveyBuilder> sb;
    std::unique_ptr<TZaehlForm> zaehl;
    std::unique_ptr<TAuswertform> w;
    QString qdf;
    QLocale vorher;

private:
    std::optional<QString> altDaten_;
};
