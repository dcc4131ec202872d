// The password dialog.
#include "common/controls/passworddlg.h"

#include "common/controls/colorscheme.h"
#include "common/controls/highdpi.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Passwort-Dialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Passwort eingeben:"), this));
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    // Typed characters show as "x" on a light red ground.
    Password->setStyleSheet(QStringLiteral("QLineEdit { background: #FFBBBB; lineedit-password-character: 120; }"));
    haupt->addWidget(Password);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    // Enter reaches OK as the default button, and the entry's returnPressed signal is connected to
    // accept() as well.
    OKBtn->setDefault(true);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(AbbrechenBtn);
    haupt->addLayout(knoepfe);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Password, &QLineEdit::returnPressed, this, &QDialog::accept);
    // A lower limit for the adjustSize() call in setVisible, so the entry keeps a usable width.
    setMinimumWidth(280);
}

// Returns the text exactly as typed, blanks included. Cancelling does not empty it, so only the
// dialog's result tells OK from cancel.
QString TPasswordDlg::passwort() const {
    return Password->text();
}

void TPasswordDlg::setVisible(bool visible) {
    // Emptied, sized and placed before the window appears.
    if (visible && !isVisible()) {
        ScaleButtonGlyphs(this);
        // Emptied on showing rather than on closing, so that passwort() can still be read once the
        // dialog is gone. The isVisible() test above keeps a repeated show from deleting what is
        // being typed.
        Password->clear();
        adjustSize();
        const QRect s = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
        // Needs the size from adjustSize(). On a free height of 1080, a dialog 150 high gets its
        // top at (1080 - 150) / 3 = 310.
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 3);
    }
    QDialog::setVisible(visible);
}

void TPasswordDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog object can be shown again, and the focus could still be on the button used last
    // time.
    Password->setFocus();
}
