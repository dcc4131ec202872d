// The main window's commands for entering answers: list data entry (tile 6) and the CSV import.
#include "common/surveydb/tableform.h"
#include "main/hub/antwortformneu.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/wizimportdata.h"
#include "platform/ui/aussersicht.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QFileInfo>

void THauptDlg::FensterModalZeigen(QDialog* fenster) {
    // The main window is out of sight while the window is open and comes back afterwards, also
    // when the window ends by an error.
    struct Zurueck {
        THauptDlg* haupt;
        ~Zurueck() { haupt->KachelnAktualisieren(); }
    } zurueck{this};
    const TAusserSicht weg(this);
    RunModal(fenster);
}

void THauptDlg::AendernBtnClick() {
    if (!surveyGueltig())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TableForm->SetFragenActive(true);
    TableForm->OpenAntDatei(TableForm->GetFragebogenDateiName(), TableForm->MerkmalAnzahl());
    TAntwortFormNeu form(this);
    QApplication::restoreOverrideCursor();
    FensterModalZeigen(&form);
}

void THauptDlg::CsvImportStarten() {
    if (!surveyOffen())
        return;
    TableForm->FragenEinlesen(false);
    TWizImportData wizard(*TableForm, this);
    const QFileInfo survey(TableForm->GetFragebogenDateiName());
    wizard.SetVorgabe(survey.path() + QLatin1Char('/') + survey.completeBaseName() + QStringLiteral(".asc"));
    RunModal(&wizard);
    KachelnAktualisieren();
}
