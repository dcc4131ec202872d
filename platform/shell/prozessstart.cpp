// Starting programs that inherit only standard input, output and error: as a child (QProcess) or
// detached (a double fork of our own, since Qt's detached start runs no child modifier).
#include "platform/shell/prozessstart.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

// Descriptors above this are marked one by one only where the system cannot mark them at once.
constexpr int kHoechsteGrenze = 1 << 20;

// A write of a few bytes into a pipe is whole or nothing (up to PIPE_BUF), and so is the read of it.
void melden(int fd, const void* daten, size_t laenge) noexcept {
    while (::write(fd, daten, laenge) < 0 && errno == EINTR) {
    }
}

// False at the end of the pipe, where nothing was written into it.
bool gemeldet(int fd, void* daten, size_t laenge) {
    ssize_t n = 0;
    do
        n = ::read(fd, daten, laenge);
    while (n < 0 && errno == EINTR);
    return n == ssize_t(laenge);
}

} // namespace

int DeskriptorGrenze() {
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur != RLIM_INFINITY && r.rlim_cur < rlim_t(kHoechsteGrenze))
        return int(r.rlim_cur);
    return kHoechsteGrenze;
}

void NurStandardkanaeleVererben(int grenze) noexcept {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // An older kernel: each open descriptor is marked on its own.
    for (int fd = 3; fd < grenze; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

void NurStandardkanaeleVererben(QProcess& p) {
    const int grenze = DeskriptorGrenze();
    p.setChildProcessModifier([grenze] { NurStandardkanaeleVererben(grenze); });
}

bool LosgeloestStarten(const QString& programm, const QStringList& argumente, qint64* pid) {
    if (pid)
        *pid = 0;
    const QString pfad =
        programm.contains(QLatin1Char('/')) ? programm : QStandardPaths::findExecutable(programm);
    if (pfad.isEmpty())
        return false;
    // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
    std::vector<QByteArray> teile;
    teile.reserve(size_t(argumente.size()) + 1);
    teile.push_back(QFile::encodeName(pfad));
    for (const QString& a : argumente)
        teile.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& t : teile)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    const int grenze = DeskriptorGrenze();

    // The middle process reports the program's id on one pipe; the program reports a failed exec
    // on the other, which closes unwritten when the exec succeeds.
    int idRohr[2];
    int fehlerRohr[2];
    if (::pipe2(idRohr, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(fehlerRohr, O_CLOEXEC) != 0) {
        ::close(idRohr[0]);
        ::close(idRohr[1]);
        return false;
    }
    const pid_t mitte = ::fork();
    if (mitte == 0) {
        ::setsid();
        const pid_t kind = ::fork();
        if (kind == 0) {
            NurStandardkanaeleVererben(grenze);
            ::execv(argv[0], argv.data());
            const int fehler = errno;
            melden(fehlerRohr[1], &fehler, sizeof fehler);
            ::_exit(127);
        }
        melden(idRohr[1], &kind, sizeof kind);
        ::_exit(kind > 0 ? 0 : 1);
    }
    ::close(idRohr[1]);
    ::close(fehlerRohr[1]);
    pid_t kind = -1;
    int fehler = 0;
    bool gestartet = false;
    if (mitte > 0) {
        int status = 0;
        while (::waitpid(mitte, &status, 0) < 0 && errno == EINTR) {
        }
        gestartet = gemeldet(idRohr[0], &kind, sizeof kind) && kind > 0 &&
                    !gemeldet(fehlerRohr[0], &fehler, sizeof fehler);
    }
    ::close(idRohr[0]);
    ::close(fehlerRohr[0]);
    if (!gestartet)
        return false;
    if (pid)
        *pid = kind;
    return true;
}
