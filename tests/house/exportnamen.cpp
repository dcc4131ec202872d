// Reading the shared libraries' export lists for names defined twice.
#include "exportnamen.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>

// Collects for each name the libraries that define it, then keeps the names with more than one.
// The map runs by file name, so the libraries in an entry are sorted too: "0010 T foo" in both
// a.so and b.so gives "foo: a.so, b.so".
QStringList DoppelteExportnamen(const QMap<QString, QByteArray>& listen, const QStringList& erlaubt) {
    static const QSet<QChar> stark{QLatin1Char('T'), QLatin1Char('D'), QLatin1Char('B'), QLatin1Char('R')};
    const QSet<QString> frei(erlaubt.begin(), erlaubt.end());
    QHash<QString, QStringList> wo;
    for (auto it = listen.begin(); it != listen.end(); ++it) {
        // A library counts once per name, however often its list repeats it. Demangling can print
        // several symbols alike, such as the variants of one constructor.
        QSet<QString> eigene;
        for (const QByteArray& zeile : it.value().split('\n')) {
            // "<address> <code> <name>"; the name may hold blanks (demangled).
            const QString z = QString::fromUtf8(zeile).trimmed();
            const qsizetype a = z.indexOf(QLatin1Char(' '));
            // In "0010 T foo" the first blank is at 4, the code at 5, the second blank at 6 and
            // the name from 7 on. The length test comes first so that both `at` calls stay inside
            // the line.
            if (a < 0 || a + 3 > z.size() || z.at(a + 2) != QLatin1Char(' ') || !stark.contains(z.at(a + 1)))
                continue;
            const QString name = z.mid(a + 3);
            if (!frei.contains(name) && !eigene.contains(name)) {
                eigene.insert(name);
                wo[name] << it.key();
            }
        }
    }
    QStringList doppelt;
    for (auto it = wo.begin(); it != wo.end(); ++it)
        if (it.value().size() > 1)
            doppelt << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    // The hash has no fixed order; sorting makes the result repeatable.
    doppelt.sort();
    return doppelt;
}

QStringList LinkerNamen() {
    return {QStringLiteral("__bss_start"), QStringLiteral("_edata"), QStringLiteral("_end")};
}

QMap<QString, QByteArray> ExportListen(const QString& nm, const QString& ordner, QString* fehler) {
    QMap<QString, QByteArray> listen;
    const QFileInfoList dateien =
        QDir(ordner).entryInfoList({QStringLiteral("*.so"), QStringLiteral("*.so.*")}, QDir::Files, QDir::Name);
    for (const QFileInfo& datei : dateien) {
        // A link such as libx.so to libx.so.1 would list the same library twice and make all its
        // names look doubled.
        if (datei.isSymLink())
            continue;
        QProcess p;
        p.start(nm, {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral("-C"),
                     datei.absoluteFilePath()});
        // A tool that cannot start or runs over 60 seconds also ends here. The lists read so far
        // are dropped, so a partial result never passes for a full one. `fehler` must not be null.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            *fehler = nm + QStringLiteral(" failed on ") + datei.fileName() + QStringLiteral(": ") +
                      QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
            return {};
        }
        listen.insert(datei.fileName(), p.readAllStandardOutput());
    }
    if (listen.isEmpty())
        *fehler = QStringLiteral("no shared library in ") + ordner;
    return listen;
}
