// The dialog hooks of the paper layout.
#include "common/layoutview/gestaltungsdialoge.h"

TGestaltungsDialoge& GestaltungsDialoge() {
    static TGestaltungsDialoge dialoge;
    return dialoge;
}
