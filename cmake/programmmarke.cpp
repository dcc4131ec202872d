// Linked into every program of a build whose libraries are shared (cmake/OrvProgramme.cmake): the
// version marker in the program file itself, as in a build of static libraries, where platform_ui
// and its marker are linked into the program.
#include "platform/ui/versionsmarkentext.h"

namespace {

__attribute__((used)) const char versionsmarke[] = ORV_VERSIONSMARKE;

} // namespace
