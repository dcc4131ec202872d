// Closing-text dialog.
#include "common/layoutdialogs/uabschlussdlg.h"

#include "common/layoutdialogs/dialogstil.h"
#include "common/settings/settings.h"
#include "platform/ui/windowplacement.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user edit the closing text in a single memo and confirm or cancel it. SetText and Text
// convert between the stored form and the memo's form, so callers should go through them and not
// through the memo. Each time the dialog is shown it is placed again and the memo gets the focus.
TAbschlussDlg::TAbschlussDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Abschlusstext"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedWidth(520);
    setMinimumHeight(300);
    setMaximumHeight(310);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Abschlussmemo = TextMemo(this, l, QStringLiteral("Vielen Dank für Ihre Mitarbeit."));
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TAbschlussDlg::SetText(const QString& text) {
    Abschlussmemo->setPlainText(AlsMemoText(text));
}

QString TAbschlussDlg::Text() const {
    return AlsSpeicherText(Abschlussmemo->toPlainText());
}

void TAbschlussDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Over its owner; with a placement mode set, over the main window.
    QWidget* ueber = Settings().userwindow > 0 && MainWindow() ? MainWindow() : parentWidget();
    if (ueber) {
        const QRect g = ueber->frameGeometry();
        // Moves the top left corner so that the centres meet: an owner centred at (800, 500) and a
        // dialog of 520 x 300 give (540, 350). Without an owner or main window the position is
        // left alone.
        PlaceWindow(this, g.center() - QPoint(width() / 2, height() / 2));
    }
    Abschlussmemo->setFocus();
}
