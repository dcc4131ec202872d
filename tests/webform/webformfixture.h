// Surveys and set-ups of the web form tests: the hostile fixture survey (texts that break scripts
// and pages when put in unescaped, a scale without zero, a drop-down, a hidden question, items
// named "NN", a question without items, a date field, sections with jumps), and a form object on
// the installation in the build's program folder.
#pragma once
#include "common/surveydb/tableform.h"
#include "webform/core/webformular.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The question text that must arrive in the alerts as typed.
inline const QString HostileText = QStringLiteral("Sag \"Hallo\" \\ zu </script> und %41 <?php echo 1; ?>");

// Question numbers of the hostile survey.
namespace Hostile {
enum : int {
    Einfach = 1,      // single choice, hostile text, heading "Teil II"
    SkalaOhneNull = 2, // scale -2..2, numbered, without zero
    Mehrfach = 3,     // multiple choice Rad / Bus / Bahn, heading "Thema BMX"
    DropDown = 4,     // single choice shown as drop-down, heading "Nutzung des ÖPNV"
    Versteckt = 5,    // hidden free text
    Zahl = 6,         // number 1,5 .. 99,5 with one decimal, heading "Zahlen"
    Liste = 7,        // free text answered from a list with hostile values
    OhneItems = 8,    // single choice without items
    Ungueltig = 9,    // type M
    Datum = 10,       // one-line free text with the calendar date field, heading "Schluss"
    MitNN = 11,       // single choice "eins", "NN", "drei"
    Absteigend = 12,  // labelled scale 1..5, descending
    Anzahl = 12
};
}

// Writes the hostile survey at `qdf` (questions database only) and leaves `tf` connected to it.
void HostileSurvey(TTableForm& tf, const QString& qdf);

// Options for the hostile survey: sections (four, the salutation a tab of its own) and the jump of
// question 1, answer a, to section 3.
void HostileAbschnitte(Webform::TFormularOptionen& o);

// Collection point settings of a static form (class p) or a server template (class v) on `url`.
TDspInfo StatischeDsp(const QString& url, const QString& klasse = QStringLiteral("p"));
TDspInfo ServerDsp(const QString& url);

// The installation the tests use: the build's program folder.
QString TestProgrammOrdner();

// Whether headless Chromium and python3 are there for the browser tests; `fehlt` names the first
// that is missing.
bool FormBrowserDa(QString* fehlt);
// Loads `url` in headless Chromium (tests/webform/formbrowser.py) and runs the steps there; with a
// `geraet` the browser emulates that phone. A browser that fails and every console error are test
// failures. The browser's answer: results, alerts, requests, final address.
QJsonObject FormBrowserFahren(const QString& url, const QJsonArray& schritte, const QJsonObject& geraet = {});
