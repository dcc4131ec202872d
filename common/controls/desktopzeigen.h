// A folder or an address shown in the desktop's program for it (the file manager, the browser):
// when it does not open, the user is told in German what did not open and why.
#pragma once
#include <QString>

// Opens `ziel` (a local folder or file, or an address with its scheme) through DokumentOeffnen.
// When it does not open, says "<was> konnte nicht geöffnet werden:", the folder or address and
// the reason (a warning); false then.
bool DesktopZeigen(const QString& ziel, const QString& was);
