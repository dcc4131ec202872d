// The start of the interview runner.
#include "interview/bsistarterform.h"

#include "common/base/prompt.h"
#include "common/launch/programstarter.h"
#include "common/launch/programtable.h"
#include "common/launch/startargument.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "interview/antwortform.h"
#include "interview/bg2form.h"
#include "interview/core/interviewstarter.h"
#include "interview/programmbericht.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {
// Runs one runner session: Starten finds the survey, oeffnen checks and opens it, and interviewen
// keeps the modal loop running until the form closes. Two flags set on the way, OrvantoStarten and
// Interviewmanager, tell the destructor which program comes next. Each step that fails skips the
// rest, but the end report is still made.
const char kBericht[] = "SCREEN_RUNNER_BERICHT";
}

TBSIstarterForm::TBSIstarterForm(TTableForm* tf, const QString& programmOrdner, QObject* parent)
    : TStartAblauf(tf, programmOrdner, parent) {}

// At most one of the two starts happens: the "IM*" branch leaves vonAufrufer false, so
// OrvantoStarten cannot be true together with Interviewmanager.
TBSIstarterForm::~TBSIstarterForm() {
    if (OrvantoStarten)
        HauptprogrammStarten(programmOrdner_, Fragebogenname);
    if (Interviewmanager) {
        const QString starter = ProgrammDatei(programmOrdner_, QStringLiteral("interview_launch"));
        if (IstStartbar(starter))
            TProgrammStarter::StarteLosgeloest(starter, {});
    }
}

void TBSIstarterForm::Starten() {
    const QString ini = iniDatei();
    Settings().IniEinlesen(ini, programmOrdner_);
    OrvantoStarten = false;
    Interviewmanager = false;
    const QStringList args = QCoreApplication::arguments();
    // Without an argument this is an empty string, which leads to the StartArgumentLesen branch.
    const QString roh = args.value(1);
    QString pfad;
    bool vonAufrufer = false;
    if (roh.contains(QLatin1String("IM*"))) {
        const TRunnerArgument r = RunnerArgumentLesen(roh);
        pfad = r.pfad;
        // If the named file is missing the flag stays false: the user is asked for a survey below
        // and the starter is not started again.
        Interviewmanager = QFileInfo(pfad).isFile();
    } else {
        const TStartArgument a = StartArgumentLesen(args, ini);
        pfad = a.path;
        vonAufrufer = a.existiert && a.vonAufrufer;
    }
    // A survey chosen by the user leaves OrvantoStarten false, since no caller waits for it.
    if (!QFileInfo(pfad).isFile()) {
        pfad = BefragungErfragen(kBericht);
    } else {
        OrvantoStarten = vonAufrufer;
    }
    Fragebogenname = pfad;
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile() && oeffnen(pfad))
        interviewen();
    ProgrammBericht(kBericht, OrvantoStarten      ? QStringLiteral("ende|orvanto4|") + Fragebogenname
                              : Interviewmanager ? QStringLiteral("ende|interview_launch")
                                                 : QStringLiteral("ende"));
}

bool TBSIstarterForm::oeffnen(const QString& pfad) {
    // Checked before the survey is opened, so a refused repetition never gets as far as the answer
    // file.
    if (InterviewTanWiederholung(pfad)) {
        AskUser(TanNichtErlaubtText(), mtWarning, mbOK);
        return false;
    }
    if (!tf_->BefragungZurArbeitOeffnen(pfad)) {
        AskUser(tf_->LastError(), mtWarning, mbOK);
        return false;
    }
    tf_->FragenEinlesen(false);
    // Ends without a message of its own; the answer file is not opened then.
    if (!tf_->FragenDBConnected())
        return false;
    tf_->OpenAntDatei(tf_->GetFragebogenDateiName(), tf_->FrageAnzahl());
    tf_->SetAllActive(true);
    return true;
}

void TBSIstarterForm::interviewen() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared before the form and so destroyed after it: the background still covers the monitor
    // while the form goes away. Both are locals, so the early return below removes them too.
    Tbg2form hintergrund;
    hintergrund.show();
    TAntwortForm_s form(tf_);
    form.fragebogenName = Fragebogenname;
    // Restored before the possible return, because override cursors stack and a missed restore
    // would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (!form.vorbereiten())
        return;
    ProgrammBericht(kBericht, QStringLiteral("interview|%1|%2").arg(form.Interview().FrageAnzahl()).arg(form.width()));
    // A test may ask for a page and a picture of it, then ends the interview.
    const int seite = qEnvironmentVariableIntValue("SCREEN_RUNNER_SEITE");
    if (!qEnvironmentVariable("SCREEN_RUNNER_BILD").isEmpty())
        QTimer::singleShot(qMax(300, qEnvironmentVariableIntValue("SCREEN_RUNNER_BILD_MS")), &form, [&form, seite] {
            // Reached as a respondent reaches it: a block shows its first row highlighted.
            form.Seite = qMax(0, seite - 1);
            // Goes on from the page before the wanted one: for page 3 Seite was set to 2. An unset
            // variable reads as 0 and is held at 0, the same start as for page 1.
            form.WeiterBtnClick();
            // The second delay lets the event loop lay out and paint the new page before the
            // picture is taken.
            QTimer::singleShot(400, &form, [&form] {
                FensterBild("SCREEN_RUNNER_BILD", &form);
                ProgrammBericht(kBericht, QStringLiteral("bild|%1x%2|%3")
                                              .arg(form.width())
                                              .arg(form.height())
                                              .arg(form.windowFlags().testFlag(Qt::FramelessWindowHint) ? 1 : 0));
                form.done(QDialog::Accepted);
            });
        });
    form.show();
    form.raise();
    form.activateWindow();
    RunModal(&form);
}
