// The wizard that empties or deletes a survey on its data collection point.
#include "common/dspfenster/uwizdspdeldlg.h"

#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/scramble.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/dspinfo.h"
#include "common/settings/inifile.h"
#include "common/controls/assistentrahmen.h"
#include "common/dspfenster/dsptexte.h"
#include "common/controls/formfarben.h"
#include "platform/ui/helptopic.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Runs a three-page wizard that empties or deletes a survey on its data collection point. The
// buttons drive schritte_, whose callbacks set the titles, fill in the access data on page 1, and
// ask before sending the request. anfrage sends it through the shared DSPConnect, judges the
// outcome from the wording of the log and records it in two flags, which Ergebnis turns into the
// dialog's result code. SurveyPath must be set before page 1 is entered, because the access data
// come from the settings file next to the survey.
const char* const kHeaders[] = {"Aufgabe des Assistenten", "Zugangsdaten", "Verlauf"};
}

TUWizDSPdelDLG::TUWizDSPdelDLG(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Befragung auf einem DSP löschen"));
    QVBoxLayout* layout = AssistentRahmen(this, Bild, HeaderLbl, PageLbl);

    // The order in which pages are added is fixed by their use: the callbacks fill in page 1 on
    // entry, and anfrage shows page 2 as the log.
    Notebook = new QStackedWidget(this);
    auto* p0 = new QWidget;
    (new QVBoxLayout(p0))->addWidget(new QLabel(QStringLiteral("Diese Befragung auf dem Datensammelpunkt löschen."), p0));
    Notebook->addWidget(p0);

    auto* p1 = new QWidget;
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(new QLabel(QStringLiteral("Hier die Zugangsdaten eingeben."), p1));
    auto* box = new QGroupBox(QStringLiteral("Zugangsdaten für den Datensammelpunkt"), p1);
    auto* form = new QFormLayout(box);
    ServerPWEd = new QLineEdit(box);
    ServerPWEd->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Serverkennwort"), ServerPWEd);
    DatenPwEd = new QLineEdit(box);
    DatenPwEd->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Befragungskennwort"), DatenPwEd);
    ServerEd = new QLineEdit(box);
    form->addRow(QStringLiteral("Server"), ServerEd);
    ServerFbgNameEd = new QLineEdit(box);
    form->addRow(QStringLiteral("Befragungsname"), ServerFbgNameEd);
    auto* proxyRow = new QHBoxLayout;
    ProxyChk = new QCheckBox(QStringLiteral("Proxy"), box);
    // For display only: the state comes from useProxy_, not from the user.
    ProxyChk->setEnabled(false);
    PortLbl = new QLabel(QStringLiteral("Port 1028"), box);
    proxyRow->addWidget(ProxyChk);
    proxyRow->addWidget(PortLbl);
    form->addRow(proxyRow);
    KlartextChk = new QCheckBox(QStringLiteral("Klartext"), box);
    form->addRow(KlartextChk);
    l1->addWidget(box);
    auto* options = new QGroupBox(QStringLiteral("Optionen zum Löschen"), p1);
    auto* ol = new QVBoxLayout(options);
    nurDatenRbn = new QRadioButton(QStringLiteral("Nur die Daten löschen"), options);
    // Emptying is preselected, so deleting the whole survey takes a deliberate choice.
    nurDatenRbn->setChecked(true);
    allesRbn = new QRadioButton(QStringLiteral("Alles löschen"), options);
    ol->addWidget(nurDatenRbn);
    ol->addWidget(allesRbn);
    l1->addWidget(options);
    Notebook->addWidget(p1);

    auto* p2 = new QWidget;
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(new QLabel(QStringLiteral("Verlauf"), p2));
    LogMemo = new QPlainTextEdit(p2);
    LogMemo->setReadOnly(true);
    l2->addWidget(LogMemo, 1);
    Notebook->addWidget(p2);
    layout->addWidget(Notebook, 1);

    auto* bar = new QHBoxLayout;
    TKnopfTexte texte;
    texte.fertig = QStringLiteral("Fertig");
    texte.autoDefault = true;
    texte.hilfeAutoDefault = true;
    const TKnopfleiste k = AssistentKnopfleiste(this, bar, texte);
    HilfeBtn = k.hilfe;
    ZurueckBtn = k.zurueck;
    WeiterBtn = k.weiter;
    FertigBtn = k.fertig;
    AbbrechenBtn = k.abbrechen;
    layout->addLayout(bar);
    resize(620, 420);

    // Weiter from the task to the access data, filled from the survey's settings; Fertig there
    // asks and sends the request, the log page shows it, and Fertig then closes.
    schritte_ = std::make_unique<TAssistentSchritte>(Notebook, k);
    // Page 0 yields {false, true, false}, pages 1 and 2 yield {false, false, true}.
    schritte_->zustand = [](int page) { return TAssistentSchritte::TZustand{false, page == 0, page > 0}; };
    schritte_->gezeigt = [this](int page) {
        // The page number indexes kHeaders directly, so a new page needs a title at the same
        // position, and the total of 3 below has to follow.
        HeaderLbl->setText(QString::fromUtf8(kHeaders[page]));
        PageLbl->setText(QStringLiteral("[%1 von %2]").arg(page + 1).arg(3));
    };
    schritte_->betreten = [this](int page) {
        if (page == 1)
            zugangsdatenFuellen();
    };
    schritte_->fertig = [this](int) { loeschenBestaetigen(); };
    schritte_->schliessen = [this] { done(Ergebnis()); };

    connect(WeiterBtn, &QPushButton::clicked, this, &TUWizDSPdelDLG::WeiterBtnClick);
    connect(ZurueckBtn, &QPushButton::clicked, this, &TUWizDSPdelDLG::ZurueckBtnClick);
    connect(FertigBtn, &QPushButton::clicked, this, &TUWizDSPdelDLG::FertigBtnClick);
    // Abbrechen also closes with Ergebnis(), so a change already made on the server still reaches
    // the caller.
    connect(AbbrechenBtn, &QPushButton::clicked, this, [this] { done(Ergebnis()); });
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(0); });
    // F1 opens the part of the collection point's page about deleting (its button the contents).
    HilfeThemaSetzen(this, 9503);
    connect(KlartextChk, &QCheckBox::toggled, this, &TUWizDSPdelDLG::KlartextChkClick);
    schritte_->Zeigen(0);
}

TUWizDSPdelDLG::~TUWizDSPdelDLG() = default;

// The values feed the label here, the proxy row in zugangsdatenFuellen and the getters.
void TUWizDSPdelDLG::SetProxy(bool useProxy, int port) {
    useProxy_ = useProxy;
    port_ = port;
    PortLbl->setEnabled(useProxy);
    PortLbl->setText(QStringLiteral("Port ") + QString::number(port));
}

// abgemeldet_ is tested first because anfrage sets both flags when the survey is gone; the other
// order would report 1 instead of 8.
int TUWizDSPdelDLG::Ergebnis() const {
    if (abgemeldet_)
        return 8;
    return datenGeaendert_ ? 1 : 2;
}

void TUWizDSPdelDLG::showEvent(QShowEvent* event) {
    // A wizard shown again starts at the introduction, but the two result flags are not reset
    // here.
    schritte_->Zeigen(0);
    QDialog::showEvent(event);
}

void TUWizDSPdelDLG::WeiterBtnClick() {
    schritte_->Weiter();
}

void TUWizDSPdelDLG::ZurueckBtnClick() {
    schritte_->Zurueck();
}

// Reads the .edq file that has the survey's path and base name. The server class decides what is
// prefilled: "z" and "e" get the stored server password, "o" gets both passwords from DspSettings,
// and other classes leave both fields empty for the user.
void TUWizDSPdelDLG::zugangsdatenFuellen() {
    const QString edq = ChangeExtension(SurveyPath, QStringLiteral("edq"));
    TIniFile ini(edq);
    const QString klasse = ini.readString(QStringLiteral("DSPInfo"), QStringLiteral("ServerClass"));
    // Cleared up front, so that passwords from an earlier visit do not remain for a class that
    // prefills nothing.
    ServerPWEd->clear();
    DatenPwEd->clear();
    if (klasse == QLatin1String("z") || klasse == QLatin1String("e")) {
        // The stored password is scrambled in the file and has to be converted before it is shown
        // or sent.
        ServerPWEd->setText(UnscrambleText(ini.readString(QStringLiteral("kws"), QStringLiteral("spw"))));
    } else if (klasse == QLatin1String("o")) {
        ServerPWEd->setText(DspSettings().LocalAccessValue);
        DatenPwEd->setText(DspSettings().LocalSurveyPassword);
    }
    // Class "s" keeps its server address under a key of its own.
    ServerEd->setText(ini.readString(QStringLiteral("DSPInfo"),
                                     klasse == QLatin1String("s") ? QStringLiteral("SSLServer") : QStringLiteral("ServerAdress")));
    ServerFbgNameEd->setText(ini.readString(QStringLiteral("DSPInfo"), QStringLiteral("DspFbgName")));
    ProxyChk->setChecked(useProxy_);
    // Without a proxy the label keeps the text and state it already has.
    if (useProxy_) {
        PortLbl->setText(QStringLiteral("Port: ") + QString::number(port_));
        PortLbl->setEnabled(true);
    }
}

void TUWizDSPdelDLG::KlartextChkClick() {
    const auto mode = KlartextChk->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    ServerPWEd->setEchoMode(mode);
    DatenPwEd->setEchoMode(mode);
}

// Serves two pages: schritte_ decides whether the click sends the request or closes the wizard.
void TUWizDSPdelDLG::FertigBtnClick() {
    schritte_->Fertig();
}

void TUWizDSPdelDLG::loeschenBestaetigen() {
    const bool nurDaten = nurDatenRbn->isChecked();
    const int answer = AskUser(nurDaten ? QStringLiteral("Befragungsdatei auf dem DSP leeren? (z.B. Testdaten)")
                                        : QStringLiteral("Die Befragung auf dem DSP endgültig löschen?"),
                               mtConfirmation, mbYesNo);
    // "Nein" sends nothing; if no earlier request changed anything, the result code is 2.
    if (answer != mrYes) {
        done(Ergebnis());
        return;
    }
    anfrage();
    // Reached after a failed request as well, since anfrage simply returns in that case.
    schritte_->LaufBeendet();
}

// Takes its input from the fields, so edits the user made to the prefilled values count. The flags
// change only on a recognised reply; otherwise the log is displayed and the local registration
// stays as it was.
void TUWizDSPdelDLG::anfrage() {
    schritte_->Zeigen(2);
    // The log belongs to the shared connection. Old text would shift the positions tested below,
    // which count from the start of the log.
    DSPConnect->loged.clear();
    LogMemo->clear();
    LogMemo->appendPlainText(QStringLiteral("Verbindungsversuch!"));
    const bool nurDaten = nurDatenRbn->isChecked();
    DSPConnect->AufDSPloeschen(nurDaten, ServerEd->text(), DatenPwEd->text(), ServerPWEd->text(),
                               ServerFbgNameEd->text(), SurveyPath);
    const QString log = DSPConnect->LogText();
    if (DSPConnect->Failed()) {
        // nothing changed on the server as far as we know, and nothing here
        LogMemo->appendPlainText(log);
        return;
    }
    // The decoded form is for display; except for class "x", the reply is matched against the raw
    // log.
    const QString text = UrlCodesToText(log);
    if (nurDaten) {
        const qsizetype at = log.indexOf(QLatin1String("! Speichern Sie"));
        // The phrase must start at index 0 to 8. At 9 or later, or when absent (-1), the reply
        // does not count as a successful emptying.
        if (at >= 0 && at < 9) {
            LogMemo->appendPlainText(QStringLiteral("Daten wurden gelöscht!\nDie Befragung bleibt angemeldet!"));
            datenGeaendert_ = true;
            return;
        }
        // A survey unknown to the server has no registration left, so the local one is removed too
        // and Ergebnis gives 8 although only emptying was requested.
        if (log.contains(QLatin1String("existiert nicht"))) {
            datenGeaendert_ = abgemeldet_ = true;
            SetAngemeldet(SurveyPath, false, QString());
        }
        LogMemo->appendPlainText(text);
        return;
    }
    LogMemo->appendPlainText(text);
    // Class "x" confirms with a sentence instead of "OK", so its search uses the decoded text.
    const bool klasseX = DSPConnect->DSPInfo4().ServerClass == QLatin1String("x");
    const qsizetype ok = klasseX ? text.indexOf(QLatin1String("Die Befragung")) : log.indexOf(QLatin1String("OK"));
    // Found at 3, the confirmation means success; found at 20, it does not, even if "existiert
    // nicht" also occurs. That phrase counts only when no confirmation is found at all: a survey
    // already gone is treated as deleted.
    const bool erfolg = (ok >= 0 && ok < 9) || (ok < 0 && log.contains(QLatin1String("existiert nicht")));
    if (!erfolg)
        return;
    datenGeaendert_ = abgemeldet_ = true;
    // Taken by reference, so the resets reach the object DSPConnect hands out and not a copy.
    TDspInfo& info = DSPConnect->DSPInfo4();
    info.segmentation = false;
    info.pages = 1;
    info.confirmform = false;
    info.restricted = false;
    SetAngemeldet(SurveyPath, false, QString());
}
