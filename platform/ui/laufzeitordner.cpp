// The user's own runtime folder where the session gives none that may be used.
#include "platform/ui/laufzeitordner.h"

#include "platform/file/cacheordner.h"
#include "platform/file/eigenerordner.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>

QString LaufzeitordnerSichern() {
    // A suite's cache folder that an earlier run left open to others is narrowed first; none is made
    // here where the session's runtime folder serves.
    if (QFileInfo::exists(SuitenCacheordnerPfad()))
        EigenerCacheordner();
    const QString sitzung = EigenerLaufzeitordner();
    if (!sitzung.isEmpty())
        return sitzung;
    const QString lauf = EigenerCacheordner(QStringLiteral("run"));
    if (lauf.isEmpty())
        return {};
    // Replaces an empty one too, which Qt takes for none, and one it refuses (another user's after
    // su, one others may enter), where Qt would make one in the shared temporary folder.
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(lauf).constData(), 1);
    return lauf;
}

namespace {
// Before main(): Qt asks for the runtime folder while it makes the application object.
[[maybe_unused]] const bool g_laufzeitordner = !LaufzeitordnerSichern().isEmpty();
} // namespace
