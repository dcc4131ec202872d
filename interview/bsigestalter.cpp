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
const char kBericht[] = "SCREEN_DESIGNER_BERICHT";
}

TBSIStarter::TBSIStarter(TTableForm* tf, const QString& programmOrdner, QObject* parent)
    : QObject(parent), tf_(tf), programmOrdner_(programmOrdner), Timer1(new QTimer(this)) {
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TBSIStarter::tick);
}

TBSIStarter::~TBSIStarter() {
    if (OrvantoStarten)
        HauptprogrammStarten(programmOrdner_, Fragebogenname);
}

void TBSIStarter::FormShow() {
    Timer1->start(100);
}

void TBSIStarter::tick() {
    if (tag_ == 0) {
        tag_ = 1;
        Starten();
        Timer1->start(30);
        return;
    }
    DatenbankenSchliessen();
    QCoreApplication::quit();
}

void TBSIStarter::Starten() {
    OrvantoStarten = false;
    const QString ini = QDir(programmOrdner_).filePath(QStringLiteral("orvanto4.ini"));
    Settings().IniEinlesen(ini, programmOrdner_);
    const TStartArgument a = StartArgumentLesen(QCoreApplication::arguments(), ini);
    QString pfad = a.path;
    if (a.existiert) {
        OrvantoStarten = a.vonAufrufer;
    } else {
        ProgrammBericht(kBericht, QStringLiteral("frage"));
        if (AskUser(QStringLiteral("Soll jetzt eine Befragung geöffnet werden?"), mtConfirmation, mbYesNo) == mrYes)
            pfad = PromptOpenFileName(nullptr, QStringLiteral("Fragebogen wählen"), GetDatenPfad(ini),
                                      QStringLiteral("Orvanto Fragebogen (*.qdf)"));
        else
            pfad.clear();
    }
    Fragebogenname = pfad;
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
    tf_->ExtractList(QStringLiteral("props"), QStringLiteral("cfg"));
    {
        TAntwortForm_s vorschau(tf_);
        vorschau.SetSimulation(true);
        vorschau.fragebogenName = Fragebogenname;
        TOVBSIForm fenster(tf_, &vorschau);
        SetMainWindow(&fenster);
        QApplication::restoreOverrideCursor();
        // A test may ask for a picture of the window, which then closes.
        if (!qEnvironmentVariable("SCREEN_DESIGNER_BILD").isEmpty())
            QTimer::singleShot(qMax(500, qEnvironmentVariableIntValue("SCREEN_DESIGNER_BILD_MS")), &fenster, [&fenster] {
                FensterBild("SCREEN_DESIGNER_BILD", &fenster);
                ProgrammBericht(kBericht, QStringLiteral("bild|%1").arg(fenster.windowTitle()));
                fenster.done(QDialog::Accepted);
            });
        fenster.show();
        fenster.VorschauStarten();
        ProgrammBericht(kBericht, QStringLiteral("fenster|%1").arg(fenster.windowTitle()));
        RunModal(&fenster);
        fenster.done(QDialog::Accepted);
        SetMainWindow(nullptr);
    }
    tf_->ImportList(QStringLiteral("props"), QStringLiteral("cfg"), false);
}

void TBSIStarter::DatenbankenSchliessen() {
    if (!tf_)
        return;
    tf_->SetAllActive(false);
    tf_->AntwortenDBSchliessen();
    tf_->FragenDBSchliessen();
}
