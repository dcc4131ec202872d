// Countdown of the browser delay notice.
#include "tools/browser_wait/browserwarten.h"

#include "common/launch/handoverfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Finds a running program by comparing the exe links under /proc with the file's canonical path,
// because those links name the real file and not a symbolic link to it. Tick looks for the marker
// first and asks about the designer when there is none.
bool ProgrammLaeuft(const QString& programmDatei) {
    const QString datei = QFileInfo(programmDatei).canonicalFilePath();
    if (datei.isEmpty())
        return false;
    const QDir prozesse(QStringLiteral("/proc"));
    for (const QString& nummer : prozesse.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (nummer.at(0).isDigit() &&
            QFile::symLinkTarget(prozesse.filePath(nummer + QStringLiteral("/exe"))) == datei)
            return true;
    return false;
}

TBrowserWarten::TBrowserWarten(const QString& markerFolder, std::function<bool()> designerLaeuft)
    : delayfile_(QDir(markerFolder).filePath(QString::fromLatin1(BrowserStartMarker))),
      designerLaeuft_(std::move(designerLaeuft)) {}

bool TBrowserWarten::Tick() {
    // The 40th call takes the count from 1 to 0 and is the first to end the notice by time alone.
    --durchlauf_;
    if (QFile::exists(delayfile_)) {
        QFile::remove(delayfile_);
        durchlauf_ = 0;
    } else if (designerLaeuft_ && !designerLaeuft_()) {
        durchlauf_ = 0;
    }
    return durchlauf_ <= 0;
}
