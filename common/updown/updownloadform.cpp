// The transfer window.
#include "common/updown/updownloadform.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Runs a download through Transfer and shows its progress on a panel that can be moved to another
// window. DownLoadHTTP starts a 100 ms timer, whose ticks call HTTPWork to read the counters of
// Transfer, and stops it when the transfer returns. Ticks arrive only while events are processed
// during that call.
TUpDownLoadForm::TUpDownLoadForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Download"));
    auto* layout = new QVBoxLayout(this);
    progressPnl = new QWidget(this);
    auto* pl = new QVBoxLayout(progressPnl);
    pl->setContentsMargins(0, 0, 0, 0);
    FortschrittLbl = new QLabel(QStringLiteral("--"), progressPnl);
    ProgressBar1 = new QProgressBar(progressPnl);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    SpeedButton1 = new QPushButton(QStringLiteral("Abbrechen"), progressPnl);
    pl->addWidget(FortschrittLbl);
    pl->addWidget(ProgressBar1);
    pl->addWidget(SpeedButton1, 0, Qt::AlignRight);
    layout->addWidget(progressPnl);
    connect(SpeedButton1, &QPushButton::clicked, this, &QWidget::hide);
    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &TUpDownLoadForm::HTTPWork);
}

// Call this before the borrowing window is destroyed, since a Qt parent deletes its child widgets.
// The final show() is needed because setParent hides a widget.
void TUpDownLoadForm::PanelZurueck() {
    if (progressPnl->parentWidget() == this)
        return;
    progressPnl->setParent(this);
    layout()->addWidget(progressPnl);
    progressPnl->show();
}

void TUpDownLoadForm::HTTPWork() {
    const qint64 gesamt = Transfer.Erwartet();
    // Without an announced size there is no percentage, and the division below would be by zero.
    if (gesamt <= 0)
        return;
    const qint64 jetzt = Transfer.Empfangen();
    // 750 of 3000 bytes give 25. The product is formed in 64 bits, and the cap holds the bar at
    // 100 if more arrives than announced.
    ProgressBar1->setValue(int(qMin<qint64>(100, jetzt * 100 / gesamt)));
    FortschrittLbl->setText(TUpDownLoad::FortschrittText(jetzt, gesamt));
}

bool TUpDownLoadForm::DownLoadHTTP(const QString& url, const QString& target, int serverKind, qint64 expectedSize) {
    ProgressBar1->setValue(0);
    if (expectedSize > 0)
        timer_->start();
    const bool ok = Transfer.DownLoadHTTP(url, target, serverKind, expectedSize);
    timer_->stop();
    if (expectedSize > 0) {
        ProgressBar1->setValue(ok ? 100 : ProgressBar1->value());
        // After success both numbers are the file's size; after a failure the label sets the
        // stored bytes, 0 if no file arrived, against the expected size.
        FortschrittLbl->setText(TUpDownLoad::FortschrittText(Transfer.Kopiert(), ok ? Transfer.Kopiert() : expectedSize));
    }
    // The button may have hidden the form already while the transfer was running.
    if (isVisible())
        hide();
    return ok;
}
