/*
 * Lets a user tick saved evaluations of one survey, preview them, send them to another computer of
 * the local network, and merge in those that arrive. The main window owns the list; its list rows
 * and the entries of Liste share the same index, and previews are rendered by Host. A small
 * palette beside it switches between sending and receiving. In receiver mode TServerForm runs the
 * network object in a thread of its own and passes its results back to the window's thread. A
 * survey has to be opened first, and opening another or closing the window goes through
 * ListeAbgeben, which settles unsaved lines and stops the receiver.
 */
#include "present/orvteam/teamform.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/scramble.h"
#include "common/base/textfile.h"
#include "common/controls/passworddlg.h"
#include "common/settings/inifile.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/aussersicht.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace OrvTeam {

// ------------------------------------------------------------------------------- settings

QString TeamSchluesselLesen() {
    if (Settings().UserIniPath.isEmpty())
        return {};
    // The team key is kept scrambled in the user's ini file; this undoes what
    // TeamSchluesselSchreiben applied, so both must keep the same section, name and scrambling.
    return UnscrambleText(TIniFile(Settings().UserIniPath).readString(QStringLiteral("team"), QStringLiteral("teamkey")));
}

// Returns false without a user ini file or when writing fails; KennwortAendern turns that into a
// warning.
bool TeamSchluesselSchreiben(const QString& schluessel) {
    if (Settings().UserIniPath.isEmpty())
        return false;
    return Settings().writeUserIni([&schluessel](TIniFile& ini) {
        ini.writeString(QStringLiteral("team"), QStringLiteral("teamkey"), ScrambleText(schluessel));
    });
}

// Takes the first IPv4 address that is not loopback, in the order the system lists them, so on a
// computer with several adapters the first one listed wins. Without such an address the loopback
// address is returned, never an empty string.
QString EigeneIpAdresse() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

namespace {
const QColor kGruen(0, 128, 0);
const QColor kRot(255, 0, 0);
const QString kSenderHinweis =
    QStringLiteral("Auswertungen auswählen, dann Schaltfläche [Senden] betätigen  oder  auf \"Empfänger\" umschalten");
// The receiver address that heads the list each time the send dialog opens.
const QString kVorgabeEmpfaenger = QStringLiteral("192.168.0.1");

bool IstIpAdresse(const QString& text) {
    const QStringList teile = text.trimmed().split(QLatin1Char('.'));
    if (teile.size() != 4)
        return false;
    // Digits only: toInt() would also take a sign.
    static const QRegularExpression teil(QStringLiteral("^[0-9]{1,3}$"));
    for (const QString& t : teile)
        if (!teil.match(t).hasMatch() || t.toInt() > 255)
            return false;
    return true;
}
} // namespace

// ------------------------------------------------------------------------------- receiver

TServerForm::TServerForm(TForm1* haupt) : QObject(haupt), haupt_(haupt) {
    // TTeamEmpfang travels in signals from the receiver's thread to this one, and Qt can queue an
    // argument across threads when its type is registered.
    qRegisterMetaType<TTeamEmpfang>();
}

// The thread has to be over before the QThread member is destroyed; destroying a running QThread
// aborts the program.
TServerForm::~TServerForm() { Anhalten(); }

// Builds a new receiver, configures it while it still belongs to this thread, moves it to the
// worker thread and starts it there. Returns whether it started; on failure the reason goes to
// fehler, if given, and everything is taken down again.
bool TServerForm::Starten(const QString& typen, const QString& anzahlen, const QByteArray& schluessel, quint16 port,
                          QString* fehler) {
    // One receiver at a time: a second call replaces the running one, which EmpfaengerModus uses
    // to bring a changed key into force.
    Anhalten();
    // Created without a parent, because moveToThread refuses an object that has one.
    empfaenger_ = new TTeamEmpfaenger(haupt_->RechnerName);
    empfaenger_->SetUmfrage(typen, anzahlen);
    empfaenger_->SetSchluessel(schluessel);
    empfaenger_->SetZusammenfuehren(haupt_, [h = haupt_](const QStringList& z) { return h->AuswertungenZusammenfuegen(z); });
    // With this object as context, both connections run in its own thread, so the fields and the
    // window are not touched from the receiver's thread.
    connect(empfaenger_, &TTeamEmpfaenger::KopfErhalten, this, [this](const TTeamEmpfang& e) {
        AdresseLbl = e.senderAdresse;
        TypenLbl = e.typen;
        AnzahlenLbl = e.anzahlen;
    });
    connect(empfaenger_, &TTeamEmpfaenger::Empfangen, this, [this](const TTeamEmpfang& e) {
        // A transfer without lines leaves the lines of the previous one in Memo, while its status
        // still reaches the window.
        if (!e.zeilen.isEmpty())
            Memo = e.zeilen;
        haupt_->Empfangen(e);
    });
    empfaenger_->moveToThread(&thread_);
    // The receiver is deleted in its own thread as that thread ends; Anhalten therefore just drops
    // the pointer and must not delete it.
    connect(&thread_, &QThread::finished, empfaenger_, &QObject::deleteLater);
    thread_.start();
    bool ok = false;
    QString grund;
    TTeamEmpfaenger* e = empfaenger_;
    // The start runs in the receiver's thread, so what it opens belongs there. The blocking call
    // waits for the end, which is what makes it valid to write to ok, grund and port_ by
    // reference; called from the receiver's own thread it would deadlock.
    QMetaObject::invokeMethod(e, [&] {
        ok = e->Starten(port, &grund);
        port_ = e->Port();
    }, Qt::BlockingQueuedConnection);
    if (!ok) {
        if (fehler)
            *fehler = grund;
        Anhalten();
    }
    return ok;
}

// Ends the receiver's thread and waits for it; without a receiver it does nothing, so callers need
// not check first.
void TServerForm::Anhalten() {
    if (!empfaenger_)
        return;
    // Cleared before the wait: processEvents below can lead back into this method, and the nested
    // call then returns at once.
    empfaenger_ = nullptr;
    thread_.quit();
    // A transfer may be waiting for its merge in this thread: let it through while the thread ends.
    while (!thread_.wait(10))
        QCoreApplication::processEvents();
    port_ = 0;
}

// ------------------------------------------------------------------------------- send dialog

TSendeDatenDlg::TSendeDatenDlg(const QString& eigeneAdresse, const QString& rechnerName, QWidget* parent)
    : QDialog(parent) {
    HilfeThemaSetzen(this, 92);
    setWindowTitle(QStringLiteral("Auswertungen senden"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Dieser Computer")), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("IP: ") + eigeneAdresse + QStringLiteral("   ") + rechnerName), 1, 0);
    l->addWidget(new QLabel(QStringLiteral("IP-Adresse")), 0, 1);
    AdressBox = new QComboBox;
    AdressBox->setEditable(true);
    // A typed address joins the list only through AdresseMerken, which takes valid ones alone.
    AdressBox->setInsertPolicy(QComboBox::NoInsert);
    // These suggestions stay in the box until AdressenLaden finds a readable list and replaces
    // them.
    AdressBox->addItems(Vorschlaege(eigeneAdresse));
    AdressBox->setCurrentIndex(0);
    l->addWidget(AdressBox, 1, 1);
    Meldungen = new QListWidget;
    l->addWidget(Meldungen, 2, 0, 1, 2);
    SendenBtn = new QPushButton(QStringLiteral("Senden"));
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"));
    auto* k = new QHBoxLayout;
    k->addStretch();
    k->addWidget(SendenBtn);
    k->addWidget(AbbrechenBtn);
    l->addLayout(k, 3, 0, 1, 2);
    connect(SendenBtn, &QPushButton::clicked, this, &TSendeDatenDlg::Senden);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing an entry or pressing Return moves the address to the top, so the order of the box
    // is the order of last use.
    connect(AdressBox, &QComboBox::activated, this, [this] { AdresseMerken(AdressBox->currentText()); });
    connect(AdressBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { AdresseMerken(AdressBox->currentText()); });
    // The comparison is with the whole message: exactly this text turns the list red, and the
    // colour stays until the next Senden resets it.
    connect(&Sender, &TTeamSender::Meldung, this, [this](const QString& m) {
        Meldungen->addItem(m);
        if (m == QLatin1String("Fehler: "))
            Meldungen->setStyleSheet(QStringLiteral("color: red"));
    });
    // Counterpart of Senden: takes back the wait cursor set there, once per transfer because Qt
    // stacks override cursors, and frees the button. After a success the address used moves to the
    // top of the list.
    connect(&Sender, &TTeamSender::Fertig, this, [this](bool ok, const QString&) {
        QApplication::restoreOverrideCursor();
        SendenBtn->setEnabled(true);
        Erfolg = ok;
        if (ok)
            AdresseMerken(AdressBox->currentText());
    });
}

TSendeDatenDlg::~TSendeDatenDlg() {
    // A transfer cut off by closing the dialog takes its wait cursor along.
    if (Sender.Laeuft())
        QApplication::restoreOverrideCursor();
}

QStringList TSendeDatenDlg::Vorschlaege(const QString& adresse) {
    const QStringList t = adresse.split(QLatin1Char('.'));
    if (t.size() != 4)
        return {};
    const QString netz = t[0] + QLatin1Char('.') + t[1] + QLatin1Char('.') + t[2] + QLatin1Char('.');
    const int n = t[3].toInt();
    QList<int> enden = n < 2 ? QList<int>{n + 1, n + 2, n + 3, 0} : QList<int>{n - 1, n + 1, n + 2, 0};
    QStringList v;
    for (int e : enden)
        v << netz + QString::number(e);
    return v;
}

void TSendeDatenDlg::AdresseMerken(const QString& text) {
    const QString a = text.trimmed();
    if (!IstIpAdresse(a))
        return;
    // An address already in the list is taken out first, so it moves up and does not appear twice.
    const int i = AdressBox->findText(a);
    if (i >= 0)
        AdressBox->removeItem(i);
    AdressBox->insertItem(0, a);
    AdressBox->setCurrentIndex(0);
}

// Replaces the suggestions by the valid addresses of a file, one per line; other lines are
// skipped.
void TSendeDatenDlg::AdressenLaden(const QString& pfad) {
    // Noted before the file is looked for, so that done() can create it the first time.
    lruPfad_ = pfad;
    QStringList zeilen;
    if (!QFileInfo::exists(pfad) || !ReadTextLines(pfad, zeilen))
        return;
    AdressBox->clear();
    for (const QString& z : zeilen)
        if (IstIpAdresse(z))
            AdressBox->addItem(z.trimmed());
    AdressBox->setCurrentIndex(0);
}

// The entries in the order shown, which done() writes to the file. An address merely typed and not
// yet taken over by AdresseMerken is not among them.
QStringList TSendeDatenDlg::Adressen() const {
    QStringList a;
    for (int i = 0; i < AdressBox->count(); ++i)
        a << AdressBox->itemText(i);
    return a;
}

// Starts a transfer and returns; the result comes through Fertig. The caller must have filled Port
// and Sendung before the dialog is shown.
void TSendeDatenDlg::Senden() {
    if (Sender.Laeuft())
        return;
    Meldungen->clear();
    Meldungen->setStyleSheet(QString());
    SendenBtn->setEnabled(false);
    Erfolg = false;
    // The key is read anew for each transfer, so a changed team key holds from the next one on.
    Sender.SetSchluessel(TeamSchluesselLesen().toUtf8());
    // Cursor and button are set before the start, so that a Fertig raised during the call itself
    // would already find them to undo.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Sender.Senden(AdressBox->currentText().trimmed(), Port, Sendung);
}

// Accepting and rejecting both pass through here, so the address order is saved even when nothing
// was sent. Without a path from AdressenLaden nothing is written.
void TSendeDatenDlg::done(int r) {
    if (!lruPfad_.isEmpty())
        WriteTextLines(lruPfad_, Adressen());
    QDialog::done(r);
}

// ------------------------------------------------------------------------------- palette

TBedienDlg::TBedienDlg(TForm1* haupt) : QDialog(haupt, Qt::Tool | Qt::WindowStaysOnTopHint), haupt_(haupt) {
    HilfeThemaSetzen(this, 92);
    setWindowTitle(QStringLiteral("Steuerung"));
    auto* l = new QVBoxLayout(this);
    IpLbl = new QLabel(QStringLiteral("IP: ") + haupt->EigeneAdresse);
    l->addWidget(IpLbl);
    OeffnenBtn = new QPushButton(QStringLiteral("Öffnen"));
    l->addWidget(OeffnenBtn);
    auto* modus = new QHBoxLayout;
    SenderBtn = new QPushButton(QStringLiteral("Sender"));
    EmpfaengerBtn = new QPushButton(QStringLiteral("Empfänger"));
    // Auto-exclusive buttons with the same parent act as a pair: checking one releases the other.
    // They stay disabled until BefragungOeffnen has loaded a list.
    for (QPushButton* b : {SenderBtn, EmpfaengerBtn}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setEnabled(false);
        modus->addWidget(b);
    }
    l->addLayout(modus);
    // The order of the pages matters: SenderModus selects index 0, the send button, and
    // EmpfaengerModus index 1, the waiting display.
    Seiten = new QStackedWidget;
    SendenBtn = new QPushButton(QStringLiteral("Senden"));
    SendenBtn->setEnabled(false);
    Seiten->addWidget(SendenBtn);
    auto* warten = new QWidget;
    auto* lw = new QHBoxLayout(warten);
    Animation = new QLabel;
    Animation->setFixedSize(20, 20);
    lw->addWidget(Animation);
    lw->addWidget(new QLabel(QStringLiteral("Warten")));
    Seiten->addWidget(warten);
    l->addWidget(Seiten);
    KennwortBtn = new QPushButton(QStringLiteral("Teamkennwort ..."));
    l->addWidget(KennwortBtn);
    BeendenBtn = new QPushButton(QStringLiteral("Beenden"));
    l->addWidget(BeendenBtn);
    connect(OeffnenBtn, &QPushButton::clicked, haupt, [haupt] { haupt->BefragungOeffnen(); });
    connect(SenderBtn, &QPushButton::clicked, haupt, &TForm1::SenderModus);
    connect(EmpfaengerBtn, &QPushButton::clicked, haupt, &TForm1::EmpfaengerModus);
    connect(SendenBtn, &QPushButton::clicked, haupt, &TForm1::Senden);
    connect(KennwortBtn, &QPushButton::clicked, haupt, &TForm1::KennwortAendern);
    // The window is closed from a timer, after the click has been fully handled. With the window
    // as context, the timer does nothing if the window is gone by then.
    connect(BeendenBtn, &QPushButton::clicked, haupt, [haupt] { QTimer::singleShot(300, haupt, &QWidget::close); });
    AnimTimer.setInterval(200);
    connect(&AnimTimer, &QTimer::timeout, this, [this] {
        // Runs from 1 to 11 and starts over: 0 gives 1, 10 gives 11, 11 gives 1. Picture 0, the
        // empty square, is not part of the cycle.
        Bild = Bild % 11 + 1;
        BildZeichnen(Bild);
    });
    BildZeichnen(0);
}

// Draws one picture of the waiting animation; 0 is the background alone. The step is 360/11, about
// 33 degrees, and picture 1 has its dot at the right, centred on (16, 10). Orbit 6 plus dot radius
// 3 stays within the 20 pixel square.
void TBedienDlg::BildZeichnen(int nr) {
    QPixmap p(20, 20);
    p.fill(QColor(0xE2, 0xE2, 0xE2));
    if (nr > 0) {
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        m.setBrush(QColor(0, 128, 0));
        m.setPen(Qt::NoPen);
        // A dot that runs round the square.
        const double w = (nr - 1) * 2 * M_PI / 11;
        m.drawEllipse(QPointF(10 + 6 * std::cos(w), 10 + 6 * std::sin(w)), 3, 3);
    }
    Animation->setPixmap(p);
}

// Puts the palette's lower right corner at the upper edge of the status line, 20 pixels in from
// the right. With that point at (1000, 600) and a frame of 150 by 250, the palette goes to (830,
// 350).
void TBedienDlg::Platzieren() {
    const QPoint ecke = haupt_->StatusLbl->mapToGlobal(QPoint(haupt_->width(), 0));
    adjustSize();
    // The frame's edges (title bar and borders included) go to the point.
    const QSize rahmen = frameGeometry().size();
    move(ecke.x() - 20 - rahmen.width(), ecke.y() - rahmen.height());
}

// ------------------------------------------------------------------------------- main window

TForm1::TForm1(QWidget* parent) : QDialog(parent) {
    HilfeThemaSetzen(this, 92);
    setWindowTitle(QStringLiteral("Auswertungen auswählen und zusammenfügen"));
    resize(760, 520);
    // Must be set before the palette is created below, since its constructor puts the address into
    // a label.
    EigeneAdresse = EigeneIpAdresse();
    RechnerName = GetRegistryComputerName().toLower();
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Auswertungen")), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Vorschau")), 0, 1);
    AuswertungenLbx = new QListWidget;
    l->addWidget(AuswertungenLbx, 1, 0);
    VorschauLbl = new QLabel(QStringLiteral("Zuerst eine Auswertung öffnen!"));
    VorschauLbl->setAlignment(Qt::AlignCenter);
    VorschauLbl->setMinimumSize(400, 300);
    VorschauLbl->setFrameShape(QFrame::Box);
    l->addWidget(VorschauLbl, 1, 1);
    auto* k = new QHBoxLayout;
    OeffnenBtn = new QPushButton(QStringLiteral("Öffnen"));
    SpeichernBtn = new QPushButton(QStringLiteral("Speichern"));
    LoeschenBtn = new QPushButton(QStringLiteral("Löschen"));
    for (QPushButton* b : {OeffnenBtn, SpeichernBtn, LoeschenBtn})
        k->addWidget(b);
    k->addStretch();
    l->addLayout(k, 2, 0, 1, 2);
    StatusLbl = new QLabel;
    l->addWidget(StatusLbl, 3, 0, 1, 2);
    l->setColumnStretch(1, 1);
    Status(QStringLiteral("Öffnen Sie zuerst die Auswertung einer Orvanto Befragung!"), false);
    SpeichernBtn->setEnabled(false);
    LoeschenBtn->setEnabled(false);
    connect(OeffnenBtn, &QPushButton::clicked, this, [this] { BefragungOeffnen(); });
    connect(SpeichernBtn, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(LoeschenBtn, &QPushButton::clicked, this, &TForm1::Loeschen);
    connect(AuswertungenLbx, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        Vorschau(AuswertungenLbx->row(i));
        knoepfe();
    });
    // Ticking a box does not have to select the row, so the buttons follow the change of the item
    // itself.
    connect(AuswertungenLbx, &QListWidget::itemChanged, this, [this] { knoepfe(); });
    Server = new TServerForm(this);
    Palette = new TBedienDlg(this);
}

// The receiver is stopped here, while the list and the other members still exist: Anhalten handles
// pending events, among them a merge that uses them. Left to the deletion of child objects, this
// would happen after the members are destroyed.
TForm1::~TForm1() {
    delete Server;
    Server = nullptr;
}

void TForm1::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Palette->show();
    Palette->Platzieren();
    // Once more when the window manager has framed both windows (the frames change the geometry).
    const auto platzieren = [this] { Palette->Platzieren(); };
    WhenFramed(this, QStringLiteral("palette"), platzieren);
    WhenFramed(Palette, QStringLiteral("palette"), platzieren);
}

void TForm1::Status(const QString& text, bool fehler) {
    StatusLbl->setText(text);
    StatusLbl->setStyleSheet(fehler ? QStringLiteral("color: rgb(255,0,0)") : QStringLiteral("color: rgb(0,128,0)"));
    // Keeps the error state readable as a property, apart from the colour.
    StatusLbl->setProperty("fehler", fehler);
}

// Ticked rows in ascending order. The numbers serve directly as indexes into Liste, which holds as
// long as ListeFuellen fills the rows in the order of Eintraege.
QList<int> TForm1::Angekreuzt() const {
    QList<int> a;
    for (int i = 0; i < AuswertungenLbx->count(); ++i)
        if (AuswertungenLbx->item(i)->checkState() == Qt::Checked)
            a << i;
    return a;
}

void TForm1::knoepfe() {
    const bool eins = !Angekreuzt().isEmpty();
    LoeschenBtn->setEnabled(eins);
    Palette->SendenBtn->setEnabled(eins);
}

// Opens a survey's evaluations, from the given path or from a dialog. Cancelling the file dialog
// or the question about unsaved lines leaves the current list as it is; a failure after that ends
// with an empty list, since the old survey is already closed.
bool TForm1::BefragungOeffnen(const QString& gegeben) {
    QString qdf = gegeben;
    if (qdf.isEmpty()) {
        const QString start = Liste.ListenPfad().isEmpty() ? Settings().DataFolder : QFileInfo(Liste.ListenPfad()).absolutePath();
        // Deliberate: the palette stays on top of every window, so while one of the program's
        // dialogs is open (here, saving, sending, the team key) it steps aside and covers none of
        // the dialog's buttons; afterwards it is back at its place.
        const TAusserSicht weg(Palette);
        qdf = PromptOpenFileName(this, QStringLiteral("Befragung öffnen"), start, QStringLiteral("Befragungen (*.qdf)"));
        if (qdf.isEmpty())
            return false;
    }
    auto misslungen = [this] {
        Liste.Leeren();
        ListeFuellen();
        SpeichernBtn->setEnabled(false);
        Status(QStringLiteral("Bitte zuerst eine Auswertung öffnen."), true);
        return false;
    };
    // Has to come before anything is replaced: it settles unsaved lines, stops the receiver and
    // closes the old survey in Host.
    if (!ListeAbgeben())
        return false;
    SenderModus();
    if (!QFileInfo(qdf).isFile()) {
        AskUser(QStringLiteral("Es gibt keine Befragung mit diesem Namen!"), mtWarning, mbOK);
        return misslungen();
    }
    if (TableForm->NurAuswertungDa(qdf) != 0)
        return misslungen();
    QString fehler;
    if (!Host.Oeffnen(qdf, &fehler)) {
        AskUser(fehler, mtWarning, mbOK);
        return misslungen();
    }
    if (!Liste.Laden(Host.ListenDatei(), TableForm->GetStrukturString(), EigeneAdresse, &fehler)) {
        AskUser(fehler, mtWarning, mbOK);
        // The survey was opened just above and is closed again, so that no survey stays open
        // beside an empty list.
        Host.Schliessen(true);
        return misslungen();
    }
    ListeFuellen();
    SpeichernBtn->setEnabled(true);
    // Two answer records at least, as the satellites ask.
    Host.FensterErzeugen(this, 2);
    VorschauLbl->setText(QStringLiteral("Bitte links eine Auswertung wählen."));
    if (Liste.Anzahl() > 0)
        Vorschau(0);
    Status(kSenderHinweis, false);
    // A list just loaded has nothing to save, so ListeAbgeben will not ask about it.
    Liste.gesichert = true;
    Palette->SenderBtn->setEnabled(true);
    Palette->EmpfaengerBtn->setEnabled(true);
    Palette->SenderBtn->setChecked(true);
    return true;
}

// Rebuilds the rows from Liste with all ticks removed; a caller that wants to keep them must note
// them first, as AuswertungenZusammenfuegen does.
void TForm1::ListeFuellen() {
    // Setting a check state emits itemChanged, which would run knoepfe for each row; with the
    // signals blocked it runs once at the end.
    const QSignalBlocker b(AuswertungenLbx);
    AuswertungenLbx->clear();
    for (const QString& e : Liste.Eintraege()) {
        auto* i = new QListWidgetItem(e, AuswertungenLbx);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    knoepfe();
}

void TForm1::Vorschau(int eintrag) {
    if (!Host.Fenster() || eintrag < 0 || eintrag >= Liste.Anzahl())
        return;
    // The entry's own line: a received evaluation may carry a name this list already has.
    if (!Host.Anwenden(Liste.ZeileOhneHerkunft(eintrag))) {
        VorschauLbl->setText(QStringLiteral("Bitte links eine Auswertung wählen."));
        return;
    }
    // The picture is 4 pixels smaller than the label each way, but at least 160 by 120: a label of
    // 400 by 300 gives 396 by 296.
    const QSize g(qMax(160, VorschauLbl->width() - 4), qMax(120, VorschauLbl->height() - 4));
    vorschau_ = Host.Bild(g);
    VorschauLbl->setPixmap(QPixmap::fromImage(vorschau_));
}

// Removes the ticked entries and writes the list file at once, without waiting for Speichern. A
// failed write is reported, and the entries stay removed from the list on screen.
void TForm1::Loeschen() {
    const QList<int> weg = Angekreuzt();
    if (weg.isEmpty())
        return;
    Liste.Loeschen(weg);
    ListeFuellen();
    QString fehler;
    if (!Liste.ListeSchreiben(Liste.ListenPfad(), &fehler))
        AskUser(QStringLiteral("Die Auswertungsliste kann nicht geschrieben werden:\r\n") + fehler, mtWarning, mbOK);
    if (Host.Fenster())
        Host.Fenster()->AuswertListeNeuLaden();
}

// Merge step of the receiver, reached through the function handed over in Starten. Returns the
// number of lines added; with 0 the rows, the ticks and the file stay untouched.
int TForm1::AuswertungenZusammenfuegen(const QStringList& zeilen) {
    const int n = Liste.Zusammenfuegen(zeilen);
    if (n > 0) {
        // New lines come at the end: the entries ticked so far keep their places and their ticks.
        const QList<int> angekreuzt = Angekreuzt();
        ListeFuellen();
        // With rows 1 and 3 of five ticked and two lines added, the new rows are 5 and 6, and 1
        // and 3 are ticked again. Signals are not blocked here, so itemChanged enables the buttons
        // that ListeFuellen has just disabled.
        for (int i : angekreuzt)
            AuswertungenLbx->item(i)->setCheckState(Qt::Checked);
        Liste.ListeSchreiben(Liste.ListenPfad());
        if (Host.Fenster())
            Host.Fenster()->AuswertListeNeuLaden();
    }
    return n;
}

// Saves under the given path or one asked for. False means nothing was saved, be it an empty list,
// a cancelled dialog or a failed write; ListeAbgeben relies on this to keep the lines.
bool TForm1::Speichern(const QString& gegeben) {
    if (Liste.Zeilen().isEmpty())
        return false;
    QString pfad = gegeben;
    if (pfad.isEmpty()) {
        const TAusserSicht weg(Palette);
        pfad = PromptSaveFileName(this, QStringLiteral("Auswertungen speichern"), Liste.ListenPfad(),
                                  QStringLiteral("Auswertungen (*.qal)"));
        if (pfad.isEmpty())
            return false;
    }
    // The extension is added when the file name has no dot at all: "team" becomes "team.qal",
    // while "team.neu" stays as it is. Dots in the folder names do not count.
    if (!QFileInfo(pfad).fileName().contains(QLatin1Char('.')))
        pfad += QStringLiteral(".qal");
    QString fehler;
    if (!Liste.ListeSchreiben(pfad, &fehler)) {
        AskUser(QStringLiteral("Die Auswertungen können nicht gespeichert werden:\r\n") + fehler, mtWarning, mbOK);
        return false;
    }
    if (TableForm)
        TableForm->ImportEvaLists(false);
    // Absolute paths are compared, so a relative spelling of the list's own path is recognised
    // too. Saving onto the list itself also renews the copy, which then holds the same lines.
    if (QFileInfo(pfad).absoluteFilePath() == QFileInfo(Liste.ListenPfad()).absoluteFilePath())
        Liste.ListeSchreiben(Liste.KopiePfad());
    Liste.gesichert = true;
    return true;
}

// Can be called in either mode, as stopping without a receiver does nothing. BefragungOeffnen uses
// it to return the palette to sending before a new survey is loaded.
void TForm1::SenderModus() {
    Server->Anhalten();
    Palette->Seiten->setCurrentIndex(0);
    Palette->AnimTimer.stop();
    Palette->SenderBtn->setChecked(true);
    if (!Liste.Zeilen().isEmpty())
        Status(kSenderHinweis, false);
}

// Starts the receiver with the type and count strings of the open survey and shows the waiting
// page. Without loaded lines it returns false and starts nothing.
bool TForm1::EmpfaengerModus() {
    if (Liste.Zeilen().isEmpty())
        return false;
    QString fehler;
    if (!Server->Starten(TableForm->MacheTypString(false), TableForm->GetItemcounterString(),
                         TeamSchluesselLesen().toUtf8(), EmpfangsPort, &fehler)) {
        Status(fehler, true);
        // A click has already checked the receiver button; checking the other one releases it
        // again.
        Palette->SenderBtn->setChecked(true);
        return false;
    }
    Palette->EmpfaengerBtn->setChecked(true);
    Palette->Seiten->setCurrentIndex(1);
    Status(QStringLiteral("Warte auf den Empfang neuer Auswertungen."), false);
    Palette->AnimTimer.start();
    return true;
}

// Called by TServerForm in the window's thread for each finished transfer; the merge itself runs
// through the separate function set in Starten.
void TForm1::Empfangen(const TTeamEmpfang& e) { Status(e.status, e.fehler); }

void TForm1::Senden() {
    const QList<int> gewaehlt = Angekreuzt();
    if (gewaehlt.isEmpty())
        return;
    TSendeDatenDlg dlg(EigeneAdresse, RechnerName, this);
    SendeDlg = &dlg;
    dlg.AdresseMerken(kVorgabeEmpfaenger);
    // The address file lies in the folder of the evaluation list, so surveys in different folders
    // remember their own receivers; without a list path the data folder is used.
    dlg.AdressenLaden(QDir(Liste.ListenPfad().isEmpty() ? Settings().DataFolder : QFileInfo(Liste.ListenPfad()).absolutePath())
                          .filePath(QStringLiteral("ips.lru")));
    dlg.Port = SendePort;
    dlg.Sendung.dateiname = QFileInfo(Host.Qdf()).fileName();
    dlg.Sendung.rechnerName = RechnerName;
    dlg.Sendung.adresse = EigeneAdresse;
    dlg.Sendung.typen = TableForm->MacheTypString(false);
    dlg.Sendung.anzahlen = TableForm->GetItemcounterString();
    // The full line goes out, unlike in Vorschau, which applies the line without its origin.
    for (int i : gewaehlt)
        dlg.Sendung.zeilen << Liste.Zeile(i);
    const TAusserSicht weg(Palette);
    RunModal(&dlg);
}

void TForm1::KennwortAendern() {
    TPasswordDlg dlg(this);
    dlg.setWindowTitle(QStringLiteral("Teamkennwort (leer: ohne Kennwort, nur dieser Computer)"));
    int antwort = 2;
    {
        const TAusserSicht weg(Palette);
        antwort = RunModal(&dlg);
    }
    // 1 is the dialog's accepted result; any other answer, including the preset 2, leaves the key
    // unchanged.
    if (antwort != 1)
        return;
    if (!TeamSchluesselSchreiben(dlg.passwort()))
        AskUser(QStringLiteral("Das Teamkennwort kann nicht gespeichert werden."), mtWarning, mbOK);
    else if (Palette->EmpfaengerBtn->isChecked())
        EmpfaengerModus();
}

// Settles the current list before it is replaced or the window closes; true means the caller may
// go on. "Ja" saves through the save dialog, "Nein" goes back to the copy, and a cancel in either
// dialog returns false with receiver and survey still open.
bool TForm1::ListeAbgeben() {
    if (!Liste.gesichert && !Liste.Zeilen().isEmpty()) {
        const int antwort = AskUser(QStringLiteral("Auswertungen sind noch nicht gesichert!\r\nJetzt sichern?"), mtConfirmation,
                                    mbYes | mbNo | mbCancel);
        // Cancelled, or the save dialog cancelled after "Ja": the merged lines stay.
        if (antwort == mrCancel || (antwort == mrYes && !Speichern()))
            return false;
        if (antwort == mrNo)
            Liste.KopieZurueck();
    }
    // The receiver stops before Host closes, because a merge still under way uses the Host window.
    Server->Anhalten();
    Host.Schliessen(true);
    return true;
}

void TForm1::closeEvent(QCloseEvent* e) {
    // Once the list has been handed over, a further close event is accepted without asking again.
    if (geschlossen_) {
        e->accept();
        return;
    }
    if (!ListeAbgeben()) {
        e->ignore();
        return;
    }
    geschlossen_ = true;
    Palette->close();
    e->accept();
}

} // namespace OrvTeam
