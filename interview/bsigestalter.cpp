// The start of the screen interview designer.
#include "interview/bsigestalter.h"

#include "common/base/prompt.h"
#include "common/launch/startargument.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "interview/antwortform.h"
#include "interview/ovbsiform.h"
#include "interview/programmbericht.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {
// Runs one design session: Starten finds and opens the survey, gestalten holds the modal design
// window, and the destructor hands over to the main program. OrvantoStarten and Fragebogenname
// carry the outcome from Starten to the destructor, so they must stay untouched in between.
const char kBericht[] = "SCREEN_DESIGNER_BERICHT";
}

TBSIStarter::TBSIStarter(TTableForm* tf, const QString& programmOrdner, QObject* parent)
    : TStartAblauf(tf, programmOrdner, parent) {}

// The flag is set before the survey is opened, so a survey that fails to open or is not valid
// still leads back to the caller.
TBSIStarter::~TBSIStarter() {
    if (OrvantoStarten)
        HauptprogrammStarten(programmOrdner_, Fragebogenname);
}

void TBSIStarter::Starten() {
    OrvantoStarten = false;
    const QString ini = iniDatei();
    Settings().IniEinlesen(ini, programmOrdner_);
    const TStartArgument a = StartArgumentLesen(QCoreApplication::arguments(), ini);
    QString pfad = a.path;
    if (a.existiert) {
        OrvantoStarten = a.vonAufrufer;
    } else {
        pfad = BefragungErfragen(kBericht);
    }
    Fragebogenname = pfad;
    // Without a path, or with one that names no file, control goes straight to the end report.
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile()) {
        if (!tf_->BefragungZurArbeitOeffnen(pfad)) {
            AskUser(tf_->LastError(), mtWarning, mbOK);
        } else {
            tf_->FragenEinlesen(false);
            tf_->OpenAntDatei(tf_->GetFragebogenDateiName(), tf_->FrageAnzahl());
            tf_->SetAllActive(true);
            if (tf_->GetFragenTableBenannt() && tf_->CheckValid() == 0)
                gestalten();
            else
                ProgrammBericht(kBericht, QStringLiteral("ungueltig"));
        }
    }
    ProgrammBericht(kBericht, OrvantoStarten ? QStringLiteral("ende|orvanto4|") + Fragebogenname : QStringLiteral("ende"));
}

void TBSIStarter::gestalten() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Paired with the ImportList at the end: the settings are taken out of the survey for the
    // session and put back after the inner block, when both windows are already destroyed.
    tf_->ExtractList(QStringLiteral("props"), QStringLiteral("cfg"));
    {
        // Declared before the design window, which holds a pointer to it and is therefore
        // destroyed first.
        TAntwortForm_s vorschau(tf_);
        vorschau.SetSimulation(true);
        vorschau.fragebogenName = Fragebogenname;
        TOVBSIForm fenster(tf_, &vorschau);
        SetMainWindow(&fenster);
        QApplication::restoreOverrideCursor();
        // A test may ask for a picture of the window, which then closes.
        if (!qEnvironmentVariable("SCREEN_DESIGNER_BILD").isEmpty())
            QTimer::singleShot(qMax(500, qEnvironmentVariableIntValue("SCREEN_DESIGNER_BILD_MS")), &fenster, [&fenster] {
                // The window is the timer's context, so this does not run once the window is gone.
                FensterBild("SCREEN_DESIGNER_BILD", &fenster);
                ProgrammBericht(kBericht, QStringLiteral("bild|%1").arg(fenster.windowTitle()));
                fenster.done(QDialog::Accepted);
            });
        fenster.show();
        fenster.VorschauStarten();
        ProgrammBericht(kBericht, QStringLiteral("fenster|%1").arg(fenster.windowTitle()));
        RunModal(&fenster);
        fenster.done(QDialog::Accepted);
        // Cleared while the window still exists, so that no pointer to a dead local stays
        // registered.
        SetMainWindow(nullptr);
    }
    tf_->ImportList(QStringLiteral("props"), QStringLiteral("cfg"), false);
}
