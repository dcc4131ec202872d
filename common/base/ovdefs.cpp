// Program-wide switches read from the settings.
#include "common/base/ovdefs.h"

TProgramSwitches& ProgramSwitches() {
    static TProgramSwitches switches;
    return switches;
}
