// The installed progress and the scope that reports to it.
#include "common/base/progress.h"

#include <algorithm>

namespace {
// One per thread: a progress shows windows or keeps book of its pieces on its own thread only.
thread_local TProgress* g_progress = nullptr;
}

void SetProgress(TProgress* progress) { g_progress = progress; }

TProgress* CurrentProgress() { return g_progress; }

TProgressScope::TProgressScope(const QString& caption, qint64 total)
    : progress_(g_progress), total_(std::max<qint64>(total, 0)), every_(std::max<qint64>(total_ / 200, 1)) {
    if (progress_)
        progress_->begin(caption, total_);
}

TProgressScope::~TProgressScope() {
    if (progress_)
        progress_->end();
}

bool TProgressScope::step(qint64 done, const QString& caption) {
    if (!progress_)
        return true;
    if (caption.isEmpty() && last_ >= 0 && done - last_ < every_ && done < total_)
        return !progress_->cancelled();
    last_ = done;
    progress_->step(done, caption);
    return !progress_->cancelled();
}

bool TProgressScope::cancelled() const { return progress_ && progress_->cancelled(); }
