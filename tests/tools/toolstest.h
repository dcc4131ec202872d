// Helpers of the tools' tests: an outside Python with the Debian packages (dbf, dbfread), keys and
// signatures made with the openssl tool, zip archives made with Python's zipfile.
#pragma once
#include "tests/support/tooltest.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

// The system's Python 3 (with the Debian packages the set-up installs), else python3 on PATH.
inline QString systemPython() {
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : QStringLiteral("python3");
}

// Runs a Python script with arguments; the result of the tool.
inline ToolResult python(const QString& script, const QStringList& args = {}) {
    return runTool(systemPython(), QStringList{QStringLiteral("-c"), script} + args);
}

// A zip archive at `zip` with the entries name=text given as "name", "text", "name", "text", ...
inline bool zipMachen(const QString& zip, const QStringList& eintraege) {
    const ToolResult r = python(QStringLiteral("import sys, zipfile\n"
                                               "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                               "a = sys.argv[2:]\n"
                                               "for i in range(0, len(a), 2): z.writestr(a[i], a[i + 1])\n"
                                               "z.close()\n"),
                                QStringList{zip} + eintraege);
    return r.ok();
}

// The value of a key as crudini reads it from an ini file (blanks around it removed).
inline QString crudini(const QString& file, const QString& section, const QString& key) {
    const ToolResult r = runTool(QStringLiteral("crudini"), {QStringLiteral("--get"), file, section, key});
    return QString::fromUtf8(r.out).trimmed();
}

// Path -> SHA-256 of every file below `ordner`, to show that a folder was left byte for byte.
inline QMap<QString, QByteArray> pruefsummen(const QString& ordner) {
    QMap<QString, QByteArray> m;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile d(f);
        d.open(QIODevice::ReadOnly);
        m.insert(f, QCryptographicHash::hash(d.readAll(), QCryptographicHash::Sha256));
    }
    return m;
}
