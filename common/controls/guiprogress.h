// The progress of the windowed programs: core work that reports through TProgressScope shows the
// suite's progress window ("Fortschritt"), whose button "Abbrechen" cancels it. The window appears
// only when the work lasts longer than a moment, shows the innermost running piece of work, and
// keeps the program's windows painted while it runs; other windows take no input meanwhile.
// Programs install it at start.
#pragma once
#include "common/base/progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <vector>

class TProgressDlg;

class TGuiProgress : public TProgress {
public:
    // The window appears once a piece of work has run `delayMs` milliseconds.
    explicit TGuiProgress(int delayMs = 400);
    ~TGuiProgress() override;
    TGuiProgress(const TGuiProgress&) = delete;
    TGuiProgress& operator=(const TGuiProgress&) = delete;

    void begin(const QString& caption, qint64 total) override;
    void step(qint64 done, const QString& caption) override;
    void end() override;
    bool cancelled() const override { return cancelled_; }

    // The window while it is shown (nullptr otherwise).
    TProgressDlg* Window() const;

private:
    struct Piece {
        QString caption;
        qint64 total;
        qint64 done;
    };
    void show();
    void update();

    int delayMs_;
    std::vector<Piece> pieces_;
    QElapsedTimer started_;
    QPointer<TProgressDlg> dlg_;
    bool cancelled_ = false;
};

// Makes the progress window the answer to every TProgressScope from then on.
void InstallGuiProgress();
