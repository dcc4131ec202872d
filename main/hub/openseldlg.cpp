// Source choice for opening a survey.
#include "main/hub/openseldlg.h"

#include "common/controls/headerpanel.h"
#include "main/hub/hubstil.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Asks with three radio buttons where a survey is to be opened from and turns the answer into a
// number. The two buttons at the foot record in cancelled_ how the dialog was left; GetWahl looks
// at that first and at the radio buttons only after OK. No option is checked beforehand.
TOpenSelDlg::TOpenSelDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dateiquelle"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    Hintergrund(this, FormFarbe());
    auto* layout = new QVBoxLayout(this);
    Header = new THeaderPanel(this);
    Header->SetCaption(QStringLiteral("Wie soll die Befragung geöffnet werden?"));
    auto* radios = new QVBoxLayout(Header);
    EigeneBtn = new QRadioButton(QStringLiteral("Eigene Datei"), Header);
    KopieBtn = new QRadioButton(QStringLiteral("Kopie aus Freigabeordner"), Header);
    ZentralBtn = new QRadioButton(QStringLiteral("Zentrale Datenerfassung"), Header);
    radios->addWidget(EigeneBtn);
    radios->addWidget(KopieBtn);
    radios->addWidget(ZentralBtn);
    layout->addWidget(Header);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    SpeedButton3 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    bar->addWidget(SpeedButton3);
    bar->addWidget(SpeedButton1);
    layout->addLayout(bar);
    connect(SpeedButton3, &QPushButton::clicked, this, &TOpenSelDlg::SpeedButton3Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TOpenSelDlg::SpeedButton1Click);
}

void TOpenSelDlg::SetServerModus(bool server) {
    server_ = server;
    KopieBtn->setText(server ? QStringLiteral("Kopie vom Server")
                             : QStringLiteral("Kopie aus Freigabeordner"));
}

// cancelled_ is cleared before accept(), so code that runs on the dialog's accepted signal already
// gets the choice from GetWahl.
void TOpenSelDlg::SpeedButton3Click() {
    cancelled_ = false;
    accept();
}

void TOpenSelDlg::SpeedButton1Click() {
    cancelled_ = true;
    reject();
}

// The first option is not tested by itself: whatever is neither of the other two gives 0,
// including OK with no option chosen.
int TOpenSelDlg::GetWahl() const {
    if (cancelled_)
        return -1;
    if (ZentralBtn->isChecked())
        return 2;
    if (KopieBtn->isChecked())
        return 1;
    return 0;
}
