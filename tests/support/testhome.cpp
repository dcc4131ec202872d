// Per-process test home folder.
#include "testhome.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

std::unique_ptr<QTemporaryDir> IsolateHome() {
    auto home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/orvtest-home-XXXXXX"));
    if (!home->isValid())
        return home;
    const QByteArray root = QFile::encodeName(home->path());
    QDir dir(home->path());
    for (const char* sub : {"Documents", "run", "tmp"})
        dir.mkpath(QString::fromLatin1(sub));
    // Others may pass through to what a test hands to another user (a program copied for `nobody`
    // into a folder it opens to all), but may list nothing; the runtime folder is the user's alone.
    ::chmod(root.constData(), 0711);
    ::chmod((root + "/tmp").constData(), 0711);
    ::chmod((root + "/run").constData(), 0700);
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", root + "/Documents");
    // The runtime and temporary folders too: what the test and the programs it starts leave there
    // goes with the home, and parallel tests never share a start lock or a file of a fixed name.
    qputenv("XDG_RUNTIME_DIR", root + "/run");
    qputenv("TMPDIR", root + "/tmp");
    return home;
}
