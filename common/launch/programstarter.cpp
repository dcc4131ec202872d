// Program launcher: hand-over, closing of the survey, detached start, browser delay notice.
#include "common/launch/programstarter.h"

#include "common/launch/handoverfile.h"
#include "common/launch/launchargument.h"
#include "common/launch/programtable.h"
#include "platform/shell/prozessstart.h"

#include <QDateTime>
#include <QFileInfo>

// Starts a satellite program by number and reports how far it got. ProgrammStarten finds the
// executable, writes the hand-over, has the survey closed and only then starts the process through
// the replaceable starter_. Each failure returns at once, so the outcome tells whether the survey
// is still open.
TProgrammStarter::TProgrammStarter(TStartUmgebung umgebung)
    : umgebung_(std::move(umgebung)), starter_(&TProgrammStarter::StarteLosgeloest) {}

bool TProgrammStarter::StarteLosgeloest(const QString& program, const QStringList& args) {
    return LosgeloestStarten(program, args);
}

TStartErgebnis TProgrammStarter::ProgrammStarten(int nummer, const QString& surveyPath) {
    TStartErgebnis r;
    r.programm = ProgrammNameVonNummer(nummer);
    const QString datei = ProgrammDatei(umgebung_.programFolder, r.programm);
    // A number without a program gives an empty path, which also ends here.
    if (!QFileInfo(datei).isFile()) {
        r.ausgang = TStartErgebnis::ProgrammFehlt;
        return r;
    }

    const bool mitSurvey = !surveyPath.isEmpty() && QFileInfo(surveyPath).isFile();
    r.argument = StartArgumentBilden(mitSurvey ? surveyPath : QString());
    if (mitSurvey) {
        QString fehler;
        // Called even with paramFile off, because it also removes the browser-start marker.
        if (!ParameterDateiSchreiben(umgebung_.handOverFolder, QStringLiteral("param"),
                                     umgebung_.computerName, surveyPath, umgebung_.paramFile,
                                     umgebung_.tempFolder, QDateTime::currentDateTime(), &fehler)) {
            r.ausgang = TStartErgebnis::ParameterDateiFehler;
            r.fehler = fehler;
            return r;
        }
    }
    // Must stay after the hand-over, whose failure leaves the survey open, and before the start,
    // so that the new program meets released databases.
    if (schliessen_)
        schliessen_();

    if (!IstStartbar(datei) || !starter_(datei, {r.argument})) {
        r.ausgang = TStartErgebnis::StartFehler;
        r.shellCode = IstStartbar(datei) ? 0 : 5;
        return r;
    }
    r.ausgang = TStartErgebnis::Gestartet;

    if (IstWebFormDesigner(nummer)) {
        const QString warte =
            ProgrammDatei(umgebung_.programFolder, QString::fromLatin1(BrowserWarteProgramm));
        // The notice is optional: if it is missing or fails to start, the result stays Gestartet.
        if (IstStartbar(warte))
            starter_(warte, {r.programm});
    }
    return r;
}
