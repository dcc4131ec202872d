// The progress window shown while a request runs.
#include "platform/net/netwaitdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Lets the GUI thread wait for a request while its windows keep painting. TGuiNetWait::wait runs a
// local event loop, at first without user input and after delayMs with the dialog open, until the
// worker has set pending.finished(). The dialog passes on the wish to cancel through TNetPending;
// it does not end the wait itself.
TNetWaitDialog::TNetWaitDialog(TNetPending& pending, QWidget* parent) : QDialog(parent), pending_(pending) {
    setWindowTitle(QStringLiteral("Fortschritt"));
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("NetWaitDialog"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(pending.caption().isEmpty() ? QStringLiteral("Verbindung zum Server ...") : pending.caption(), this);
    layout->addWidget(Label1);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setMinimumWidth(300);
    layout->addWidget(bar);
    auto* row = new QHBoxLayout;
    row->addStretch();
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    row->addWidget(AbbrechenBtn);
    layout->addLayout(row);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &TNetWaitDialog::AbbrechenBtnClick);
}

// Also reached through reject (Escape or closing the window), so the dialog stays up until the
// worker has really finished.
void TNetWaitDialog::AbbrechenBtnClick() {
    pending_.cancel();
    AbbrechenBtn->setEnabled(false);
    Label1->setText(QStringLiteral("Wird abgebrochen ..."));
}

void TGuiNetWait::wait(TNetPending& pending) {
    QEventLoop loop;
    QObject::connect(&pending, &TNetPending::done, &loop, &QEventLoop::quit);
    QTimer tick; // also wakes the loop should the finish signal come between two runs
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    tick.start(50);
    QElapsedTimer clock;
    clock.start();
    // Each exec ends at the latest with the next tick, so finished() and the clock are looked at
    // about every 50 ms.
    while (!pending.finished() && clock.elapsed() < delayMs)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (pending.finished())
        return;
    TNetWaitDialog dialog(pending, QApplication::activeWindow());
    dialog.show();
    while (!pending.finished())
        loop.exec();
    dialog.hide();
}

void InstallNetWaitDialog() {
    // Static, because SetNetWait keeps the bare pointer.
    static TGuiNetWait wait;
    SetNetWait(&wait);
}
