// The survey lock for merging and copying.
#include "common/merge/befragungssperre.h"

#include <QLockFile>

struct TSurveyLockHolder::Impl {
    explicit Impl(const QString& path) : lock(path) {}
    QLockFile lock;
};

TSurveyLockHolder::TSurveyLockHolder(const QString& qdfPath)
    : impl_(std::make_unique<Impl>(qdfPath + QStringLiteral(".lock"))) {
    impl_->lock.setStaleLockTime(0);
    if (impl_->lock.tryLock(0)) {
        zustand_ = Zustand::Gesperrt;
        return;
    }
    if (impl_->lock.error() == QLockFile::LockFailedError) {
        zustand_ = Zustand::AnderesProgramm;
        qint64 pid = 0;
        QString host, app;
        if (impl_->lock.getLockInfo(&pid, &host, &app) && !host.isEmpty())
            inhaber_ = QStringLiteral("am Computer %1").arg(host);
    }
}

TSurveyLockHolder::~TSurveyLockHolder() = default;

bool BefragungBelegt(const QString& qdfPath, QString* inhaber) {
    TSurveyLockHolder sperre(qdfPath);
    if (inhaber)
        *inhaber = sperre.inhaber();
    return sperre.belegt();
}
