// The password dialog of the connection check.
#include "common/dspfenster/pwdlg.h"

#include "common/controls/textfolie.h"
#include "common/controls/formfarben.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for two passwords and adjusts its height to an optional hint. The entries live in the line
// edits themselves, so the getters return the current text whether the dialog was accepted or
// cancelled. SetHinweis stores the text and a flag, while showEvent does the sizing, so the hint
// has to be set before the dialog is shown.
TPwDlg::TPwDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kennworteingabe"));
    Hintergrund(this, FormFarbe());
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Fragebogen:"), this), 0, 0);
    fbgLbl2 = new QLabel(QStringLiteral("---"), this);
    grid->addWidget(fbgLbl2, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Befragungskennwort:"), this), 1, 0);
    PwEd = new QLineEdit(this);
    PwEd->setEchoMode(QLineEdit::Password);
    grid->addWidget(PwEd, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Serverkennwort:"), this), 2, 0);
    ServerPwEd = new QLineEdit(this);
    ServerPwEd->setEchoMode(QLineEdit::Password);
    grid->addWidget(ServerPwEd, 2, 1);
    KlartextChk = new QCheckBox(QStringLiteral("Klartext"), this);
    grid->addWidget(KlartextChk, 3, 1);
    layout->addLayout(grid);
    // Label and hint text share this parent, so hiding the panel hides both at once.
    HinweisPanel = new QWidget(this);
    auto* hint = new QVBoxLayout(HinweisPanel);
    hint->setContentsMargins(0, 0, 0, 0);
    hint->addWidget(new QLabel(QStringLiteral("Hinweis:"), HinweisPanel));
    HinweisFolie = new TTextFolie(HinweisPanel);
    hint->addWidget(HinweisFolie, 1);
    layout->addWidget(HinweisPanel);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    bar->addWidget(OKBtn);
    bar->addWidget(AbbrechenBtn);
    layout->addLayout(bar);
    // A starting size: showEvent takes over the width of 360 and replaces the height.
    setFixedSize(360, 202);

    connect(KlartextChk, &QCheckBox::toggled, this, &TPwDlg::KlartextChkClick);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QString TPwDlg::Befragungskennwort() const {
    return PwEd->text();
}
void TPwDlg::SetBefragungskennwort(const QString& pw) {
    PwEd->setText(pw);
}
QString TPwDlg::Serverkennwort() const {
    return ServerPwEd->text();
}
void TPwDlg::SetServerkennwort(const QString& pw) {
    ServerPwEd->setText(pw);
}
void TPwDlg::SetFbgName(const QString& name) {
    fbgLbl2->setText(name);
}

// Lines are split at "\r\n" only, so a lone "\n" starts no new entry. An empty text still passes
// on one empty line, but the flag keeps the panel hidden.
void TPwDlg::SetHinweis(const QString& text) {
    hinweis_ = !text.isEmpty();
    HinweisFolie->SetLines(text.split(QStringLiteral("\r\n")));
}

// Changes how both fields are displayed; the text they hold stays the same.
void TPwDlg::KlartextChkClick() {
    const auto mode = KlartextChk->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    PwEd->setEchoMode(mode);
    ServerPwEd->setEchoMode(mode);
}

// With a hint the height is 288, which is the 208 without one plus the 80 of the panel. Sizing
// runs on each show, so a dialog shown again follows a hint changed in between.
void TPwDlg::showEvent(QShowEvent* event) {
    HinweisPanel->setFixedHeight(hinweis_ ? 80 : 0);
    HinweisPanel->setVisible(hinweis_);
    setFixedSize(width(), hinweis_ ? 288 : 208);
    QDialog::showEvent(event);
}
