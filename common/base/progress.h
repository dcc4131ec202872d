// How long core work (counting, exports, copies, page building) reports its progress and learns of
// a cancel without knowing about windows. The GUI installs a TProgress that shows the suite's
// progress dialog; programs without windows and tests install none (nothing is shown, nothing is
// cancelled) or one that records the steps.
//
// Work reports through a TProgressScope: it opens with a caption and a total, steps forward, and
// closes when it goes out of scope. Scopes nest; an inner scope reports within its caller's step.
// Core code never pumps events: a GUI that must stay responsive runs the work off its thread or
// lets its TProgress implementation keep the window alive.
#pragma once
#include <QString>
#include <QtGlobal>

class TProgress {
public:
    virtual ~TProgress() = default;
    // A piece of work starts: `caption` is shown to the user, `total` steps are expected (0 when
    // the total is unknown).
    virtual void begin(const QString& caption, qint64 total) = 0;
    // `done` of the total steps are finished; `caption` replaces the shown text unless empty.
    virtual void step(qint64 done, const QString& caption) = 0;
    // The piece of work ended (also when it failed or was cancelled).
    virtual void end() = 0;
    // True once the user asked to cancel; the work stops at its next step and reports that.
    virtual bool cancelled() const = 0;
};

// Installs the progress every later TProgressScope of the calling thread reports to (nullptr:
// none). Not owned. Each thread has its own: work that runs on a thread of its own installs its
// progress there, and the helper threads of a piece of work (checks of several files at once)
// report to none, so a progress is only ever called from the thread that installed it.
void SetProgress(TProgress* progress);
TProgress* CurrentProgress();

// One piece of work reported to the installed progress. Cheap when none is installed; steps are
// passed on at most every 1/200 of the total so a million-record loop does not flood a window.
class TProgressScope {
public:
    TProgressScope(const QString& caption, qint64 total);
    ~TProgressScope();
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;

    // Reports `done` steps; false when the user cancelled (the caller stops and reports that).
    bool step(qint64 done, const QString& caption = QString());
    bool cancelled() const;

private:
    TProgress* progress_;
    qint64 total_;
    qint64 every_;
    qint64 last_ = -1;
};
