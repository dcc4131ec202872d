// Temp-folder fixture.
#include "tempdir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// Resolves names against the fixture's temporary folder, and writes, reads and lists files for the
// tests.
QString TempDirTest::path(const QString& name) const {
    return name.isEmpty() ? dir_.path() : dir_.filePath(name);
}

QString TempDirTest::writeFile(const QString& name, const QByteArray& bytes) const {
    const QString p = path(name);
    // Makes missing parent folders first, so a name like "a/b.txt" works.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return p;
}

QByteArray TempDirTest::readFile(const QString& absPath) {
    QFile f(absPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList OrdnerInhalt(const QString& folder) {
    QStringList l;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting makes two listings comparable.
    l.sort();
    return l;
}

int OrdnerRechte(const QString& ordner) {
    struct stat st {};
    // lstat looks at the link itself, so a link to a folder gives -1. The mask keeps the setuid,
    // setgid and sticky bits beside the permissions.
    return ::lstat(QFile::encodeName(ordner).constData(), &st) == 0 && S_ISDIR(st.st_mode) ? int(st.st_mode & 07777)
                                                                                             : -1;
}
