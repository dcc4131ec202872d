// The user's own runtime folder where the session gives none.
#include "platform/ui/laufzeitordner.h"

#include <QByteArray>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's alone: made with rights 0700 when missing; a link, a file or another
// user's folder under the name is refused.
bool eigenerOrdner(const QByteArray& pfad) {
    if (::mkdir(pfad.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(pfad.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(pfad.constData(), 0700) == 0;
}

} // namespace

QString LaufzeitordnerSichern() {
    const char* gesetzt = std::getenv("XDG_RUNTIME_DIR");
    if (gesetzt && *gesetzt)
        return QString::fromLocal8Bit(gesetzt);
    QByteArray cache = std::getenv("XDG_CACHE_HOME") ? QByteArray(std::getenv("XDG_CACHE_HOME")) : QByteArray();
    if (!cache.startsWith('/')) {
        const char* heim = std::getenv("HOME");
        if (!heim || *heim != '/')
            return {};
        cache = QByteArray(heim) + "/.cache";
    }
    ::mkdir(cache.constData(), 0700);
    const QByteArray suite = cache + "/orvanto4";
    const QByteArray lauf = suite + "/run";
    if (!eigenerOrdner(suite) || !eigenerOrdner(lauf))
        return {};
    ::setenv("XDG_RUNTIME_DIR", lauf.constData(), 0);
    return QString::fromLocal8Bit(lauf);
}

namespace {
// Before main(): Qt asks for the runtime folder while it makes the application object.
[[maybe_unused]] const bool g_laufzeitordner = !LaufzeitordnerSichern().isEmpty();
} // namespace
