// The hooks of the management operations.
#include "main/hub/verwaltanschluesse.h"

#include "common/base/systemutils.h"

// Holds the program's single set of hooks, created empty on first use, and chooses between two
// folders.
TVerwaltAnschluesse& VerwaltAnschluesse() {
    static TVerwaltAnschluesse hooks;
    return hooks;
}

// An empty name goes straight to the fallback, which is returned without being tested itself.
QString SchreibbarerOrdner(const QString& ordner, const QString& ersatz) {
    return !ordner.isEmpty() && FolderWritable(ordner) ? ordner : ersatz;
}
