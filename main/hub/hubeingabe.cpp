// The main window's commands for entering answers: list data entry (tile 6) and the CSV import.
#include "common/surveydb/tableform.h"
#include "main/hub/antwortformneu.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/wizimportdata.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QFileInfo>

void THauptDlg::FensterModalZeigen(QDialog* fenster) {
    // The main window leaves the screen while the window is open and comes back afterwards, also
    // when the window ends by an error.
    const int oben = y();
    move(x(), -frameGeometry().height());
    struct Zurueck {
        THauptDlg* haupt;
        int oben;
        ~Zurueck() {
            haupt->move(haupt->x(), oben);
            haupt->KachelnAktualisieren();
        }
    } zurueck{this, oben};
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
