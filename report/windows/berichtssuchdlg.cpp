// The search dialog of the report preview.
#include "report/windows/berichtssuchdlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the search dialog and fills it with the text and case setting passed in, the old text
// selected so that typing replaces it. The dialog does no searching: it closes with accept or
// reject, and the caller then reads SuchEd and GrossKleinCbx.
TBerichtsSuchDlg::TBerichtsSuchDlg(const QString& text, bool grossKlein, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Text suchen"));
    SuchEd = new QLineEdit(text, this);
    SuchEd->selectAll();
    GrossKleinCbx = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung beachten"), this);
    GrossKleinCbx->setChecked(grossKlein);
    SuchenBtn = new QPushButton(QStringLiteral("&Suchen"), this);
    SuchenBtn->setDefault(true);
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    auto* lay = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Text:"), this);
    label->setBuddy(SuchEd);
    lay->addWidget(label);
    lay->addWidget(SuchEd);
    lay->addWidget(GrossKleinCbx);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(SuchenBtn);
    knoepfe->addWidget(AbbrechenBtn);
    lay->addLayout(knoepfe);
    SuchEd->setMinimumWidth(280);
    connect(SuchenBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing to find in an empty text.
    auto freigeben = [this] { SuchenBtn->setEnabled(!SuchEd->text().isEmpty()); };
    connect(SuchEd, &QLineEdit::textChanged, this, freigeben);
    // textChanged comes only with a later edit, so the button's state for the initial text has to
    // be set here once.
    freigeben();
}
