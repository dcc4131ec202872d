// The server copy wizard.
#include "main/hub/wizservcopy.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/textfolie.h"
#include "common/fileserver/dateiserverclient.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Takes the user through three pages: the task, the folder and name, and the log. The caller hands
// in the survey's name, source folder and host through the setters, and SetName also fills both
// input fields. Fertig on page 1 runs Kopieren, which shows the log page, detaches the open
// survey, sends its files one after another through DateiSenden and attaches the survey again
// before it ends the run.
const char* const kKoepfe[] = {"Aufgabe des Assistenten", "Namen und Ordner festlegen", "Meldung"};
// Kopieren uses this list twice: to strip an extension typed into the name, and to find and send
// the files in this order. A new entry changes both.
const QStringList kEndungen = {QStringLiteral("qdf"), QStringLiteral("qda"), QStringLiteral("stv"),
                               QStringLiteral("stw")};
} // namespace

TServerCopyWizard::TServerCopyWizard(QWidget* parent)
    : TNetzAssistent(QStringLiteral("Assistent zum Kopieren"), QStringLiteral("Kopieren auf\nDateiserver"),
                     QStringLiteral("kopieren"), HilfeThema(11), parent) {
    QVBoxLayout* l = neueSeite(QStringLiteral(
        "Dieser Assistent kopiert die gerade geöffnete Befragung in den Datenbereich des Orvanto-Servers."));
    l->addStretch();
    l = neueSeite(QStringLiteral("Die Befragung wird in den angegebenen Ordner auf dem Server kopiert.\n"
                                 "Die Vorgaben können hier geändert werden."));
    auto* form = new QFormLayout;
    OrdnerEd = new QLineEdit(Notebook1->widget(1));
    NameEd = new QLineEdit(Notebook1->widget(1));
    // The limit of 33 is the same one SetName cuts its proposals to, so both places have to change
    // together.
    NamensFilter(OrdnerEd, 33);
    NamensFilter(NameEd, 33);
    form->addRow(QStringLiteral("Ordner:"), OrdnerEd);
    form->addRow(QStringLiteral("Name:"), NameEd);
    l->addSpacing(8);
    l->addLayout(form);
    l->addStretch();
    l = neueSeite(QString());
    auto* box = new QGroupBox(QStringLiteral("Protokoll"), Notebook1->widget(2));
    auto* bl = new QVBoxLayout(box);
    Protokoll = new TTextFolie(box);
    Protokoll->SetLeftDist(6);
    Protokoll->SetTopDist(4);
    // The marked names of a copied file are no error: they keep the text's own colour.
    Protokoll->SetHighColor(Protokoll->palette().color(Protokoll->foregroundRole()));
    bl->addWidget(Protokoll);
    l->addWidget(box, 1);

    // Weiter from the task to the name and folder, whose Fertig copies; the log page ends the wizard.
    TAssistentSchritte& s = Schritte();
    s.zustand = [](int seite) { return TAssistentSchritte::TZustand{seite == 1, seite == 0, seite >= 1}; };
    s.gezeigt = [this](int seite) { kopfZeigen(QString::fromUtf8(kKoepfe[seite]), seite + 1, 3); };
    // Fertig is active on the log page too, so the page number decides: only page 1 starts a copy.
    s.fertig = [this](int seite) {
        if (seite == 1)
            Kopieren();
    };
    SeiteZeigen(0);
}

// name_ keeps the full name because Kopieren finds the local files by it; only the proposals are
// cut. A survey name of 40 characters is still read under all 40 and proposed with the first 33.
void TServerCopyWizard::SetName(const QString& name) {
    name_ = name;
    OrdnerEd->setText(name.left(33));
    NameEd->setText(name.left(33));
}

// Kopieren joins folder, name and extension directly, so the separator has to be at the end
// already.
void TServerCopyWizard::SetQuellOrdner(const QString& ordner) {
    quellOrdner_ = AddBackslash(ordner);
}

void TServerCopyWizard::log(const QString& zeile) {
    log_ << zeile;
    Protokoll->SetLines(log_);
}

bool TServerCopyWizard::DateiSenden(const QString& lokal, const QString& entfernt) {
    TDateiserverClient c;
    c.Host = host_;
    c.Port = port_;
    c.Schluessel = Settings().serverkey;
    if (!c.DateiSenden(lokal, entfernt)) {
        AskUser(c.Fehler(), mtError, mbOK);
        return false;
    }
    return true;
}

void TServerCopyWizard::Kopieren() {
    SeiteZeigen(2);
    cancelbtn->setEnabled(false);
    // A name given with a survey's extension is sent without it.
    QString name = NameEd->text().trimmed();
    // The comparison ignores case: "Test.QDF" becomes "Test". Each ending is tried once in list
    // order, so "x.qda.qdf" loses both and becomes "x".
    for (const QString& e : kEndungen)
        if (name.endsWith(QLatin1Char('.') + e, Qt::CaseInsensitive))
            name.chop(e.size() + 1);
    QString ordner = OrdnerEd->text().trimmed();
    // Leading backslashes go and one is put at the end, so "\kunden" becomes "kunden\". An empty
    // folder stays empty, and the remote path is then the bare file name.
    while (ordner.startsWith(QLatin1Char('\\')))
        ordner.remove(0, 1);
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('\\');
    log(QStringLiteral("Verbindungsversuch"));
    log(QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // From here the method must not return early: a failure leaves the loop by break, so that the
    // survey is attached again and the wait cursor removed on both paths.
    befragungTrennen();
    bool fehler = false;
    for (const QString& e : kEndungen) {
        const QString lokal = quellOrdner_ + name_ + QLatin1Char('.') + e;
        // A survey need not have all four files; a missing one is passed over without a log line
        // and does not count as a failure.
        if (!QFileInfo(lokal).isFile())
            continue;
        const QString entfernt = ordner + name + QLatin1Char('.') + e;
        if (!DateiSenden(lokal, entfernt)) {
            fehler = true;
            break;
        }
        log(QStringLiteral("kopiert: ^c%1^c nach  ^c%2^c").arg(name_ + QLatin1Char('.') + e, entfernt));
    }
    befragungVerbinden(false);
    if (fehler)
        log(QStringLiteral("Server nicht bereit"));
    QApplication::restoreOverrideCursor();
    Schritte().LaufBeendet(QStringLiteral("Beenden"));
}
