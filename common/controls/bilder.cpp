// The picture set, compiled into the program as resources.
#include "common/controls/bilder.h"

#include <QDir>
#include <QFileInfo>

// A resource file of a static library is registered only when asked for (outside any namespace,
// where the resource's own function lives).
static void ressourcenLaden() {
    static const bool geladen = [] {
        Q_INIT_RESOURCE(bilder);
        return true;
    }();
    Q_UNUSED(geladen);
}

QIcon OrvBild(const QString& name) {
    ressourcenLaden();
    const QString file = QStringLiteral(":/bilder/") + name + QStringLiteral(".svg");
    return QFileInfo::exists(file) ? QIcon(file) : QIcon();
}

QStringList OrvBildNamen() {
    ressourcenLaden();
    QStringList names;
    for (const QString& entry : QDir(QStringLiteral(":/bilder")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        names << QFileInfo(entry).completeBaseName();
    return names;
}
