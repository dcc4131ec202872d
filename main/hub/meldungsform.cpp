// Survey-opened notice.
#include "main/hub/meldungsform.h"

#include "main/hub/hubstil.h"

#include "common/controls/headerpanel.h"
#include "common/controls/textfolie.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Shows a short notice that the survey was opened, which closes by itself after five seconds or
// earlier through OK. Showing the dialog starts the timer, and both ways out stop it and accept,
// so the caller can't tell them apart by the result.
TMeldungsForm::TMeldungsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Meldung"));
    setFixedSize(275, 152);
    Hintergrund(this, FormFarbe());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    NamenPnl = new THeaderPanel(this);
    NamenPnl->SetTopColor(PanelFarbe());
    auto* inner = new QVBoxLayout(NamenPnl);
    Textfolie1 = new TTextFolie(NamenPnl);
    Textfolie1->SetLines({QStringLiteral("Die Befragung wurde geöffnet."), QString(),
                          QStringLiteral("Sie kann jetzt verändert, ergänzt oder ausgewertet werden.")});
    inner->addWidget(Textfolie1);
    layout->addWidget(NamenPnl, 1);

    ControlPnl = new QWidget(this);
    Hintergrund(ControlPnl, PanelFarbe());
    auto* bar = new QHBoxLayout(ControlPnl);
    bar->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), ControlPnl);
    OKBtn->setDefault(true);
    bar->addWidget(OKBtn);
    layout->addWidget(ControlPnl);

    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    // Fires once per start; showEvent starts it anew each time the dialog is shown.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TMeldungsForm::Timer1Timer);
    connect(OKBtn, &QPushButton::clicked, this, &TMeldungsForm::BitBtn1Click);
}

void TMeldungsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Started here and not in the constructor, so the five seconds count from when the notice
    // appears.
    Timer1->start();
}

void TMeldungsForm::Timer1Timer() {
    Timer1->stop();
    accept();
}

void TMeldungsForm::BitBtn1Click() {
    // Stops the countdown so that it can't call accept again after the dialog has been closed by
    // hand.
    Timer1->stop();
    accept();
}
