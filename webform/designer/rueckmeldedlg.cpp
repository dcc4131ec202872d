// Reply page dialog.
#include "webform/designer/rueckmeldedlg.h"
#include "platform/file/gruppenordner.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/dsp/dspconnect.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/settings/settings.h"
#include "platform/browser/browserview.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"
#include "webform/core/dspuebertragung.h"
#include "webform/core/rueckmeldung.h"
#include "webform/designer/designerablaeufe.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Webform {

// Lets the user compose a text reply or pick an HTML page, keeps a local copy and sends it to the
// collection point. SetDspInfo5 loads the local files and chooses the mode, and the radio buttons
// drive seiteWaehlen, which switches page and calls seiteZeigen. OKBtnClick takes either the memo
// text, through a local and a temporary file, or the copied page, and hands it to hochladen.
// fDSPinfo5 is the shared record: its passwords and server data feed the upload, and it gets a new
// reply name only after success. SetDspInfo5 has to run before OK, because the constructor leaves
// that record at its defaults.
TURueckmeldeDlg::TURueckmeldeDlg(QWidget* parent, const QString& qdfPfad, TDSPConnect& dsp)
    : QDialog(parent), qdfPfad_(qdfPfad), dsp_(dsp) {
    setWindowTitle(QStringLiteral("Datensammelpunkt-Rückmeldung bei Dateneingang"));
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint) & ~Qt::WindowSystemMenuHint);
    DlgFaerben(this, GetFormColor());
    setMinimumSize(800, 400);
    auto* l = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    TextRb = new QRadioButton(QStringLiteral("Einfache Textmeldung"), this);
    HtmlRb = new QRadioButton(QStringLiteral("HTML-Seite"), this);
    LinkBtn = new QPushButton(QStringLiteral("Link"), this);
    EntfernenBtn = new QPushButton(QStringLiteral("Entfernen"), this);
    // Without focus the two buttons leave the keyboard with the memo, so its cursor and selection
    // stay active for the link form. Without auto-default, Enter does not press them.
    for (QPushButton* b : {LinkBtn, EntfernenBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    oben->addWidget(TextRb);
    oben->addWidget(HtmlRb);
    oben->addStretch(1);
    oben->addWidget(LinkBtn);
    oben->addWidget(EntfernenBtn);
    l->addLayout(oben);
    Seiten = new QStackedWidget(this);
    Memo1 = new QPlainTextEdit(Seiten);
    Memo1->setToolTip(QStringLiteral("hier den Text des Kommentars eingeben"));
    Memo1->setPlainText(QStringLiteral("Die Daten zur Befragung <b>_p1_</b> \nwurden gespeichert!\nVielen Dank für Ihre "
                                       "Mitarbeit!"));
    EditFaerben(Memo1, Qt::white);
    Seiten->addWidget(Memo1);
    auto* html = new QWidget(Seiten);
    auto* hl = new QVBoxLayout(html);
    HtmlWahlBtn = new QPushButton(QStringLiteral("HTML-Datei auswählen"), html);
    HtmlLbl = new QLabel(html);
    hl->addWidget(HtmlWahlBtn, 0, Qt::AlignLeft);
    hl->addWidget(HtmlLbl);
    hl->addStretch(1);
    Seiten->addWidget(html);
    l->addWidget(Seiten, 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}));
    TextRb->setChecked(true);
    // One connection covers both directions: the radio buttons share a parent and exclude each
    // other, so choosing HtmlRb also toggles TextRb.
    connect(TextRb, &QRadioButton::toggled, this, [this] { seiteWaehlen(); });
    connect(LinkBtn, &QPushButton::clicked, this, [this] {
        // The link form stays on top; this window steps behind while it is open.
        lower();
        // The link form is not a member of this dialog, so its target memo is set right before
        // each call.
        LinkMemoForm->aMemo = Memo1;
        LinkMemoForm->LinkEinfuegen();
        raise();
    });
    connect(EntfernenBtn, &QPushButton::clicked, this, [this] {
        LinkMemoForm->aMemo = Memo1;
        LinkMemoForm->LinkLoeschen();
    });
    connect(HtmlWahlBtn, &QPushButton::clicked, this, &TURueckmeldeDlg::HtmlDateiWaehlen);
    connect(OKBtn, &QPushButton::clicked, this, &TURueckmeldeDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    LayoutFormenAnlegen();
    LinkMemoForm->aMemo = Memo1;
    // Only the width follows the screen resolution: at 144 dpi it becomes 800 * 144 / 96 = 1200.
    resize(800 * logicalDpiX() / 96, 400);
    if (Settings().userwindow != 0 && MainWindow())
        PlaceOverOwner(this, MainWindow());
}

// If reply.txt cannot be read, the default text from the constructor stays in the memo.
void TURueckmeldeDlg::SetDspInfo5(const TDspInfo& info) {
    fDSPinfo5 = info;
    const QString ordner = RueckmeldeOrdner(qdfPfad_);
    QString text;
    if (ReadTextFile(ordner + QStringLiteral("reply.txt"), text)) {
        Memo1->setPlainText(RueckmeldeTextMemo(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        TextFileName = ordner + QStringLiteral("reply.txt");
    }
    if (QFileInfo(ordner + QStringLiteral("reply.htm")).isFile())
        HTMLfilename = ordner + QStringLiteral("reply.htm");
    // Matches "reply.html" as well as "reply.htm". Checking the button fires the toggled signal,
    // which switches the page through seiteWaehlen.
    if (info.replyfile.contains(QLatin1String(".htm")))
        HtmlRb->setChecked(true);
    // Needed for text mode, where no button toggles and the file label would otherwise stay empty.
    seiteZeigen();
    Memo1->setFocus();
    QTextCursor c = Memo1->textCursor();
    c.setPosition(0);
    // characterCount includes the closing paragraph mark, so the last valid position is one less:
    // 200 characters give a count of 201 and a selection up to 200. An empty memo gives 0. The
    // anchor stays at 0, so typing replaces the selected text.
    c.setPosition(std::min<int>(5000, Memo1->document()->characterCount() - 1), QTextCursor::KeepAnchor);
    Memo1->setTextCursor(c);
}

// Index 0 is the memo and 1 the HTML page, in the order the constructor added them. The link
// buttons work on the memo, so they are hidden with it.
void TURueckmeldeDlg::seiteWaehlen() {
    const bool text = TextRb->isChecked();
    Seiten->setCurrentIndex(text ? 0 : 1);
    LinkBtn->setVisible(text);
    EntfernenBtn->setVisible(text);
    seiteZeigen();
}

void TURueckmeldeDlg::seiteZeigen() {
    HtmlLbl->setText(HTMLfilename.isEmpty() ? QStringLiteral("Noch keine Seite gewählt.")
                                            : QDir::toNativeSeparators(HTMLfilename));
    // The page view is made only when a page is to be seen on a screen.
    if (HTMLfilename.isEmpty() || !HtmlRb->isChecked() || !isVisible())
        return;
    // Created once and then reused. Position 2 lies behind the button and the label and before the
    // stretch; the cast relies on the constructor giving this page a QVBoxLayout.
    if (!Browser) {
        Browser = new TBrowserView(Seiten->widget(1));
        Browser->NurVorschau();
        static_cast<QVBoxLayout*>(Seiten->widget(1)->layout())->insertWidget(2, Browser, 1);
    }
    Browser->DateiLaden(HTMLfilename);
}

// HTMLfilename moves to the copy only after copying worked, so preview and upload use the copy in
// the reply folder. After an error the earlier page remains selected.
bool TURueckmeldeDlg::HtmlDateiUebernehmen(const QString& datei) {
    const QString ziel = RueckmeldeOrdner(qdfPfad_) + QStringLiteral("reply.htm");
    QString fehler;
    if (!RueckmeldeSeiteKopieren(datei, ziel, &HTMLbilder, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    HTMLfilename = ziel;
    seiteZeigen();
    return true;
}

void TURueckmeldeDlg::HtmlDateiWaehlen() {
    // The dialog carries the stay-on-top flag and could cover the file prompt, so it steps back
    // first. raise() below runs after a cancelled prompt too.
    lower();
    const QString datei = PromptOpenFileName(this, QStringLiteral("HTML Datei aussuchen"), QFileInfo(qdfPfad_).absolutePath(),
                                             QStringLiteral("HTML-Datei (*.htm *.html)"));
    if (!datei.isEmpty())
        HtmlDateiUebernehmen(datei);
    raise();
}

// Creates the folder before writing, since a first save may find none. The caller shows the error
// text.
bool TURueckmeldeDlg::textSpeichern(QString* fehler) {
    TextFileName = RueckmeldeOrdner(qdfPfad_) + QStringLiteral("reply.txt");
    OrdnerAnlegen(RueckmeldeOrdner(qdfPfad_));
    return WriteTextFile(TextFileName, RueckmeldeTextZeile(Memo1->toPlainText()), {}, fehler);
}

// Returns false both for a cancelled password prompt and for a failed upload. Missing pictures
// alone change the message but not the result, so the page still counts as uploaded.
bool TURueckmeldeDlg::hochladen(const QString& datei, bool html) {
    TRueckmeldeUpload u;
    u.Datei = datei;
    u.Html = html;
    if (!DspKennworteHolen(this, fDSPinfo5, QStringLiteral("Hochladen der Rückmeldung"), QString(), u.Pw, u.ServerPw))
        return false;
    // Set after the password prompt and restored before the message, so neither dialog appears
    // under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FehlendeBilder.clear();
    const bool ok = RueckmeldungHochladen(dsp_, fDSPinfo5, u, &FehlendeBilder);
    QApplication::restoreOverrideCursor();
    QString meldung = ok ? QStringLiteral("Die Dateien wurden auf den DSP übertragen.") : UebertragungFehlgeschlagen;
    if (!FehlendeBilder.isEmpty())
        meldung += QStringLiteral("\r\nDiese Bilder kamen nicht an: ") + FehlendeBilder.join(QStringLiteral(", "));
    AskUser(meldung, ok && FehlendeBilder.isEmpty() ? mtInformation : mtWarning, mbOK);
    return ok;
}

// Deliberate: `replyfile` names the reply page only once it has reached the collection point; a
// failed or cancelled upload keeps the earlier name, where the record once named a page the
// collection point does not have (it went on showing the old one).
void TURueckmeldeDlg::OKBtnClick() {
    // Clears the result of an earlier OK, since the branch without an HTML page never sets it.
    Hochgeladen = false;
    if (TextRb->isChecked()) {
        QString fehler;
        // A write error returns without accept(), so the dialog stays open and the text is not
        // lost.
        if (!textSpeichern(&fehler)) {
            AskUser(fehler, mtError, mbOK);
            return;
        }
        QString zeile;
        // The upload is built from the stored line rather than the memo. The converted text goes
        // into a temporary file with a byte order mark, leaving the local reply.txt as saved.
        ReadTextFile(TextFileName, zeile);
        const QString temp = GetTempFolder() + QStringLiteral("reply.txt");
        TextFileOptions o;
        o.bom = true;
        if (!WriteTextFile(temp, RueckmeldeTextHochladen(zeile), o, &fehler)) {
            AskUser(fehler, mtError, mbOK);
            return;
        }
        Hochgeladen = hochladen(temp, false);
        if (Hochgeladen)
            fDSPinfo5.replyfile = QStringLiteral("reply.txt");
    } else if (HTMLfilename.isEmpty() || !QFileInfo(HTMLfilename).isFile()) {
        AskUser(UebertragungFehlgeschlagen + QStringLiteral("\r\nEs wurde noch keine HTML-Seite gewählt."), mtWarning,
                mbOK);
    } else {
        Hochgeladen = hochladen(HTMLfilename, true);
        if (Hochgeladen)
            fDSPinfo5.replyfile = QStringLiteral("reply.htm");
    }
    // Reached after a failed or cancelled upload too; only the two write errors above keep the
    // dialog open.
    accept();
}

} // namespace Webform
