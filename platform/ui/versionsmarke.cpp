// The version marker in the program file (read back by GetFileVersionText of the tools).
#include "platform/ui/versionsmarke.h"
#include "platform/ui/versionsmarkentext.h"

#ifndef ORV_VERSION
#error "ORV_VERSION must be set by the build"
#endif

// The marker's text and a closing zero byte.
extern "C" __attribute__((used)) const char orv_versionsmarke[] = ORV_VERSIONSMARKE;

QString SuiteVersion() {
    return QStringLiteral(ORV_VERSION);
}

void VersionsMarkeBehalten() {
    // A read the compiler cannot drop keeps the marker's object file (and the marker) linked.
    [[maybe_unused]] volatile char c = orv_versionsmarke[0];
}
