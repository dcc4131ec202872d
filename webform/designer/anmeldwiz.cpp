// The registration wizard: its nine pages, the input rules, the registration through TAnmeldung and
// the deletion of a survey the DSP already holds.
#include "webform/designer/anmeldwiz.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/formfarben.h"
#include "common/controls/highdpi.h"
#include "common/controls/satellitenplatz.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/dspfenster/dsptexte.h"
#include "common/settings/internetprocs.h"
#include "common/settings/settings.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace Webform {

namespace {

// Indexed by page number, so the order has to match the order in which FormCreate adds pages to
// Notebook1. Pages 6 to 8 are blank pages and have no heading. The literals hold umlauts, which is
// why they are read with fromUtf8.
const char* const kKoepfe[9] = {"Beschreibung", "Online?", "Daten eingeben", "Report des Anmeldeverfahrens",
                                "Daten auf dem Datensammelpunkt", "Hinweis - Daten löschen", "", "", ""};
// Back, Next, Finish on entering each page.
const bool kKnoepfe[9][3] = {{false, true, false}, {true, false, false}, {true, false, false},
                             {false, false, false}, {false, false, false}, {true, false, false},
                             {true, false, false},  {true, false, false}, {true, false, true}};

QLabel* text(const QString& t, QWidget* parent) {
    auto* l = new QLabel(t, parent);
    l->setWordWrap(true);
    return l;
}

// The validator lets through letters, digits, underscore and hyphen, so umlauts and spaces cannot
// be typed. The empty text passes as well; the minimum length is checked in EingabePruefen, not
// here.
QLineEdit* kennwortFeld(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setEchoMode(QLineEdit::Password);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_-]*")), e));
    return e;
}

} // namespace

// The wizard keeps dsp by reference, so the caller's object must outlive it. One TAnmeldung serves
// the whole life of the wizard, which lets the deletion on page 5 work on with what the
// registration on page 3 left in it.
TAnmeldWiz::TAnmeldWiz(TDSPConnect& dsp, const QString& befragung, TTableForm* tf, QWidget* parent)
    : TDesignerAssistent(QStringLiteral("Befragung auf dem Datensammelpunkt anmelden"),
                         QStringLiteral("Befragung auf<br>DSP anmelden"), parent),
      dsp_(dsp), befragung_(befragung), tf_(tf),
      anmeldung_(std::make_unique<TAnmeldung>(dsp, befragung, tf)) {
    FormCreate();
}

TAnmeldWiz::~TAnmeldWiz() = default;

// Builds the pages in index order, then sets the step callbacks, the timers and the signal
// handlers, and shows page 0 last, when all of them are in place. The page numbers are used as
// plain numbers in the tables above, in naechsteSeite and in seiteBetreten, so inserting a page
// means changing all of these together.
void TAnmeldWiz::FormCreate() {
    // Page 0
    auto* p0 = new QWidget;
    auto* l0 = new QFormLayout(p0);
    FbgLbl0 = new QLabel(p0);
    ServerLbl0 = new QLabel(p0);
    l0->addRow(QStringLiteral("Fragebogen:"), FbgLbl0);
    l0->addRow(QStringLiteral("Sammelpunktserver:"), ServerLbl0);
    l0->addRow(text(QStringLiteral("Mit diesem Assistenten können Sie den aktuellen Fragebogen auf dem gewählten "
                                   "Datensammelpunkt anmelden."),
                    p0));
    Notebook1->addWidget(p0);
    // Page 1
    auto* p1 = new QWidget;
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(text(QStringLiteral("Die Befragung kann nur angemeldet werden, \nwenn der Computer eine "
                                      "Internetverbindung hat."),
                       p1));
    InternetCbx = new QCheckBox(QStringLiteral("Es besteht eine Internetverbindung"), p1);
    InternetCbx->setChecked(true);
    l1->addWidget(InternetCbx);
    ProxyBox = new QGroupBox(QStringLiteral(" Proxy "), p1);
    auto* pl = new QHBoxLayout(ProxyBox);
    ProxyCbx = new QCheckBox(QStringLiteral("Proxy"), ProxyBox);
    PortLbl = new QLabel(QStringLiteral("ohne"), ProxyBox);
    ProxyEinstellBtn = new QPushButton(QStringLiteral("Einstellungen"), ProxyBox);
    ProxyEinstellBtn->hide();
    pl->addWidget(ProxyCbx);
    pl->addWidget(PortLbl);
    pl->addWidget(ProxyEinstellBtn);
    l1->addWidget(ProxyBox);
    l1->addStretch();
    Notebook1->addWidget(p1);
    // Page 2
    auto* p2 = new QWidget;
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(text(QStringLiteral("Tragen Sie bitte die Daten ein:\n- ein Befragungskennwort  (mind. 5 Zeichen)\n"
                                      "- die Wiederholung des Befragungskennwortes\n- das Kennwort für den "
                                      "Datensammelpunkt"),
                       p2));
    auto* person = new QGroupBox(QStringLiteral("Persönliche Angaben"), p2);
    auto* fl = new QFormLayout(person);
    VornamenEd = new QLineEdit(person);
    Namened = new QLineEdit(person);
    EmailEd = new QLineEdit(person);
    BenachrichtigenCbx = new QCheckBox(QStringLiteral("über jeden Dateneingang benachrichtigen"), person);
    BetreffEd = new QLineEdit(person);
    fl->addRow(QStringLiteral("Vorname:"), VornamenEd);
    fl->addRow(QStringLiteral("Name:"), Namened);
    fl->addRow(QStringLiteral("Email:"), EmailEd);
    fl->addRow(BenachrichtigenCbx);
    fl->addRow(QStringLiteral("Betreffzeile:"), BetreffEd);
    BenachrichtigenCbx->hide();
    BetreffEd->hide();
    // The form layout made this label itself, so it is reached through its field; hiding the field
    // alone would leave the caption standing.
    fl->labelForField(BetreffEd)->hide();
    l2->addWidget(person);
    DspPnl = new QGroupBox(QStringLiteral("Datensammelpunkt"), p2);
    auto* dl = new QGridLayout(DspPnl);
    FbgLbl2 = new QLabel(DspPnl);
    QFont fett = FbgLbl2->font();
    fett.setBold(true);
    FbgLbl2->setFont(fett);
    ServerLbl2 = new QLabel(DspPnl);
    PwEd = kennwortFeld(DspPnl);
    PwEd2 = kennwortFeld(DspPnl);
    ServerPwEd = kennwortFeld(DspPnl);
    KlarTextCbx = new QCheckBox(QStringLiteral("Klartext"), DspPnl);
    ErrorLogCbx = new QCheckBox(QStringLiteral("error log"), DspPnl);
    ohnesslCbx = new QCheckBox(QStringLiteral("Anmeldung ohne SSL"), DspPnl);
    dl->addWidget(new QLabel(QStringLiteral("Fragebogen:"), DspPnl), 0, 0);
    dl->addWidget(FbgLbl2, 0, 1);
    dl->addWidget(new QLabel(QStringLiteral("(Buchstaben oder Ziffern)"), DspPnl), 0, 2);
    dl->addWidget(new QLabel(QStringLiteral("Befragungskennwort:"), DspPnl), 1, 0);
    dl->addWidget(PwEd, 1, 1);
    dl->addWidget(new QLabel(QStringLiteral("mindestens 5 Zeichen"), DspPnl), 1, 2);
    dl->addWidget(new QLabel(QStringLiteral("Wiederholung:"), DspPnl), 2, 0);
    dl->addWidget(PwEd2, 2, 1);
    dl->addWidget(new QLabel(QStringLiteral("Sammelpunktserver:"), DspPnl), 3, 0);
    dl->addWidget(ServerLbl2, 3, 1, 1, 2);
    dl->addWidget(new QLabel(QStringLiteral("Serverkennwort:"), DspPnl), 4, 0);
    dl->addWidget(ServerPwEd, 4, 1);
    auto* boxen = new QHBoxLayout;
    boxen->addWidget(KlarTextCbx);
    boxen->addWidget(ErrorLogCbx);
    boxen->addWidget(ohnesslCbx);
    dl->addLayout(boxen, 5, 0, 1, 3);
    l2->addWidget(DspPnl);
    l2->addStretch();
    Notebook1->addWidget(p2);
    // Page 3
    auto* p3 = new QWidget;
    auto* l3 = new QVBoxLayout(p3);
    l3->addWidget(text(QStringLiteral("Jetzt wird eine Internetverbindung aufgebaut.\nBitte haben Sie etwas Geduld. \n"
                                      "Falls kein Kontakt zum Server möglich ist,\nkann es durchaus eine Minute dauern, \n"
                                      "bis sich das Programm zurück meldet."),
                       p3));
    StatusLbl = new QLabel(p3);
    StatusLbl->setToolTip(QStringLiteral("Statuszeile - Hinweise zum Verlauf"));
    StatusLbl->setFrameShape(QFrame::StyledPanel);
    StatusLbl->setMinimumHeight(24);
    l3->addWidget(StatusLbl);
    // This first line is more than decoration: AnmeldungSenden takes the text of the field as the
    // start of the log, so it stays on top of what the registration adds.
    LogEd = new QPlainTextEdit(QStringLiteral("- Verbindungsaufbau ..."), p3);
    LogEd->setReadOnly(true);
    // Mouse events of a text edit arrive at its viewport, not at the widget itself, so the filter
    // has to sit there for eventFilter to see the click.
    LogEd->viewport()->installEventFilter(this);
    l3->addWidget(LogEd, 1);
    WartePnl = new QFrame(p3);
    WartePnl->setFrameShape(QFrame::StyledPanel);
    (new QHBoxLayout(WartePnl))->addWidget(new QLabel(QStringLiteral("Verbindungsversuch - Bitte warten ..."), WartePnl));
    WartePnl->hide();
    l3->addWidget(WartePnl);
    Notebook1->addWidget(p3);
    // Page 4
    auto* p4 = new QWidget;
    auto* l4 = new QVBoxLayout(p4);
    l4->addWidget(text(QStringLiteral("Die Befragung ist bereits auf dem Datensammelpunkt angemeldet und es liegen "
                                      "Datensätze bereit.\nEine Neuanmeldung kann nur ausgeführt werden, wenn die "
                                      "vorhandenen Daten gelöscht werden."),
                       p4));
    auto* bf = new QFormLayout;
    BestandFbgLbl = new QLabel(p4);
    BestandAnzahlLbl = new QLabel(p4);
    BestandZeitLbl = new QLabel(p4);
    bf->addRow(QStringLiteral("Befragung:"), BestandFbgLbl);
    bf->addRow(QStringLiteral("Datensätze:"), BestandAnzahlLbl);
    bf->addRow(QStringLiteral("Letzter Datensatz:"), BestandZeitLbl);
    l4->addLayout(bf);
    LoeschDSBtn = new QCheckBox(QStringLiteral("Löschen"), p4);
    l4->addWidget(LoeschDSBtn);
    l4->addStretch();
    Notebook1->addWidget(p4);
    // Page 5
    auto* p5 = new QWidget;
    auto* l5 = new QVBoxLayout(p5);
    l5->addWidget(text(QStringLiteral("Bitte warten,  die Löschaktion benötigt etwas Zeit. Es geht gleich weiter!"), p5));
    l5->addWidget(text(QStringLiteral("Um die Befragung neu auf dem Server anzumelden\nmüssen alle Daten gelöscht werden!"),
                       p5));
    l5->addStretch();
    Notebook1->addWidget(p5);
    // Blank pages 6 to 8 bring the count to nine, the size of both tables; naechsteSeite takes its
    // upper limit from this count.
    for (int i = 6; i < 9; ++i)
        Notebook1->addWidget(new QWidget);

    // From the description to the online question, or straight to the data when the internet is
    // reached; the data page's Weiter sends the registration (the local server class goes there
    // from every page but the one of the data on the DSP). A DSP that holds data of the survey
    // leads to that page, whose Weiter deletes them and registers anew. Once registered, Fertig
    // reads "Beenden" and closes the wizard. Zurück forgets a failed registration.
    TAssistentSchritte& s = knoepfeAnlegen(680, 470);
    // Clearing the flag matters for the page being returned to: while it is set, seiteBetreten
    // keeps Weiter off. From a failed page 3 the user comes to page 2 and can correct the input
    // and try again.
    s.vorige = [this](int seite) {
        AnmeldeFehler = false;
        return seite - 1;
    };
    s.verlassen = [this](int seite) { return weiterErlaubt(seite); };
    // With server class "o" page 0 leads directly to 3 and naechsteSeite is not asked, so the
    // internet is not probed either. Page 4 still goes to 5, because the deletion must run before
    // a new registration.
    s.naechste = [this](int seite) {
        return ServerClass == QLatin1String("o") && seite != 4 ? 3 : naechsteSeite(seite);
    };
    // After a successful registration the table no longer counts: Back and Next stay off and only
    // Finish is on, whatever the page.
    s.zustand = [this](int seite) {
        if (fertig)
            return TAssistentSchritte::TZustand{false, false, true};
        const bool* z = kKnoepfe[qBound(0, seite, 8)];
        return TAssistentSchritte::TZustand{z[0], z[1], z[2]};
    };
    s.gezeigt = [this](int seite) {
        if (fertig)
            cancelbtn->setEnabled(false);
        HeaderPnl->setText(QString::fromUtf8(kKoepfe[qBound(0, seite, 8)]));
        SeitenPnl->setText(QStringLiteral("[%1 von %2]").arg(seite + 1).arg(4));
    };
    s.betreten = [this](int seite) { seiteBetreten(seite); };
    s.fertig = [this](int seite) { schritte().WeiterZu(naechsteSeite(seite)); };
    // Calls done directly and so reports mrOk; reject with its check of a running registration is
    // not involved.
    s.schliessen = [this] { done(mrOk); };

    // Both timers fire once, 50 ms after their start, when control is back in the event loop.
    // Timer1 changes the page outside the handler that asked for it; Timer2 lets page 5 with its
    // request to wait be painted before the blocking deletion starts.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(50);
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, [this] { schritte().Zeigen(verzoegerteSeite_); });
    connect(Timer2, &QTimer::timeout, this, [this] { DatenLoeschen(); });

    // Proxy of the settings.
    const TProxyInfo& proxy = Settings().proxy;
    // A proxy name shorter than four characters counts as no proxy. SetUseProxy has to come first,
    // since SetProxyPort writes "ohne" as long as fUseProxy is false; with it set, port 8080 is
    // shown as "Port 8080".
    if (proxy.useproxy && proxy.proxyname.size() >= 4) {
        SetUseProxy(true);
        SetProxyPort(proxy.proxyPort);
    }
    ProxyBox->setVisible(fUseProxy);

    connect(cancelbtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(51); });
    HilfeThemaSetzen(this, 51);
    // The signal is clicked, which setChecked does not send, so the ticks set in naechsteSeite
    // leave the button alone and only the user's own click switches it.
    connect(InternetCbx, &QCheckBox::clicked, this, [this] { nextBtn->setEnabled(InternetCbx->isChecked()); });
    // textEdited comes from typing only. Filling the fields with setText, as zeigeInfo and
    // showEvent do, does not run the check.
    for (QLineEdit* e : {EmailEd, VornamenEd, Namened, PwEd, PwEd2, ServerPwEd})
        connect(e, &QLineEdit::textEdited, this, [this] { EingabePruefen(); });
    // textChanged also reports texts set by code, so in plain text mode the repetition follows the
    // password however it was changed. The user cannot edit it then, see KlarTextCbxClick.
    connect(PwEd, &QLineEdit::textChanged, this, [this] {
        if (KlarTextCbx->isChecked())
            PwEd2->setText(PwEd->text());
    });
    connect(KlarTextCbx, &QCheckBox::clicked, this, &TAnmeldWiz::KlarTextCbxClick);
    // The choice goes to two places: the connection uses it at once, and the survey's record
    // carries it along to whoever reads DspInfo3.
    connect(ohnesslCbx, &QCheckBox::clicked, this, [this] {
        dsp_.setSSLconnect(ohnesslCbx->isChecked());
        fDspInfo3.notSSLconnect = ohnesslCbx->isChecked();
    });
    connect(BenachrichtigenCbx, &QCheckBox::clicked, this, [this] {
        fDspInfo3.notifyemail = BenachrichtigenCbx->isChecked();
        BetreffEd->setVisible(BenachrichtigenCbx->isChecked());
    });
    connect(BetreffEd, &QLineEdit::textChanged, this, [this](const QString& t) { fDspInfo3.notifysubject = t; });
    // On page 4 this tick is what releases Weiter; seiteBetreten and AnmeldungSenden leave the
    // button off there.
    connect(LoeschDSBtn, &QCheckBox::clicked, this, [this] { nextBtn->setEnabled(LoeschDSBtn->isChecked()); });
    schritte().Zeigen(0);
}

void TAnmeldWiz::SetUseProxy(bool wert) {
    fUseProxy = wert;
    PortLbl->setEnabled(wert);
    ProxyEinstellBtn->setEnabled(wert);
    if (!wert)
        PortLbl->setText(QStringLiteral("ohne"));
}

void TAnmeldWiz::SetProxyPort(const QString& port) {
    PortLbl->setText(fUseProxy ? QStringLiteral("Port ") + port : QStringLiteral("ohne"));
}

// The three edit fields are copied into the record only here, so reading fDspInfo3 directly can
// give outdated names. The SSL, notification and subject values need no copying, as their handlers
// write them on each change.
TDspInfo TAnmeldWiz::DspInfo3() {
    fDspInfo3.Vorname = VornamenEd->text();
    fDspInfo3.Nachname = Namened->text();
    fDspInfo3.DspEmail = EmailEd->text();
    return fDspInfo3;
}

// Replaces the whole record and overwrites what was typed into the name and email fields.
void TAnmeldWiz::SetDspInfo3(const TDspInfo& info) {
    fDspInfo3 = info;
    zeigeInfo();
}

void TAnmeldWiz::zeigeInfo() {
    // The limit is 8: a neuDsp of 7 shows the local survey name, 8 and above show the name used on
    // the collection point.
    const QString name = fDspInfo3.neuDsp < 8 ? fDspInfo3.FbgName : fDspInfo3.DspFbgName;
    FbgLbl0->setText(name);
    FbgLbl2->setText(name);
    ServerLbl0->setText(fDspInfo3.ServerAdresse);
    ServerLbl2->setText(fDspInfo3.ServerAdresse);
    VornamenEd->setText(fDspInfo3.Vorname);
    Namened->setText(fDspInfo3.Nachname);
    EmailEd->setText(fDspInfo3.DspEmail);
    ohnesslCbx->setChecked(fDspInfo3.notSSLconnect);
}

// Places the window and fills what depends on the server class. ServerClass, selServerClass and
// the record therefore have to be set before the wizard is shown.
void TAnmeldWiz::showEvent(QShowEvent* event) {
    const TSatellitenPlatz p = SatellitenPlatzEinstellung();
    if (p.userwindow == 0) {
        const QRect m = MonitorRect(0);
        move(m.left() + (m.width() - width()) / 2, m.top() + 5);
    } else {
        // The position below is meant for a normal window, so a maximised or minimised state is
        // ended first.
        setWindowState(Qt::WindowNoState);
        // Finds the left edge of the area to centre in. With userwindow 1, userleft 100, userwidth
        // 1000 and a wizard 680 wide, x becomes 100 + 160 = 260. Negative values name a monitor
        // counted from -1, so -1 subtracts the width of monitor 0 and -2 that of monitor 1. Values
        // above 2 start at 0.
        const int versatz = p.userwindow < 0 ? p.userleft - MonitorWidth(-p.userwindow - 1)
                            : p.userwindow == 1 ? p.userleft
                            : p.userwindow == 2 ? MonitorWidth(1)
                                                : 0;
        move(versatz + (p.userwidth - width()) / 2, p.usertop);
    }
    DspPnl->setTitle(QStringLiteral("DSP:  ") + fDspInfo3.ServerAdresse);
    anmeldunglaeuft = false;
    ScaleButtonGlyphs(this);
    // Only the first letter counts, in either case. An empty class gives a null character, which
    // matches neither letter, so the notification box stays hidden.
    const QChar m = selServerClass.isEmpty() ? QChar() : selServerClass.at(0).toLower();
    BenachrichtigenCbx->setVisible(m == u'z' || m == u'e');
    BenachrichtigenCbx->setChecked(fDspInfo3.notifyemail);
    BetreffEd->setText(fDspInfo3.notifysubject);
    BetreffEd->setVisible(BenachrichtigenCbx->isVisible() && fDspInfo3.notifyemail);
    // For this class the passwords come from the settings instead of the user. Both survey
    // password fields get the same value, so the comparison in seiteBetreten passes.
    if (ServerClass == QLatin1String("o")) {
        FbgLbl0->setText(fDspInfo3.FbgName);
        FbgLbl2->setText(fDspInfo3.FbgName);
        PwEd->setText(DspSettings().DesignerSurveyPassword);
        PwEd2->setText(DspSettings().DesignerSurveyPassword);
        ServerPwEd->setText(DspSettings().LocalAccessValue);
    }
    QDialog::showEvent(event);
}

// Warten runs an event loop of its own while AnmeldungSenden is still on the stack, so a request
// to close could arrive in the middle of a registration; it is dropped, not postponed.
void TAnmeldWiz::closeEvent(QCloseEvent* event) {
    if (anmeldunglaeuft)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// A click on the log switches line wrapping on or off. The event is passed on afterwards, so
// selecting text with the mouse keeps working.
bool TAnmeldWiz::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LogEd->viewport() && event->type() == QEvent::MouseButtonRelease)
        LogEd->setLineWrapMode(LogEd->lineWrapMode() == QPlainTextEdit::NoWrap ? QPlainTextEdit::WidgetWidth
                                                                                : QPlainTextEdit::NoWrap);
    return QDialog::eventFilter(watched, event);
}

// Escape ends a dialog through reject, so it needs the same block as closeEvent. The cancel button
// calls done and does not come through here; seiteBetreten disables it before the registration
// starts.
void TAnmeldWiz::reject() {
    if (!anmeldunglaeuft)
        QDialog::reject();
}

// ------------------------------------------------------------------------------------- pages

int TAnmeldWiz::naechsteSeite(int seite) {
    // In an intranet nothing is probed: the online page appears with its tick already set.
    // Otherwise a reachable internet skips that page and goes to the data on page 2, and an
    // unreachable one leads to page 1, where the user decides.
    if (seite == 0) {
        if (Settings().intranet) {
            InternetCbx->setChecked(true);
            return 1;
        }
        if (InternetErreichbar(false)) {
            InternetCbx->setChecked(true);
            return 2;
        }
        return 1;
    }
    // The last page returns itself, so the result is a valid index on page 8 too.
    return seite < Notebook1->count() - 1 ? seite + 1 : seite;
}

bool TAnmeldWiz::weiterErlaubt(int seite) {
    // Class "o" jumps over the data page, so its input is not compared here. Page 4 is excepted
    // and falls through to the check for a running registration.
    if (ServerClass == QLatin1String("o") && seite != 4)
        return true;
    if (seite == 2 && PwEd->text() != PwEd2->text()) {
        AskUser(QStringLiteral("Befragungskennwort und Wiederholung sind unterschiedlich!"), mtWarning, mbOK);
        return false;
    }
    return !anmeldunglaeuft;
}

void TAnmeldWiz::seiteBetreten(int seite) {
    // Pages 3 and 4 start with Weiter and Zurück off: one is busy registering, the other waits for
    // the deletion tick. After a failure the way back and cancelling are open, but not the way on.
    // With the internet box unticked and no failure, the buttons stay as they are.
    if (!fertig) {
        if (InternetCbx->isChecked() && !AnmeldeFehler) {
            nextBtn->setEnabled(seite != 3 && seite != 4);
            backbtn->setEnabled(seite != 3 && seite != 4);
        } else if (AnmeldeFehler) {
            backbtn->setEnabled(true);
            cancelbtn->setEnabled(true);
            nextBtn->setEnabled(false);
        }
    }
    if (seite == 5) {
        Timer2->start();
    } else if (seite == 3 && !ServerClass.isEmpty()) {
        // Repeats the comparison of weiterErlaubt because class "o" passes that one unchecked. On
        // a difference the user is put back on page 2 and nothing is sent.
        if (PwEd->text() != PwEd2->text()) {
            AskUser(QStringLiteral("Befragungskennwort und Wiederholung unterschiedlich!"), mtWarning, mbOK);
            schritte().Zeigen(2);
            return;
        }
        // Entering page 3 is what starts the registration, also after a deletion. The four buttons
        // are locked for its duration and AnmeldungSenden sets them again. fertig gets its value
        // only after that call returns, so everything called from within still sees false.
        fertig = false;
        for (QPushButton* b : {cancelbtn, backbtn, nextBtn, fertigbtn})
            b->setEnabled(false);
        fertig = AnmeldungSenden();
    }
}

void TAnmeldWiz::EingabePruefen() {
    // The checked fields are on page 2; on the two pages before it the button has other rules and
    // must not be touched.
    if (Notebook1->currentIndex() <= 1)
        return;
    // Needs at least 3 characters in each name, 13 in the email including an @, and 5 in each
    // password. An address of 12 characters keeps Weiter off. Whether both survey passwords agree
    // is not tested here but on leaving the page.
    const bool ok = VornamenEd->text().size() >= 3 && Namened->text().size() >= 3 && EmailEd->text().size() >= 13 &&
                    EmailEd->text().contains(u'@') && PwEd->text().size() >= 5 && PwEd2->text().size() >= 5 &&
                    ServerPwEd->text().size() >= 5;
    nextBtn->setEnabled(ok);
    // After the run has ended the finish button serves to close the wizard, so input no longer
    // switches it. Before that it is enabled only where the table allows it, which is page 8.
    if (!schritte().Beendet())
        fertigbtn->setEnabled(ok && kKnoepfe[qBound(0, Notebook1->currentIndex(), 8)][2]);
}

void TAnmeldWiz::KlarTextCbxClick() {
    const bool klar = KlarTextCbx->isChecked();
    for (QLineEdit* e : {PwEd, PwEd2, ServerPwEd})
        e->setEchoMode(klar ? QLineEdit::Normal : QLineEdit::Password);
    // In plain text mode the repetition is only a copy of the password, so it is locked and
    // greyed. Switching back leaves the copied text in place and makes the field editable again.
    PwEd2->setReadOnly(klar);
    PwEd2->setStyleSheet(klar ? QStringLiteral("background: silver;") : QString());
    if (klar)
        PwEd2->setText(PwEd->text());
    ServerPwEd->setFocus();
}

void TAnmeldWiz::Statusmeldung(const QString& text, const QColor& farbe) {
    StatusLbl->setText(text);
    // QColor::name gives the form #rrggbb, so QColor(0, 0, 128) becomes #000080 in the style
    // sheet.
    StatusLbl->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(farbe.name()));
}

// Waits without freezing the window: timers and repainting go on in the local loop. Mouse and
// keyboard input is held back until later, so no button can be pressed during a registration. Zero
// or a negative time returns at once.
void TAnmeldWiz::Warten(int ms) {
    if (ms <= 0)
        return;
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
}

// There is one stored page and one timer, so a second call within the 50 ms restarts the wait and
// the page asked for last wins.
void TAnmeldWiz::SeiteVerzoegert(int seite) {
    verzoegerteSeite_ = seite;
    Timer1->start();
}

TAnmeldeDaten TAnmeldWiz::daten() const {
    // The values are assigned by position and are all strings, so a changed order would still
    // compile. The repetition is left out, having been compared before.
    return {VornamenEd->text(), Namened->text(), EmailEd->text(), PwEd->text(), ServerPwEd->text()};
}

void TAnmeldWiz::logZeigen() {
    // Replaces the whole text instead of appending, so the lines already shown must be part of
    // Log. AnmeldungSenden sees to that by handing them over before the run.
    LogEd->setPlainText(anmeldung_->Log.join(QLatin1Char('\n')));
    // The status colour is used directly as the index: 0 blue, 1 green, 2 red. A further value in
    // that enumeration needs an entry here, otherwise the access runs past the array.
    const QColor farben[] = {QColor(0, 0, 128), QColor(0, 128, 0), QColor(200, 0, 0)};
    Statusmeldung(anmeldung_->Status, farben[int(anmeldung_->StatusFarbe)]);
}

// Runs one registration from start to end before it returns: copies the wizard's state into
// TAnmeldung, sends, takes the result back and sets the buttons for success, existing data or
// failure. True means registered; existing data count as false, so the wizard is not finished by
// them.
bool TAnmeldWiz::AnmeldungSenden() {
    anmeldunglaeuft = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WartePnl->show();
    // The run counts as failed until TAnmeldung has given its own verdict, which replaces this
    // value below.
    AnmeldeFehler = true;
    Statusmeldung(QStringLiteral("Verbindungsversuch - Bitte warten ..."), QColor(0, 0, 128));
    TAnmeldung& a = *anmeldung_;
    a.Info = DspInfo3();
    a.ServerClass = ServerClass;
    a.selServerClass = selServerClass;
    a.PHPUrl = PHPUrl;
    a.MitTans = mitTans;
    a.TanWdhFeldNr = TanWdhFeldNr;
    a.OhneSsl = ohnesslCbx->isChecked();
    a.ErrorLog = ErrorLogCbx->isChecked();
    a.TempOrdner = GetTempFolder();
    // Pauses are capped: a longer request is cut to PauseNachAnmeldung, a shorter one is kept.
    a.Warten = [this](int ms) { Warten(qMin(ms, PauseNachAnmeldung)); };
    a.Log = LogEd->toPlainText().split(QLatin1Char('\n'));
    const bool erfolg = a.AnmeldungSenden(daten());
    // The registration works on its own copy of the record and may change it, such as the name on
    // the collection point shown below, so the copy is taken back whatever the outcome.
    fDspInfo3 = a.Info;
    WartePnl->hide();
    QApplication::restoreOverrideCursor();
    anmeldunglaeuft = false;
    AnmeldeFehler = a.Fehlgeschlagen;
    logZeigen();
    // The button bar is usable again, but Fertig only after a registration that succeeded, and Weiter
    // after none (the page of the records already there keeps it off until their deletion is chosen).
    cancelbtn->setEnabled(true);
    backbtn->setEnabled(true);
    nextBtn->setEnabled(false);
    fertigbtn->setEnabled(false);
    if (erfolg) {
        if (ServerClass == QLatin1String("o")) {
            FbgLbl2->setText(fDspInfo3.DspFbgName);
            PwEd->setText(DspSettings().DesignerSurveyPassword);
            PwEd2->setText(DspSettings().DesignerSurveyPassword);
            ServerPwEd->setText(DspSettings().LocalAccessValue);
        }
        // What is registered cannot be undone by going back or cancelling, so only the finish
        // button, now reading "Beenden", is left.
        cancelbtn->setEnabled(false);
        backbtn->setEnabled(false);
        schritte().LaufBeendet(QStringLiteral("Beenden"));
        return true;
    }
    // Data of this survey already lie on the server. The tick is cleared each time, so an earlier
    // consent never carries over to newly found records.
    if (a.Ersetzen()) {
        schritte().WeiterZu(4);
        BestandFbgLbl->setText(FbgLbl2->text());
        BestandAnzahlLbl->setText(a.Bestand.Anzahl);
        // Without a valid time of the last record the label stays empty.
        BestandZeitLbl->setText(a.Bestand.Letzter.isValid() ? a.Bestand.Letzter.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                                                            : QString());
        LoeschDSBtn->setChecked(false);
    }
    return false;
}

// Started by Timer2 after page 5 was entered. Deleting needs two consents, the tick on page 4 and
// the answer to the question; without either the user is back on page 4 and nothing has been
// deleted.
void TAnmeldWiz::DatenLoeschen() {
    if (!LoeschDSBtn->isChecked()) {
        schritte().Zeigen(4);
        return;
    }
    if (AskUser(QStringLiteral("Achtung!\r\n\r\nDie Befragung wird komplett gelöscht!\r\nAuch die lokalen Daten werden "
                               "gelöscht!\r\n\r\nFortfahren?"),
                mtWarning, mbYesNo) != mrYes) {
        // Goes back by way of Timer1, so the page changes only after this handler has returned.
        SeiteVerzoegert(4);
        return;
    }
    TAnmeldung& a = *anmeldung_;
    // The connection values are copied anew, since fields may have changed after the registration
    // attempt. The flag set below blocks closing while the deletion runs.
    a.Info = DspInfo3();
    a.selServerClass = selServerClass;
    a.ServerClass = ServerClass;
    a.OhneSsl = ohnesslCbx->isChecked();
    anmeldunglaeuft = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString meldung;
    const bool geloescht = a.DatenLoeschen(daten(), &meldung);
    QApplication::restoreOverrideCursor();
    anmeldunglaeuft = false;
    logZeigen();
    // After a failed deletion the tick is taken away, so the next attempt needs a fresh consent.
    // Cancelling is made possible again explicitly.
    if (!geloescht) {
        AskUser(AlsKlartext(meldung), mtWarning, mbOK);
        LoeschDSBtn->setChecked(false);
        schritte().Zeigen(4);
        cancelbtn->setEnabled(true);
        return;
    }
    // A deletion that succeeded can still bring a message; it is shown, but does not stop the new
    // registration.
    if (!meldung.isEmpty())
        AskUser(meldung, mtWarning, mbOK);
    // Moving to page 3 sends the registration again through seiteBetreten, with the input from
    // page 2 still in the fields.
    schritte().WeiterZu(3);
}

} // namespace Webform
