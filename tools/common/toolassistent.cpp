// The tools' wizard frame.
#include "tools/common/toolassistent.h"

#include "common/controls/assistentrahmen.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// Builds the common wizard dialog: the frame supplies the widgets, which become members here, and
// schritte_ steps through the pages. The constructor adds no page and shows none, so a wizard
// first adds its pages with SeiteAnlegen, sets its steps through Schritte() and then shows the
// first one. The three button handlers just pass the click on to schritte_.
TToolAssistent::TToolAssistent(const QString& caption, const QString& dekoText, const QString& bild, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const TAssistentTeile t = AssistentRahmenBauen(this, bild, {dekoText}, false);
    DekoLbl = t.DekoText;
    HeaderPnl = t.HeaderPnl;
    SeitenPnl = t.SeitenPnl;
    Notebook1 = t.Notebook1;
    backbtn = t.backBtn;
    nextBtn = t.nextBtn;
    fertigbtn = t.FertigBtn;
    fertigbtn->setText(QStringLiteral("Fertig"));
    cancelbtn = t.cancelBtn;
    t.HelpBtn->hide();
    // Joins the layout that already holds DekoLbl and so lands below it; it stays empty until the
    // wizard sets the version text.
    VerLbl = new QLabel(DekoLbl->parentWidget());
    VerLbl->setAlignment(Qt::AlignHCenter);
    VerLbl->setStyleSheet(QStringLiteral("color: white;"));
    DekoLbl->parentWidget()->layout()->addWidget(VerLbl);
    resize(700, 470);
    // Made before the buttons are connected, because their handlers use it without a check. The
    // hidden help button is handed over as well, as the button row has a place for it.
    schritte_ = std::make_unique<TAssistentSchritte>(
        Notebook1, TKnopfleiste{t.HelpBtn, t.backBtn, t.nextBtn, t.FertigBtn, t.cancelBtn});
    connect(nextBtn, &QPushButton::clicked, this, &TToolAssistent::nextBtnClick);
    connect(backbtn, &QPushButton::clicked, this, &TToolAssistent::backbtnClick);
    connect(fertigbtn, &QPushButton::clicked, this, &TToolAssistent::fertigbtnClick);
}

QVBoxLayout* TToolAssistent::SeiteAnlegen(const QString& einleitung) {
    return AssistentSeite(Notebook1, einleitung);
}

void TToolAssistent::KopfSetzen(const QString& titel, const QString& zaehler) {
    HeaderPnl->setText(titel);
    SeitenPnl->setText(zaehler);
}

void TToolAssistent::nextBtnClick() {
    schritte_->Weiter();
}

void TToolAssistent::backbtnClick() {
    schritte_->Zurueck();
}

void TToolAssistent::fertigbtnClick() {
    schritte_->Fertig();
}
