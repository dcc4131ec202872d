// The survey lock: one file created exclusively, refreshed while held, taken over when stale.
#include "common/base/surveylock.h"

#include "common/base/pathutils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Kennung = "orvanto-sperre";
qint64 g_staleAfterMs = 5 * 60 * 1000;

struct Inhalt {
    bool lesbar = false;
    qint64 pid = 0;
    QString computer;
    QString benutzer;
};

// Reads a lock file without following a link; a link, a folder or a file of another form reads
// as unreadable.
Inhalt lesen(const QByteArray& path, struct stat& st) {
    Inhalt in;
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 4096)
        return in;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return in;
    QByteArray bytes(int(st.st_size), '\0');
    const ssize_t n = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    if (n != st.st_size)
        return in;
    const QList<QByteArray> zeilen = bytes.split('\n');
    if (zeilen.size() < 4 || zeilen.at(0) != Kennung)
        return in;
    bool ok = false;
    in.pid = zeilen.at(1).toLongLong(&ok);
    in.computer = QString::fromUtf8(zeilen.at(2));
    in.benutzer = QString::fromUtf8(zeilen.at(3));
    in.lesbar = ok && in.pid > 0 && !in.computer.isEmpty();
    return in;
}

bool prozessLebt(qint64 pid) {
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString rechner() {
    const QString name = GetComputerNameText();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

} // namespace

qint64 TSurveyLock::StaleAfterMs() {
    return g_staleAfterMs;
}
void TSurveyLock::SetStaleAfterMs(qint64 ms) {
    g_staleAfterMs = ms;
}

TSurveyLock::TSurveyLock(const QString& lockPath)
    : path_(lockPath), nativePath_(QFile::encodeName(lockPath)) {}

TSurveyLock::~TSurveyLock() {
    unlock();
}

QByteArray TSurveyLock::ownContent() const {
    return Kennung + '\n' + QByteArray::number(qint64(::getpid())) + '\n' + rechner().toUtf8() + '\n' +
           GetWindowsUserName().toUtf8() + '\n' + QCoreApplication::applicationName().toUtf8() + '\n';
}

bool TSurveyLock::create() {
    const int fd =
        ::open(nativePath_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno != EEXIST)
            error_ = QStringLiteral("Die Sperrdatei %1 kann nicht angelegt werden: %2")
                         .arg(QDir::toNativeSeparators(path_), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const QByteArray inhalt = ownContent();
    const bool ganz =
        ::write(fd, inhalt.constData(), size_t(inhalt.size())) == inhalt.size() && ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!ganz) {
        ::unlink(nativePath_.constData());
        error_ = QStringLiteral("Die Sperrdatei %1 kann nicht geschrieben werden: %2")
                     .arg(QDir::toNativeSeparators(path_), QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
    return true;
}

TSurveyLock::Result TSurveyLock::tryLock() {
    if (locked_)
        return Result::Locked;
    holder_.clear();
    error_.clear();
    for (int versuch = 0; versuch < 2; ++versuch) {
        if (create()) {
            locked_ = true;
            if (QCoreApplication::instance()) {
                refreshTimer_ = std::make_unique<QTimer>();
                QObject::connect(refreshTimer_.get(), &QTimer::timeout, refreshTimer_.get(),
                                 [this] { refresh(); });
                refreshTimer_->start(int(qBound<qint64>(100, g_staleAfterMs / 5, 3600000LL)));
            }
            return Result::Locked;
        }
        if (!error_.isEmpty())
            return Result::NotPossible;
        // The name is taken: by a live lock, or by a stale one that goes.
        struct stat st {};
        const Inhalt in = lesen(nativePath_, st);
        bool veraltet = !in.lesbar;
        if (in.lesbar) {
            if (in.computer == rechner())
                veraltet = !prozessLebt(in.pid);
            else
                veraltet = QDateTime::currentMSecsSinceEpoch() - qint64(st.st_mtime) * 1000 > g_staleAfterMs;
            holder_ = QStringLiteral("Benutzer %1 am Computer %2").arg(in.benutzer, in.computer);
        }
        if (!veraltet)
            return Result::HeldByOther;
        // Only the file judged stale goes (another program may have taken it over meanwhile).
        struct stat jetzt {};
        if (::lstat(nativePath_.constData(), &jetzt) == 0 && jetzt.st_ino == st.st_ino &&
            jetzt.st_mtime == st.st_mtime)
            ::unlink(nativePath_.constData());
        holder_.clear();
    }
    return Result::HeldByOther;
}

bool TSurveyLock::refresh() {
    if (!locked_)
        return false;
    struct stat st {};
    const Inhalt in = lesen(nativePath_, st);
    if (!in.lesbar || in.pid != qint64(::getpid()) || in.computer != rechner())
        return false;
    return ::utimensat(AT_FDCWD, nativePath_.constData(), nullptr, AT_SYMLINK_NOFOLLOW) == 0;
}

void TSurveyLock::unlock() {
    refreshTimer_.reset();
    if (!locked_)
        return;
    locked_ = false;
    struct stat st {};
    const Inhalt in = lesen(nativePath_, st);
    // A lock another program has taken over meanwhile stays.
    if (in.lesbar && in.pid == qint64(::getpid()) && in.computer == rechner())
        ::unlink(nativePath_.constData());
}

bool SurveyHeldByOther(const QString& qdf) {
    TSurveyLock probe(qdf + QStringLiteral(".lock"));
    return probe.tryLock() == TSurveyLock::Result::HeldByOther;
}
