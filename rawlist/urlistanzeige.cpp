// The shared without-numbers switch.
#include "rawlist/urlistanzeige.h"

namespace {
// Keeps one process-wide flag that both functions below read or set.
bool ohneNummern = false;
}

bool OhneNummernEinstellung() {
    return ohneNummern;
}

void SetOhneNummernEinstellung(bool ohne) {
    ohneNummern = ohne;
}
