// Print notice window and its status line.
#include "common/controls/printnotice.h"

#include "common/controls/colorscheme.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Shows a modal notice during a print run and records whether the user pressed the button. The run
// calls begin, then step repeatedly, then end; begin and step process the waiting events, and only
// then can a click set abgebrochen_, which the run reads through cancelled(). Calls may nest,
// counted in tiefe_, so an inner run neither resets the flag nor hides the window.
TPrintNotice::TPrintNotice(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Druck"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("Die Druckausgabe"), this);
    Label2 = new QLabel(QStringLiteral("wird vorbereitet."), this);
    StatusPanel = new QLabel(QStringLiteral("Seite: 0   Frage: 0"), this);
    StatusPanel->setFrameShape(QFrame::Panel);
    StatusPanel->setFrameShadow(QFrame::Sunken);
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    AbbrechenBtn->setAutoDefault(false);
    for (QLabel* label : {Label1, Label2, StatusPanel})
        label->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(StatusPanel);
    layout->addWidget(AbbrechenBtn, 0, Qt::AlignHCenter);
    connect(AbbrechenBtn, &QPushButton::clicked, this, [this] { abgebrochen_ = true; });
}

// A page set by SetSeite appears along with the next changed question: SetSeite(3), then
// SetAnzeigeFrage(12) writes "Seite :3  Frage: 12".
void TPrintNotice::SetAnzeigeFrage(int frage) {
    if (frage == frage_)
        return;
    frage_ = frage;
    AnzeigeSchreiben();
}

void TPrintNotice::AnzeigeSchreiben() {
    StatusPanel->setText(QStringLiteral("Seite :%1  Frage: %2").arg(seite_).arg(frage_));
    StatusPanel->repaint();
}

void TPrintNotice::begin(const QString&, qint64) {
    if (tiefe_++ > 0)
        return;
    // Cleared by the outermost begin only, so the answer can still be read after end.
    abgebrochen_ = false;
    // Only the notice takes input while the print runs: its button is the one way in.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    QCoreApplication::processEvents();
}

void TPrintNotice::step(qint64, const QString&) {
    // The print runs on this thread: the notice is painted and its button heard here.
    QCoreApplication::processEvents();
}

void TPrintNotice::end() {
    // The first test ignores an end without a begin, which would otherwise take the depth below
    // zero.
    if (tiefe_ > 0 && --tiefe_ == 0)
        hide();
}
