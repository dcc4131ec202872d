// The survey lock: one file that appears whole, held with flock(), refreshed while held, taken
// over by one program when stale.
#include "common/base/surveylock.h"
#include "platform/file/atomicfile.h"
#include "platform/file/gruppenordner.h"

#include "common/base/pathutils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Kennung = "orvanto-sperre";
qint64 g_staleAfterMs = 5 * 60 * 1000;
// A lock file that cannot be read counts as still in the making for this long.
constexpr qint64 kEntstehungMs = 10 * 1000;
// How often tryLock() looks again while another program takes a stale lock over.
constexpr int kVersuche = 40;

struct Inhalt {
    bool lesbar = false;
    qint64 pid = 0;
    QString computer;
    QString benutzer;
};

Inhalt auslesen(int fd, const struct stat& st) {
    Inhalt in;
    if (st.st_size > 4096)
        return in;
    QByteArray bytes(int(st.st_size), '\0');
    if (::pread(fd, bytes.data(), size_t(bytes.size()), 0) != st.st_size)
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

bool gleicheDatei(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

qint64 alterMs(const struct stat& st) {
    return QDateTime::currentMSecsSinceEpoch() - (qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

// flock() that tells "held by another" (false, `belegt`) from "not offered by this file system"
// (true: the caller goes on without it).
bool sperren(int fd, bool& belegt) {
    belegt = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    belegt = errno == EWOULDBLOCK || errno == EAGAIN || errno == EINTR;
    return !belegt;
}

bool ganzSchreiben(int fd, const QByteArray& inhalt) {
    return ::pwrite(fd, inhalt.constData(), size_t(inhalt.size()), 0) == inhalt.size() && ::fsync(fd) == 0;
}

void kurzWarten() {
    const timespec t{0, 5 * 1000 * 1000};
    ::nanosleep(&t, nullptr);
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

TSurveyLock::Anlage TSurveyLock::create() {
    const QFileInfo fi(path_);
    QByteArray temp = QFile::encodeName(fi.absolutePath() + QStringLiteral("/.") + fi.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if (::lstat(nativePath_.constData(), &st) == 0)
            return Anlage::Vorhanden; // a lock where none can be made: still tell who holds it
        error_ = QStringLiteral("Die Sperrdatei %1 kann nicht angelegt werden: %2")
                     .arg(QDir::toNativeSeparators(path_), SystemFehlerText(err));
        return Anlage::Fehler;
    }
    bool belegt = false;
    // Readable by everyone who opens the survey; in a folder a group shares its members' too.
    const bool ganz = ::fchmod(fd, 0644) == 0 && GruppenrechteGeben(fd, fi.absolutePath()) &&
                      sperren(fd, belegt) && ganzSchreiben(fd, ownContent());
    if (!ganz) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.constData());
        error_ = QStringLiteral("Die Sperrdatei %1 kann nicht geschrieben werden: %2")
                     .arg(QDir::toNativeSeparators(path_), SystemFehlerText(err));
        return Anlage::Fehler;
    }
    // The whole file takes the name only where none stands: a link, or on file systems without
    // links a rename that replaces nothing.
    int rc = ::link(temp.constData(), nativePath_.constData());
    int err = errno;
    bool umbenannt = false;
    if (rc != 0 && err != EEXIST) {
        rc = ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, nativePath_.constData(), RENAME_NOREPLACE);
        err = errno;
        umbenannt = rc == 0;
    }
    if (!umbenannt)
        ::unlink(temp.constData());
    if (rc == 0) {
        fd_ = fd;
        return Anlage::Angelegt;
    }
    ::close(fd);
    if (err == EEXIST)
        return Anlage::Vorhanden;
    if (err == EINVAL || err == ENOSYS || err == EPERM || err == EOPNOTSUPP)
        return createExclusive();
    error_ = QStringLiteral("Die Sperrdatei %1 kann nicht angelegt werden: %2")
                 .arg(QDir::toNativeSeparators(path_), SystemFehlerText(err));
    return Anlage::Fehler;
}

// For file systems that offer neither: the file is made under its name and filled at once; until
// it is filled it reads as a lock in the making, never as a stale one.
TSurveyLock::Anlage TSurveyLock::createExclusive() {
    const int fd =
        ::open(nativePath_.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return Anlage::Vorhanden;
        error_ = QStringLiteral("Die Sperrdatei %1 kann nicht angelegt werden: %2")
                     .arg(QDir::toNativeSeparators(path_), SystemFehlerText(errno));
        return Anlage::Fehler;
    }
    bool belegt = false;
    if (!GruppenrechteGeben(fd, QFileInfo(path_).absolutePath()) || !sperren(fd, belegt) ||
        !ganzSchreiben(fd, ownContent())) {
        const int err = errno;
        ::unlink(nativePath_.constData());
        ::close(fd);
        error_ = QStringLiteral("Die Sperrdatei %1 kann nicht geschrieben werden: %2")
                     .arg(QDir::toNativeSeparators(path_), SystemFehlerText(err));
        return Anlage::Fehler;
    }
    fd_ = fd;
    return Anlage::Angelegt;
}

// Looks at the lock that stands under the name: live (Holder() set), gone or removed as stale
// (try again), being taken over by another program, or not removable.
TSurveyLock::Befund TSurveyLock::inspect() {
    struct stat unterName {};
    if (::lstat(nativePath_.constData(), &unterName) != 0) {
        if (errno == ENOENT)
            return Befund::Weg;
        error_ = QStringLiteral("Die Sperrdatei %1 kann nicht gelesen werden: %2")
                     .arg(QDir::toNativeSeparators(path_), SystemFehlerText(errno));
        return Befund::Fehler;
    }
    if (!S_ISREG(unterName.st_mode)) {
        // A link, a folder or a device under the name is no lock of ours: the entry goes, the
        // file a link points to is never touched.
        struct stat jetzt {};
        if (::lstat(nativePath_.constData(), &jetzt) == 0 && gleicheDatei(jetzt, unterName) &&
            ::unlink(nativePath_.constData()) != 0 && errno != ENOENT) {
            error_ = QStringLiteral("Die Sperrdatei %1 kann nicht ersetzt werden: %2")
                         .arg(QDir::toNativeSeparators(path_), SystemFehlerText(errno));
            return Befund::Fehler;
        }
        return Befund::Weg;
    }
    int fd = ::open(nativePath_.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(nativePath_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Befund::Weg : Befund::Lebt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !gleicheDatei(st, unterName)) {
        ::close(fd);
        return Befund::Weg; // replaced meanwhile: look again
    }
    const Inhalt in = auslesen(fd, st);
    bool veraltet = false;
    if (in.lesbar) {
        holder_ = QStringLiteral("Benutzer %1 am Computer %2").arg(in.benutzer, in.computer);
        veraltet = in.computer == rechner() ? !prozessLebt(in.pid) : alterMs(st) > g_staleAfterMs;
    } else {
        veraltet = alterMs(st) > kEntstehungMs;
    }
    if (!veraltet) {
        ::close(fd);
        return Befund::Lebt;
    }
    // Only the program that wins the stale file's flock() removes it, and only while that very
    // file still stands under the name; every other one finds the winner's lock afterwards.
    bool belegt = false;
    if (!sperren(fd, belegt)) {
        ::close(fd);
        return Befund::Umkaempft;
    }
    struct stat jetzt {};
    Befund befund = Befund::Weg;
    if (::lstat(nativePath_.constData(), &jetzt) == 0 && gleicheDatei(jetzt, st) &&
        ::unlink(nativePath_.constData()) != 0 && errno != ENOENT) {
        error_ = QStringLiteral("Die Sperrdatei %1 kann nicht ersetzt werden: %2")
                     .arg(QDir::toNativeSeparators(path_), SystemFehlerText(errno));
        befund = Befund::Fehler;
    }
    ::close(fd);
    if (befund == Befund::Weg)
        holder_.clear();
    return befund;
}

TSurveyLock::Result TSurveyLock::tryLock() {
    if (locked_)
        return Result::Locked;
    error_.clear();
    for (int versuch = 0; versuch < kVersuche; ++versuch) {
        holder_.clear();
        switch (create()) {
        case Anlage::Angelegt:
            locked_ = true;
            if (QCoreApplication::instance()) {
                refreshTimer_ = std::make_unique<QTimer>();
                QObject::connect(refreshTimer_.get(), &QTimer::timeout, refreshTimer_.get(),
                                 [this] { refresh(); });
                refreshTimer_->start(int(qBound<qint64>(100, g_staleAfterMs / 5, 3600000LL)));
            }
            return Result::Locked;
        case Anlage::Fehler:
            return Result::NotPossible;
        case Anlage::Vorhanden:
            break;
        }
        switch (inspect()) {
        case Befund::Lebt:
            return Result::HeldByOther;
        case Befund::Fehler:
            holder_.clear();
            return Result::NotPossible;
        case Befund::Umkaempft:
            kurzWarten();
            break;
        case Befund::Weg:
            break;
        }
    }
    return Result::HeldByOther;
}

bool TSurveyLock::ownsPath() const {
    struct stat unterName {}, eigene {};
    return fd_ >= 0 && ::fstat(fd_, &eigene) == 0 && ::lstat(nativePath_.constData(), &unterName) == 0 &&
           gleicheDatei(unterName, eigene);
}

bool TSurveyLock::refresh() {
    if (!locked_ || !ownsPath())
        return false;
    return ::futimens(fd_, nullptr) == 0;
}

void TSurveyLock::unlock() {
    refreshTimer_.reset();
    if (!locked_)
        return;
    locked_ = false;
    // A lock another program has taken over meanwhile stays; ours goes before its flock() ends.
    if (ownsPath())
        ::unlink(nativePath_.constData());
    ::close(fd_);
    fd_ = -1;
}

QString SurveyHeldMessage(const QString& holder) {
    const QString text = QStringLiteral("Diese Befragung ist bereits geöffnet!");
    return holder.isEmpty() ? text : text + QStringLiteral("\r\n(") + holder + QLatin1Char(')');
}

bool SurveyHeldByOther(const QString& qdf) {
    TSurveyLock probe(qdf + QStringLiteral(".lock"));
    return probe.tryLock() == TSurveyLock::Result::HeldByOther;
}
