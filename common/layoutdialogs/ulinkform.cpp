// Link form.
#include "common/layoutdialogs/ulinkform.h"

#include "common/layoutdialogs/dialogstil.h"
#include "common/layoutdialogs/linkmarken.h"
#include "common/settings/settings.h"
#include "platform/browser/browserview.h"
#include "platform/ui/windowplacement.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

QPointer<TLinkform> Linkform;

namespace {

// The main program's form opens on the page view, the user finds the page there; the designers' and
// the raw list's open compact, with their two edits.
bool MitSeitenansicht() {
    return SettingsProgram() == TSettingsProgram::MainProgram;
}

QString FormTitel() {
    return MitSeitenansicht() ? QStringLiteral("Webseite aufsuchen - Link festlegen")
                              : QStringLiteral("Link festlegen - Webseite ansehen");
}

} // namespace

TLinkform::TLinkform(QWidget* parent) : QDialog(parent) {
    setWindowTitle(FormTitel());
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setMinimumSize(840, 160);
    DlgFaerben(this, GetFormColor());
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    auto* felder = new QWidget(this);
    auto* form = new QFormLayout(felder);
    form->setContentsMargins(12, 10, 12, 4);
    UrlEd = new QLineEdit(felder);
    BeschriftungsEd = new QLineEdit(felder);
    EditFaerben(UrlEd, ColorScheme[csReadOnlyField]);
    form->addRow(QStringLiteral("URL:"), UrlEd);
    // Deliberate: the caption edit's label is spelt "Beschriftung:" in every program, never with
    // the letter missing that older forms of this dialog showed.
    form->addRow(QStringLiteral("Beschriftung:"), BeschriftungsEd);
    layout_->addWidget(felder);
    layout_->addStretch(1);
    BrowserBtn = new QPushButton(QStringLiteral("Browseransicht"));
    BrowserBtn->setCheckable(true);
    OKBtn = new QPushButton(QStringLiteral("OK"));
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"));
    layout_->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, BrowserBtn));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BrowserBtn, &QPushButton::toggled, this, &TLinkform::BrowserBtnClick);
    connect(UrlEd, &QLineEdit::returnPressed, this, &TLinkform::Navigieren);
    connect(BeschriftungsEd, &QLineEdit::returnPressed, this, &TLinkform::Navigieren);
    // Enter in an edit loads the page; it does not close the form.
    OKBtn->setAutoDefault(false);
    OKBtn->setDefault(false);
}

void TLinkform::Sethref(const QString& text) {
    QString adresse;
    UrlEd->setText(LinkTeile(text, &adresse, &fBeschriftung) ? adresse : text);
}

QString TLinkform::href() const {
    return LinkMarke(UrlEd->text(), Beschriftung());
}

void TLinkform::SetBeschriftung(const QString& text) {
    BeschriftungsEd->setText(text);
}

QString TLinkform::Beschriftung() const {
    const QString b = BeschriftungsEd->text();
    if (!b.trimmed().isEmpty() || !WebBrowser1)
        return b;
    // A link without caption takes the title of the page the user found.
    const QString titel = WebBrowser1->Titel();
    return titel == WebBrowser1->Adresse() ? QString() : titel;
}

QString TLinkform::Vorgabeadresse() {
    const QString s = ReadIniString(Settings().SuiteIniPath, QStringLiteral("Link"), QStringLiteral("startpage"), {});
    return s.isEmpty() ? QStringLiteral("about:blank") : s;
}

void TLinkform::Navigieren() {
    if (WebBrowser1 && !UrlEd->text().trimmed().isEmpty())
        WebBrowser1->Navigate(UrlEd->text());
}

void TLinkform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window shown again by the window system (after minimising) stays as the user left it.
    if (event->spontaneous())
        return;
    if (!WebBrowser1) {
        WebBrowser1 = new TBrowserView(this);
        WebBrowser1->hide();
        layout_->insertWidget(1, WebBrowser1, 1);
        connect(WebBrowser1, &TBrowserView::NavigationFertig, this, [this](bool) {
            if (!WebBrowser1->Adresse().isEmpty() && WebBrowser1->Adresse() != QLatin1String("about:blank"))
                UrlEd->setText(WebBrowser1->Adresse());
            if (!WebBrowser1->Titel().isEmpty())
                setWindowTitle(WebBrowser1->Titel());
        });
    }
    setWindowTitle(FormTitel());
    const bool seite = MitSeitenansicht();
    {
        const QSignalBlocker still(BrowserBtn);
        BrowserBtn->setChecked(seite);
    }
    if (seite)
        seitenansicht();
    else
        kompakt();
    Navigieren();
    BeschriftungsEd->setFocus();
}

void TLinkform::leerraum(bool seiteGezeigt) {
    // The stretch before the button bar takes the room only while the page view is hidden.
    layout_->setStretch(layout_->count() - 2, seiteGezeigt ? 0 : 1);
}

void TLinkform::kompakt() {
    if (WebBrowser1)
        WebBrowser1->hide();
    leerraum(false);
    resize(840, 160);
    if (QWidget* haupt = MainWindow())
        PlaceWindow(this, haupt->frameGeometry().topLeft() + QPoint(150, 300));
    else if (QScreen* s = QGuiApplication::primaryScreen())
        PlaceWindow(this, QPoint(s->availableGeometry().center().x() - 420, s->availableGeometry().top() + 300));
}

void TLinkform::BrowserBtnClick(bool gedrueckt) {
    if (!gedrueckt || !WebBrowser1) {
        kompakt();
        return;
    }
    Navigieren();
    seitenansicht();
}

void TLinkform::seitenansicht() {
    if (!WebBrowser1)
        return;
    WebBrowser1->show();
    leerraum(true);
    if (MitSeitenansicht()) {
        // 1024 x 720, 10 pixels below the top of the screen, centred on it.
        ResizeOnScreen(this, QSize(1024, 720));
        QScreen* s = MainWindow() && MainWindow()->screen() ? MainWindow()->screen() : QGuiApplication::primaryScreen();
        const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
        const QMargins rand = WindowFrameMargins(this);
        const int breite = width() + rand.left() + rand.right();
        PlaceWindow(this, QPoint(r.left() + (r.width() - breite) / 2, r.top() + 10));
        return;
    }
    QRect r = MainWindow() ? MainWindow()->frameGeometry()
                           : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                               : QRect(0, 0, 1024, 768));
    resize(std::max(840, r.width() - 30), std::max(400, r.height() - 30));
    PlaceWindow(this, r.topLeft() + QPoint(10, 10));
}
