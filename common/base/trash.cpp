// Desktop trash moves after the freedesktop.org trash specification: the home trash
// ($XDG_DATA_HOME/Trash) for files on the device of the user's data folder, the trash of the
// file's own device ($topdir/.Trash/$uid or $topdir/.Trash-$uid) for others, where that trash is
// the user's alone; otherwise the home trash where a rename can bring the file there. A file is
// renamed into the trash, never copied; the record in info/ is written first and names the
// original place.
//
// QFile::moveToTrash is not used: where it cannot set up a trash it moves the file into a folder
// "files" below the working folder and reports success.
#include "common/base/begleitdateien.h"
#include "common/base/surveylock.h"
#include "common/base/trash.h"
#include "platform/file/eigenerordner.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// True for a folder with files/ and info/ below it that this user can write. What is made of it is
// the user's alone (rights 0700), as the desktop makes its trash: what lies there is what the user
// threw away. What exists keeps its rights.
bool trashUsable(const QString& trash) {
    QDir dir(trash);
    if (!EigenenOrdnerAnlegen(trash) || !EigenenOrdnerAnlegen(dir.filePath(QStringLiteral("files"))) ||
        !EigenenOrdnerAnlegen(dir.filePath(QStringLiteral("info"))))
        return false;
    const QFileInfo files(dir.filePath(QStringLiteral("files")));
    const QFileInfo info(dir.filePath(QStringLiteral("info")));
    return files.isDir() && info.isDir() && files.isWritable() && info.isWritable();
}

QString homeTrash() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

enum class Laufwerkskorb { Eigener, Fremder, Keiner };

// A trash of this user's on another drive: it and its files/ and info/ must be folders (not links)
// of this user's that nobody else may enter, for on a drive every user may write, another user may
// have made them first and would read what lands there. Each missing one is made with rights 0700
// before the next is looked at. Fremder when one is there but not the user's alone.
Laufwerkskorb laufwerkskorb(const QString& trash) {
    for (const QString& ordner : {trash, trash + QStringLiteral("/files"), trash + QStringLiteral("/info")}) {
        EigenenOrdnerAnlegen(ordner);
        if (IstEigenerOrdner(ordner))
            continue;
        struct stat st {};
        return ::lstat(QFile::encodeName(ordner).constData(), &st) == 0 ? Laufwerkskorb::Fremder
                                                                         : Laufwerkskorb::Keiner;
    }
    return Laufwerkskorb::Eigener;
}

// The trash for a file on the device mounted at `topdir`; empty when there is none of the user's
// alone, with *fremd naming one that is there but not (another user's, open to others).
QString deviceTrash(const QString& topdir, QString* fremd) {
    const QString uid = QString::number(::getuid());
    // An administrator-made $topdir/.Trash must be a real folder with the sticky bit.
    const QString shared = QDir(topdir).filePath(QStringLiteral(".Trash"));
    struct stat st {};
    if (::lstat(QFile::encodeName(shared).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const QString own = shared + QLatin1Char('/') + uid;
        const Laufwerkskorb korb = laufwerkskorb(own);
        if (korb == Laufwerkskorb::Eigener)
            return own;
        if (korb == Laufwerkskorb::Fremder)
            *fremd = own;
    }
    const QString own = QDir(topdir).filePath(QStringLiteral(".Trash-") + uid);
    const Laufwerkskorb korb = laufwerkskorb(own);
    if (korb == Laufwerkskorb::Eigener) {
        fremd->clear();
        return own;
    }
    if (korb == Laufwerkskorb::Fremder)
        *fremd = own;
    return {};
}

// The trash a file goes to; empty when none can be used. Where the file's drive has a trash that
// is not the user's alone (named in *fremd), the home trash, which takes the file where a rename
// can bring it there.
QString trashFor(const QString& file, QString* fremd) {
    const QString home = homeTrash();
    // The data folder may not exist yet: its device is that of its nearest existing parent.
    QString homeParent = QFileInfo(home).absolutePath();
    while (!QFileInfo::exists(homeParent) && homeParent != QDir::rootPath())
        homeParent = QFileInfo(homeParent).absolutePath();
    const QStorageInfo fileDevice(QFileInfo(file).absolutePath());
    const QStorageInfo homeDevice(homeParent);
    if (fileDevice.isValid() && homeDevice.isValid() && fileDevice.device() == homeDevice.device())
        return trashUsable(home) ? home : QString();
    if (!fileDevice.isValid())
        return {};
    const QString trash = deviceTrash(fileDevice.rootPath(), fremd);
    if (!trash.isEmpty() || fremd->isEmpty())
        return trash;
    return trashUsable(home) ? home : QString();
}

} // namespace

bool MoveFileToTrash(const QString& file, QString* trashedPath, QString* error) {
    const QFileInfo source(file);
    const QString datei = QDir::toNativeSeparators(source.absoluteFilePath());
    auto fehler = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!source.exists() && !source.isSymLink())
        return fehler(QStringLiteral("Die Datei %1 gibt es nicht.").arg(datei));
    QString fremd;
    const QString trash = trashFor(source.absoluteFilePath(), &fremd);
    // Why a file of a drive whose trash is not the user's alone stays where it is.
    const QString fremdText =
        fremd.isEmpty() ? QString()
                        : QStringLiteral("Die Datei %1 kann nicht in den Papierkorb verschoben werden: Der Papierkorb %2 "
                                         "auf ihrem Laufwerk gehört einem anderen Benutzer oder ist für andere "
                                         "Benutzer offen.")
                              .arg(datei, QDir::toNativeSeparators(fremd));
    if (trash.isEmpty())
        return fehler(!fremdText.isEmpty() ? fremdText
                                           : QStringLiteral("Für die Datei %1 gibt es keinen Papierkorb.").arg(datei));

    // A database goes with its journal, log and index, all under one name: SQLite finds them only
    // beside the database of their name. Each file gets its own record.
    const QString original = source.absoluteFilePath();
    QStringList endungen = {QString()};
    for (const QString& b : Begleitdateien(original))
        endungen << b.mid(original.size());
    auto record = [](const QString& path) {
        return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(path, "/") + "\nDeletionDate=" +
               QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + "\n";
    };

    // Reserve a free name by creating its records exclusively, then move the files.
    const QString base = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? source.fileName() : base + QStringLiteral(" %1").arg(n) + suffix;
        const QString target = trash + QStringLiteral("/files/") + name;
        QStringList records;
        auto freigeben = [&records] {
            for (const QString& r : std::as_const(records))
                QFile::remove(r);
        };
        bool frei = true;
        bool written = true;
        for (const QString& endung : std::as_const(endungen)) {
            QFile info(trash + QStringLiteral("/info/") + name + endung + QStringLiteral(".trashinfo"));
            if (!info.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                frei = false;
                break;
            }
            records << info.fileName();
            const QByteArray text = record(original + endung);
            written = info.write(text) == text.size() && info.flush();
            info.close();
            if (!written)
                break;
            const QFileInfo ziel(target + endung);
            if (ziel.exists() || ziel.isSymLink()) {
                frei = false;
                break;
            }
        }
        if (!written) {
            freigeben();
            break;
        }
        if (!frei) {
            freigeben();
            continue;
        }
        // The database first: a run stopped midway leaves a journal beside no database rather than
        // a database without its journal.
        qsizetype bewegt = 0;
        for (; bewegt < endungen.size(); ++bewegt)
            if (std::rename(QFile::encodeName(original + endungen[bewegt]).constData(),
                            QFile::encodeName(target + endungen[bewegt]).constData()) != 0)
                break;
        if (bewegt < endungen.size()) {
            while (bewegt-- > 0)
                std::rename(QFile::encodeName(target + endungen[bewegt]).constData(),
                            QFile::encodeName(original + endungen[bewegt]).constData());
            freigeben();
            break;
        }
        if (trashedPath)
            *trashedPath = target;
        return true;
    }
    return fehler(!fremdText.isEmpty()
                      ? fremdText
                      : QStringLiteral("Die Datei %1 kann nicht in den Papierkorb verschoben werden.").arg(datei));
}

namespace {
// Removes the record of a file in the trash: <trash>/info/<name>.trashinfo.
void recordEntfernen(const QString& trashedPath) {
    const QFileInfo fi(trashedPath);
    QDir trash = fi.dir();
    if (trash.cdUp())
        QFile::remove(trash.filePath(QStringLiteral("info/") + fi.fileName() + QStringLiteral(".trashinfo")));
}
} // namespace

bool RestoreFileFromTrash(const QString& trashedPath, const QString& original) {
    if (QFileInfo::exists(original) ||
        std::rename(QFile::encodeName(trashedPath).constData(), QFile::encodeName(original).constData()) != 0)
        return false;
    recordEntfernen(trashedPath);
    // Its journal, log and index come back with it.
    for (const QString& b : Begleitdateien(trashedPath)) {
        const QString zurueck = original + b.mid(trashedPath.size());
        if (!QFileInfo::exists(zurueck) &&
            std::rename(QFile::encodeName(b).constData(), QFile::encodeName(zurueck).constData()) == 0)
            recordEntfernen(b);
    }
    return true;
}

QStringList SurveyFiles(const QString& folder, const QString& baseName, const QStringList& extensions) {
    QStringList files;
    if (baseName.isEmpty())
        return files;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : entries) {
        if (fi.completeBaseName() != baseName)
            continue;
        // A database's journal, log and index ("qda-journal") are the database's ("qda").
        const QString datenbank = BegleiteteDatenbank(fi.suffix());
        if (extensions.isEmpty() || extensions.contains(datenbank.isEmpty() ? fi.suffix() : datenbank))
            files << fi.absoluteFilePath();
    }
    return files;
}

bool MoveSurveyToTrash(const QString& folder, const QString& baseName, QString* error,
                       const QStringList& extensions) {
    const QString qdf = QDir(folder).filePath(baseName + QStringLiteral(".qdf"));
    // A survey that a program has open keeps its lock; it is not pulled away under that program.
    TSurveyLock lock(qdf + QStringLiteral(".lock"));
    if (lock.tryLock() == TSurveyLock::Result::HeldByOther) {
        if (error)
            *error = QStringLiteral("Die Befragung %1 ist in einem Programm geöffnet.\r\nSchließen Sie sie dort und "
                                    "versuchen Sie es noch einmal.")
                         .arg(baseName);
        return false;
    }
    const QStringList files = SurveyFiles(folder, baseName, extensions);
    QList<QPair<QString, QString>> moved; // place in the trash, original place
    for (const QString& file : files) {
        // A journal, log or index goes with its database.
        if (files.contains(BegleiteteDatenbank(file)))
            continue;
        QString inTrash;
        QString why;
        if (!MoveFileToTrash(file, &inTrash, &why)) {
            for (auto it = moved.crbegin(); it != moved.crend(); ++it)
                RestoreFileFromTrash(it->first, it->second);
            if (error)
                *error = QStringLiteral("Die Befragung %1 kann nicht in den Papierkorb verschoben werden.\r\n%2")
                             .arg(baseName, why);
            return false;
        }
        moved.append({inTrash, file});
    }
    return true;
}
