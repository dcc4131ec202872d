// The frame of the merge and network wizards.
#include "main/hub/netzassistent.h"

#include "common/base/pathutils.h"
#include "common/controls/assistentrahmen.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "common/surveydb/tableform.h"
#include "main/hub/netzliste.h"
#include "platform/ui/helptopic.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Gives a widget a plain background colour. Without autoFillBackground a plain child widget would
// not paint its palette's window colour; the palette is copied, changed and set back because
// palette() cannot be modified in place.
void farbe(QWidget* w, const QColor& c) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}
} // namespace

// Builds the empty frame: side panel, heading, page stack and button row. It adds no pages and
// shows none; derived wizards append theirs with neueSeite or wahlSeite, set up Schritte() and
// then show the first page.
TNetzAssistent::TNetzAssistent(const QString& titel, const QString& seitenText, const QString& bild,
                               int hilfeThema, QWidget* parent)
    : QDialog(parent), hilfeThema_(hilfeThema) {
    setWindowTitle(titel);
    HilfeThemaSetzen(this, hilfeThema);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    farbe(this, GetFormColor());
    resize(720, 480);

    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    auto* seite = new QFrame(this);
    seite->setFixedWidth(180);
    farbe(seite, ColorScheme[csWizardSide]);
    auto* seitenLayout = new QVBoxLayout(seite);
    seitenLayout->setContentsMargins(16, 24, 16, 24);
    Bild = new QLabel(seite);
    Bild->setAlignment(Qt::AlignCenter);
    const QString jpg = ProgramFolder() + QStringLiteral("wizards.jpg");
    // The width 148 is the panel's 180 less the two side margins of 16; the height follows in
    // proportion.
    if (QFileInfo::exists(jpg))
        Bild->setPixmap(QPixmap(jpg).scaledToWidth(148, Qt::SmoothTransformation));
    else
        Bild->setPixmap(OrvBild(bild).pixmap(96, 96));
    SeitenTextLbl = new QLabel(seitenText, seite);
    SeitenTextLbl->setAlignment(Qt::AlignCenter);
    SeitenTextLbl->setWordWrap(true);
    QFont sf = SeitenTextLbl->font();
    sf.setBold(true);
    sf.setPointSizeF(sf.pointSizeF() * 1.15);
    SeitenTextLbl->setFont(sf);
    seitenLayout->addWidget(Bild);
    seitenLayout->addSpacing(12);
    seitenLayout->addWidget(SeitenTextLbl);
    seitenLayout->addStretch();
    aussen->addWidget(seite);

    auto* rechts = new QVBoxLayout;
    rechts->setContentsMargins(18, 14, 18, 12);
    rechts->setSpacing(10);
    auto* kopf = new QHBoxLayout;
    HeaderLbl = new QLabel(this);
    QFont hf = HeaderLbl->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.3);
    HeaderLbl->setFont(hf);
    PageLbl = new QLabel(this);
    PageLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch of 1 gives the heading all spare width and so pushes the page counter to the
    // right edge.
    kopf->addWidget(HeaderLbl, 1);
    kopf->addWidget(PageLbl);
    rechts->addLayout(kopf);
    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    rechts->addWidget(linie);
    Notebook1 = new QStackedWidget(this);
    rechts->addWidget(Notebook1, 1);
    auto* linie2 = new QFrame(this);
    linie2->setFrameShape(QFrame::HLine);
    linie2->setFrameShadow(QFrame::Sunken);
    rechts->addWidget(linie2);

    auto* knopfReihe = new QHBoxLayout;
    TKnopfTexte texte;
    texte.hilfe = QStringLiteral("&Hilfe");
    texte.hilfeBild = OrvBild(QStringLiteral("hilfe"));
    texte.zurueck = QStringLiteral("< &Zurück");
    texte.weiter = QStringLiteral("&Weiter >");
    texte.fertig = QStringLiteral("&Fertig");
    texte.mindestBreite = 96;
    texte.abstandVorAbbrechen = 10;
    texte.hilfeAutoDefault = true;
    // The button row creates the buttons and returns their pointers. They are copied to the
    // members because laufBeginnen and the connections below address them there.
    const TKnopfleiste k = AssistentKnopfleiste(this, knopfReihe, texte);
    HelpBtn = k.hilfe;
    backbtn = k.zurueck;
    nextBtn = k.weiter;
    fertigbtn = k.fertig;
    cancelbtn = k.abbrechen;
    rechts->addLayout(knopfReihe);
    aussen->addLayout(rechts, 1);

    // Has to come after the page stack and the buttons exist, since the stepping works on both.
    schritte_ = std::make_unique<TAssistentSchritte>(Notebook1, k);

    connect(HelpBtn, &QPushButton::clicked, this, &TNetzAssistent::HelpBtnClick);
    connect(nextBtn, &QPushButton::clicked, this, &TNetzAssistent::nextBtnClick);
    connect(backbtn, &QPushButton::clicked, this, &TNetzAssistent::backbtnClick);
    connect(fertigbtn, &QPushButton::clicked, this, &TNetzAssistent::fertigbtnClick);
    // Abbrechen ends in QDialog::reject, which leads to done(). The list wizards override done(),
    // so their question about a changed list appears on cancelling too.
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
}

int TNetzAssistent::Seite() const {
    return Notebook1->currentIndex();
}

void TNetzAssistent::SeiteZeigen(int seite) {
    schritte_->Zeigen(seite);
}

void TNetzAssistent::nextBtnClick() {
    schritte_->Weiter();
}

void TNetzAssistent::backbtnClick() {
    schritte_->Zurueck();
}

void TNetzAssistent::fertigbtnClick() {
    schritte_->Fertig();
}

void TNetzAssistent::HelpBtnClick() {
    ShowHelpTopic(hilfeThema_);
}

// Appends the page at the end of the stack, so its index is count() - 1 right after the call.
// wahlSeite and listenSeitenAnlegen find their page that way, which makes the order of the calls
// the order of the pages.
QVBoxLayout* TNetzAssistent::neueSeite(const QString& einleitung) {
    auto* w = new QWidget(Notebook1);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 4, 0, 0);
    if (!einleitung.isEmpty()) {
        auto* l = new QLabel(einleitung, w);
        l->setWordWrap(true);
        layout->addWidget(l);
    }
    Notebook1->addWidget(w);
    return layout;
}

void TNetzAssistent::wahlSeite(const QString& einleitung, const QString& a, const QString& b,
                               QRadioButton*& rbA, QRadioButton*& rbB) {
    QVBoxLayout* l = neueSeite(einleitung);
    QWidget* seite = Notebook1->widget(Notebook1->count() - 1);
    // Both buttons have the page as parent, and radio buttons with a common parent exclude each
    // other. The references write them straight into the caller's members.
    rbA = new QRadioButton(a, seite);
    rbB = new QRadioButton(b, seite);
    rbA->setChecked(true);
    l->addSpacing(8);
    l->addWidget(rbA);
    l->addWidget(rbB);
    l->addStretch();
}

void TNetzAssistent::kopfZeigen(const QString& heading, int nummer, int gesamt) {
    HeaderLbl->setText(heading);
    // For 2 and 7 the counter reads "[2 von 7]"; with the number 0 the text is cleared, so no
    // counter of the page before remains.
    PageLbl->setText(nummer > 0 ? QStringLiteral("[%1 von %2]").arg(nummer).arg(gesamt) : QString());
}

void TNetzAssistent::befragungTrennen() {
    if (!TableForm)
        return;
    // The table is closed before the connections it belongs to are cut.
    TableForm->TableF.close();
    TableForm->FragenDBDisconnect();
    TableForm->AntwortenDBDisconnect();
}

// Counterpart of befragungTrennen. It does nothing when no survey is named, so a wizard may call
// it whether or not one was open.
void TNetzAssistent::befragungVerbinden(bool zaehlen) {
    if (!TableForm || !TableForm->GetFragenTableBenannt())
        return;
    TableForm->FragenDBConnect(true);
    TableForm->AntwortenDBConnect();
    if (zaehlen)
        TableForm->UpdateFrageanzahl(false);
}

void TNetzAssistent::laufBeginnen() {
    backbtn->hide();
    nextBtn->hide();
    cancelbtn->hide();
    // Fertig stays visible but disabled, so a second click cannot start another run while the
    // first is working.
    fertigbtn->setEnabled(false);
}

void TNetzAssistent::laufBeenden() {
    schritte_->LaufBeendet();
}

// The doubled escapes leave one literal backslash in the character class, and the hyphen stands
// last so that it means itself and not a range. With laenge = 8 the pattern ends in {0,8}, so an
// empty field is valid too. The field becomes the validator's parent and deletes it.
void NamensFilter(QLineEdit* feld, int laenge) {
    feld->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9_ :\\\\-]{0,%1}").arg(laenge)), feld));
}

// Needs the list to exist, so it may be called only after listenSeitenAnlegen.
void TNetzListenAssistent::SetListenOrdner(const QString& ordner) {
    Liste->ListenOrdner = ordner;
}

// Appends three neighbouring pages and remembers the middle one: the choice is listenSeite_ - 1,
// the list listenSeite_, the wizard's own fields listenSeite_ + 1. With four pages already present
// these are 4, 5 and 6. The step logic counts on this, so no page may be put between them.
QVBoxLayout* TNetzListenAssistent::listenSeitenAnlegen(bool mitOeffnen) {
    wahlSeite(QString(), QStringLiteral("neue Liste erstellen"), QStringLiteral("vorhandene Liste öffnen"),
              NeueListeRb, ListeOeffnenRb);
    QVBoxLayout* l = neueSeite(QString());
    listenSeite_ = Notebook1->count() - 1;
    QWidget* seite = Notebook1->widget(listenSeite_);
    Liste = new TNetzListe(seite);
    QHBoxLayout* listenKnoepfe = Liste->Knoepfe(seite, mitOeffnen);
    // The buttons exist only once Knoepfe has run, so the pointers are copied after it. OeffnenBtn
    // is created only with mitOeffnen.
    HinzuBtn = Liste->HinzuBtn;
    OeffnenBtn = Liste->OeffnenBtn;
    SpeichernBtn = Liste->SpeichernBtn;
    LoeschenBtn = Liste->LoeschenBtn;
    l->addWidget(Liste, 1);
    l->addLayout(listenKnoepfe);
    return neueSeite(QString());
}

void TNetzListenAssistent::listeMitnehmen(int seite) {
    if (seite != listenSeite_ && seite != listenSeite_ + 1)
        return;
    // There is a single list widget for two pages. Inserting it into the other page's layout moves
    // it there, at the top, together with its contents. The cast holds because neueSeite gives
    // every page a QVBoxLayout.
    static_cast<QVBoxLayout*>(Notebook1->widget(seite)->layout())->insertWidget(0, Liste, 1);
    Liste->setEnabled(seite == listenSeite_);
}

// The result decides whether the wizard may leave the choice page: when opening is cancelled or
// fails, the user stays and can choose again.
bool TNetzListenAssistent::listeFestlegen() {
    if (ListeOeffnenRb->isChecked())
        return Liste->Oeffnen(Liste->ListenOrdner);
    Liste->clear();
    return true;
}

// Describes the page order to the stepping through callbacks. The struct is copied because they
// run later, but koepfe is copied as a pointer only: the array must outlive the wizard and hold a
// heading for each page shown.
void TNetzListenAssistent::listenSchritteEinrichten(const TListenSeiten& seiten) {
    seiten_ = seiten;
    TAssistentSchritte& s = Schritte();
    s.zustand = [this](int seite) { return zustand(seite); };
    // With wahl = 1, einzel = 2 and listenSeite_ = 4, Weiter on page 1 leads to 2 for a single
    // target and to 3, the list's choice page, for several. From there on the pages simply follow
    // one another.
    s.naechste = [this](int seite) {
        if (seite == 0)
            return nachDerAufgabe();
        if (seite == seiten_.wahl)
            return einzelnGewaehlt() ? seiten_.einzel : listenSeite_ - 1;
        return seite + 1;
    };
    // Leaving is refused only on the list's choice page, and there only when listeFestlegen
    // returns false; the short-circuit keeps it from running on other pages.
    s.verlassen = [this](int seite) { return seite != listenSeite_ - 1 || listeFestlegen(); };
    // Zurück on the list's choice must skip the single target's pages, hence the given page
    // instead of seite - 1.
    s.vorige = [this](int seite) { return seite == listenSeite_ - 1 ? seiten_.zurueckVonListe : seite - 1; };
    s.gezeigt = [this](int seite) {
        kopfZeigen(QString::fromUtf8(seiten_.koepfe[seite]), seite + 1, seiten_.gesamt);
        listeMitnehmen(seite);
    };
    // Fertig starts the run on the single target or over the list.
    s.fertig = [this](int seite) {
        // The same comparison picks the kind of run: on the page after the list it passes true, on
        // the single target's last page false.
        if (seite == seiten_.einzelFertig || seite == listenSeite_ + 1)
            laufen(seite == listenSeite_ + 1);
    };
    // Comes last, because showing page 0 already needs the callbacks for state and heading.
    SeiteZeigen(0);
}

// The tests go upwards through the page order, so each one may assume that the earlier pages are
// dealt with. With wahl = 1 and einzelFertig = 2 no page falls between the two and the second test
// never applies. The run's page matches none and gets the default state.
TAssistentSchritte::TZustand TNetzListenAssistent::zustand(int seite) const {
    if (seite <= seiten_.wahl)
        return {false, true, false};
    if (seite < seiten_.einzelFertig)
        return {true, false, false};
    if (seite == seiten_.einzelFertig)
        return {true, false, einzelFertigMoeglich()};
    if (seite == listenSeite_ - 1 || seite == listenSeite_)
        return {true, true, false};
    if (seite == listenSeite_ + 1)
        return {true, false, true};
    return {};
}

QStringList TNetzListenAssistent::ListenZiele(bool mitUnterordner, const QString& unterordner) const {
    QString unter = unterordner;
    unter.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList ziele;
    for (const QString& zeile : Liste->Ordner()) {
        // The subfolder is appended to each line, with its backslashes turned round: "a\b" is
        // added as "a/b". Both parts pass through AddBackslash, so every target ends in a
        // separator. An empty list gives no targets.
        QString ordner = AddBackslash(zeile);
        if (mitUnterordner && !unter.isEmpty())
            ordner += AddBackslash(unter);
        ziele << ordner;
    }
    return ziele;
}

// Accepting, cancelling and closing the window all pass through here. The question about the
// changed list comes before the base class closes the dialog, and it needs the list pages to have
// been created.
void TNetzListenAssistent::done(int r) {
    Liste->BeimSchliessen(Liste->ListenOrdner);
    TNetzAssistent::done(r);
}
