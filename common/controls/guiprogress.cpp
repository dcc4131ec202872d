// The progress window as the core progress.
#include "common/controls/guiprogress.h"

#include "common/controls/progressdlg.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

TGuiProgress::TGuiProgress(int delayMs) : delayMs_(delayMs) {}

TGuiProgress::~TGuiProgress() {
    delete dlg_;
}

void TGuiProgress::begin(const QString& caption, qint64 total) {
    if (pieces_.empty()) {
        cancelled_ = false;
        started_.start();
    }
    pieces_.push_back({caption, std::max<qint64>(total, 0), 0});
    update();
}

void TGuiProgress::step(qint64 done, const QString& caption) {
    if (pieces_.empty())
        return;
    Piece& p = pieces_.back();
    p.done = done;
    if (!caption.isEmpty())
        p.caption = caption;
    update();
}

void TGuiProgress::end() {
    if (pieces_.empty())
        return;
    pieces_.pop_back();
    if (!pieces_.empty()) {
        update();
        return;
    }
    if (dlg_) {
        dlg_->hide();
        dlg_->deleteLater();
        dlg_ = nullptr;
    }
}

TProgressDlg* TGuiProgress::Window() const {
    return dlg_;
}

void TGuiProgress::show() {
    dlg_ = new TProgressDlg(QApplication::activeWindow());
    // Only the progress window takes input while the work runs: its button is the one way in.
    dlg_->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dlg_->AbbrechenBtn, &QPushButton::clicked, dlg_, [this] { cancelled_ = true; });
    dlg_->show();
}

void TGuiProgress::update() {
    if (!dlg_ && started_.elapsed() >= delayMs_)
        show();
    if (!dlg_)
        return;
    const Piece& p = pieces_.back();
    dlg_->SetBeschriftung(p.caption);
    // A total too large for the bar is shown in thousandths.
    const bool gross = p.total > 1000000;
    dlg_->ProgressBar1->setRange(0, static_cast<int>(gross ? 1000 : p.total)); // 0..0: busy
    dlg_->SetBarPosition(static_cast<int>(gross ? p.done * 1000 / p.total : p.done));
    // The work runs on this thread: the windows are painted and the button is heard here.
    QCoreApplication::processEvents();
}

void InstallGuiProgress() {
    static TGuiProgress progress;
    SetProgress(&progress);
}
