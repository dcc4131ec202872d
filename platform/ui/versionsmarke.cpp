// The version marker in the program file (read back by GetFileVersionText of the tools).
#include "platform/ui/versionsmarke.h"

#ifndef ORV_VERSION
#error "ORV_VERSION must be set by the build"
#endif

// Lead-in (with a control byte no text file holds), the version, a closing zero byte.
extern "C" __attribute__((used)) const char orv_versionsmarke[] = "\x01ORV-VERSIONSMARKE:" ORV_VERSION;

QString SuiteVersion() {
    return QStringLiteral(ORV_VERSION);
}

void VersionsMarkeBehalten() {
    // A read the compiler cannot drop keeps the marker's object file (and the marker) linked.
    [[maybe_unused]] volatile char c = orv_versionsmarke[0];
}
