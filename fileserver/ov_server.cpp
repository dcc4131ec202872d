// The file server window.
#include "fileserver/ov_server.h"

#include "common/base/prompt.h"
#include "common/base/scramble.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "common/fileserver/dateiserverprotokoll.h"
#include "fileserver/core/dateiserver.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the window around the TDateiServer it owns and keeps both in step: the settings are
// loaded, the root and key go to the server, and only then does it start listening. The server's
// signals come back through the event loop and end in the request log, the folder list or the
// restart path. A changed root takes effect in the server at once, while writing it to the
// settings file is a separate step the user confirms. After a lost socket a timer starts the
// server again as long as restarts_ is above zero.
const QString kTitel = QStringLiteral("Orvanto Dateiserver 1.8");

// Takes the first IPv4 address that is not loopback, so on a computer with several network
// interfaces the order of Qt's list decides which one is shown. Without such an address the result
// is 127.0.0.1. It is used for display only and does not influence where the server listens.
QString lokaleAdresse() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

// Works on a copy of the widget's own palette, so the other colour roles stay as they were.
// Without the automatic background fill, a plain child widget would not paint its Window colour.
void farbe(QWidget* w, QPalette::ColorRole rolle, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(rolle, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// The widgets, timers and connections must exist before the set-up at the end, because
// EinstellungenLaden, Protokoll and zustandZeigen write into them.
TOVServerForm::TOVServerForm(const QString& einstellungsDatei, const QString& vorgabeWurzel, quint16 port,
                             QWidget* parent)
    : QMainWindow(parent), port_(port) {
    setWindowTitle(kTitel);
    setWindowIcon(OrvBild(QStringLiteral("netzwerk")));
    resize(820, 560);
    farbe(this, QPalette::Window, GetFormColor());

    auto* mitte = new QWidget(this);
    auto* rahmen = new QVBoxLayout(mitte);
    rahmen->setContentsMargins(12, 12, 12, 8);
    rahmen->setSpacing(10);

    // Heading with picture and state.
    auto* kopf = new QHBoxLayout;
    auto* bild = new QLabel(mitte);
    bild->setPixmap(OrvBild(QStringLiteral("netzwerk")).pixmap(40, 40));
    auto* titel = new QLabel(QStringLiteral("Orvanto Dateiserver"), mitte);
    QFont f = titel->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    titel->setFont(f);
    ZustandLbl = new QLabel(mitte);
    ZustandLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kopf->addWidget(bild);
    kopf->addWidget(titel, 1);
    kopf->addWidget(ZustandLbl);
    rahmen->addLayout(kopf);

    auto* einstellungenBox = new QGroupBox(QStringLiteral("Einstellungen"), mitte);
    auto* form = new QFormLayout(einstellungenBox);
    form->setLabelAlignment(Qt::AlignRight);
    auto* wurzelZeile = new QHBoxLayout;
    edtRootDir = new QLineEdit(einstellungenBox);
    farbe(edtRootDir, QPalette::Base, ColorScheme[csEdit]);
    btnBrowse = new QToolButton(einstellungenBox);
    btnBrowse->setText(QStringLiteral("..."));
    btnBrowse->setIcon(OrvBild(QStringLiteral("ordner_waehlen")));
    btnBrowse->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnBrowse->setToolTip(QStringLiteral("Stammordner wählen"));
    wurzelZeile->addWidget(edtRootDir, 1);
    wurzelZeile->addWidget(btnBrowse);
    form->addRow(QStringLiteral("Stammordner:"), wurzelZeile);
    IPadrPnl = new QLabel(einstellungenBox);
    IPadrPnl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QStringLiteral("IP-Adresse:"), IPadrPnl);
    SchluesselEd = new QLineEdit(einstellungenBox);
    SchluesselEd->setReadOnly(true);
    farbe(SchluesselEd, QPalette::Base, ColorScheme[csReadOnlyField]);
    form->addRow(QStringLiteral("Schlüssel:"), SchluesselEd);
    IniZeileLbl = new QLabel(einstellungenBox);
    // Selectable by mouse so that the line can be copied into a workstation's ini file instead of
    // being typed.
    IniZeileLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    IniZeileLbl->setWordWrap(true);
    form->addRow(QString(), IniZeileLbl);
    rahmen->addWidget(einstellungenBox);

    auto* teiler = new QSplitter(Qt::Horizontal, mitte);
    auto* logBox = new QGroupBox(QStringLiteral("Anfragen"), teiler);
    auto* logLayout = new QVBoxLayout(logBox);
    lstRequests = new QListWidget(logBox);
    // All log entries are single lines of the same kind, so the view may measure one of them
    // instead of every entry in a long log.
    lstRequests->setUniformItemSizes(true);
    farbe(lstRequests, QPalette::Base, ColorScheme[csMemo]);
    logLayout->addWidget(lstRequests);
    auto* ordnerBox = new QGroupBox(QStringLiteral("Ordner im Stammordner"), teiler);
    auto* ordnerLayout = new QVBoxLayout(ordnerBox);
    FileLbx = new QListWidget(ordnerBox);
    farbe(FileLbx, QPalette::Base, ColorScheme[csMemo]);
    AktualisierenBtn = new QPushButton(QStringLiteral("Aktualisieren"), ordnerBox);
    ordnerLayout->addWidget(FileLbx, 1);
    ordnerLayout->addWidget(AktualisierenBtn, 0, Qt::AlignRight);
    teiler->addWidget(logBox);
    teiler->addWidget(ordnerBox);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);
    rahmen->addWidget(teiler, 1);
    setCentralWidget(mitte);
    statusBar()->setSizeGripEnabled(true);

    Timer1 = new QTimer(this);
    // The pause between a lost socket and the attempt to listen again; ServerAusfall starts this
    // timer.
    Timer1->setInterval(5000);
    anzeigeTimer_ = new QTimer(this);
    // Gathers bursts of folder changes into one refresh, since starting a running timer begins its
    // 200 ms anew. Changes at 0, 100 and 250 ms lead to a single reading of the folder at 450 ms.
    anzeigeTimer_->setSingleShot(true);
    anzeigeTimer_->setInterval(200);

    IdTCPServer = new TDateiServer(this);
    // Queued, so the slot runs on the window's thread whichever thread emits, and widgets are
    // touched only there. For ausgefallen it also means that ServerAusfall stops the server from
    // the event loop and not from inside the server's own emit.
    connect(IdTCPServer, &TDateiServer::protokoll, this, &TOVServerForm::Protokoll, Qt::QueuedConnection);
    connect(IdTCPServer, &TDateiServer::verzeichnisseGeaendert, anzeigeTimer_, qOverload<>(&QTimer::start),
            Qt::QueuedConnection);
    connect(IdTCPServer, &TDateiServer::ausgefallen, this, &TOVServerForm::ServerAusfall,
            Qt::QueuedConnection);
    connect(anzeigeTimer_, &QTimer::timeout, this, &TOVServerForm::VerzeichnisseAnzeigen);
    connect(Timer1, &QTimer::timeout, this, &TOVServerForm::Timer1Timer);
    connect(btnBrowse, &QToolButton::clicked, this, &TOVServerForm::btnBrowseClick);
    connect(AktualisierenBtn, &QPushButton::clicked, this, &TOVServerForm::AktualisierenBtnClick);
    // Fires on Return or when the field loses focus, not on each keystroke, so half-typed paths do
    // not become the root.
    connect(edtRootDir, &QLineEdit::editingFinished, this, [this] { wurzelUebernehmen(edtRootDir->text()); });

    // Set-up in its order; a root folder that cannot be set up stops it, and the server stays off.
    restarts_ = 99;
    einstellungen_.laden(einstellungsDatei, vorgabeWurzel);
    // Shown before the root is checked, so that after a failed set-up the field still holds the
    // path the message speaks of.
    edtRootDir->setText(QDir::toNativeSeparators(einstellungen_.wurzel));
    QString fehler;
    if (!EinstellungenLaden(&fehler)) {
        zustandZeigen();
        AskUser(fehler, mtError, mbOK);
        return;
    }
    // Needs the root that EinstellungenLaden has just given to the server, because the list is
    // read from there and not from the input field.
    VerzeichnisseAnzeigen();
    IPadrPnl->setText(QStringLiteral("%1      Port: %2").arg(lokaleAdresse()).arg(port_));
    eingerichtet_ = true;
    ServerStarten();
    zustandZeigen();
}

// Stops the server while the window and its members still exist; as a child object, the server
// itself is deleted only later by the QObject base.
TOVServerForm::~TOVServerForm() {
    IdTCPServer->anhalten(10000);
}

// Checks the root first and hands it over only when it is usable; false leaves the reason in
// `fehler`, which must not be null. The restart count and the connection limit are taken over even
// when the root is then refused.
bool TOVServerForm::EinstellungenLaden(QString* fehler) {
    restarts_ = einstellungen_.restarts;
    IdTCPServer->setGrenze(einstellungen_.grenze);
    const QString wurzel = einstellungen_.wurzel;
    if (wurzel.isEmpty()) {
        *fehler = QStringLiteral("Der Stammordner des Dateiservers ist leer (Eintrag ROOTDIR in %1).")
                      .arg(QDir::toNativeSeparators(einstellungen_.datei));
        return false;
    }
    // A missing folder is created only when `vorhanden` is set; otherwise it has to exist already.
    // For an existing folder mkpath succeeds and changes nothing.
    if (einstellungen_.vorhanden && !QDir().mkpath(wurzel)) {
        *fehler = QStringLiteral("Der Stammordner %1 kann nicht angelegt werden.")
                      .arg(QDir::toNativeSeparators(wurzel));
        return false;
    }
    if (!QFileInfo(wurzel).isDir()) {
        *fehler = QStringLiteral("Der Stammordner %1 existiert nicht.").arg(QDir::toNativeSeparators(wurzel));
        return false;
    }
    // Remembers the root as the settings have it, so that EinstellungenSpeichern can tell whether
    // there is anything to write.
    geladeneWurzel_ = wurzel;
    edtRootDir->setText(QDir::toNativeSeparators(wurzel));
    IdTCPServer->setWurzel(wurzel);

    // A server without a key makes one and keeps it where it can be written; stored nowhere, it
    // serves this run all the same and the log says so: a write never stops the start.
    if (einstellungen_.schluessel.isEmpty()) {
        QString schreibFehler;
        if (!einstellungen_.schluesselSpeichern(Dateiserver::NeuerSchluessel(), &schreibFehler))
            Protokoll(QStringLiteral("Der Schlüssel kann nicht gespeichert werden und gilt nur bis zum Ende des "
                                     "Programms: ") +
                      QString(schreibFehler).replace(QLatin1String("\r\n"), QLatin1String(" ")));
    }
    // Read from einstellungen_ again, so a stored key and one made just above take the same path
    // to the server, the field and the workstation line.
    IdTCPServer->setSchluessel(einstellungen_.schluessel);
    SchluesselEd->setText(einstellungen_.schluessel);
    // This line carries the result of ScrambleText, whereas the field above shows the key as it
    // is.
    IniZeileLbl->setText(QStringLiteral("Eintrag für die Datei orvanto4.ini der Arbeitsplätze:  serverkey=%1")
                             .arg(ScrambleText(einstellungen_.schluessel)));
    return true;
}

// Used for the first start and for each restart. On failure the state is refreshed before the
// message, so the window already shows the stopped server while the user reads it; Timer1Timer
// relies on the result to count restarts.
bool TOVServerForm::ServerStarten() {
    QString fehler;
    if (!IdTCPServer->starten(port_, &fehler)) {
        zustandZeigen();
        AskUser(QStringLiteral("Der Dateiserver kann nicht gestartet werden:\r\n%1").arg(fehler), mtError,
                mbOK);
        return false;
    }
    Protokoll(QStringLiteral("Active"));
    zustandZeigen();
    return true;
}

bool TOVServerForm::Laeuft() const {
    return IdTCPServer->isListening();
}

// With port_ 0 the system picks the port, so a listening server is asked for the real one; while
// it is stopped, the configured value is returned.
quint16 TOVServerForm::Port() const {
    return IdTCPServer->isListening() ? IdTCPServer->serverPort() : port_;
}

// Writes nothing when the root is unchanged or the text names no existing folder, and returns
// without a message in both cases.
void TOVServerForm::EinstellungenSpeichern() {
    const QString wurzel = QDir::fromNativeSeparators(edtRootDir->text());
    if (wurzel == geladeneWurzel_ || !QFileInfo(wurzel).isDir())
        return;
    if (!einstellungen_.wurzelSpeichern(wurzel)) {
        AskUser(
            QStringLiteral(
                "Die Einstellungen konnten nicht \r\nin %1\r\n gesichert werden!\r\nFehlende Schreibrechte?")
                .arg(QDir::toNativeSeparators(einstellungen_.datei)),
            mtWarning, mbOK);
        return;
    }
    // Set only after a successful write, so that after a failure the same folder still counts as
    // unsaved and can be tried again.
    geladeneWurzel_ = wurzel;
}

// Changes the root of the server for this run without saving it. Empty text is ignored and the
// server keeps its root. One trailing slash is dropped, so "/srv/daten/" becomes "/srv/daten",
// while "/" alone stays.
void TOVServerForm::wurzelUebernehmen(const QString& wurzel) {
    const QString w = QDir::fromNativeSeparators(wurzel);
    if (w.isEmpty())
        return;
    IdTCPServer->setWurzel(w.size() > 1 && w.endsWith(QLatin1Char('/')) ? w.chopped(1) : w);
    VerzeichnisseAnzeigen();
}

void TOVServerForm::btnBrowseClick() {
    const QString gewaehlt = PromptExistingDirectory(this, QStringLiteral("Stammordner wählen"),
                                                     QDir::fromNativeSeparators(edtRootDir->text()));
    if (gewaehlt.isEmpty())
        return;
    edtRootDir->setText(QDir::toNativeSeparators(gewaehlt));
    // Called directly because setText does not emit editingFinished. Answering the question below
    // with anything but yes leaves the folder in use until the program ends.
    wurzelUebernehmen(gewaehlt);
    if (AskUser(QStringLiteral("Soll der eingestellte Pfad immer verwendet werden?"), mtConfirmation,
                mbYesNo) == mrYes)
        EinstellungenSpeichern();
}

// Lists what the server really serves, by name and without hidden folders. The list widget owns
// its items, so clear() deletes the old ones.
void TOVServerForm::VerzeichnisseAnzeigen() {
    const QString wurzel = IdTCPServer->wurzel();
    const QStringList ordner = QDir(wurzel).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    FileLbx->clear();
    for (const QString& o : ordner)
        new QListWidgetItem(OrvBild(QStringLiteral("oeffnen")), o, FileLbx);
}

void TOVServerForm::AktualisierenBtnClick() {
    VerzeichnisseAnzeigen();
}

void TOVServerForm::Protokoll(const QString& zeile) {
    auto* eintrag = new QListWidgetItem(zeile, lstRequests);
    if (zeile.startsWith(QLatin1String("ERR")))
        eintrag->setForeground(ColorScheme[csError]);
    // The log is cut only at the end of a connection, so it can exceed 200 lines in between: at
    // 201 lines the oldest 100 go and 101 remain. The new entry is the last one and survives the
    // cut.
    if (zeile == QLatin1String("Dis-Connected") && lstRequests->count() > 200)
        ProtokollKuerzen();
    lstRequests->scrollToBottom();
    // The status bar has no timer of its own; each log line brings its connection count up to
    // date.
    zustandZeigen();
}

void TOVServerForm::ProtokollKuerzen() {
    lstRequests->setUpdatesEnabled(false);
    // takeItem only detaches the entry and leaves it to the caller, hence the delete. Updates are
    // off meanwhile to spare a repaint for each removal.
    for (int i = 0; i < 100 && lstRequests->count() > 0; ++i)
        delete lstRequests->takeItem(0);
    lstRequests->setUpdatesEnabled(true);
}

// Stops the server before a restart is planned, so that starten later begins from a stopped state.
// With restarts_ at 2, two losses can each be followed by a restart; after those, the next one
// only logs that the restarts are used up.
void TOVServerForm::ServerAusfall(const QString& fehler) {
    AskUser(fehler, mtError, mbOK);
    IdTCPServer->anhalten(0);
    Protokoll(QStringLiteral("ERR: Server haltet!"));
    Protokoll(QStringLiteral("----------------------------"));
    if (restarts_ > 0) {
        Timer1->start();
    } else {
        Protokoll(QStringLiteral("Alle voreingestellten Restarts sind erfolgt."));
        Protokoll(QStringLiteral("Beenden Sie den Server manuell und starten Sie ihn bei Bedarf neu."));
    }
    zustandZeigen();
}

void TOVServerForm::Timer1Timer() {
    // The timer repeats, so it is stopped first; otherwise it would try to start the running
    // server again every five seconds.
    Timer1->stop();
    if (ServerStarten()) {
        Protokoll(QStringLiteral("Server restarted!"));
        // Only a successful start uses up a restart.
        --restarts_;
    }
}

void TOVServerForm::zustandZeigen() {
    if (!ZustandLbl)
        return;
    const bool laeuft = Laeuft();
    ZustandLbl->setText(laeuft
                            ? QStringLiteral("<span style='color:#1a7f37'>&#9679;</span> Server aktiv")
                            : QStringLiteral("<span style='color:#b42318'>&#9679;</span> Server angehalten"));
    statusBar()->showMessage(
        laeuft ? QStringLiteral("Port %1 · %2 Verbindungen in Arbeit, höchstens %3 gleichzeitig")
                     .arg(Port())
                     .arg(IdTCPServer->imDienst())
                     .arg(IdTCPServer->grenze())
               : QStringLiteral("Der Server nimmt keine Anfragen an."));
}

// Hiding leaves the server running, since it belongs to the window object and not to its
// visibility. In the other case geschlossen is emitted only after the close was accepted, and the
// start window answers it by ending the program.
void TOVServerForm::closeEvent(QCloseEvent* e) {
    if (nurVerbergen_) {
        e->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(e);
    if (e->isAccepted())
        emit geschlossen();
}
