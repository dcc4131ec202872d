// The registration check's word for a survey the collection point does not hold: its German and
// its English reply both give "#4 Fehler - Befragung unbekannt!" in the main program, so that the
// connection check marks the survey as no longer registered; a reply that says the survey exists
// is shown as it came.
#include "dsptestbase.h"
#include "qstringprint.h" // readable QString values in failure messages

namespace {

using Program = TSettingsProgram;

class DspUnbekannt : public DspTestBase {};

} // namespace

TEST_F(DspUnbekannt, TheCollectionPointsWordForAnUnknownSurvey) {
    const QString unbekannt = QStringLiteral("#4 Fehler - Befragung unbekannt!");
    struct Fall {
        Program program;
        QString antwort;
        QString ergebnis; // empty: the reply as it came
    } faelle[] = {
        {Program::MainProgram, "Die Befragung existiert nicht.", unbekannt},
        {Program::MainProgram, "Error: survey does not exist", unbekannt},
        {Program::MainProgram, "Error: The survey doesn't exist!", unbekannt},
        {Program::MainProgram, "Survey Does Not Exist", unbekannt},
        {Program::MainProgram, "Fehler: Survey exists, wrong password", {}},
        {Program::MainProgram, "Error: survey already exists", {}},
        // The satellites' client knows only the German word.
        {Program::Satellite, "Die Befragung existiert nicht.", unbekannt},
        {Program::Satellite, "Error: survey does not exist", {}},
    };
    for (const Fall& f : faelle) {
        dsp_->script("ovholen.php", {{"body", f.antwort}});
        TDSPConnect c = client(f.program);
        EXPECT_EQ(c.CheckIfAngemeldet(kName, kPw, kSpw), f.ergebnis.isEmpty() ? f.antwort : f.ergebnis)
            << f.antwort.toStdString() << (f.program == Program::MainProgram ? " (main program)" : " (satellite)");
    }
}
