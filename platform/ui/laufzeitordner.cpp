// The user's own runtime folder where the session gives none that may be used.
#include "platform/ui/laufzeitordner.h"

#include "platform/file/eigenerordner.h"

#include <QByteArray>

#include <cstdlib>

QString LaufzeitordnerSichern() {
    const QString sitzung = EigenerLaufzeitordner();
    if (!sitzung.isEmpty())
        return sitzung;
    QByteArray cache = std::getenv("XDG_CACHE_HOME") ? QByteArray(std::getenv("XDG_CACHE_HOME")) : QByteArray();
    if (!cache.startsWith('/')) {
        const char* heim = std::getenv("HOME");
        if (!heim || *heim != '/')
            return {};
        cache = QByteArray(heim) + "/.cache";
    }
    if (!OrdnerOderObenVorhanden(QString::fromLocal8Bit(cache)))
        return {};
    const QByteArray lauf = cache + "/orvanto4/run";
    if (!EigenenOrdnerSichern(QString::fromLocal8Bit(lauf)))
        return {};
    // Replaces an empty one too, which Qt takes for none, and one it refuses (another user's after
    // su, one others may enter), where Qt would make one in the shared temporary folder.
    ::setenv("XDG_RUNTIME_DIR", lauf.constData(), 1);
    return QString::fromLocal8Bit(lauf);
}

namespace {
// Before main(): Qt asks for the runtime folder while it makes the application object.
[[maybe_unused]] const bool g_laufzeitordner = !LaufzeitordnerSichern().isEmpty();
} // namespace
