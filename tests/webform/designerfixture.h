// The scaffolding of the designer's window tests: a program folder of its own (the installation
// linked in from the build, a server list pointing at the collection point double, stubs for the
// programs the designer starts), a copy of the example survey, the prompt double, the one DSP client,
// and the designer window opened as the main program would open it.
#pragma once
#include "common/dsp/dspconnect.h"
#include "common/surveydb/tableform.h"
#include "designertest.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "webform/designer/ovhtmlform.h"

#include <QDialog>
#include <QJsonArray>
#include <functional>
#include <memory>

namespace Webform {
class TAnmeldWiz;
}

// The scripts the collection point double was asked for, in order.
QStringList Skripte(const QJsonArray& requests);

// Sets the registration wizard up for a collection point of type 30 at `adresse` in provision mode
// "v", the survey named "Umfrage_DSP" there, with no pause after the registration.
void AnmeldWizEinrichten(Webform::TAnmeldWiz& w, const QString& adresse);

// Takes the registration wizard through its pages with the person "Jo Meier" and the passwords
// "befrag1" and "server1", and ends it after the registration.
void AnmeldungDurchlaufen(Webform::TAnmeldWiz& w);

class DesignerTest : public TempDirTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The program folder; the survey copies; the record folder of the program stubs.
    QString bin() const { return path("bin"); }
    QString daten() const { return path("daten"); }
    QString stubs() const { return path("stubs"); }
    // Copies the example survey into the data folder under `name` (".qdf" added) and returns its path.
    QString beispiel(const QString& name = QStringLiteral("Beispiel"));
    // Puts the argument stub into the program folder as `programm`.
    void stub(const QString& programm);
    // Writes the server list of the program folder.
    void serverliste(const QStringList& zeilen);

    // Creates the window with `argument` as the program's first argument, shows it and lets its start
    // timer open the survey.
    Webform::TOVHtmlForm& fenster(const QString& argument = QString());
    // Builds the window as the program's main() does (option dialogs, the main window, the layout's
    // forms with the web profile) on `befragung`, shows it and lets its start timer open the survey.
    Webform::TOVHtmlForm& wieProgrammStarten(const QString& befragung);
    // Closes the window as the user does and destroys it (the restart of the main program happens then).
    void schliessen();

    static TDspDouble* dsp_;
    TestPrompt prompt{true};
    TTableForm tf;
    TDSPConnect dsp{TSettingsProgram::Satellite};
    std::unique_ptr<Webform::TOVHtmlForm> form;
};

// The dialog of type T among the responder's dialogs, or null.
template <typename T>
T* alsDialog(QDialog* d) {
    return qobject_cast<T*>(d);
}
