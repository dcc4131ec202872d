// Rule dialogs of the computed variables.
#include "main/design/variablen/formeldlg.h"

#include "common/controls/colorscheme.h"
#include "main/design/builder/builderstil.h"
#include "main/design/core/variablenregel.h"
#include "platform/ui/helptopic.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Turns the rule text of a computed variable into two groups of radio buttons and back again. The
// button ids are the computation and result type numbers themselves, so a rule is shown by
// checking ids and read by asking for the checked ones. A derived constructor first creates its
// layout, fills it through gruppe, lets fertig add the button bar and then checks its defaults.
// The derived SetRegel runs the base version, falls back to a default where no suitable button is
// checked and ends in BerechnungClick, which fits the result types to the computation.
TFormelBasisDlg::TFormelBasisDlg(QWidget* parent) : QDialog(parent) {
    Faerben(this, GetFormColor());
    Berechnung = new QButtonGroup(this);
    Ergebnistyp = new QButtonGroup(this);
}

void TFormelBasisDlg::SetName(const QString& name) {
    setWindowTitle(QStringLiteral("Berechnungsvorschrift für \"%1\"").arg(name));
}

// Ids are handed out consecutively from ersteId, so the texts must stand in the order of the
// numbers they represent. With ersteId baMitte the third text, "Maximum", gets baMitte + 2; a text
// inserted in the middle would shift the meaning of those after it.
QGroupBox* TFormelBasisDlg::gruppe(const QString& titel, QButtonGroup* knoepfe, const QStringList& texte, int ersteId) {
    auto* box = new QGroupBox(titel, this);
    auto* l = new QVBoxLayout(box);
    for (int i = 0; i < texte.size(); ++i) {
        auto* rb = new QRadioButton(texte.at(i), box);
        knoepfe->addButton(rb, ersteId + i);
        l->addWidget(rb);
    }
    l->addStretch();
    return box;
}

void TFormelBasisDlg::fertig() {
    auto* leiste = new QWidget(this);
    Faerben(leiste, ColorScheme[csControlBar]);
    auto* bl = new QHBoxLayout(leiste);
    auto* ok = new QPushButton(QStringLiteral("&OK"), leiste);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), leiste);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), leiste);
    bl->addWidget(hilfe);
    bl->addStretch();
    bl->addWidget(ok);
    bl->addWidget(abbrechen);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(30); });
    HilfeThemaSetzen(this, 30);
    // Uses the layout of the dialog, so the derived constructor must have created it before
    // calling fertig. The bar lands below whatever was added up to then.
    layout()->addWidget(leiste);
}

void TFormelBasisDlg::SetRegel(const QString& regel) {
    const TVariablenRegel r = TVariablenRegel::Lesen(regel);
    // An id without a button in this dialog yields null, and the button checked before stays
    // checked.
    if (QAbstractButton* b = Berechnung->button(r.berechnung))
        b->setChecked(true);
    if (QAbstractButton* b = Ergebnistyp->button(r.ergebnis))
        b->setChecked(true);
}

QString TFormelBasisDlg::Regel() const {
    TVariablenRegel r;
    r.berechnung = Berechnung->checkedId();
    r.ergebnis = Ergebnistyp->checkedId();
    return r.Text();
}

// ------------------------------------------------------------------------------------ numbers and scales

TFormelDlg::TFormelDlg(QWidget* parent) : TFormelBasisDlg(parent) {
    auto* l = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(gruppe(QStringLiteral("Berechnung"), Berechnung,
                            {QStringLiteral("Mittelwert"), QStringLiteral("Minimum"), QStringLiteral("Maximum"),
                             QStringLiteral("Summe"), QStringLiteral("Differenz")},
                            baMitte));
    zeile->addWidget(gruppe(QStringLiteral("Ergebnistyp und Rundungsart"), Ergebnistyp,
                            {QStringLiteral("Masszahl"), QStringLiteral("Skala  (kaufm. gerundet)"),
                             QStringLiteral("Skala  (Klassenzuordnung)")},
                            etMasszahl));
    l->addLayout(zeile);
    fertig();
    Berechnung->button(baMitte)->setChecked(true);
    Ergebnistyp->button(etMasszahl)->setChecked(true);
    // idClicked comes from clicks only, not from setChecked. That is why SetRegel has to call
    // BerechnungClick itself after checking buttons.
    connect(Berechnung, &QButtonGroup::idClicked, this, &TFormelDlg::BerechnungClick);
}

void TFormelDlg::BerechnungClick(int id) {
    const bool nurZahl = id == baSum || id == baDiff;
    // The number type is checked before the scale types are disabled, because a disabled button
    // can stay checked and Regel would still return it.
    if (nurZahl)
        Ergebnistyp->button(etMasszahl)->setChecked(true);
    Ergebnistyp->button(etSkalaR)->setEnabled(!nurZahl);
    Ergebnistyp->button(etSkalaK)->setEnabled(!nurZahl);
}

void TFormelDlg::SetRegel(const QString& regel) {
    TFormelBasisDlg::SetRegel(regel);
    if (Berechnung->checkedId() < baMitte || Berechnung->checkedId() > baDiff)
        Berechnung->button(baMitte)->setChecked(true);
    if (Ergebnistyp->checkedId() < etMasszahl || Ergebnistyp->checkedId() > etSkalaK)
        Ergebnistyp->button(etMasszahl)->setChecked(true);
    // Brings the enabled state in line with the loaded rule: a stored sum with a scale type, for
    // example, ends up as a number with both scale buttons disabled.
    BerechnungClick(Berechnung->checkedId());
}

// ------------------------------------------------------------------------------------ choices

TFormelWahlenDlg::TFormelWahlenDlg(QWidget* parent) : TFormelBasisDlg(parent) {
    auto* l = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(gruppe(QStringLiteral("Berechnung"), Berechnung,
                            {QStringLiteral("oder"), QStringLiteral("und"), QStringLiteral("x-oder"), QStringLiteral("nicht"),
                             QStringLiteral("Kombination"), QStringLiteral("Nennungen")},
                            baOder));
    auto* typ = new QGroupBox(QStringLiteral("Ergebnistyp"), this);
    auto* tl = new QVBoxLayout(typ);
    auto* mehrfach = new QRadioButton(QStringLiteral("Mehrfachwahl"), typ);
    auto* einfach = new QRadioButton(QStringLiteral("Einfachwahl"), typ);
    Ergebnistyp->addButton(mehrfach, etMehrfachwahl);
    Ergebnistyp->addButton(einfach, etEinfachwahl);
    tl->addWidget(mehrfach);
    tl->addWidget(einfach);
    tl->addStretch();
    zeile->addWidget(typ);
    l->addLayout(zeile);
    fertig();
    Berechnung->button(baOder)->setChecked(true);
    mehrfach->setChecked(true);
    // The default computation "oder" gives a multiple choice, so the single choice starts hidden,
    // as BerechnungClick would leave it.
    einfach->hide();
    connect(Berechnung, &QButtonGroup::idClicked, this, &TFormelWahlenDlg::BerechnungClick);
}

void TFormelWahlenDlg::BerechnungClick(int id) {
    const bool nennungen = id == baSetbits;
    Ergebnistyp->button(etMehrfachwahl)->setVisible(!nennungen);
    Ergebnistyp->button(etEinfachwahl)->setVisible(nennungen);
    // A hidden button can stay checked, so the visible one is checked explicitly. The result type
    // therefore follows from the computation alone, whatever type the stored rule named.
    Ergebnistyp->button(nennungen ? etEinfachwahl : etMehrfachwahl)->setChecked(true);
}

void TFormelWahlenDlg::SetRegel(const QString& regel) {
    TFormelBasisDlg::SetRegel(regel);
    if (Berechnung->checkedId() < baOder)
        Berechnung->button(baOder)->setChecked(true);
    BerechnungClick(Berechnung->checkedId());
}
