// The user's own runtime folder where the session gives none.
#include "platform/ui/laufzeitordner.h"

#include "platform/file/eigenerordner.h"

#include <QByteArray>

#include <cstdlib>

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
    const QByteArray lauf = cache + "/orvanto4/run";
    if (!EigenenOrdnerSichern(QString::fromLocal8Bit(lauf)))
        return {};
    ::setenv("XDG_RUNTIME_DIR", lauf.constData(), 0);
    return QString::fromLocal8Bit(lauf);
}

namespace {
// Before main(): Qt asks for the runtime folder while it makes the application object.
[[maybe_unused]] const bool g_laufzeitordner = !LaufzeitordnerSichern().isEmpty();
} // namespace
