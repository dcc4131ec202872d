// The survey lock for merging and copying.
#include "common/merge/befragungssperre.h"

#include "common/base/surveylock.h"

// Takes a survey's lock for the lifetime of a TSurveyLockHolder. The constructor makes one attempt
// on the questions path with ".lock" appended and turns the result into zustand_, asking for the
// holder just when another program has it.
struct TSurveyLockHolder::Impl {
    explicit Impl(const QString& path) : lock(path) {}
    TSurveyLock lock;
};

TSurveyLockHolder::TSurveyLockHolder(const QString& qdfPath)
    : impl_(std::make_unique<Impl>(qdfPath + QStringLiteral(".lock"))) {
    switch (impl_->lock.tryLock()) {
    case TSurveyLock::Result::Locked:
        zustand_ = Zustand::Gesperrt;
        break;
    case TSurveyLock::Result::HeldByOther:
        zustand_ = Zustand::AnderesProgramm;
        inhaber_ = impl_->lock.Holder();
        break;
    case TSurveyLock::Result::NotPossible:
        zustand_ = Zustand::NichtMoeglich;
        break;
    }
}

TSurveyLockHolder::~TSurveyLockHolder() = default;

// Tries the lock itself and drops it on return, so the answer describes only that moment. A lock
// that cannot be taken for other reasons counts as not held, and inhaber is then set to an empty
// text.
bool BefragungBelegt(const QString& qdfPath, QString* inhaber) {
    TSurveyLockHolder sperre(qdfPath);
    if (inhaber)
        *inhaber = sperre.inhaber();
    return sperre.belegt();
}
