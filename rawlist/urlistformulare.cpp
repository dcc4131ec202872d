// The raw-data list's "Formulare": the paper layout in reprint mode for the survey's records.
#include "common/layoutview/formulargestaltung.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/aussersicht.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"
#include "rawlist/urlistdlg.h"

#include <QApplication>

void TUrlistDlg::DSbtnClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!tf_ || !tf_->GetFragenTableBenannt() || tf_->CheckValid() != 0) {
        QApplication::restoreOverrideCursor();
        return;
    }
    TFormularGestaltungsForm form(*tf_, TGestaltungsProgramm::Rohdatenliste, this);
    // Deliberate: the settings file holds what was set since the list opened (the export settings
    // among them): it goes into the survey first, so that writing the survey's settings out for
    // the layout brings back that state, not the one of the start. A file that cannot be stored
    // is left as it is.
    if (tf_->ImportPropsLists(false))
        tf_->ExtractList(SurveySchema::TblProps, SurveySchema::ExtConfig);
    form.HeaderEd = tf_->GetInfo(QStringLiteral("Header"));
    form.mainHandle = this;
    // The window is out of sight while the layout is open; it comes back at the top of the screen
    // and the questions are read again, also when the layout ends by an error.
    struct Zurueck {
        TUrlistDlg* dlg;
        TTableForm* tf;
        ~Zurueck() {
            PlaceWindow(dlg, QPoint(dlg->frameGeometry().x(), 0));
            tf->FragenEinlesen(false);
        }
    } zurueck{this, tf_};
    const TAusserSicht weg(this);
    form.SetReprint(true);
    const QString cfg = tf_->GetConfigName();
    form.SetPapierformat_X(ReadIniString(cfg, QStringLiteral("print"), QStringLiteral("paper"), QStringLiteral("9")));
    form.SetOrientierung_X(
        ReadIniString(cfg, QStringLiteral("print"), QStringLiteral("Format"), QStringLiteral("portrait")).toLower());
    QApplication::restoreOverrideCursor();
    RunModal(&form);
}
