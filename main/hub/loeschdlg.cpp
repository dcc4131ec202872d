// The delete dialog.
#include "main/hub/loeschdlg.h"

#include "common/controls/bilder.h"
#include "common/controls/headerpanel.h"
#include "main/hub/datenloeschen.h"
#include "main/hub/hubstil.h"
#include "platform/ui/windowplacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a dialog that collects which kinds of survey data to delete and, for the answers, from
// which sources; it deletes nothing itself. The caller first passes in what exists, which greys
// out the other boxes, and after the dialog closes reads the choice back as two bit sums. The
// source panel follows the box for the answers, and "alle" and the four single sources exclude
// each other. The ticks live only in the check boxes, while the present sources are also kept in
// quellen_ for evaluating the choice.
TLoeschDlg::TLoeschDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Daten löschen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    Hintergrund(this, FormFarbe());
    setFixedWidth(430);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 0);
    // Ties the dialog's size to the layout's size hint, so the window grows and shrinks by itself
    // when QuellPnl is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KopfPnl = new THeaderPanel(this);
    KopfPnl->SetCaption(QStringLiteral("Was soll gelöscht werden?"));
    KopfPnl->SetTopColor(PanelFarbe());
    auto* teile = new QVBoxLayout(KopfPnl);
    teile->setContentsMargins(12, 4, 12, 8);
    DelDatenCbx = new QCheckBox(QStringLiteral("Daten der Befragung"), KopfPnl);
    AuswertCbx = new QCheckBox(QStringLiteral("Gespeicherte Auswertungen"), KopfPnl);
    VariablenCbx = new QCheckBox(QStringLiteral("Berechnete Variablen"), KopfPnl);
    for (QCheckBox* c : {DelDatenCbx, AuswertCbx, VariablenCbx})
        teile->addWidget(c);
    layout->addWidget(KopfPnl);

    QuellPnl = new THeaderPanel(this);
    QuellPnl->SetCaption(QStringLiteral("Daten löschen"));
    QuellPnl->SetTopColor(PanelFarbe());
    auto* quellen = new QGridLayout(QuellPnl);
    quellen->setContentsMargins(12, 4, 12, 8);
    InternetCbx = new QCheckBox(QStringLiteral("Internet"), QuellPnl);
    ScannerCbx = new QCheckBox(QStringLiteral("Scanner"), QuellPnl);
    InterviewCbx = new QCheckBox(QStringLiteral("Bildschirm-Interview"), QuellPnl);
    ListeCbx = new QCheckBox(QStringLiteral("Listeneingabe"), QuellPnl);
    AlleCbx = new QCheckBox(QStringLiteral("alle"), QuellPnl);
    quellen->addWidget(InternetCbx, 0, 0);
    quellen->addWidget(ScannerCbx, 1, 0);
    quellen->addWidget(InterviewCbx, 0, 1);
    quellen->addWidget(ListeCbx, 1, 1);
    quellen->addWidget(AlleCbx, 2, 0);
    // Matches the unticked DelDatenCbx at the start; DelDatenCbxClick shows the panel later.
    QuellPnl->hide();
    layout->addWidget(QuellPnl);
    layout->addSpacing(6);

    ControlPnl = new QWidget(this);
    Hintergrund(ControlPnl, PanelFarbe());
    auto* bar = new QHBoxLayout(ControlPnl);
    bar->setContentsMargins(8, 6, 8, 6);
    HelpBtn = new QPushButton(OrvBild(QStringLiteral("hilfe")), QStringLiteral("&Hilfe"), ControlPnl);
    bar->addWidget(HelpBtn);
    bar->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), ControlPnl);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), ControlPnl);
    bar->addWidget(OKBtn);
    bar->addWidget(CancelBtn);
    layout->addWidget(ControlPnl);

    connect(OKBtn, &QPushButton::clicked, this, [this] { done(Accepted); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(Rejected); });
    // clicked is emitted for user clicks but not for setChecked, so the handlers below can untick
    // other boxes without setting each other off. Code that ticks DelDatenCbx itself must also
    // call DelDatenCbxClick to show the panel.
    connect(DelDatenCbx, &QCheckBox::clicked, this, &TLoeschDlg::DelDatenCbxClick);
    connect(AlleCbx, &QCheckBox::clicked, this, &TLoeschDlg::AlleCbxClick);
    for (QCheckBox* c : {InternetCbx, ScannerCbx, InterviewCbx, ListeCbx})
        connect(c, &QCheckBox::clicked, this, &TLoeschDlg::InternetCbxClick);
}

// With bits 5 (1 + 4), answers and variables can be ticked and saved evaluations are greyed out.
// Existing ticks stay untouched.
void TLoeschDlg::SetVorhandeneBereiche(int bits) {
    DelDatenCbx->setEnabled(bits & lbAntworten);
    AuswertCbx->setEnabled(bits & lbAuswertungen);
    VariablenCbx->setEnabled(bits & lbVariablen);
}

// Call this before GetQuellen, which hands quellen_ on to be compared with the ticked sources.
// AlleCbx stays enabled whatever the bits are.
void TLoeschDlg::SetVorhandeneQuellen(int bits) {
    quellen_ = bits;
    InternetCbx->setEnabled(bits & aqInternet);
    ScannerCbx->setEnabled(bits & aqScanner);
    InterviewCbx->setEnabled(bits & aqInterview);
    ListeCbx->setEnabled(bits & aqListe);
}

// Ticked answers and variables give 1 | 4 = 5; no tick gives 0.
int TLoeschDlg::GetBereiche() const {
    return (DelDatenCbx->isChecked() ? lbAntworten : 0) | (AuswertCbx->isChecked() ? lbAuswertungen : 0) |
           (VariablenCbx->isChecked() ? lbVariablen : 0);
}

// Internet and Listeneingabe ticked give angekreuzt = 1 | 8 = 9; QuellenAuswahl then decides
// whether that amounts to all sources.
int TLoeschDlg::GetQuellen() const {
    const int angekreuzt = (InternetCbx->isChecked() ? aqInternet : 0) | (ScannerCbx->isChecked() ? aqScanner : 0) |
                           (InterviewCbx->isChecked() ? aqInterview : 0) | (ListeCbx->isChecked() ? aqListe : 0);
    return QuellenAuswahl(angekreuzt, AlleCbx->isChecked(), quellen_, ohneQuelle_);
}

// Hiding the panel leaves its ticks in place, so GetQuellen still reports them; the result counts
// only together with the answers bit of GetBereiche.
void TLoeschDlg::DelDatenCbxClick() {
    QuellPnl->setVisible(DelDatenCbx->isChecked());
}

// Only ticking "alle" clears the single sources; unticking it leaves them as they are.
void TLoeschDlg::AlleCbxClick() {
    if (AlleCbx->isChecked())
        for (QCheckBox* c : {InternetCbx, ScannerCbx, InterviewCbx, ListeCbx})
            c->setChecked(false);
}

// Shared by all four source boxes: a click on one, whether it ticks or unticks, ends the choice of
// "alle".
void TLoeschDlg::InternetCbxClick() {
    AlleCbx->setChecked(false);
}

void TLoeschDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The parent may be a widget inside a window, so its top-level window is taken as the owner;
    // without a parent the owner is null.
    PlaceOverOwner(this, parentWidget() ? parentWidget()->window() : nullptr, 120);
}
