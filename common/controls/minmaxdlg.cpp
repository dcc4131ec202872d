// The value-correction dialog.
#include "common/controls/minmaxdlg.h"

#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/controls/highdpi.h"
#include "common/controls/localnumber.h"
#include "common/controls/numedit.h"
#include "platform/ui/windowplacement.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Tminmaxdlg::Tminmaxdlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("fehlerhafter Wert"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorScheme[csControlBar]);
    setPalette(pal);

    auto* innen = new QFrame(this);
    innen->setAutoFillBackground(true);
    QPalette ip = innen->palette();
    ip.setColor(QPalette::Window, GetFormColor());
    innen->setPalette(ip);
    auto* grid = new QGridLayout(innen);
    auto* fett = new QLabel(QStringLiteral("Der Wert ist ungültig."), innen);
    QFont f = fett->font();
    f.setBold(true);
    fett->setFont(f);
    grid->addWidget(fett, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("erlaubt: "), innen), 1, 0);
    GrenzLbl = new QLabel(innen);
    GrenzLbl->setObjectName(QStringLiteral("GrenzLbl"));
    grid->addWidget(GrenzLbl, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wert eingeben:"), innen), 2, 0);
    MinMaxEdit = new TNumEdit(innen);
    MinMaxEdit->setObjectName(QStringLiteral("MinMaxEdit"));
    MinMaxEdit->SetallowedChars(QStringLiteral("1234567890,+-"));
    MinMaxEdit->SetMaxLength(10);
    grid->addWidget(MinMaxEdit, 2, 1);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    // Keeps the button from becoming the dialog's default; Enter gets to OKBtnClick through
    // keyPressEvent instead.
    OKBtn->setAutoDefault(false);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(innen);
    haupt->addWidget(OKBtn, 0, Qt::AlignRight);
    connect(OKBtn, &QPushButton::clicked, this, &Tminmaxdlg::OKBtnClick);
    ScaleButtonGlyphs(this);
}

bool Tminmaxdlg::Wert(double* wert) const {
    return StrToFloatLocal(MinMaxEdit->text(), wert);
}

// The text is tested as a number first, since only then can it be compared with the bounds. A
// number outside them raises no message: the entry is just selected for retyping, as the allowed
// range already stands in the dialog. The bounds themselves count as valid, so with 1 and 5 the
// entry 5 closes the dialog and 7 keeps it open.
void Tminmaxdlg::OKBtnClick() {
    double v = 0;
    if (!Wert(&v)) {
        AskUser(QStringLiteral("„%1“ ist keine gültige Zahl.").arg(MinMaxEdit->text()), mtError, mbOK);
        MinMaxEdit->setFocus();
        return;
    }
    if (v < Untergrenze || v > Obergrenze) {
        MinMaxEdit->selectAll();
        MinMaxEdit->setFocus();
        return;
    }
    accept();
}

void Tminmaxdlg::reject() {
    // Deliberate: crossed bounds hold no value, and a dialog nobody can leave would end the
    // interview; there, and only there, Escape and the close box leave it without an answer.
    if (Untergrenze > Obergrenze) {
        // An empty text makes Wert() return false, so the caller cannot take a leftover entry for
        // an answer.
        MinMaxEdit->clear();
        QDialog::reject();
        return;
    }
    // Escape and the close box both arrive here through QDialog. As long as OKBtnClick does not
    // accept, the dialog stays visible and QDialog ignores the close request.
    OKBtnClick();
}

void Tminmaxdlg::keyPressEvent(QKeyEvent* event) {
    // Covers the main and the keypad Enter key. Both end here without going on to QDialog, which
    // would look for a default button to click.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        OKBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tminmaxdlg::setVisible(bool visible) {
    // Label, size and place are settled before the window appears.
    if (visible && !isVisible()) {
        // The bounds are read at this point, so the caller must set them before showing the
        // dialog. The order below matters too: the label text decides the size, and platzieren()
        // needs the final size to centre the window.
        GrenzLbl->setText(FloatToStrLocal(Untergrenze) + QStringLiteral(" .. ") + FloatToStrLocal(Obergrenze));
        adjustSize();
        platzieren();
    }
    QDialog::setVisible(visible);
}

void Tminmaxdlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    MinMaxEdit->setFocus();
    // With the old entry selected, the first typed character replaces it.
    MinMaxEdit->selectAll();
}

void Tminmaxdlg::platzieren() {
    // Without a parent the owner placement falls through to the screen placement below.
    if (platz_ == Platz::UeberBesitzer && parentWidget()) {
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
        return;
    }
    const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // The offset of the screen is added so that the dialog stays on its own monitor: on a screen
    // starting at 1920 and 1920 wide, a dialog 300 wide is placed at 1920 + 810 = 2730.
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + 200);
}
