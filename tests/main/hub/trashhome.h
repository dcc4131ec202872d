// Points the desktop trash (below XDG_DATA_HOME) into a test's folder for the lifetime of the object.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

class TrashHome {
public:
    explicit TrashHome(const QString& path) : old_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(path));
    }
    ~TrashHome() { qputenv("XDG_DATA_HOME", old_); }
    TrashHome(const TrashHome&) = delete;
    TrashHome& operator=(const TrashHome&) = delete;

private:
    QByteArray old_;
};
