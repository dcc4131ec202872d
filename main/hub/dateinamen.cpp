// Cleaning of survey file names.
#include "main/hub/dateinamen.h"

#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/settings/dspinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Checks a survey's base name against ASCII letters, digits, "-" and "_", and renames the survey's
// files when it fails. DateinamenBereinigenDateien asks DateinameGueltig first, derives the new
// name with BereinigterName, gathers the files that begin with the old name and a dot, and renames
// them only if every new name is free. The text lists of the folder are rewritten last.
bool erlaubt(QChar c) {
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
}

void textErsetzen(const QString& file, const QString& alt, const QString& neu) {
    QString text;
    if (!QFileInfo(file).isFile() || !ReadTextFile(file, text) || !text.contains(alt))
        return;
    text.replace(alt, neu);
    SaveTextToFile(text, file);
}

} // namespace

bool DateinameGueltig(const QString& path) {
    const QString base = QFileInfo(path).completeBaseName();
    for (const QChar c : base)
        if (!erlaubt(c))
            return false;
    return true;
}

// The cut to 32 follows the transliteration, which may lengthen the name, so the result never
// exceeds 32 characters. "Kunden 2024 (neu)" becomes "Kunden_2024__neu_": the blank and both
// brackets each turn into "_".
QString BereinigterName(const QString& baseName) {
    QString name = baseName.normalized(QString::NormalizationForm_C);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name = ReplaceUmlauts(name).left(32);
    for (QChar& c : name)
        if (!erlaubt(c))
            c = QLatin1Char('_');
    return name;
}

QString DateinamenBereinigenDateien(const QString& path, bool* umbenannt) {
    if (umbenannt)
        *umbenannt = false;
    if (DateinameGueltig(path))
        return path;
    const QFileInfo fi(path);
    // Only the last suffix is taken off: "a.b.qdf" has the base name "a.b", whose dot is not
    // allowed either, so the new name is "a_b".
    const QString alt = fi.completeBaseName();
    const QString neu = BereinigterName(alt);
    const QDir dir = fi.absoluteDir();
    const QString qdfAlt = dir.filePath(fi.fileName());
    const QString qdfNeu = dir.filePath(neu + QLatin1Char('.') + fi.suffix());

    bool qdfUmbenannt = false;
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith(alt + QLatin1Char('.')))
            files << name;
    // A survey is renamed whole or not at all: where one of its new names is taken (by another
    // survey's file), its files keep their names, so that no survey takes over another's data.
    for (const QString& name : std::as_const(files))
        if (QFileInfo::exists(dir.filePath(neu + name.mid(alt.size()))))
            return path;
    for (const QString& name : std::as_const(files)) {
        const QString ext = name.mid(alt.size() + 1);
        const QString from = dir.filePath(name);
        // The .edq is written while it still has its old name, because `from` no longer exists
        // after the rename.
        if (ext.compare(QStringLiteral("edq"), Qt::CaseInsensitive) == 0)
            WriteEdqString(from, QStringLiteral("DSPINFO"), QStringLiteral("FbgName"), neu);
        const QString to = dir.filePath(neu + QLatin1Char('.') + ext);
        const bool ok = QFile::rename(from, to);
        if (ok && umbenannt)
            *umbenannt = true;
        // Both paths come from dir.filePath, so a plain comparison finds the questions database;
        // its rename alone decides which path is returned.
        if (ok && from == qdfAlt)
            qdfUmbenannt = true;
    }

    textErsetzen(dir.filePath(QStringLiteral("positions.txt")), alt, neu);
    textErsetzen(dir.filePath(QStringLiteral("kaesten.txt")), alt, neu);
    const QDir positions(dir.filePath(QStringLiteral("positions")));
    for (const QString& name : positions.entryList({QStringLiteral("positions*.txt")}, QDir::Files))
        textErsetzen(positions.filePath(name), alt, neu);

    return qdfUmbenannt ? qdfNeu : path;
}
