// The form upload wizard: hints, access data, upload with its log.
#include "webform/designer/ovftpwiz.h"

#include "common/base/pathutils.h"
#include "common/base/scramble.h"
#include "common/controls/highdpi.h"
#include "common/controls/satellitenplatz.h"
#include "common/dsp/dspconnect.h"
#include "common/dspfenster/dsptexte.h"
#include "common/settings/inifile.h"
#include "common/settings/internetprocs.h"
#include "common/settings/settings.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/windowplacement.h"
#include "webform/core/dspuebertragung.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Webform {

namespace {

// Leads the user from the hints (page 0) over the passwords (page 4) to the upload and its log
// (page 5). The constructor builds the pages and gives the stepping callbacks that choose the next
// page, set the buttons and do the work of a page on entry. Entering page 5 runs
// FormularHochladen, which gathers the values of the setters and the input fields into one order.
// The properties have to be set before the dialog is shown, because showEvent decides from them
// whether the hints are skipped.
const char* const kKoepfe[9] = {"Hinweise", "Zugangsdaten eintragen", "Ordner festlegen", "Protkoll des FTP-Upload",
                                "Für den Zugang legitimieren", "Protokoll der Dateiübertragung", "", "", ""};
// Back, Next, Finish of the pages 0 to 5; the placeholders keep the buttons as they are.
const int kKnoepfe[6][3] = {{0, 1, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}};

} // namespace

TOvFtpWiz::TOvFtpWiz(TDSPConnect& dsp, QWidget* parent)
    : TDesignerAssistent(QStringLiteral("Assistent zum Hochladen des HTML-Fragebogens"),
                         QStringLiteral("Formular<br>hochladen"), parent),
      dsp_(dsp) {
    auto* p0 = new QWidget;
    auto* l0 = new QVBoxLayout(p0);
    auto* t0 = new QLabel(QStringLiteral("Das neu erzeugte HTML-Formular wird auf den Datensammelpunkt übertragen. "
                                         "Dort ersetzt es das bisherige Formular der Befragung."),
                          p0);
    t0->setWordWrap(true);
    l0->addWidget(t0);
    auto* f0 = new QFormLayout;
    FilenameEd = new QLineEdit(p0);
    FilenameEd->setReadOnly(true);
    f0->addRow(QStringLiteral("HTML-Datei:"), FilenameEd);
    l0->addLayout(f0);
    DSPbtn = new QRadioButton(QStringLiteral("Datensammelpunkt mit Webspace"), p0);
    DSPbtn->setChecked(true);
    l0->addWidget(DSPbtn);
    l0->addStretch();
    Notebook1->addWidget(p0);
    // Pages 1 and 2 stay empty but hold their places: the callbacks, kKoepfe and kKnoepfe address
    // pages by fixed index, with the access data at 4 and the transfer log at 5.
    for (int i = 1; i <= 2; ++i)
        Notebook1->addWidget(new QWidget);
    auto* p3 = new QWidget;
    auto* l3 = new QVBoxLayout(p3);
    l3->addWidget(new QLabel(QStringLiteral("Das HTML-Formular wird jetzt auf den Host übertragen."), p3));
    l3->addWidget(new QPlainTextEdit(p3), 1);
    Notebook1->addWidget(p3);

    auto* p4 = new QWidget;
    auto* l4 = new QVBoxLayout(p4);
    HinweisLbl = new QLabel(QStringLiteral("Geben Sie hier die Zugangsdaten für diese Befragung ein:\nSelbst festgelegtes "
                                           "Befragungskennwort und Serverkennwort für den DSP"),
                            p4);
    HinweisLbl->setWordWrap(true);
    l4->addWidget(HinweisLbl);
    auto* f4 = new QFormLayout;
    FormUrlEd = new QLineEdit(p4);
    FormUrlEd->setReadOnly(true);
    ServerFbgNameEd = new QLineEdit(p4);
    ServerFbgNameEd->setReadOnly(true);
    BefragungsKWed = new QLineEdit(p4);
    BefragungsKWed->setEchoMode(QLineEdit::Password);
    ServerKwEd = new QLineEdit(p4);
    ServerKwEd->setEchoMode(QLineEdit::Password);
    sichtbarcbx = new QCheckBox(QStringLiteral("Klartext"), p4);
    auto* kwZeile = new QHBoxLayout;
    kwZeile->addWidget(ServerKwEd, 1);
    kwZeile->addWidget(sichtbarcbx);
    URLlabel = new QLabel(p4);
    EmailEd = new QLineEdit(p4);
    HTMLNameEd = new QLineEdit(p4);
    HTMLNameLbl = new QLabel(QStringLiteral("HTML-Name für den DSP:"), p4);
    f4->addRow(QStringLiteral("HTML-Fragebogen:"), FormUrlEd);
    f4->addRow(QStringLiteral("Befragungsname auf dem DSP:"), ServerFbgNameEd);
    f4->addRow(QStringLiteral("Befragungskennwort:"), BefragungsKWed);
    f4->addRow(QStringLiteral("Serverkennwort:"), kwZeile);
    f4->addRow(QStringLiteral("URL:"), URLlabel);
    f4->addRow(QStringLiteral("Meine Emailadresse:"), EmailEd);
    f4->addRow(HTMLNameLbl, HTMLNameEd);
    // The label of this row was made by addRow and has no member of its own, so it is fetched from
    // the layout to be hidden together with its field.
    f4->labelForField(EmailEd)->hide();
    EmailEd->hide();
    HTMLNameLbl->hide();
    HTMLNameEd->hide();
    l4->addLayout(f4);
    ConnectionCBX2 = new QCheckBox(QStringLiteral("Der Computer ist mit dem Internet verbunden."), p4);
    ConnectionCBX2->setChecked(true);
    l4->addWidget(ConnectionCBX2);
    ProxyBox = new QGroupBox(QStringLiteral(" Proxy "), p4);
    ProxyBox->setEnabled(false);
    auto* pl = new QHBoxLayout(ProxyBox);
    const TProxyInfo& proxy = Settings().proxy;
    pl->addWidget(new QLabel(proxy.useproxy ? QStringLiteral("Port: ") + proxy.proxyPort : QStringLiteral("ohne"), ProxyBox));
    ProxyBox->setVisible(proxy.useproxy);
    l4->addWidget(ProxyBox);
    l4->addStretch();
    Notebook1->addWidget(p4);

    auto* p5 = new QWidget;
    auto* l5 = new QVBoxLayout(p5);
    l5->addWidget(new QLabel(QStringLiteral("Ablauf der Datei-Übertragung"), p5));
    LogEd = new QPlainTextEdit(p5);
    LogEd->setReadOnly(true);
    l5->addWidget(LogEd, 1);
    Notebook1->addWidget(p5);
    // The captions count from 1, so these three pages get the indexes 6 to 8. That makes nine
    // pages, the total gezeigt writes on the side strip.
    for (int i = 7; i <= 9; ++i) {
        auto* p = new QWidget;
        (new QVBoxLayout(p))->addWidget(new QLabel(QStringLiteral("Text auf Seite %1").arg(i), p));
        Notebook1->addWidget(p);
    }

    // Weiter from the hints to the access data (the way over the pages 1 and 2 ends on page 1),
    // whose Weiter uploads the form; Fertig shows the FTP log page. Either way Fertig then reads
    // "Beenden" and closes the wizard. The pages after the transfer log keep the buttons as they are.
    TAssistentSchritte& s = knoepfeAnlegen(640, 440);
    // Leaving the hints ticks the connection box again, because Weiter on page 4 is enabled only
    // while it is ticked. No page is held back here.
    s.verlassen = [this](int seite) {
        if (seite == 0)
            ConnectionCBX2->setChecked(true);
        return true;
    };
    // -1 stands for no following page. With DSPbtn checked the way is 0, 4, 5; page 8 is the last
    // and gives -1, since 8 is not below count() - 1.
    s.naechste = [this](int seite) {
        if (seite == 0)
            return DSPbtn->isChecked() ? 4 : 1;
        if (seite == 1)
            return -1;
        return seite < Notebook1->count() - 1 ? seite + 1 : -1;
    };
    // Mirrors the jump in naechste: page 4 goes back to 0, not to the empty places between.
    s.vorige = [](int seite) { return seite == 4 ? 0 : seite - 1; };
    s.zustand = [this](int seite) {
        // kKnoepfe has rows for the pages 0 to 5 only, so later pages must return here before the
        // table is indexed; they report the buttons' present state.
        if (seite > 5)
            return TAssistentSchritte::TZustand{backbtn->isEnabled(), nextBtn->isEnabled(),
                                                fertigbtn->isEnabled() || schritte().Beendet()};
        // The access data ignore their table entry: the server password needs at least 4
        // characters and the connection box a tick, so "abc" keeps Weiter off and "abcd" turns it
        // on. The survey password is not checked.
        const bool weiter = seite == 4 ? ServerKwEd->text().size() >= 4 && ConnectionCBX2->isChecked()
                                       : kKnoepfe[seite][1] != 0;
        return TAssistentSchritte::TZustand{kKnoepfe[seite][0] != 0, weiter,
                                            kKnoepfe[seite][2] != 0 || schritte().Beendet()};
    };
    s.gezeigt = [this](int seite) {
        if (seite <= 5)
            HeaderPnl->setText(QString::fromUtf8(kKoepfe[seite]));
        // Counts from 1 for the user: the access data at index 4 read "[5 von 9]".
        SeitenPnl->setText(QStringLiteral("[%1 von %2]").arg(seite + 1).arg(9));
    };
    s.betreten = [this](int seite) { seiteBetreten(seite); };
    s.fertig = [this](int) {
        schritte().Zeigen(3);
        schritte().LaufBeendet(QStringLiteral("Beenden"));
    };
    // Comes after the pages are built, since these calls write into ServerKwEd, URLlabel and
    // DSPbtn.
    ServerKennwortLesen();
    SetDSPUrl(QString());
    SetPHPUrl(QString());
    if (SatellitenPlatzEinstellung().userwindow != 0) {
        setWindowState(Qt::WindowNoState);
        PlaceOverOwner(this, parent, 40);
    }

    // Cancelling ends the dialog with 2, which is neither QDialog::Accepted (1) nor
    // QDialog::Rejected (0).
    connect(cancelbtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(87); });
    HilfeThemaSetzen(this, 87);
    for (QLineEdit* e : {ServerKwEd, BefragungsKWed, EmailEd})
        connect(e, &QLineEdit::textChanged, this, [this] { WeiterPruefen(); });
    connect(ConnectionCBX2, &QCheckBox::clicked, this, [this] { WeiterPruefen(); });
    connect(sichtbarcbx, &QCheckBox::clicked, this, [this](bool klar) {
        for (QLineEdit* e : {BefragungsKWed, ServerKwEd})
            e->setEchoMode(klar ? QLineEdit::Normal : QLineEdit::Password);
    });
    for (QLineEdit* e : {FilenameEd, FormUrlEd, HTMLNameEd})
        connect(e, &QLineEdit::textChanged, this, [this](const QString& t) { ServerFormularName = t; });
    // Shown last, when the callbacks that fill the header, the buttons and the page are in place.
    schritte().Zeigen(0);
}

// The full path is kept for the upload, while the fields and ServerFormularName get the bare file
// name: a path ending in "daten/umfrage.html" shows as "umfrage.html".
void TOvFtpWiz::SetFormularName(const QString& pfad) {
    fFormularName = pfad;
    const QString name = QFileInfo(pfad).fileName();
    FilenameEd->setText(name);
    FormUrlEd->setText(name);
    HTMLNameEd->setText(name);
    ServerFormularName = name;
}

void TOvFtpWiz::SetServerFBGNameFTPwiz(const QString& name) {
    fServerFbgName = name;
    ServerFbgNameEd->setText(name);
}

void TOvFtpWiz::SetPHPUrl(const QString& url) {
    fPHPUrl = url;
    URLlabel->setText(url);
}

void TOvFtpWiz::SetDSPUrl(const QString& url) {
    fDSPUrl = url;
    DSPbtn->setEnabled(!url.isEmpty() || QStringLiteral("uvskze").contains(fServerClass.left(1)));
}

// The first letter of the class decides, in upper or lower case; an empty class turns the button
// off. The state set by SetDSPUrl is overwritten, so the later of the two calls counts.
void TOvFtpWiz::SetServerClass(const QString& klasse) {
    fServerClass = klasse;
    const QString m = klasse.left(1).toLower();
    DSPbtn->setEnabled(!m.isEmpty() && QStringLiteral("uvskze").contains(m));
}

QString TOvFtpWiz::httppw() const {
    return ServerKwEd->text();
}

void TOvFtpWiz::Sethttppw(const QString& pw) {
    ServerKwEd->setText(pw);
}

// Fills in the server password stored in ovwin.web. Without a data folder, without the file or
// with an empty entry the field keeps its text.
void TOvFtpWiz::ServerKennwortLesen() {
    const QString datei = AddBackslash(Settings().DataFolder) + QStringLiteral("ovwin.web");
    if (Settings().DataFolder.isEmpty() || !QFileInfo::exists(datei))
        return;
    const QString pw = TIniFile(datei).readString(QStringLiteral("http"), QStringLiteral("serverpw"));
    if (!pw.isEmpty())
        ServerKwEd->setText(UnscrambleText(pw));
}

bool TOvFtpWiz::DirektZumDsp() const {
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no arguments, and not the free function.
    return Webform::DirektZumDsp(registered, fPHPUrl, DSPFormUrl, fServerClass);
}

void TOvFtpWiz::showEvent(QShowEvent* event) {
    ScaleButtonGlyphs(this);
    // A password in aktServerpw takes precedence over the one the constructor read from the file.
    if (!aktServerpw.isEmpty())
        ServerKwEd->setText(aktServerpw);
    if (DirektZumDsp()) {
        DSPbtn->setChecked(true);
        // Steps on as if the user had pressed Weiter on the hints. The texts below are set
        // afterwards because showing the page writes its own header and page count.
        nextBtnClick();
        HTMLNameLbl->hide();
        HTMLNameEd->hide();
        HinweisLbl->clear();
        HeaderPnl->setText(QStringLiteral("Kennworte eingeben"));
        BefragungsKWed->setFocus();
        SeitenPnl->clear();
    }
    QDialog::showEvent(event);
}

// Does nothing off page 4, as the buttons of the other pages do not depend on the input fields.
void TOvFtpWiz::WeiterPruefen() {
    if (Notebook1->currentIndex() == 4)
        schritte().KnoepfeStellen();
}

void TOvFtpWiz::seiteBetreten(int seite) {
    if (seite == 4 && InternetErreichbar(Settings().intranet)) {
        ConnectionCBX2->setChecked(true);
        ConnectionCBX2->hide();
        // setChecked does not emit clicked, so the connection to WeiterPruefen stays silent and
        // the buttons have to be set here.
        schritte().KnoepfeStellen();
    }
    if (seite == 5) {
        // The upload runs as part of entering the page. Afterwards the wizard counts as finished
        // whether it succeeded or not, so a failed transfer can be closed as well.
        FormularHochladen();
        schritte().LaufBeendet(QStringLiteral("Beenden"));
    }
}

// Builds the order from the fields and properties as they stand now, runs it under the wait cursor
// and shows the log in either case. Each run overwrites hochgeladen_.
void TOvFtpWiz::FormularHochladen() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFormularUpload u;
    u.PHPUrl = fPHPUrl;
    u.FormularName = fFormularName;
    u.DspName = fServerFbgName;
    u.Modus = fServerClass;
    u.BefragungsPw = BefragungsKWed->text();
    u.ServerPw = ServerKwEd->text();
    u.KlassischUndMobil = CuM;
    const TUploadErgebnis e = Webform::FormularHochladen(dsp_, u);
    QApplication::restoreOverrideCursor();
    hochgeladen_ = e.ok;
    QString log = AlsKlartext(e.Log);
    // The failure text follows the log after a blank line, so the steps before the failure stay
    // readable.
    if (!e.ok)
        log += QStringLiteral("\r\n\r\n") + UebertragungFehlgeschlagen;
    LogEd->setPlainText(log);
    // After a failure the address and both passwords keep their earlier values.
    if (e.ok) {
        DSPFormUrl = e.FormUrl;
        aktBefragungspw = u.BefragungsPw;
        aktServerpw = u.ServerPw;
    }
}

} // namespace Webform
