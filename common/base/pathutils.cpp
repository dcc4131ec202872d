// Path, folder and drive routines shared by every program.
#include "common/base/pathutils.h"

#include "platform/file/cacheordner.h"
#include "platform/file/eigenerordner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <memory>
#include <mutex>

namespace {

struct Folders {
    QString program, install, resource, user, style, copy, data, shared, temp;
    bool sharedSet = false;
};

QString executableFolder() {
    QString dir;
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    return AddBackslash(QDir::fromNativeSeparators(dir));
}

QString withoutTrailingSlash(QString p) {
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

// Macro names in the order in which they are tried.
const char* const kMacros[] = {"[userfolder]", "[user]", "[shared]", "[usb]"};

} // namespace

// The folder state lives in one function-static object; InitProgramPaths fills it.
static Folders& state() {
    static Folders f;
    return f;
}

void InitProgramPaths() {
    Folders& f = state();
    const QString exe = executableFolder();
    f.program = exe;
    f.install = exe;
    f.resource = exe;
    f.user = exe;
    f.style = exe;
    f.copy = AddBackslash(GetMyDocumentsFolder());
    f.data.clear();
    f.temp.clear();
}

static Folders& initialized() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (state().resource.isEmpty())
            InitProgramPaths();
    });
    return state();
}

QString ProgramFolder() {
    return initialized().program;
}
QString InstallFolder() {
    return initialized().install;
}
QString ResourceFolder() {
    return initialized().resource;
}
QString UserFolder() {
    return initialized().user;
}
QString StyleFolder() {
    return initialized().style;
}
QString CopyPath() {
    return initialized().copy;
}
QString DataFolder() {
    return initialized().data;
}
void SetProgramFolder(const QString& folder) {
    initialized().program = AddBackslash(folder);
}
void SetInstallFolder(const QString& folder) {
    initialized().install = AddBackslash(folder);
}
void SetUserFolder(const QString& folder) {
    initialized().user = AddBackslash(folder);
}
void SetStyleFolder(const QString& folder) {
    initialized().style = AddBackslash(folder);
}
void SetCopyPath(const QString& folder) {
    initialized().copy = AddBackslash(folder);
}
void SetDataFolder(const QString& folder) {
    initialized().data = AddBackslash(folder);
}
void SetTempFolder(const QString& folder) {
    initialized().temp = AddBackslash(folder);
}

QString GetMyDocumentsFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    return withoutTrailingSlash(docs);
}

QString GetCommonDocumentsFolder() {
    const Folders& f = state();
    if (f.sharedSet)
        return f.shared;
    // The system-wide data folder (not the user's own one) that the suite shares between users.
    const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString& loc : all)
        if (loc != own)
            return withoutTrailingSlash(loc);
    return QStringLiteral("/usr/share");
}

void SetCommonDocumentsFolder(const QString& folder) {
    Folders& f = state();
    f.shared = withoutTrailingSlash(QDir::fromNativeSeparators(folder));
    f.sharedSet = !f.shared.isEmpty();
}

QString GetSpecialFolder(int folderNumber) {
    auto loc = [](QStandardPaths::StandardLocation l) {
        return withoutTrailingSlash(QStandardPaths::writableLocation(l));
    };
    switch (folderNumber) {
    case 0:
    case 16:
        return loc(QStandardPaths::DesktopLocation);
    case 5:
        return GetMyDocumentsFolder();
    case 13:
        return loc(QStandardPaths::MusicLocation);
    case 14:
        return loc(QStandardPaths::MoviesLocation);
    case 26:
        return loc(QStandardPaths::GenericConfigLocation);
    case 28:
        return loc(QStandardPaths::GenericDataLocation);
    case 39:
        return loc(QStandardPaths::PicturesLocation);
    case 46:
        return GetCommonDocumentsFolder();
    default:
        return {};
    }
}

QString ProgramDriveRoot() {
    QStorageInfo info(ResourceFolder());
    QString root = info.isValid() ? info.rootPath() : QString();
    if (root.isEmpty())
        root = QStringLiteral("/");
    return AddBackslash(root);
}

QString CutAtAsterisk(const QString& text) {
    const qsizetype star = text.indexOf(u'*');
    QString s = star < 0 ? text : text.left(star);
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

QString ToLinuxPath(const QString& storedPath) {
    QString p = storedPath;
    p.replace(u'\\', u'/');
    if (p.size() >= 2 && p[1] == u':' && p[0].isLetter() && p[0].unicode() < 128) {
        QString rest = p.mid(2);
        while (rest.startsWith(u'/'))
            rest.remove(0, 1);
        p = ProgramDriveRoot() + rest;
    }
    return p;
}

QString ResolvePathPlaceholders(const QString& storedPath) {
    const QString path = CutAtAsterisk(storedPath);
    for (const char* m : kMacros) {
        const QString macro = QString::fromLatin1(m);
        const qsizetype at = path.indexOf(macro, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        QString rest = path.mid(at + macro.size());
        rest.replace(u'\\', u'/');
        while (rest.startsWith(u'/'))
            rest.remove(0, 1);
        QString base;
        if (macro == QLatin1String("[shared]"))
            base = AddBackslash(GetCommonDocumentsFolder());
        else if (macro == QLatin1String("[usb]"))
            base = ProgramDriveRoot() + (rest.isEmpty() ? QStringLiteral("orvanto/") : QString());
        else
            base = AddBackslash(GetMyDocumentsFolder());
        return AddBackslash(base + rest);
    }
    return AddBackslash(ToLinuxPath(path));
}

QString CollapsePathPlaceholders(const QString& path) {
    const QString docs = AddBackslash(GetMyDocumentsFolder());
    const QString shared = AddBackslash(GetCommonDocumentsFolder());
    const QString full = AddBackslash(path);
    if (docs != QLatin1String("/") && full.startsWith(docs))
        return QStringLiteral("[user]") + path.mid(docs.size());
    if (shared != QLatin1String("/") && full.startsWith(shared))
        return QStringLiteral("[shared]") + path.mid(shared.size());
    const QString drive = ProgramDriveRoot();
    if (drive != QLatin1String("/") && full.startsWith(drive))
        return QStringLiteral("[usb]") + path.mid(drive.size());
    return path;
}

QString AddBackslash(const QString& path) {
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString RemoveBackslash(const QString& path) {
    if (path.size() > 1 && path.endsWith(u'/'))
        return path.left(path.size() - 1);
    return path;
}

QString FileNameOnly(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString FolderWithoutBackslash(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

bool IstEinfacherDateiname(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(QLatin1String("..")) || name.contains(u'/') ||
        name.contains(u'\\'))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString NameBeforeFirstDot(const QString& path) {
    const QString name = FileNameOnly(path);
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString ChangeExtension(const QString& path, const QString& ext) {
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    if (nameStart == path.size())
        return path;
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString stem = dot >= nameStart ? path.left(dot) : path;
    if (ext.isEmpty())
        return stem;
    return ext.startsWith(u'.') ? stem + ext : stem + u'.' + ext;
}

QString FileNameWithoutExt(const QString& path) {
    const QString name = FileNameOnly(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString GetExtension(const QString& path) {
    const QString name = FileNameOnly(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1, 100);
}

QString GetTempFolder() {
    // Deliberate: not the environment's temporary folder, which here is one folder for every user
    // of the computer, where a file of a fixed name left by one user blocks or is read by the next.
    // The settings' temporary folder where it is this user's alone (the default one in the user's
    // data folder), otherwise the user's runtime folder of the suite.
    const QString settingsFolder = initialized().temp;
    if (!settingsFolder.isEmpty() && IstEigenerOrdner(RemoveBackslash(settingsFolder)))
        return settingsFolder;
    return GetUserRuntimeFolder();
}

QString GetUserRuntimeFolder() {
    // The runtime folder is the session's own; without one that is this user's alone (su, a plain
    // login shell) the suite's folder in the user's cache folder, the user's alone as well. Never
    // the computer's shared temporary folder.
    QString firstChoice;
    const QString runtime = EigenerLaufzeitordner();
    if (!runtime.isEmpty()) {
        firstChoice = runtime + QStringLiteral("/orvanto4");
        if (EigenenOrdnerSichern(firstChoice))
            return AddBackslash(firstChoice);
    }
    const QString cacheFolder = EigenerCacheordner(QStringLiteral("temp"));
    if (!cacheFolder.isEmpty())
        return AddBackslash(cacheFolder);
    const QString suiteCache = SuitenCacheordnerPfad();
    if (firstChoice.isEmpty() && !suiteCache.isEmpty() && OrdnerOderObenVorhanden(QFileInfo(suiteCache).absolutePath()))
        firstChoice = suiteCache + QStringLiteral("/temp");
    // Neither can be made (no home folder): a folder of a random name for this run, which the
    // shared folder keeps private and which goes with the program.
    static std::unique_ptr<QTemporaryDir> ownRun;
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    if (!ownRun)
        ownRun = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/orvanto4-XXXXXX"));
    if (ownRun->isValid())
        return AddBackslash(ownRun->path());
    // Nothing could be made: the first choice all the same, where a write fails and names it,
    // never the shared folder itself.
    return AddBackslash(firstChoice);
}

bool IsFloppyPath(const QString& path) {
    return path.startsWith(QLatin1String("a:"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("b:"), Qt::CaseInsensitive);
}

bool DiskInDrive(QChar letter, QString* error) {
    const char16_t c = letter.toUpper().unicode();
    if (c < u'A' || c > u'Z') {
        if (error)
            *error = QStringLiteral("Laufwerk nicht vorhanden");
        return false;
    }
    return DiskReadyAt(ToLinuxPath(QString(QChar(c)) + QStringLiteral(":/")));
}

bool DiskReadyAt(const QString& path) {
    QStorageInfo info(path);
    if (info.isValid())
        return info.isReady();
    // Inside a container or chroot the mount table may not list the root; a folder that can be
    // listed is on a ready file system all the same.
    const QFileInfo fi(path);
    return fi.isDir() && fi.isReadable();
}

QString GetRegistryComputerName() {
    return GetComputerNameText().toLower();
}

QString GetComputerNameText() {
    return QSysInfo::machineHostName();
}

QString GetWindowsUserName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    if (name.isEmpty())
        name = FileNameOnly(withoutTrailingSlash(QDir::homePath()));
    return name.left(100);
}
