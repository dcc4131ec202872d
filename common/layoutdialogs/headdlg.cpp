// Heading dialog.
#include "common/layoutdialogs/headdlg.h"

#include "common/layoutdialogs/dialogstil.h"
#include "common/layoutdialogs/textdialoge.h"
#include "common/layoutdialogs/uholegrafikdlg.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The cursor may stand at either end of a selection, so the start is taken from the selection
// itself: "cd" marked in "abcdef" gives start 2, length 2.
TMemoZustand zustand(const QLineEdit* e) {
    const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    return TMemoZustand{e->text(), start, int(e->selectedText().size())};
}

// Writes the text back only when it differs, since setText clears the undo history and the
// selection. For the same reason the selection is set after the text.
void uebernehmen(QLineEdit* e, const TMemoZustand& z) {
    if (e->text() != z.text)
        e->setText(z.text);
    e->setSelection(z.selStart, z.selLength);
    // A length of 0 marks nothing, so the cursor is placed explicitly.
    if (z.selLength == 0)
        e->setCursorPosition(z.selStart);
}

} // namespace

THeaderForm::THeaderForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Überschrift für den Fragebogen "));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Fitted to its contents where it is opened, the dialog keeps its caption whole in the title bar.
    setMinimumWidth(TitelBreite(this));
    resize(620, 170);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The bar's buttons are picked from k by position, in the order of the captions; a caption
    // added in between shifts the indexes below.
    QList<QPushButton*> k;
    GrafikPnl = WerkzeugLeiste(this, {QStringLiteral("Einfügen"), QStringLiteral("Markieren"), QStringLiteral("Entfernen")},
                               k, QStringLiteral("Grafik:"));
    EinfuegenBtn = k.at(0);
    MarkierenBtn = k.at(1);
    EntfernenBtn = k.at(2);
    l->addWidget(GrafikPnl);
    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(12, 12, 12, 12);
    mitte->addWidget(new QLabel(QStringLiteral("Überschrift:"), this));
    Edit1 = new QLineEdit(QStringLiteral("Fragebogen: Nach dem Unterricht in der Schule"), this);
    Edit1->setToolTip(QStringLiteral("Hauptüberschrift des Fragebogens hier eingeben"));
    EditFaerben(Edit1, ColorScheme[csEdit]);
    mitte->addWidget(Edit1);
    mitte->addStretch();
    // The stretch factor gives spare height to the middle part, which keeps the two bars at the
    // top and bottom edges.
    l->addLayout(mitte, 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(EinfuegenBtn, &QPushButton::clicked, this, &THeaderForm::EinfuegenBtnClick);
    connect(MarkierenBtn, &QPushButton::clicked, this, &THeaderForm::MarkierenBtnClick);
    connect(EntfernenBtn, &QPushButton::clicked, this, &THeaderForm::EntfernenBtnClick);
}

void THeaderForm::Setgrafiken(bool wert) {
    GrafikPnl->setVisible(wert);
}

// Only remembers the point; showEvent applies it. The separate flag is needed because (0, 0) is a
// valid position too.
void THeaderForm::SetPosition(const QPoint& linksOben) {
    position_ = linksOben;
    positionGesetzt_ = true;
}

// Moves the window on each show once a position was set; without one, the placement made by the
// caller stands.
void THeaderForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (positionGesetzt_)
        PlaceWindow(this, position_);
}

void THeaderForm::EinfuegenBtnClick() {
    // Must come first, as the shared HoleGrafikDlg pointer is used right below.
    LayoutFormenAnlegen();
    HoleGrafikDlg->zieldir = FragebogenOrdner();
    HoleGrafikDlg->TempBildPfad = TempGPfad;
    if (RunModal(HoleGrafikDlg) != 1)
        return;
    // The state is read after the dialog was accepted, so a cancel leaves text and selection as
    // they were.
    TMemoZustand z = zustand(Edit1);
    z.auswahlErsetzen(HoleGrafikDlg->HTMLtag());
    uebernehmen(Edit1, z);
}

void THeaderForm::MarkierenBtnClick() {
    TMemoZustand z = zustand(Edit1);
    // HeaderMarkieren works on a copy of the state; when it returns false, the edit is not
    // touched.
    if (HeaderMarkieren(z))
        uebernehmen(Edit1, z);
}

void THeaderForm::EntfernenBtnClick() {
    TMemoZustand z = zustand(Edit1);
    // There is no result to test here, so the state goes back in every case; an unchanged text is
    // still not rewritten.
    HeaderEntfernen(z);
    uebernehmen(Edit1, z);
}
