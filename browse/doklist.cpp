// The document viewer's main window.
#include "browse/doklist.h"
#include "platform/file/gruppenordner.h"

#include "browse/core/dokumentliste.h"
#include "browse/docservice.h"
#include "browse/zrhtmldlg.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/satellitenplatz.h"
#include "common/settings/settings.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Takes the document viewer from its start to its close. With an argument the window stays off the
// screen, and showEvent queues StartMitArgument, which must fill the service's fields before the
// first query. From there it either only updates the documents or offers the download and then
// builds the page; both ways end in verabschieden. Without an argument nothing starts by itself,
// and the button leads straight to the page. The folder settings are read in the constructor,
// which also creates the folders.
QString ordnerEinstellung(const char* schluessel, const QString& standard) {
    const QString wert = ReadIniString(Settings().SuiteIniPath, QStringLiteral("data"), QLatin1String(schluessel), standard);
    // A key that is present but blank would yield no folder, so the default steps in for it as
    // well.
    QString ordner = ResolvePathPlaceholders(wert.trimmed().isEmpty() ? standard : wert);
    ordner = AddBackslash(ordner);
    OrdnerAnlegen(ordner);
    return ordner;
}

} // namespace

QString DokumentOrdnerEinstellung() {
    return ordnerEinstellung("docpath", QStringLiteral("[shared]orvanto4\\"));
}

QString DokLogOrdnerEinstellung() {
    return ordnerEinstellung("temppath", QStringLiteral("[user]orvanto4\\"));
}

QString DokumentDienstEinstellung() {
    return GetDokumentDienst(Settings().SuiteIniPath);
}

// The update flag is looked for from the second argument on; in first place it would be taken as
// the argument of fields.
TDokTestForm_CR::TDokTestForm_CR(TDocService& dienst, const QStringList& argumente, QWidget* parent)
    : QWidget(parent), dienst_(dienst), argument_(argumente.value(0)),
      nurAktualisieren_(argumente.mid(1).contains(kNurAktualisieren)) {
    setWindowTitle(QStringLiteral("Anleitungen anzeigen"));
    setWindowOpacity(230.0 / 255.0);
    auto* l = new QHBoxLayout(this);
    // Started with an argument, the window does its work out of sight: it counts as shown (its
    // messages and pages stand over it), but it is never put on the screen.
    if (!argument_.isEmpty() || nurAktualisieren_)
        setAttribute(Qt::WA_DontShowOnScreen);
    SpeedButton1 = new QPushButton(QStringLiteral("Alle"), this);
    l->addWidget(SpeedButton1);
    l->addStretch();
    resize(420, 120);
    connect(SpeedButton1, &QPushButton::clicked, this, &TDokTestForm_CR::DokSeiteaufbereiten);
    // FormCreate
    SatellitenFensterPlatzieren(this, false);
    LogPfad = DokLogOrdnerEinstellung();
    DocPfad = DokumentOrdnerEinstellung();
    DocExePfad = ProgramFolder() + QStringLiteral("doc/");
}

void TDokTestForm_CR::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window can get several show events, and the work must run once.
    if (gestartet_ || (argument_.isEmpty() && !nurAktualisieren_))
        return;
    gestartet_ = true;
    // Queued, so that the dialogs open from the running event loop and not from within the show
    // event.
    QTimer::singleShot(0, this, &TDokTestForm_CR::StartMitArgument);
}

void TDokTestForm_CR::StartMitArgument() {
    const QStringList felder = argument_.split(QLatin1Char(';'));
    // "x;1" switches the online search on; with "x" alone value(1) is empty and it goes off,
    // although the member starts as true.
    onlinesuche = felder.value(1) == QLatin1String("1");
    QString info = felder.value(2);
    if (info.isEmpty() || info == QLatin1String(" "))
        info = QStringLiteral("???|") + GetWindowsUserName() + QLatin1Char('|') + GetRegistryComputerName();
    dienst_.Dienst.UserInfos = info + QLatin1Char('|') + argument_;
    dienst_.Dienst.docExeOrdner = DocExePfad;
    dienst_.Dienst.DocOrdner = DocPfad;
    dienst_.Dienst.DienstAdresse = DokumentDienstEinstellung();
    if (nurAktualisieren_) {
        AnleitungenAktualisieren();
        return;
    }
    // The question is put only when there is something new. Whatever the answer or the outcome of
    // the fetch, the page is built afterwards.
    if (dienst_.checkIfNeue() &&
        AskUser(QStringLiteral("Es liegen neue Anleitungen bereit.\r\nHerunterladen?"), mtConfirmation, mbYesNo) == mrYes)
        dienst_.DocsAktualisieren();
    DokSeiteaufbereiten();
}

void TDokTestForm_CR::DokSeiteaufbereiten() {
    QString fehler;
    const TDokSeite seite =
        DokSeiteErstellen({ProgramFolder(), DocPfad, LogPfad, onlinesuche}, &fehler);
    // An error is reported, but the page is still shown with what could be gathered.
    if (!fehler.isEmpty())
        AskUser(fehler, mtWarning, mbOK);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const qreal dpi = s ? s->logicalDotsPerInch() / 96.0 : 1.0;
    // At 120 dpi on an area of 1024 x 768 the wanted 1250 x 900 is cut to 1024 x 728, which leaves
    // 20 pixels free above and below.
    const int breite = qMin(int(1000 * dpi), r.width());
    const int hoehe = qMin(int(720 * dpi), r.height() - 40);
    // placed on the screen the window belongs to, whatever the window's own position
    const int links = r.left() + (r.width() - breite) / 2;
    const int oben = r.top() + 20;
    ZRHtmlMessageDlg(seite.Fragment(), mtInformation, mbOK, links, oben, breite, hoehe,
                     ProgramFolder() + QStringLiteral("template01.htm"));
    verabschieden();
}

void TDokTestForm_CR::AnleitungenAktualisieren() {
    TDokumentDienst& d = dienst_.Dienst;
    if (d.DienstAdresse.isEmpty()) {
        AskUser(QStringLiteral("Für die Anleitungen ist kein Dokumentenservice eingerichtet."), mtInformation, mbOK);
    } else if (!dienst_.checkIfNeue()) {
        // "Nothing new" and "no answer" both make checkIfNeue false; Geantwortet tells them apart
        // and is read after that call.
        if (d.Geantwortet)
            AskUser(QStringLiteral("Es liegen keine neuen Anleitungen vor."), mtInformation, mbOK);
        else
            AskUser(QStringLiteral("Der Dokumentenservice ist nicht erreichbar.\r\n"
                                   "Die Anleitungen können jetzt nicht aktualisiert werden."),
                    mtWarning, mbOK);
    } else if (AskUser(QStringLiteral("Es liegen neue Anleitungen bereit.\r\nHerunterladen?"), mtConfirmation,
                       mbYesNo) == mrYes) {
        // Emptied first, so that whatever it holds after the fetch belongs to this run; an empty
        // log is what counts as success below.
        d.Protokoll.clear();
        dienst_.DocsAktualisieren();
        if (d.Protokoll.isEmpty())
            AskUser(QStringLiteral("Die Anleitungen wurden aktualisiert."), mtInformation, mbOK);
        else
            AskUser(QStringLiteral("Nicht alle Anleitungen konnten geladen werden:\r\n") +
                        d.Protokoll.join(QStringLiteral("\r\n")),
                    mtWarning, mbOK);
    }
    verabschieden();
}

void TDokTestForm_CR::verabschieden() {
    // The close comes from the event loop, after the calling method has returned.
    QTimer::singleShot(250, this, &QWidget::close);
}
