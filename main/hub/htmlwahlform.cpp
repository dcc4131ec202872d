// Web form type choice.
#include "main/hub/htmlwahlform.h"

#include "common/controls/bilder.h"
#include "main/hub/hubstil.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Offers three picture buttons for the choice, plus cancel and help. The choice buttons and cancel
// all pass through waehlen, which stores the number and ends the dialog, so a caller can read the
// choice from Wahl() after the dialog has closed. Closing by the title bar bypasses waehlen.
THtmlWahlForm::THtmlWahlForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("HTML - Formulartyp wählen"));
    // Adds to the existing flags, so the title bar and its buttons stay. This has to come before
    // the first show, because changing the flags hides a visible window.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    Hintergrund(this, FormFarbe());
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    // Each call appends its button to the row, so the order of the three calls is the order on
    // screen.
    auto make = [&](const QString& text, const QString& bild) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setIcon(OrvBild(bild));
        b->setIconSize(QSize(64, 64));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMinimumSize(130, 110);
        row->addWidget(b);
        return b;
    };
    SpeedButton1 = make(QStringLiteral("klassisch"), QStringLiteral("internetformular"));
    SpeedButton2 = make(QStringLiteral("mobil"), QStringLiteral("mobil"));
    SpeedButton3 = make(QStringLiteral("klassisch + mobil"), QStringLiteral("klassisch_mobil"));
    layout->addLayout(row);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Hilfe"), this);
    bar->addWidget(CancelBtn);
    bar->addWidget(HelpBtn);
    layout->addLayout(bar);

    connect(SpeedButton1, &QToolButton::clicked, this, &THtmlWahlForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &THtmlWahlForm::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &THtmlWahlForm::SpeedButton3Click);
    connect(CancelBtn, &QPushButton::clicked, this, &THtmlWahlForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &THtmlWahlForm::HelpBtnClick);
    // The same topic number as in HelpBtnClick; change both together.
    HilfeThemaSetzen(this, 17);
}

void THtmlWahlForm::HelpBtnClick() {
    ShowHelpTopic(17);
}

// The choice is stored before the dialog ends, because done() and reject() emit their signals at
// once and a receiver may already ask for Wahl(). Choice 2 ends with result 2, which is not
// QDialog::Accepted (1), so callers should not compare the result with Accepted. Choice -1 ends
// with result 0.
void THtmlWahlForm::waehlen(int wahl) {
    wahl_ = wahl;
    if (wahl > 0)
        done(wahl);
    else
        reject();
}

void THtmlWahlForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The reference is the program's main window, not the dialog's parent; without one the
    // position is left alone. By the time of the show event the layout has set the size, so
    // width() can be used here but not yet in the constructor.
    if (QWidget* main = MainWindow()) {
        const QRect g = main->frameGeometry();
        PlaceWindow(this, QPoint(g.left() + (g.width() - width()) / 2, (g.height() - height()) / 2));
    }
}
