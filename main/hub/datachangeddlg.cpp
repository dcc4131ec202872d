// The data-changed dialog of list data entry.
#include "main/hub/datachangeddlg.h"

#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/controls/textfolie.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The letter after "&" of a caption, as a key code.
int mnemonicTaste(const QString& caption) {
    // For "&Ja" the "&" is at 0 and the result is 'J', code 74, which equals Qt::Key_J. Without
    // "&", or with it at the end, the result is 0.
    const qsizetype i = caption.indexOf(QLatin1Char('&'));
    return i >= 0 && i + 1 < caption.size() ? caption.at(i + 1).toUpper().unicode() : 0;
}
} // namespace

TDataChangedDlg::TDataChangedDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Datensicherung"));
    // CustomizeWindowHint drops the default title bar buttons, so the question is to be answered
    // with one of the two buttons or their keys.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);

    TextFolie1 = new TTextFolie(this);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(11);
    TextFolie1->Setfont(f);
    TextFolie1->SetAlignText(taCenter);
    TextFolie1->SetTopDist(12);
    TextFolie1->SetLines({QStringLiteral("Der aktuelle Datensatz wurde geändert."),
                          QStringLiteral("Sollen die geänderten Daten gespeichert werden?")});
    TextFolie1->setMinimumSize(380, 70);

    BitBtn1 = new QPushButton(QStringLiteral("&Ja"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Nein"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        // Without this a button could become the default one and react to Enter by itself; Enter
        // is handled in keyReleaseEvent instead.
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        b->installEventFilter(this);
    }
    // The keys are taken from the captions, so a changed caption brings its own key along.
    jaTaste_ = mnemonicTaste(BitBtn1->text());
    neinTaste_ = mnemonicTaste(BitBtn2->text());

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addStretch();
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(TextFolie1, 1);
    haupt->addLayout(knoepfe);
    connect(BitBtn1, &QPushButton::clicked, this, &TDataChangedDlg::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDataChangedDlg::BitBtn2Click);
}

void TDataChangedDlg::setVisible(bool visible) {
    // Only a real change from hidden to shown places the dialog again; a repeated call leaves its
    // position alone.
    if (visible && !isVisible()) {
        // The size must be final before the move, since centring uses half the width and height.
        adjustSize();
        if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
            move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
        tasteGedrueckt_ = false;
    }
    QDialog::setVisible(visible);
}

void TDataChangedDlg::BitBtn1Click() {
    // Cleared before done(), because closeEvent refuses to close while a key counts as pressed.
    tasteGedrueckt_ = false;
    done(mrYes);
}

void TDataChangedDlg::BitBtn2Click() {
    tasteGedrueckt_ = false;
    done(mrNo);
}

// The base class is not called, so QDialog does not reject on the press of Escape. A press is only
// noted here; the decision is made on release.
void TDataChangedDlg::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (!event->isAutoRepeat())
        tasteGedrueckt_ = true;
}

void TDataChangedDlg::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // A key held down sends repeated releases; only the final one may answer the question.
    if (event->isAutoRepeat())
        return;
    tasteGedrueckt_ = false;
    const int k = event->key();
    // Enter and the letter of the first button mean yes, Escape and the letter of the second mean
    // no. Other keys only clear the flag.
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == jaTaste_)
        BitBtn1Click();
    else if (k == Qt::Key_Escape || k == neinTaste_)
        BitBtn2Click();
}

void TDataChangedDlg::closeEvent(QCloseEvent* event) {
    // While a key is down the dialog stays open, so that its release still arrives here.
    if (tasteGedrueckt_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

bool TDataChangedDlg::eventFilter(QObject* watched, QEvent* event) {
    // A mouse click starts a new action, so a key press still noted no longer blocks closing.
    if (event->type() == QEvent::MouseButtonPress)
        tasteGedrueckt_ = false;
    // Keys on the buttons go to the dialog's own key handling.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        event->type() == QEvent::KeyPress ? keyPressEvent(k) : keyReleaseEvent(k);
        // Returning true keeps the key from the button, so the space bar does not click the
        // focused one.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
