// The registration check's word for a survey the collection point does not hold: in the main
// program a reply with "existiert nicht" or with "exist" gives "#4 Fehler - Befragung unbekannt!",
// so that the connection check marks the survey as no longer registered; the satellites' client
// takes only the German word. Any other reply is shown as it came.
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
        {Program::MainProgram, "Fehler: Survey exists, wrong password", unbekannt},
        {Program::MainProgram, "Error: survey already exists", unbekannt},
        // The word as it stands: "Exist" is not "exist".
        {Program::MainProgram, "Survey Does Not Exist", {}},
        {Program::MainProgram, "Fehler: falsches Passwort", {}},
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
