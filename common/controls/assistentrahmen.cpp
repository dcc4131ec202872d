// The frame of the satellites' wizards.
#include "common/controls/assistentrahmen.h"

#include "common/base/pathutils.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"

#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// Builds the window of a wizard and drives its pages. AssistentRahmenBauen lays out the frame and
// takes its buttons from AssistentKnopfleiste, AssistentSeite appends pages to the page stack, and
// TAssistentSchritte moves through that stack and sets the buttons to match. The wizard steers the
// stepping through optional callbacks; an unset one falls back to a default or is skipped. No
// button signal is connected here, so the wizard has to do that itself, and it has to call Zeigen
// for the first page, because the constructor does not set the button states.
TKnopfleiste AssistentKnopfleiste(QWidget* dialog, QBoxLayout* zeile, const TKnopfTexte& texte) {
    TKnopfleiste k;
    auto knopf = [&](const QString& text, bool autoDefault) -> QPushButton* {
        if (text.isEmpty())
            return nullptr;
        auto* b = new QPushButton(text, dialog);
        // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter would
        // then press the focused one; hence the explicit value.
        b->setAutoDefault(autoDefault);
        return b;
    };
    k.hilfe = knopf(texte.hilfe, texte.hilfeAutoDefault);
    if (k.hilfe) {
        if (!texte.hilfeBild.isNull())
            k.hilfe->setIcon(texte.hilfeBild);
        zeile->addWidget(k.hilfe);
    }
    zeile->addStretch();
    k.zurueck = knopf(texte.zurueck, texte.autoDefault);
    k.weiter = knopf(texte.weiter, texte.autoDefault);
    k.fertig = knopf(texte.fertig, texte.autoDefault);
    k.abbrechen = knopf(texte.abbrechen, texte.autoDefault);
    // The list may hold null entries for buttons with an empty text; the loop below skips them, so
    // the order stays fixed whichever buttons exist.
    QList<QPushButton*> rechts{k.zurueck, k.weiter, k.fertig};
    if (texte.abbrechenVorne)
        rechts.prepend(k.abbrechen);
    for (QPushButton* b : rechts)
        if (b) {
            b->setMinimumWidth(texte.mindestBreite);
            zeile->addWidget(b);
        }
    if (!texte.abbrechenVorne && k.abbrechen) {
        if (texte.abstandVorAbbrechen > 0)
            zeile->addSpacing(texte.abstandVorAbbrechen);
        k.abbrechen->setMinimumWidth(texte.mindestBreite);
        zeile->addWidget(k.abbrechen);
    }
    return k;
}

// Keeps the plain pointers without taking ownership, so the page stack and the buttons must
// outlive this object.
TAssistentSchritte::TAssistentSchritte(QStackedWidget* seiten, const TKnopfleiste& knoepfe)
    : seiten_(seiten), knoepfe_(knoepfe) {}

int TAssistentSchritte::Seite() const {
    return seiten_->currentIndex();
}

int TAssistentSchritte::Anzahl() const {
    return seiten_->count();
}

// An index out of range is ignored, which is how -1 from a callback means "stay". The callback
// gezeigt runs last, after the button states are set, so it can still override them.
void TAssistentSchritte::Zeigen(int seite) {
    if (seite < 0 || seite >= Anzahl())
        return;
    seiten_->setCurrentIndex(seite);
    KnoepfeStellen();
    if (gezeigt)
        gezeigt(seite);
}

// A zustand callback replaces the default rule entirely. By default, with three pages, page 0
// enables only Weiter, page 1 Zurück and Weiter, and page 2 Zurück and Fertig.
void TAssistentSchritte::KnoepfeStellen() {
    const int seite = Seite();
    const TZustand z = zustand ? zustand(seite) : TZustand{seite > 0, seite + 1 < Anzahl(), seite + 1 == Anzahl()};
    if (knoepfe_.zurueck)
        knoepfe_.zurueck->setEnabled(z.zurueck);
    if (knoepfe_.weiter)
        knoepfe_.weiter->setEnabled(z.weiter);
    if (knoepfe_.fertig)
        knoepfe_.fertig->setEnabled(z.fertig);
}

// The check in verlassen comes first, and naechste is not asked when it refuses. The page number
// is read before both, so they are given the same page.
void TAssistentSchritte::Weiter() {
    const int seite = Seite();
    if (verlassen && !verlassen(seite))
        return;
    WeiterZu(naechste ? naechste(seite) : seite + 1);
}

// The range is tested here as well as in Zeigen, because Zeigen returns silently and betreten
// would otherwise run for a page that was not shown.
void TAssistentSchritte::WeiterZu(int seite) {
    if (seite < 0 || seite >= Anzahl())
        return;
    Zeigen(seite);
    if (betreten)
        betreten(seite);
}

// Going back neither asks verlassen nor runs betreten. On the first page the default target is -1,
// which Zeigen ignores.
void TAssistentSchritte::Zurueck() {
    const int seite = Seite();
    Zeigen(vorige ? vorige(seite) : seite - 1);
}

void TAssistentSchritte::Fertig() {
    if (!beendet_) {
        if (fertig)
            fertig(Seite());
        return;
    }
    // A schliessen callback replaces the default closing. Without one, nothing happens if the
    // window holding the pages is not a QDialog.
    if (schliessen)
        schliessen();
    else if (auto* dialog = qobject_cast<QDialog*>(seiten_->window()))
        dialog->accept();
}

void TAssistentSchritte::LaufBeendet(const QString& text) {
    // The text is saved only on the first call. A repeated call would otherwise store "schließen"
    // as the text to return to. The flag below is set even when the row has no such button.
    if (knoepfe_.fertig && !beendet_)
        fertigText_ = knoepfe_.fertig->text();
    beendet_ = true;
    if (!knoepfe_.fertig)
        return;
    knoepfe_.fertig->setText(text);
    knoepfe_.fertig->setEnabled(true);
}

void TAssistentSchritte::LaufWiederOffen() {
    // Without a finished run there is no saved text, and restoring it would blank the button.
    if (!beendet_)
        return;
    beendet_ = false;
    if (knoepfe_.fertig)
        knoepfe_.fertig->setText(fertigText_);
    // LaufBeendet enabled the button regardless of the page, so the states of the shown page have
    // to be applied again.
    KnoepfeStellen();
}

// The dialog must not have a layout yet, since this installs one. The widgets belong to the dialog
// through Qt's parent chain; the returned struct only points to them, and its status members stay
// null without mitStatuszeile.
TAssistentTeile AssistentRahmenBauen(QDialog* dialog, const QString& bild, const QStringList& dekoZeilen,
                                     bool mitStatuszeile) {
    TAssistentTeile t;
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, GetFormColor());
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);

    auto* aussen = new QHBoxLayout(dialog);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    // the decoration strip
    auto* streifen = new QFrame(dialog);
    // The style sheet selects by this name, so the gradient is not applied to the labels inside
    // the strip.
    streifen->setObjectName(QStringLiteral("DekoStreifen"));
    streifen->setFixedWidth(168);
    streifen->setStyleSheet(QStringLiteral(
        "#DekoStreifen { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1d4f7c, stop:1 #6f9cc4); }"));
    auto* sl = new QVBoxLayout(streifen);
    sl->setContentsMargins(0, 0, 0, 18);
    t.Bild = new QLabel(streifen);
    t.Bild->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QString jpg = ProgramFolder() + QStringLiteral("wizards.jpg");
    if (QFileInfo::exists(jpg)) {
        t.Bild->setPixmap(QPixmap(jpg).scaledToWidth(168, Qt::SmoothTransformation));
    } else {
        t.Bild->setContentsMargins(0, 36, 0, 0);
        t.Bild->setPixmap(OrvBild(bild).pixmap(96, 96));
    }
    sl->addWidget(t.Bild);
    sl->addStretch();
    t.DekoText = new QLabel(dekoZeilen.join(QStringLiteral("\n")), streifen);
    t.DekoText->setAlignment(Qt::AlignHCenter);
    t.DekoText->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    t.DekoText->setWordWrap(true);
    sl->addWidget(t.DekoText);
    aussen->addWidget(streifen);

    auto* rechts = new QVBoxLayout;
    rechts->setContentsMargins(0, 0, 0, 0);
    rechts->setSpacing(0);
    aussen->addLayout(rechts, 1);

    // the header
    auto* kopf = new QFrame(dialog);
    kopf->setObjectName(QStringLiteral("KopfRahmen"));
    kopf->setStyleSheet(QStringLiteral("#KopfRahmen { background: white; border-bottom: 1px solid #c4c4c4; }"));
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(18, 12, 18, 12);
    t.HeaderPnl = new QLabel(kopf);
    QFont titel = t.HeaderPnl->font();
    titel.setBold(true);
    titel.setPointSizeF(titel.pointSizeF() * 1.3);
    t.HeaderPnl->setFont(titel);
    t.SeitenPnl = new QLabel(kopf);
    t.SeitenPnl->setStyleSheet(QStringLiteral("color: #606060;"));
    kl->addWidget(t.HeaderPnl, 1);
    kl->addWidget(t.SeitenPnl);
    rechts->addWidget(kopf);

    t.Notebook1 = new QStackedWidget(dialog);
    rechts->addWidget(t.Notebook1, 1);

    if (mitStatuszeile) {
        t.StatusRahmen = new QFrame(dialog);
        t.StatusRahmen->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        auto* stl = new QHBoxLayout(t.StatusRahmen);
        stl->setContentsMargins(8, 3, 8, 3);
        t.StatusPnl = new QLabel(t.StatusRahmen);
        t.StatusPnl->setTextInteractionFlags(Qt::TextSelectableByMouse);
        t.StatusPnl->setWordWrap(true);
        // Reserves two lines from the start, so that a message wrapping to a second line does not
        // shift the layout. A line height of 16 gives 36 pixels.
        t.StatusPnl->setMinimumHeight(t.StatusPnl->fontMetrics().height() * 2 + 4);
        t.ProgressBar1 = new QProgressBar(t.StatusRahmen);
        t.ProgressBar1->setMaximumWidth(180);
        t.ProgressBar1->setTextVisible(false);
        t.ProgressBar1->hide();
        stl->addWidget(t.StatusPnl, 1);
        stl->addWidget(t.ProgressBar1);
        auto* sr = new QHBoxLayout;
        sr->setContentsMargins(14, 0, 14, 6);
        sr->addWidget(t.StatusRahmen);
        rechts->addLayout(sr);
    }

    auto* linie = new QFrame(dialog);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    rechts->addWidget(linie);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(14, 8, 14, 10);
    TKnopfTexte texte;
    texte.mindestBreite = 96;
    const TKnopfleiste k = AssistentKnopfleiste(dialog, knoepfe, texte);
    t.HelpBtn = k.hilfe;
    t.backBtn = k.zurueck;
    t.nextBtn = k.weiter;
    t.FertigBtn = k.fertig;
    t.cancelBtn = k.abbrechen;
    rechts->addLayout(knoepfe);
    return t;
}

// Pages are numbered in the order of these calls, and those numbers are what the callbacks of
// TAssistentSchritte receive.
QVBoxLayout* AssistentSeite(QStackedWidget* seiten, const QString& text) {
    auto* w = new QWidget(seiten);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(18, 14, 18, 10);
    if (!text.isEmpty()) {
        auto* label = new QLabel(text, w);
        label->setWordWrap(true);
        l->addWidget(label);
    }
    seiten->addWidget(w);
    return l;
}

void StatusZeigen(QLabel* status, const QString& text, const QColor& farbe) {
    // Lets callers pass the StatusPnl of a frame built without a status line.
    if (!status)
        return;
    status->setText(text);
    QPalette p = status->palette();
    p.setColor(QPalette::WindowText, farbe);
    status->setPalette(p);
}
