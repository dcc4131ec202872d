// Program numbers to program names, and the lookup of the executable in the program folder.
#include "common/launch/programtable.h"

#include <QDir>
#include <QFileInfo>

// Maps program numbers to names and names to executable files. A launcher takes the name from
// here, passes it to ProgrammDatei for a path and asks IstStartbar before starting it. Unknown
// numbers travel through as empty strings, which both later steps accept.
QString ProgrammNameVonNummer(int nummer) {
    switch (nummer) {
    case 21:
        return QStringLiteral("OrvShow");
    case 22:
        return QStringLiteral("OrvMat");
    case 23:
        return QStringLiteral("OrvComposer");
    case 24:
        return QStringLiteral("OrvTAN");
    case 25:
        return QStringLiteral("OrvCharts");
    case 26:
        return QStringLiteral("OrvScan");
    case 27:
        return QStringLiteral("OrvAdd");
    case 28:
        return QStringLiteral("OrvPack");
    case 29:
        return QStringLiteral("OrvTexter");
    case 30:
        return QStringLiteral("webform_mobile");
    case 31:
        return QStringLiteral("course_manager");
    case 40:
        return QStringLiteral("OVwwwAdd");
    case 41:
        return QStringLiteral("webform_legacy");
    case 42:
        return QStringLiteral("screen_designer");
    case 43:
        return QStringLiteral("screen_runner");
    case 44:
        return QStringLiteral("rawdata_view");
    case 45:
        return QStringLiteral("basic_eval");
    case 46:
        return QStringLiteral("orvreport");
    case 47:
        return QStringLiteral("webform_dual");
    case 50:
        return QStringLiteral("quest_browser");
    default:
        return {};
    }
}

// These numbers must be kept in step with the webform entries of the switch above.
bool IstWebFormDesigner(int nummer) {
    return nummer == 30 || nummer == 41 || nummer == 47;
}

QString ProgrammDatei(const QString& folder, const QString& name) {
    // Without this, joining an empty name to the folder would name the folder itself.
    if (name.isEmpty())
        return {};
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    // For "OrvShow" a file "orvshow" is found here. Only executable files are compared, whereas
    // the exact match above needs no execute permission; callers therefore still ask IstStartbar.
    // If several names differ only in case, the first one listed wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Executable);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return exact;
}

bool IstStartbar(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    // Folders usually carry the execute permission too, so isExecutable alone would accept them.
    return fi.isFile() && fi.isExecutable();
}
