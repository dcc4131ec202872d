// The interview programs' start-up.
#include "interview/startablauf.h"

#include "common/base/prompt.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "interview/programmbericht.h"
#include "platform/ui/modalresponder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

// Runs a program in two ticks of one single-shot timer: FormShow arms it, the first tick calls
// Starten, the second closes the databases and quits the message loop. tag_ tells the two ticks
// apart. BefragungErfragen and iniDatei are helpers for the start routines of derived classes.
TStartAblauf::TStartAblauf(TTableForm* tf, const QString& programmOrdner, QObject* parent)
    : QObject(parent), tf_(tf), programmOrdner_(programmOrdner), Timer1(new QTimer(this)) {
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TStartAblauf::tick);
}

void TStartAblauf::FormShow() {
    Timer1->start(100);
}

void TStartAblauf::tick() {
    if (tag_ == 0) {
        tag_ = 1;
        Starten();
        // Armed after Starten has returned, so the databases stay open however long the program's
        // window runs inside it.
        Timer1->start(30);
        return;
    }
    DatenbankenSchliessen();
    QCoreApplication::quit();
}

QString TStartAblauf::iniDatei() const {
    return QDir(programmOrdner_).filePath(QStringLiteral("orvanto4.ini"));
}

QString TStartAblauf::BefragungErfragen(const char* bericht) {
    ProgrammBericht(bericht, QStringLiteral("frage"));
    if (AskUser(QStringLiteral("Soll jetzt eine Befragung geöffnet werden?"), mtConfirmation, mbYesNo) != mrYes)
        return {};
    return PromptOpenFileName(nullptr, QStringLiteral("Fragebogen wählen"), Settings().DataFolder,
                              QStringLiteral("Orvanto Fragebogen (*.qdf)"));
}

void TStartAblauf::DatenbankenSchliessen() {
    if (!tf_)
        return;
    // The tables are deactivated before the two databases are closed.
    tf_->SetAllActive(false);
    tf_->AntwortenDBSchliessen();
    tf_->FragenDBSchliessen();
}
