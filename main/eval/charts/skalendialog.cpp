// The axis scale dialog.
#include "main/eval/charts/skalendialog.h"

#include "platform/ui/helptopic.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Lets the user enter start, end and increment of an axis in three whole-number fields. The
// setters keep the exact value in a member and show it rounded, while the getters read the fields,
// so the caller gets what is displayed.
TSkalenDialog::TSkalenDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Achsenskala einstellen"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    MinEd = new QSpinBox(this);
    MaxEd = new QSpinBox(this);
    DistEd = new QSpinBox(this);
    // A QSpinBox starts with the range 0 to 99 and clamps what it is given, so the ranges must be
    // set before any value.
    for (QSpinBox* s : {MinEd, MaxEd})
        s->setRange(-1000000000, 1000000000);
    // The increment cannot be negative; 0 stays allowed because it means automatic.
    DistEd->setRange(0, 1000000);
    form->addRow(QStringLiteral("Start:"), MinEd);
    form->addRow(QStringLiteral("Ende:"), MaxEd);
    form->addRow(QStringLiteral("Einteilung:"), DistEd);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    auto* reset = buttons->addButton(QStringLiteral("Rücksetzen"), QDialogButtonBox::ResetRole);
    auto* help = buttons->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    ok->setDefault(true); // Return confirms like OK
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A button with the reset role neither accepts nor rejects, so the dialog stays open with the
    // zeros.
    connect(reset, &QPushButton::clicked, this, &TSkalenDialog::Ruecksetzen);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(55); });
    HilfeThemaSetzen(this, 55);
}

void TSkalenDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each time the dialog is shown, typing starts in the end value.
    MaxEd->setFocus();
}

void TSkalenDialog::SetMin(double wert) {
    MinWert = wert;
    // Halves round away from zero here: 2.5 shows as 3, and GetMin then returns 3.
    MinEd->setValue(qRound(wert));
}

void TSkalenDialog::SetMax(double wert) {
    MaxWert = wert;
    MaxEd->setValue(qRound(wert));
}

void TSkalenDialog::SetSchritt(double wert) {
    Schritt = wert;
    DistEd->setValue(qRound(wert));
}

double TSkalenDialog::GetMin() const {
    return MinEd->value();
}

double TSkalenDialog::GetMax() const {
    return MaxEd->value();
}

double TSkalenDialog::GetSchritt() const {
    return DistEd->value();
}

void TSkalenDialog::Ruecksetzen() {
    MinEd->setValue(0);
    MaxEd->setValue(0);
    DistEd->setValue(0);
}
