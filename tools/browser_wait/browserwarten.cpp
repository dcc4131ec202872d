// Countdown of the browser delay notice.
#include "tools/browser_wait/browserwarten.h"

#include "common/launch/handoverfile.h"

#include <QDir>
#include <QFile>

TBrowserWarten::TBrowserWarten(const QString& markerFolder)
    : delayfile_(QDir(markerFolder).filePath(QString::fromLatin1(BrowserStartMarker))) {}

bool TBrowserWarten::Tick() {
    --durchlauf_;
    if (QFile::exists(delayfile_)) {
        QFile::remove(delayfile_);
        durchlauf_ = 0;
    }
    return durchlauf_ <= 0;
}
