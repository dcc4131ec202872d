// The find dialog of list data entry.
#include "main/hub/suchdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the find dialog and reports its state to the data entry window, which reads the text,
// options and direction through the getters when Suchen() arrives. Nothing here closes the dialog
// after a search, so the user can go on searching with the same entries. The search button follows
// the text field and is enabled only while there is text.
TSuchDialog::TSuchDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Suchen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Suchen &nach:"), this);
    SuchEdit = new QLineEdit(this);
    label->setBuddy(SuchEdit);
    grid->addWidget(label, 0, 0);
    grid->addWidget(SuchEdit, 0, 1, 1, 2);

    auto* optionen = new QVBoxLayout;
    WortCbx = new QCheckBox(QStringLiteral("Nur &ganzes Wort"), this);
    GrossCbx = new QCheckBox(QStringLiteral("Groß-/&Kleinschreibung beachten"), this);
    optionen->addWidget(WortCbx);
    optionen->addWidget(GrossCbx);
    optionen->addStretch();
    grid->addLayout(optionen, 1, 0, 1, 2);

    RichtungBox = new QGroupBox(QStringLiteral("Richtung"), this);
    auto* richtung = new QHBoxLayout(RichtungBox);
    AufBtn = new QRadioButton(QStringLiteral("Nach &oben"), RichtungBox);
    AbBtn = new QRadioButton(QStringLiteral("Nach &unten"), RichtungBox);
    // Radio buttons with the same parent exclude each other, so with this preset one direction is
    // always chosen and Abwaerts() need only ask AbBtn.
    AbBtn->setChecked(true);
    richtung->addWidget(AufBtn);
    richtung->addWidget(AbBtn);
    grid->addWidget(RichtungBox, 1, 2);

    auto* knoepfe = new QVBoxLayout;
    WeiterBtn = new QPushButton(QStringLiteral("&Weitersuchen"), this);
    WeiterBtn->setDefault(true);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(WeiterBtn);
    knoepfe->addWidget(AbbrechenBtn);
    knoepfe->addStretch();
    grid->addLayout(knoepfe, 0, 3, 2, 1);

    // Checks the text again, so that Suchen() is never emitted with an empty one.
    connect(WeiterBtn, &QPushButton::clicked, this, [this] {
        if (!Suchtext().isEmpty())
            emit Suchen();
    });
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SuchEdit, &QLineEdit::textChanged, this, [this] { WeiterBtn->setEnabled(!Suchtext().isEmpty()); });
    // textChanged comes only with a change, so the state for the empty field at the start has to
    // be set by hand.
    WeiterBtn->setEnabled(false);
}

// The text is not trimmed: a single blank counts as a search text.
QString TSuchDialog::Suchtext() const {
    return SuchEdit->text();
}

bool TSuchDialog::GanzesWort() const {
    // A hidden option counts as off although its tick is kept for when it is shown again.
    // isHidden() asks about the box itself; isVisible() would also be false while the whole dialog
    // is off the screen.
    return !WortCbx->isHidden() && WortCbx->isChecked();
}

bool TSuchDialog::GrossKlein() const {
    return !GrossCbx->isHidden() && GrossCbx->isChecked();
}

bool TSuchDialog::Abwaerts() const {
    return AbBtn->isChecked();
}

void TSuchDialog::SetTextOptionen(bool sichtbar) {
    WortCbx->setVisible(sichtbar);
    GrossCbx->setVisible(sichtbar);
}
