// Per-process test home folder.
#include "testhome.h"

#include <QDir>

std::unique_ptr<QTemporaryDir> IsolateHome() {
    auto home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/orvtest-home-XXXXXX"));
    if (!home->isValid())
        return home;
    const QByteArray root = QFile::encodeName(home->path());
    QDir(home->path()).mkpath(QStringLiteral("Documents"));
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", root + "/Documents");
    return home;
}
