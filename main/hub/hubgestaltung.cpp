// The main window's paper layout command (tile 4, "&Druck-Formular" and the start action "druck").
#include "common/layoutview/formulargestaltung.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "main/hub/hauptdlg.h"

#include <QApplication>
#include <QToolButton>

void THauptDlg::GestaltBtnClick() {
    const bool druck = Startaktion == QStringLiteral("druck");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (surveyGueltig()) {
        // The survey's stored style goes to <survey>.cfg for the window and comes back afterwards.
        TableForm->ExtractList(SurveySchema::TblProps, SurveySchema::ExtConfig);
        TFormularGestaltungsForm form(*TableForm, TGestaltungsProgramm::Hauptprogramm, this);
        form.HeaderEd = TableForm->GetInfo(QStringLiteral("Header"));
        form.mainHandle = this;
        form.SetGestaltungErlaubt(GestaltBtn->property("tag").toInt() == 1);
        form.fSchulung = Startmodus == QStringLiteral("sman");
        form.fNurDruck = druck;
        form.fKopienVorgabe = druck ? qMax(1, Druckanzahl) : 1;
        QApplication::restoreOverrideCursor();
        FensterModalZeigen(&form);
        TableForm->ImportList(SurveySchema::TblProps, SurveySchema::ExtConfig, true);
    } else {
        QApplication::restoreOverrideCursor();
    }
    if (druck && Startmodus == QStringLiteral("sman"))
        close();
}
