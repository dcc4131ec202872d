// Folders and addresses in the desktop's programs, with the reason when they do not open.
#include "common/controls/desktopzeigen.h"

#include "common/base/prompt.h"
#include "platform/ui/dokumentoeffnen.h"

#include <QDir>
#include <QUrl>

bool DesktopZeigen(const QString& ziel, const QString& was) {
    QString grund;
    if (DokumentOeffnen(ziel, &grund))
        return true;
    const QString gezeigt = QUrl(ziel).scheme().size() > 1 ? ziel : QDir::toNativeSeparators(ziel);
    AskUser(QStringLiteral("%1 konnte nicht geöffnet werden:\r\n%2\r\n\r\n%3").arg(was, gezeigt, grund), mtWarning,
            mbOK);
    return false;
}
