#include "common/base/arbeitsordner.h"

#include "common/base/surveylock.h"
#include "platform/file/gruppenordner.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

TArbeitsOrdner::TArbeitsOrdner(const QString& basis, const QString& praefix, const QString& sperrName)
    : dir_(std::make_unique<QTemporaryDir>(QDir(basis).filePath(praefix + QStringLiteral("XXXXXX")))) {
    if (!dir_->isValid() || !GruppenrechteGeben(dir_->path()))
        return;
    lock_ = std::make_unique<TSurveyLock>(dir_->filePath(sperrName));
    if (lock_->tryLock() != TSurveyLock::Result::Locked)
        lock_.reset();
}

TArbeitsOrdner::~TArbeitsOrdner() {
    dir_.reset();
    lock_.reset();
}

bool TArbeitsOrdner::isValid() const {
    return dir_->isValid() && lock_ && lock_->isLocked();
}

QString TArbeitsOrdner::path() const {
    return dir_->path();
}

QString TArbeitsOrdner::filePath(const QString& name) const {
    return dir_->filePath(name);
}

int TArbeitsOrdner::ResteEntfernen(const QString& basis, const QString& praefix, const QString& sperrName,
                                   qint64 ohneSperreSek, const std::function<void(const QString&)>& vorher) {
    const QRegularExpression muster(
        QStringLiteral("^%1[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(praefix)));
    int entfernt = 0;
    for (const QFileInfo& fi :
         QDir(basis).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (fi.isSymLink() || !muster.match(fi.fileName()).hasMatch())
            continue;
        const QString ordner = fi.absoluteFilePath();
        const QString sperrDatei = QDir(ordner).filePath(sperrName);
        if (!QFileInfo::exists(sperrDatei) &&
            fi.lastModified().secsTo(QDateTime::currentDateTime()) < ohneSperreSek)
            continue;
        // A run still going holds its lock; the lock of one that died is taken over.
        TSurveyLock sperre(sperrDatei);
        if (sperre.tryLock() != TSurveyLock::Result::Locked)
            continue;
        if (vorher)
            vorher(ordner);
        if (QDir(ordner).removeRecursively())
            ++entfernt;
    }
    return entfernt;
}
