/*
 * Holds one open survey and at most one evaluation window, working through the global TableForm.
 * Oeffnen closes the survey before, opens and reads the new one and has its evaluation lists
 * written to side files; AuswertZeilen reads the lines back from the .qal file, Anwenden passes
 * one to the window and Bild returns its chart. A non-empty qdf_ is what marks a survey as open,
 * so it is set only after opening and reading have succeeded. The window is freed before its
 * survey is closed.
 */
#include "present/host/auswerthost.h"

#include "common/base/textfile.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "main/eval/window/auswertform.h"
#include "common/base/pathutils.h"

#include <QFileInfo>
#include "common/controls/tabsetx.h"

#include <QFrame>
#include <QToolButton>

TAuswertHost::TAuswertHost(QObject* parent) : QObject(parent) {}

// Discards the side files; whoever wants them back in the survey has to call Schliessen(true)
// before.
TAuswertHost::~TAuswertHost() {
    FensterSchliessen();
    if (Offen())
        Schliessen(false);
}

bool TAuswertHost::Oeffnen(const QString& qdf, QString* fehler) {
    if (Offen())
        Schliessen(false);
    if (!TableForm || !QFileInfo(qdf).isFile()) {
        if (fehler)
            *fehler = QStringLiteral("Es gibt keine Befragung mit diesem Namen!\r\n") + qdf;
        return false;
    }
    if (!TableForm->BefragungZurArbeitOeffnen(qdf)) {
        if (fehler)
            *fehler = TableForm->LastError().isEmpty() ? QStringLiteral("Fehler beim Öffnen der Befragung!")
                                                       : TableForm->LastError();
        return false;
    }
    // The structure signature, type letters and item counts are those of the questions read here,
    // not of a survey the module read before.
    if (!TableForm->FragenEinlesen(false)) {
        if (fehler)
            *fehler = TableForm->LastError().isEmpty() ? QStringLiteral("Fehler beim Öffnen der Befragung!")
                                                       : TableForm->LastError();
        // The survey is open here while qdf_ is still empty, so Schliessen would pass over it; it
        // has to be closed directly.
        TableForm->BefragungSchliessen();
        return false;
    }
    qdf_ = TableForm->GetFrageDateiName().isEmpty() ? qdf : TableForm->GetFrageDateiName();
    TableForm->ExtractEvaLists();
    return true;
}

QString TAuswertHost::Name() const { return QFileInfo(qdf_).completeBaseName(); }
QString TAuswertHost::Ordner() const { return QFileInfo(qdf_).absolutePath(); }
QString TAuswertHost::ListenDatei() const { return Offen() ? ChangeExtension(qdf_, QStringLiteral("qal")) : QString(); }

QStringList TAuswertHost::AuswertZeilen() const {
    QStringList zeilen;
    if (!Offen() || !ReadTextLines(ListenDatei(), zeilen) || zeilen.isEmpty())
        return {};
    zeilen.removeFirst();
    // Blank lines at the end go, but one between entries stays, so the entries after it keep their
    // numbers.
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

TAuswertform* TAuswertHost::FensterErzeugen(QObject* host, int mindestAntworten) {
    FensterSchliessen();
    if (!Offen() || !TableForm->AntwortenDa(mindestAntworten))
        return nullptr;
    TableForm->SetFragenActive(true);
    TableForm->OpenAntDatei(TableForm->GetFragebogenDateiName(), TableForm->fFrageAnzahl);
    auto* w = new TAuswertform;
    w->SetStufe(4);
    w->InitAuswertung();
    w->SetHostHandle(host);
    w->GrafikBtnPnl->setVisible(false);
    w->TabSet1->setVisible(false);
    w->FontPnl->setVisible(false);
    w->setMinimumSize(320, 240);
    w->SetSteuermodus(true);
    w->BarBtn->click();
    fenster_ = w;
    return w;
}

bool TAuswertHost::Anwenden(const QString& zeile) { return fenster_ && fenster_->AuswertungAusText(zeile); }

QImage TAuswertHost::Bild(const QSize& groesse) { return fenster_ ? fenster_->GrafikAlsBild(groesse) : QImage(); }

void TAuswertHost::FensterSchliessen() {
    if (!fenster_)
        return;
    TAuswertform* w = fenster_;
    // Cleared first, so that code reached from SteuerungBeenden already finds no window through
    // Fenster().
    fenster_ = nullptr;
    w->SteuerungBeenden();
    delete w;
}

void TAuswertHost::Schliessen(bool importieren) {
    FensterSchliessen();
    if (!Offen() || !TableForm)
        return;
    // The side files are dealt with before the survey is closed. qdf_ is emptied last, after which
    // a second call does nothing.
    if (importieren)
        TableForm->ImportEvaLists(true);
    else
        TableForm->DeleteEvaListFiles();
    TableForm->BefragungSchliessen();
    qdf_.clear();
}
