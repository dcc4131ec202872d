// The set-up wizard's window.
#include "tools/ovconfig/uwizovconfig.h"

#include "common/base/prompt.h"
#include "common/controls/pfadlabel.h"
#include "platform/ui/modalresponder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the wizard's five pages in code and moves the settings between their controls and cfg,
// which does all reading, checking and writing of files. The constructor creates the controls,
// hands the base class the step callbacks, connects the signals, loads the ini values through
// AusWerten and ProxyZeigen and then shows page 0. On the way out, ZuWerten copies the controls
// into cfg.w, and this must happen before cfg checks the IP addresses or writes. cfg.validpath is
// shared between the steps: nachDemPfad sets it, and the way back reads it to decide whether the
// examples page is passed over again.
const char* const kTitel[] = {"Arbeitsordner festlegen", "Beispiele kopieren", "Weitere Einstellungen",
                              "Proxy Einstellungen", ""};
// Must equal the number of entries in kTitel and of pages created in the constructor. It supplies
// the total in the heading, so page index 0 reads "[1 von 5]".
constexpr int kSeiten = 5;

// Only creates the button. The parent owns it, and the caller places it in a layout and connects
// its click.
QToolButton* vorschlagKnopf(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("Vorschlag einsetzen"));
    return b;
}

QToolButton* suchKnopf(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    return b;
}

// A folder edit with its "..." button in one row.
QHBoxLayout* ordnerZeile(QLineEdit* edit, QToolButton* knopf) {
    // The row is created without a parent; the caller's addLayout takes ownership of it. Stretch 1
    // gives the edit the spare width, so the button keeps its natural size.
    auto* z = new QHBoxLayout;
    z->addWidget(edit, 1);
    z->addWidget(knopf);
    return z;
}

} // namespace

// Pages are addressed by index everywhere, and the order of the SeiteAnlegen calls fixes these
// indexes: 0 folders, 1 examples, 2 network, 3 proxy, 4 log. A page inserted in between shifts the
// numbers in the step callbacks, in gezeigt, nachDemPfad, CheckIpAddressesZeigen and
// konfigurieren, and the entries of kTitel.
TWizOvConfig::TWizOvConfig(const QString& programmOrdner, QWidget* parent)
    : TToolAssistent(QStringLiteral("Orvanto Konfigurationsassistent"), QStringLiteral("Orvanto einrichten"),
                     QStringLiteral("service"), parent),
      cfg(programmOrdner) {
    // Set before the window is shown, because changing a window flag on a visible Qt widget hides
    // it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    VerLbl->setText(QStringLiteral("V. 3.12"));

    // Page 1: working folders.
    QVBoxLayout* p1 = SeiteAnlegen({});
    auto* befragungen = new QGroupBox(QStringLiteral("Ordner für Befragungen"), this);
    auto* bl = new QGridLayout(befragungen);
    PfadEd = new QLineEdit(befragungen);
    PfadSuchBtn = suchKnopf(befragungen);
    bl->addLayout(ordnerZeile(PfadEd, PfadSuchBtn), 0, 0, 1, 2);
    SpeedButton1 = vorschlagKnopf(befragungen);
    SpeedButton2 = vorschlagKnopf(befragungen);
    bl->addWidget(SpeedButton1, 1, 0);
    auto* vorschlag = new QLabel(befragungen);
    PfadLabel(vorschlag, DatenOrdnerVorschlag());
    bl->addWidget(vorschlag, 1, 1);
    bl->addWidget(SpeedButton2, 2, 0);
    // This text is repeated as a literal in the click handler of SpeedButton2, as are the
    // proposals for manuals and scans in theirs. Label and handler must be changed together, or
    // the button inserts something other than what is shown beside it.
    bl->addWidget(new QLabel(QStringLiteral("[user]orvanto4/"), befragungen), 2, 1);
    bl->setColumnStretch(1, 1);
    p1->addWidget(befragungen);

    auto* anleitungen = new QGroupBox(QStringLiteral("Ordner für Anleitungen"), this);
    auto* al = new QGridLayout(anleitungen);
    docPfadEd = new QLineEdit(anleitungen);
    SpeedButton7 = suchKnopf(anleitungen);
    al->addLayout(ordnerZeile(docPfadEd, SpeedButton7), 0, 0, 1, 2);
    SpeedButton6 = vorschlagKnopf(anleitungen);
    al->addWidget(SpeedButton6, 1, 0);
    al->addWidget(new QLabel(QStringLiteral("[shared]orvanto4/doc/"), anleitungen), 1, 1);
    al->setColumnStretch(1, 1);
    p1->addWidget(anleitungen);

    auto* scan = new QGroupBox(QStringLiteral("Ordner für eingescannte Fragebögen"), this);
    // Keeps the whole group reachable, so that label, edit and buttons can be hidden together when
    // cfg.ScanVorhanden() is false.
    ScanPnl = scan;
    auto* sl = new QGridLayout(scan);
    ScanPfadEd = new QLineEdit(scan);
    SpeedButton4 = suchKnopf(scan);
    sl->addLayout(ordnerZeile(ScanPfadEd, SpeedButton4), 0, 0, 1, 2);
    SpeedButton5 = vorschlagKnopf(scan);
    sl->addWidget(SpeedButton5, 1, 0);
    sl->addWidget(new QLabel(QStringLiteral("[user]orvanto4/scan/"), scan), 1, 1);
    sl->setColumnStretch(1, 1);
    p1->addWidget(scan);
    p1->addStretch(1);

    // Page 2: examples.
    QVBoxLayout* p2 = SeiteAnlegen({});
    KeineBeispieleRb = new QRadioButton(QStringLiteral("keine Beispiele kopieren"), this);
    AlleBeispieleRb = new QRadioButton(QStringLiteral("alle Beispiele kopieren"), this);
    // Matches the default of beispieleKopieren. AusWerten does not load this choice, so it stays
    // ticked until the user or nachDemPfad changes it.
    AlleBeispieleRb->setChecked(true);
    p2->addWidget(KeineBeispieleRb);
    p2->addWidget(AlleBeispieleRb);
    p2->addSpacing(12);
    p2->addWidget(new QLabel(QStringLiteral("Ziel:"), this));
    ZielLbl = new QLabel(this);
    ZielLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    p2->addWidget(ZielLbl);
    p2->addStretch(1);

    // Page 3: network mode, intranet, screen interview.
    QVBoxLayout* p3 = SeiteAnlegen({});
    auto* oben = new QHBoxLayout;
    auto* modus = new QGroupBox(QStringLiteral("Orvanto arbeitet ..."), this);
    auto* ml = new QVBoxLayout(modus);
    // Radio buttons with the same parent exclude each other in Qt. The three modes therefore live
    // in their own group box, apart from the four roles further down, so that choosing a role does
    // not clear the mode.
    EinzelRb = new QRadioButton(QStringLiteral("als Einzelcomputer"), modus);
    FreigabenRb = new QRadioButton(QStringLiteral("im Netzwerk mit Freigaben"), modus);
    ServerRb = new QRadioButton(QStringLiteral("im Netzwerk mit Orvanto-Server (TCP-IP)"), modus);
    for (QRadioButton* r : {EinzelRb, FreigabenRb, ServerRb})
        ml->addWidget(r);
    EinzelRb->setChecked(true);
    oben->addWidget(modus, 1);
    auto* rechts = new QVBoxLayout;
    IntranetCbx = new QCheckBox(QStringLiteral("ausschließlich im Intranet"), this);
    rechts->addWidget(IntranetCbx);
    auto* interview = new QGroupBox(QStringLiteral("Bildschirmnterview"), this);
    auto* il = new QFormLayout(interview);
    TouchScreenCbx = new QCheckBox(QStringLiteral("mit Touchscreen"), interview);
    InterviewCbx = new QCheckBox(QStringLiteral("geschützter Interviewmodus"), interview);
    InterviewKWed = new QLineEdit(interview);
    asShellCbx = new QCheckBox(QStringLiteral("Kioskmodus vorbereiten"), interview);
    // The box is in no layout and stays hidden, yet it still carries a value: AusWerten sets it
    // from the ini file and ZuWerten reads it back, so the setting survives a run of the wizard.
    asShellCbx->hide();
    il->addRow(TouchScreenCbx);
    il->addRow(InterviewCbx);
    il->addRow(QStringLiteral("Passwort zum Beenden:"), InterviewKWed);
    rechts->addWidget(interview);
    rechts->addStretch(1);
    oben->addLayout(rechts, 1);
    p3->addLayout(oben);

    NetzNotebook = new QStackedWidget(this);
    // The empty widget holds index 0 so that the stack's index equals runmodus: 1 is the shared
    // folder, 2 the server page. NetzModusGewaehlt relies on this order.
    NetzNotebook->addWidget(new QWidget(NetzNotebook)); // mode 0: nothing
    auto* freigabe = new QWidget(NetzNotebook);
    auto* fl = new QVBoxLayout(freigabe);
    fl->setContentsMargins(0, 0, 0, 0);
    auto* hinweis = new QLabel(QStringLiteral("Auf einem Computer in Ihrem Netzwerk muss eine Freigabe eingerichtet "
                                              "sein mit einem Unterordner für diesen Computer."),
                               freigabe);
    hinweis->setWordWrap(true);
    fl->addWidget(hinweis);
    fl->addWidget(new QLabel(QStringLiteral("Tragen Sie hier den Pfad zu diesem Ordner ein:"), freigabe));
    SharedFolderEd = new QLineEdit(freigabe);
    SpeedButton8 = suchKnopf(freigabe);
    fl->addLayout(ordnerZeile(SharedFolderEd, SpeedButton8));
    fl->addStretch(1);
    NetzNotebook->addWidget(freigabe);
    auto* server = new QWidget(NetzNotebook);
    auto* svl = new QHBoxLayout(server);
    svl->setContentsMargins(0, 0, 0, 0);
    auto* rolle = new QGroupBox(QStringLiteral("Dieser Computer ist ..."), server);
    auto* rl = new QVBoxLayout(rolle);
    ClientRb = new QRadioButton(QStringLiteral("Client"), rolle);
    MasterRb = new QRadioButton(QStringLiteral("Master"), rolle);
    ServerRolleRb = new QRadioButton(QStringLiteral("Server"), rolle);
    AutomatikRb = new QRadioButton(QStringLiteral("Automatik"), rolle);
    for (QRadioButton* r : {ClientRb, MasterRb, ServerRolleRb, AutomatikRb})
        rl->addWidget(r);
    ClientRb->setChecked(true);
    svl->addWidget(rolle);
    auto* adressen = new QFormLayout;
    myIpEd = new QLineEdit(server);
    myIpEd->setReadOnly(true);
    MasterIP = new QLineEdit(server);
    ServerIP = new QLineEdit(server);
    adressen->addRow(QStringLiteral("dieser Computer:"), myIpEd);
    adressen->addRow(QStringLiteral("Master:"), MasterIP);
    adressen->addRow(QStringLiteral("Orvanto-Dateiserver:"), ServerIP);
    svl->addLayout(adressen, 1);
    NetzNotebook->addWidget(server);
    p3->addWidget(NetzNotebook, 1);

    // Page 4: proxy.
    QVBoxLayout* p4 = SeiteAnlegen({});
    auto* rg = new QGroupBox(QStringLiteral(" Proxy-Nutzung "), this);
    auto* rgl = new QHBoxLayout(rg);
    ProxyNeinRb = new QRadioButton(QStringLiteral("Nein"), rg);
    ProxyJaRb = new QRadioButton(QStringLiteral("Ja"), rg);
    ProxyNeinRb->setChecked(true);
    rgl->addWidget(ProxyNeinRb);
    rgl->addWidget(ProxyJaRb);
    rgl->addStretch(1);
    p4->addWidget(rg);
    ProxyPnl = new QWidget(this);
    auto* pl = new QFormLayout(ProxyPnl);
    ProxyNameEd = new QLineEdit(ProxyPnl);
    ProxyPortEd = new QLineEdit(ProxyPnl);
    ProxyPortEd->setMaxLength(6);
    AuthCbx = new QCheckBox(QStringLiteral("Authentifizierung erforderlich"), ProxyPnl);
    NameEd = new QLineEdit(ProxyPnl);
    PwEd = new QLineEdit(ProxyPnl);
    PwEd->setEchoMode(QLineEdit::Password);
    CryptCbx = new QCheckBox(ProxyPnl);
    // Nothing in this window changes this box after this line, so ZuWerten stores crypt as true
    // whatever was read from the ini file.
    CryptCbx->setChecked(true);
    CryptCbx->hide();
    pl->addRow(QStringLiteral("Proxy"), ProxyNameEd);
    pl->addRow(QStringLiteral("Port"), ProxyPortEd);
    pl->addRow(AuthCbx);
    pl->addRow(QStringLiteral("Benutzername"), NameEd);
    pl->addRow(QStringLiteral("Passwort"), PwEd);
    p4->addWidget(ProxyPnl);
    p4->addStretch(1);

    // Page 5: the log.
    QVBoxLayout* p5 = SeiteAnlegen(QStringLiteral("Folgende Aktionen wurden ausgeführt:"));
    ProtokollMemo = new QPlainTextEdit(this);
    ProtokollMemo->setReadOnly(true);
    p5->addWidget(ProtokollMemo, 1);

    // The steps: the data folder must be valid (or the examples are left out and the example page
    // skipped), the IP addresses must be right before the network page is left backwards or the
    // configuration is written; Fertig writes it and shows the log, then closes the wizard.
    TAssistentSchritte& s = Schritte();
    // Returns the index of the page to go to, or -1 to stay. Page 0 can lead to 1 or, without a
    // valid folder, directly to 2. Page 3 has no successor here; from there the way on is the
    // fertig callback.
    s.naechste = [this](int seite) {
        switch (seite) {
        case 0: return nachDemPfad();
        case 1: return 2;
        case 2: return 3;
        default: return -1;
        }
    };
    // Mirrors the way forward: from page 2 it returns to the examples only if validpath let the
    // user through them, else to page 0. Leaving page 3 checks the addresses first; on a wrong
    // one, CheckIpAddressesZeigen has itself switched to page 2 already, so -1 asks for no further
    // move.
    s.vorige = [this](int seite) {
        switch (seite) {
        case 1: return 0;
        case 2: return cfg.validpath ? 1 : 0;
        case 3: return CheckIpAddressesZeigen() ? 2 : -1;
        case 4: return 3;
        default: return -1;
        }
    };
    // The flags agree with the callbacks above: page 0 has no way back, pages 0 to 2 have a way
    // on, and from page 3 the third flag replaces the second.
    s.zustand = [](int seite) {
        if (seite == 0)
            return TAssistentSchritte::TZustand{false, true, false};
        if (seite <= 2)
            return TAssistentSchritte::TZustand{true, true, false};
        return TAssistentSchritte::TZustand{true, false, true};
    };
    // Brings a page up to date each time it is shown. The target text depends on the folder that
    // CheckFolder resolved last, so it cannot be set once at construction.
    s.gezeigt = [this](int seite) {
        KopfSetzen(QString::fromUtf8(kTitel[seite]), QStringLiteral("[%1 von %2]").arg(seite + 1).arg(kSeiten));
        if (seite == 1)
            ZielLbl->setText(cfg.ZielText());
        if (seite == 2)
            NetzModusGewaehlt();
    };
    s.fertig = [this](int) { konfigurieren(); };

    // Handlers.
    connect(cancelbtn, &QPushButton::clicked, this, &TWizOvConfig::cancelbtnClick);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { PfadEd->setText(DatenOrdnerVorschlag()); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { PfadEd->setText(QStringLiteral("[user]orvanto4/")); });
    connect(SpeedButton5, &QToolButton::clicked, this,
            [this] { ScanPfadEd->setText(QStringLiteral("[user]orvanto4/scan/")); });
    connect(SpeedButton6, &QToolButton::clicked, this,
            [this] { docPfadEd->setText(QStringLiteral("[shared]orvanto4/doc/")); });
    connect(PfadSuchBtn, &QToolButton::clicked, this, [this] { OrdnerSuchen(PfadEd, true); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { OrdnerSuchen(docPfadEd, false); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { OrdnerSuchen(ScanPfadEd, false); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { OrdnerSuchen(SharedFolderEd, false); });
    // Changing the mode fires toggled twice, once for the button going off and once for the one
    // going on. Reacting only to the latter switches the stack once, when the new state is in
    // place.
    for (QRadioButton* r : {EinzelRb, FreigabenRb, ServerRb})
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                NetzModusGewaehlt();
        });
    connect(ProxyJaRb, &QRadioButton::toggled, ProxyPnl, &QWidget::setVisible);
    connect(AuthCbx, &QCheckBox::toggled, this, &TWizOvConfig::AuthCbxClick);
    // textEdited is not emitted by setText, so the correction below does not call this handler
    // again. The comparison leaves the edit alone when PortZeichen changes nothing, since setText
    // would move the cursor to the end.
    connect(ProxyPortEd, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString p = PortZeichen(t);
        if (p != t)
            ProxyPortEd->setText(p);
    });
    // Only these four edits get the key filter. The address, proxy and password edits accept other
    // characters.
    for (QLineEdit* e : {PfadEd, docPfadEd, ScanPfadEd, SharedFolderEd})
        e->installEventFilter(this);

    // FormCreate: the values from the ini file.
    cfg.ReadPaths();
    cfg.ReadNetMode();
    cfg.ReadProxy();
    AusWerten();
    ProxyZeigen();
    myIpEd->setText(TOvConfig::EigeneIpAdresse());
    // Hides the group only. ScanPfadEd keeps the text AusWerten gave it, and ZuWerten still takes
    // the scan folder from there.
    ScanPnl->setVisible(cfg.ScanVorhanden());
    resize(720, 500);
    // Centres the window in the area left free by task bars. With 1920x1080 available and a size
    // of 720x500 the centres are (959,539) and (359,249), so the window moves to (600,290).
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    SeiteZeigen(0);
}

int TWizOvConfig::Seite() const {
    return Notebook1->currentIndex();
}

// A runmodus other than 1 or 2 ticks EinzelRb, so ZuWerten later turns it into 0. Page 4 is filled
// separately by ProxyZeigen.
void TWizOvConfig::AusWerten() {
    PfadEd->setText(cfg.w.pfad);
    docPfadEd->setText(cfg.w.docPfad);
    ScanPfadEd->setText(cfg.w.scanPfad);
    SharedFolderEd->setText(cfg.w.sharedFolder);
    (cfg.w.runmodus == 1 ? FreigabenRb : cfg.w.runmodus == 2 ? ServerRb : EinzelRb)->setChecked(true);
    // Covers the four roles without a default. A new role needs a case here, a button and a branch
    // in ZuWerten, where anything unmatched becomes Client.
    switch (cfg.w.rolle) {
    case TNetzRolle::Client: ClientRb->setChecked(true); break;
    case TNetzRolle::Master: MasterRb->setChecked(true); break;
    case TNetzRolle::Server: ServerRolleRb->setChecked(true); break;
    case TNetzRolle::Automatik: AutomatikRb->setChecked(true); break;
    }
    MasterIP->setText(cfg.w.masterIP);
    ServerIP->setText(cfg.w.serverIP);
    IntranetCbx->setChecked(cfg.w.intranet);
    TouchScreenCbx->setChecked(cfg.w.touchscreen);
    InterviewCbx->setChecked(cfg.w.interviewlock);
    asShellCbx->setChecked(cfg.w.asShell);
    InterviewKWed->setText(cfg.w.interviewPassword);
    NetzModusGewaehlt();
}

void TWizOvConfig::ProxyZeigen() {
    const TProxyEintraege& p = cfg.w.proxy;
    (p.ja ? ProxyJaRb : ProxyNeinRb)->setChecked(true);
    // Needed besides the toggled connection: "Nein" is ticked from the start, so with p.ja false
    // no signal fires and the panel would stay visible. The call of AuthCbxClick at the end is
    // there for the same reason, as AuthCbx starts unticked.
    ProxyPnl->setVisible(p.ja);
    ProxyNameEd->setText(p.name);
    ProxyPortEd->setText(PortZeichen(p.port));
    AuthCbx->setChecked(p.auth);
    NameEd->setText(p.authname);
    PwEd->setText(p.passwort);
    AuthCbxClick();
}

// Overwrites cfg.w with what the controls show, including controls on pages not visible at the
// moment. It checks nothing, so cfg.w may hold wrong addresses until CheckIpAddresses has run.
void TWizOvConfig::ZuWerten() {
    TOvConfigWerte& w = cfg.w;
    w.pfad = PfadEd->text();
    w.docPfad = docPfadEd->text();
    w.scanPfad = ScanPfadEd->text();
    w.sharedFolder = SharedFolderEd->text();
    w.runmodus = FreigabenRb->isChecked() ? 1 : ServerRb->isChecked() ? 2 : 0;
    w.rolle = MasterRb->isChecked()        ? TNetzRolle::Master
              : ServerRolleRb->isChecked() ? TNetzRolle::Server
              : AutomatikRb->isChecked()   ? TNetzRolle::Automatik
                                           : TNetzRolle::Client;
    // Blanks around the addresses are removed before cfg checks or writes them. Folders, names and
    // passwords are taken exactly as typed.
    w.masterIP = MasterIP->text().trimmed();
    w.serverIP = ServerIP->text().trimmed();
    w.intranet = IntranetCbx->isChecked();
    w.touchscreen = TouchScreenCbx->isChecked();
    w.interviewlock = InterviewCbx->isChecked();
    w.asShell = asShellCbx->isChecked();
    w.interviewPassword = InterviewKWed->text();
    w.beispieleKopieren = AlleBeispieleRb->isChecked();
    w.proxy.ja = ProxyJaRb->isChecked();
    w.proxy.name = ProxyNameEd->text();
    w.proxy.port = PortZeichen(ProxyPortEd->text());
    w.proxy.auth = AuthCbx->isChecked();
    w.proxy.authname = NameEd->text();
    w.proxy.passwort = PwEd->text();
    w.proxy.crypt = CryptCbx->isChecked();
}

// Uses the same order of tests as ZuWerten does for runmodus, so the page shown and the mode
// stored agree.
void TWizOvConfig::NetzModusGewaehlt() {
    NetzNotebook->setCurrentIndex(FreigabenRb->isChecked() ? 1 : ServerRb->isChecked() ? 2 : 0);
}

void TWizOvConfig::AuthCbxClick() {
    const bool an = AuthCbx->isChecked();
    for (QLineEdit* e : {NameEd, PwEd}) {
        // Comes before palette() is read: Qt then returns the palette with the matching colour
        // group current, so pal.color(Button) gives the disabled shade for a disabled edit.
        e->setEnabled(an);
        QPalette pal = e->palette();
        // 15794169 is 0xF0FFF9; in BGR order the lowest byte is red, which gives F9, FF, F0.
        // Without a colour group, setColor sets Base for all groups, so the colour has to be set
        // again at each change of state.
        pal.setColor(QPalette::Base, an ? QColor(0xF9, 0xFF, 0xF0) // 15794169 as a BGR colour value
                                        : pal.color(QPalette::Button));
        e->setPalette(pal);
    }
}

void TWizOvConfig::SeiteZeigen(int seite) {
    Schritte().Zeigen(seite);
}

// CheckFolder may create the folder and also records the resolved path that page 1 shows as the
// target. If it fails, any answer but mrYes keeps the user on the page and leaves validpath as it
// was.
int TWizOvConfig::nachDemPfad() {
    cfg.w.pfad = PfadEd->text();
    if (cfg.CheckFolder(PfadEd->text())) {
        cfg.validpath = true;
        return 1;
    }
    if (AskUser(QStringLiteral("Es muss ein gültiger Pfad festgelegt werden!\r\nWenn Sie ohne Pfad "
                               "fortfahren können die Beispiele nicht kopiert werden.\r\n\r\nWollen Sie "
                               "trotzdem fortfahren? [j/n]"),
                mtWarning, mbYesNo) != mrYes)
        return -1;
    cfg.validpath = false;
    // Keeps Fertig from copying examples without a target. The choice is not set back when a valid
    // folder is given later; the user then finds it on the examples page.
    KeineBeispieleRb->setChecked(true);
    return 2;
}

// Starts with ZuWerten because CheckIpAddresses looks at cfg.w, not at the edits. konfigurieren
// depends on this side effect: it has no ZuWerten call of its own before cfg.Fertig.
bool TWizOvConfig::CheckIpAddressesZeigen() {
    ZuWerten();
    const int falsch = cfg.CheckIpAddresses();
    if (falsch == 0)
        return true;
    // The page is switched before the message and the focus, since an edit on a hidden page could
    // not take the keyboard focus at once.
    SeiteZeigen(2);
    AskUser(QStringLiteral("Es wurde keine korrekte IP-Adresse eingegeben!"), mtWarning, mbOK);
    QLineEdit* e = falsch == 1 ? MasterIP : ServerIP;
    e->setFocus();
    e->selectAll();
    return false;
}

// A wrong address ends on the network page, a failed write leaves the proxy page in place with the
// error shown; in both cases the user can correct and try again. The log page is reached only
// after Fertig has succeeded.
void TWizOvConfig::konfigurieren() {
    if (!CheckIpAddressesZeigen())
        return;
    QStringList log;
    QString fehler;
    if (!cfg.Fertig(log, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return;
    }
    ProtokollMemo->setPlainText(log.join(QLatin1Char('\n')));
    SeiteZeigen(4);
    Schritte().LaufBeendet(QStringLiteral("Beenden"));
    // The settings are written by now, and cancelbtnClick could not take them back.
    cancelbtn->setEnabled(false);
}

// Writes no settings, but CheckFolder can still create a missing folder. The wizard closes without
// a question if the folder is usable; otherwise mrYes leads back to page 0 and any other answer
// closes it.
void TWizOvConfig::cancelbtnClick() {
    ZuWerten();
    if (cfg.CheckFolder(cfg.AbbruchOrdner())) {
        reject();
        return;
    }
    if (AskUser(QStringLiteral("Es muss ein gültiger Pfad festgelegt werden!\r\nSonst kann nicht mit Orvanto "
                               "gearbeitet werden.\r\n\r\nJetzt anlegen?"),
                mtWarning, mbYesNo) == mrYes)
        SeiteZeigen(0);
    else
        reject();
}

// The user picks a file and its folder is taken: /home/a/daten/x.dbt gives /home/a/daten/. With
// pruefen the dialog returns until CheckFolder accepts the folder or the user cancels. Cancelling
// leaves the edit as it is, which after a rejected choice is that rejected folder.
void TWizOvConfig::OrdnerSuchen(QLineEdit* edit, bool pruefen) {
    for (;;) {
        const QString datei = PromptOpenFileName(this, QStringLiteral("Ordner für Orvanto Befragungen festlegen"),
                                                 QDir(edit->text()).filePath(QStringLiteral("beispiel.dbt")),
                                                 QStringLiteral("Orvanto Befragungen (*.dbt);;alle Dateien (*)"));
        if (!datei.isEmpty())
            edit->setText(QDir::toNativeSeparators(QFileInfo(datei).absolutePath()) + QDir::separator());
        if (!pruefen || datei.isEmpty() || cfg.CheckFolder(edit->text()))
            break;
    }
    if (pruefen)
        ZielLbl->setText(cfg.ZielText());
}

// Returning true swallows the key press before the edit sees it, so a "*" never appears. Ctrl
// combinations arrive as codes below 0x20 and pass. The watched object is not tested, so the rule
// applies to whatever this filter is installed on; text set by the buttons does not come through
// here.
bool TWizOvConfig::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const QString text = k->text();
        // Editing keys (no text or a control character) always pass.
        for (const QChar c : text)
            if (c.unicode() >= 0x20 && c.unicode() != 0x7f && !PfadZeichenErlaubt(c))
                return true;
    }
    return TToolAssistent::eventFilter(watched, event);
}
