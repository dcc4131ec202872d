// Scan manager form.
#include "main/hub/scanmanager.h"

#include "common/controls/headerpanel.h"
#include "main/hub/hubstil.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Lays out a selection panel above a button bar. The panel has stretch factor 1 and so takes all
// spare height, while the stretch at the start of the bar pushes the buttons to the right edge.
// "OK" and "Abbrechen" just end the dialog through accept() and reject(), so a caller learns the
// choice from the dialog's result code.
TScanmanager::TScanmanager(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Scanmanager"));
    Hintergrund(this, FormFarbe());
    auto* layout = new QVBoxLayout(this);
    AuswahlPnl = new THeaderPanel(this);
    AuswahlPnl->SetCaption(QStringLiteral("Auswahl"));
    layout->addWidget(AuswahlPnl, 1);
    ControlPnl = new QWidget(this);
    Hintergrund(ControlPnl, PanelFarbe());
    auto* bar = new QHBoxLayout(ControlPnl);
    bar->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), ControlPnl);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), ControlPnl);
    HelpBtn = new QPushButton(QStringLiteral("&Hilfe"), ControlPnl);
    bar->addWidget(OKBtn);
    bar->addWidget(CancelBtn);
    bar->addWidget(HelpBtn);
    layout->addWidget(ControlPnl);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}
