// Unpacking zip archives into a folder with minizip, refusing entries that would leave it.
#include "common/base/zipextract.h"
#include "platform/file/gruppenordner.h"

#include "platform/file/atomicfile.h"
#include "common/base/pathutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <unzip.h>

#include <algorithm>

namespace {

constexpr int kBufferSize = 8192;

// True when the entry name, with "\" read as "/", stays inside the folder it is extracted to.
bool isSafeName(const QString& name) {
    // Expects "\" already turned into "/" by the caller: "\tmp\x" arrives as "/tmp/x" and falls at
    // its first character.
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    // "C:x" has no leading slash, yet names a place on a drive under Windows. It is refused on
    // each platform, so a plain name such as "a:b" is refused too.
    if (name.size() >= 2 && name[1] == u':')
        return false;
    // Whole parts are compared: "a/../b" is refused although it would end up inside again, while
    // "a..b/c" passes.
    const QStringList parts = name.split(u'/');
    for (const QString& part : parts)
        if (part == QLatin1String(".."))
            return false;
    return true;
}

bool isSymbolicLink(const unz_file_info64& info) {
    // The high byte of the version tells the system that made the entry, 3 being Unix. Only then
    // do the upper 16 bits of the external attributes hold a Unix mode: 0120777 masked with
    // 0170000 leaves 0120000, the type of a link.
    const unsigned madeBy = unsigned(info.version >> 8);
    const unsigned mode = unsigned(info.external_fa >> 16);
    return madeBy == 3 && (mode & 0170000u) == 0120000u;
}

// True when the existing folder lies inside the root folder (links resolved).
bool insideFolder(const QString& folder, const QString& root) {
    // canonicalFilePath is empty for a path that does not exist, so a missing folder counts as
    // outside. Callers must ask about existing folders.
    const QString f = QFileInfo(folder).canonicalFilePath();
    const QString r = QFileInfo(root).canonicalFilePath();
    if (f.isEmpty() || r.isEmpty())
        return false;
    // The separator after the root keeps "/a/bc" from passing as a folder inside "/a/b".
    return f == r || f.startsWith(AddBackslash(r));
}

// Refused means the place lies outside the root, and the entry is listed as refused. With Failed a
// folder could not be made, and the entry is passed over unlisted.
enum class Made { Created, Refused, Failed };

// The folders from `folder` up to the first one that exists, outermost first.
QStringList missingFolders(const QString& folder) {
    QStringList missing;
    QString f = QDir::cleanPath(folder);
    // With only "/a" existing, "/a/b/c" gives "/a/b", "/a/b/c".
    while (!QFileInfo(f).exists()) {
        missing.prepend(f);
        const QString parent = QFileInfo(f).absolutePath();
        // The file system root is its own parent; without this stop the loop would not end.
        if (parent == f)
            break;
        f = parent;
    }
    return missing;
}

// Creates the folder with its missing parents, but only when the nearest folder that already
// exists lies inside the root, so that no link leads the new folders elsewhere. The folders it
// made are appended to `made`, outermost first.
Made makeFolderInside(const QString& folder, const QString& root, QStringList& made) {
    // Noted before the root is made, since afterwards nothing is missing. The root must exist
    // before insideFolder can resolve it.
    made << missingFolders(root);
    if (!OrdnerAnlegen(root))
        return Made::Failed;
    const QStringList missing = missingFolders(folder);
    const QString existing =
        missing.isEmpty() ? QDir::cleanPath(folder) : QFileInfo(missing.first()).absolutePath();
    // Tested before anything is made below the root: if root/x links to /other, the entry x/new/f
    // finds root/x as its nearest existing folder, resolves it to /other and is refused before
    // "new" appears there.
    if (!insideFolder(existing, root))
        return Made::Refused;
    if (!OrdnerAnlegen(folder))
        return Made::Failed;
    made << missing;
    return insideFolder(folder, root) ? Made::Created : Made::Refused;
}

// The space free on the disk of the folder (or of its nearest existing parent); -1 when unknown.
qint64 freeSpaceFor(const QString& folder) {
    QString f = QDir::cleanPath(folder);
    while (!QFileInfo(f).exists()) {
        const QString parent = QFileInfo(f).absolutePath();
        if (parent == f)
            break;
        f = parent;
    }
    const QStorageInfo storage(f);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

// minizip counts months from 0, QDate from 1. An entry without a real date gives an invalid
// QDateTime, which callers test before setting a file time.
QDateTime entryTime(const unz_file_info64& info) {
    const tm_unz& t = info.tmu_date;
    return QDateTime(QDate(int(t.tm_year), int(t.tm_mon) + 1, int(t.tm_mday)),
                     QTime(int(t.tm_hour), int(t.tm_min), int(t.tm_sec)));
}

} // namespace

TMiniZip::TMiniZip() : buffer_(kBufferSize, Qt::Uninitialized) {}

TMiniZip::~TMiniZip() {
    close();
}

void TMiniZip::close() {
    if (handle_)
        unzClose(static_cast<unzFile>(handle_));
    handle_ = nullptr;
}

void TMiniZip::SetZipFileName(const QString& fileName) {
    // Setting the same name again keeps the archive open at its current entry.
    if (fileName == fileName_)
        return;
    close();
    fileName_ = fileName;
}

bool TMiniZip::ensureOpen() {
    // The archive is opened at first use. If that fails the handle stays null and the next call
    // tries again.
    if (!handle_ && QFileInfo(fileName_).isFile())
        handle_ = unzOpen64(QFile::encodeName(fileName_).constData());
    return handle_ != nullptr;
}

// Asked after each block and before the block is stored, with total_ already counting it, so what
// is stored stays within the limits.
bool TMiniZip::limitReached(qint64 entryBytes, qint64 entryPacked) {
    if (total_ > totalLimit_) {
        // The limit is shown rounded up to whole MB: 1572864 bytes appear as 2 MB.
        errorText_ = QStringLiteral("Das Archiv %1 wird nicht entpackt: es ergäbe mehr als %2 MB%3!")
                         .arg(QDir::toNativeSeparators(fileName_))
                         .arg((totalLimit_ + (1 << 20) - 1) >> 20)
                         .arg(totalByFreeSpace_ ? QStringLiteral(", mehr als die Hälfte des freien Platzes")
                                                : QString());
        return true;
    }
    // With the defaults, 5 MB unpacked from 20000 packed bytes is too much (200 * 20000 =
    // 4000000), from 30000 it is not (6000000). Up to 4 MB the ratio does not matter.
    const auto tooMuch = [this](qint64 out, qint64 in) {
        return out > RatioFloorBytes && out > MaxRatio * std::max<qint64>(in, 1);
    };
    // The second test catches many small entries that each stay below the floor. packed_ holds
    // finished entries only, so the current one is added.
    if (tooMuch(entryBytes, entryPacked) || tooMuch(total_, packed_ + entryPacked)) {
        errorText_ = QStringLiteral("Das Archiv %1 wird nicht entpackt: es wächst beim Entpacken auf mehr "
                                    "als das %2-fache!")
                         .arg(QDir::toNativeSeparators(fileName_))
                         .arg(MaxRatio);
        return true;
    }
    return false;
}

int TMiniZip::writeFailed(const TAtomicFile& file) {
    errorText_ = QStringLiteral("Das Archiv %1 kann nicht entpackt werden: %2")
                     .arg(QDir::toNativeSeparators(fileName_), file.errorString());
    return -1;
}

void TMiniZip::discard() {
    // The writers go first, as a temporary file left in a folder would keep rmdir from removing
    // it. Folders then go innermost first, because a parent is empty only after its children are
    // gone.
    pending_.clear(); // the temporary files go with their writers
    for (auto it = madeFolders_.crbegin(); it != madeFolders_.crend(); ++it)
        QDir().rmdir(*it); // only folders left empty
    madeFolders_.clear();
}

bool TMiniZip::UnzipAll(const QString& targetFolder) {
    lastResult_ = 0;
    errorText_.clear();
    refused_.clear();
    if (!ensureOpen())
        return false;
    unzFile zip = static_cast<unzFile>(handle_);
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK)
        return false;
    const bool memory = targetFolder == MemoryTarget();
    const QString target = memory ? targetFolder : AddBackslash(targetFolder);
    // Entries are appended to the stream, so a failed run cuts it back to this length and keeps
    // what earlier runs put there.
    const qsizetype memoryBefore = memStream_.size();
    total_ = 0;
    packed_ = 0;
    totalLimit_ = memory ? std::min(MaxTotalBytes, MaxMemoryBytes) : MaxTotalBytes;
    totalByFreeSpace_ = false;
    if (!memory) {
        // With 600 MB free the limit falls from the default 1 GB to 300 MB, and the message then
        // mentions the free space. An unknown free space (-1) leaves the limit alone.
        const qint64 free = freeSpaceFor(targetFolder);
        if (free >= 0 && free / 2 < totalLimit_) {
            totalLimit_ = free / 2;
            totalByFreeSpace_ = true;
        }
    }
    deferCommit_ = true;
    bool ok = true;
    int rc = unzGoToFirstFile(zip);
    // Skipped entries return 0 and the loop goes on. There is no step after the last entry, since
    // minizip would report the end of the list as an error. An archive without entries succeeds.
    for (ZPOS64_T i = 0; i < global.number_entry && ok; ++i) {
        if (rc != UNZ_OK) {
            ok = false;
            break;
        }
        lastResult_ = ExtractCurrentEntry(target);
        ok = lastResult_ == 0;
        if (ok && i + 1 < global.number_entry)
            rc = unzGoToNextFile(zip);
    }
    deferCommit_ = false;
    // Only a whole archive is put in place.
    for (Pending& p : pending_) {
        if (!ok)
            break;
        ok = p.file->commit();
        if (!ok)
            writeFailed(*p.file);
        // The time is set after the commit, under the final name; failing to set it does not fail
        // the run.
        if (ok && p.lastWrite.isValid()) {
            QFile written(p.destination);
            if (written.open(QIODevice::ReadWrite))
                written.setFileTime(p.lastWrite, QFileDevice::FileModificationTime);
        }
    }
    if (!ok) {
        memStream_.truncate(memoryBefore);
        memStream_.squeeze();
        discard();
    }
    pending_.clear();
    // Forgotten after success too, so that a later failed run does not try to remove these
    // folders.
    madeFolders_.clear();
    return ok;
}

int TMiniZip::ExtractCurrentEntry(const QString& targetFolder) {
    if (!ensureOpen())
        return UNZ_PARAMERROR;
    unzFile zip = static_cast<unzFile>(handle_);
    // One byte less than the zeroed buffer is offered, so the text stays terminated even when the
    // name fills it.
    unz_file_info64 info{};
    char rawName[257] = {};
    int rc = unzGetCurrentFileInfo64(zip, &info, rawName, sizeof(rawName) - 1, nullptr, 0, nullptr, 0);
    if (rc != UNZ_OK)
        return rc;
    // Names are UTF-8 when the archive says so (flag bit 11), else the old DOS code page; both
    // read as UTF-8 where valid is the common practice.
    QString entryName = QString::fromUtf8(rawName);
    entryName.replace(u'\\', u'/');
    if (!isSafeName(entryName) || isSymbolicLink(info)) {
        refused_.append(entryName);
        return 0;
    }
    const bool isFolder = entryName.endsWith(u'/');
    // The full entry name was checked above, so "../b.txt" is refused even when only "b.txt" would
    // be used.
    QString name = UzWithoutPath ? FileNameOnly(entryName) : entryName;
    const bool memory = targetFolder == MemoryTarget();
    const QString root = memory ? QString() : AddBackslash(targetFolder);
    if (isFolder || name.isEmpty()) {
        if (!memory && !UzWithoutPath && makeFolderInside(root + name, root, madeFolders_) == Made::Refused)
            refused_.append(entryName);
        return 0;
    }

    rc = unzOpenCurrentFile(zip);
    if (rc != UNZ_OK)
        return rc;
    QString destination = memory ? name : root + name;
    if (!memory) {
        const Made made = makeFolderInside(QFileInfo(destination).absolutePath(), root, madeFolders_);
        if (made != Made::Created) {
            if (made == Made::Refused)
                refused_.append(entryName);
            unzCloseCurrentFile(zip);
            return 0;
        }
    }
    bool canOverwrite = UzOverwrite;
    const QDateTime lastWrite = entryTime(info);
    // The checks below use the name and the permission as the callback leaves them.
    if (OnUnzipFile)
        OnUnzipFile(lastWrite, qint64(info.uncompressed_size), qint64(info.compressed_size), destination,
                    canOverwrite);
    if (!memory) {
        const QFileInfo existing(destination);
        // isSymLink also finds a link whose target is missing, for which exists() is false.
        if (existing.isSymLink() || existing.isDir()) {
            refused_.append(entryName);
            unzCloseCurrentFile(zip);
            return 0;
        }
        // The result 1 is not 0, so it ends UnzipAll and nothing of the archive is put in place.
        if (!canOverwrite && existing.exists()) {
            unzCloseCurrentFile(zip);
            return 1;
        }
    }

    auto out = std::make_unique<TAtomicFile>(destination);
    if (!memory && !out->open()) {
        unzCloseCurrentFile(zip);
        return 0;
    }
    int result = 0;
    qint64 entryBytes = 0;
    // The packed bytes read for the entry: how far its reading went in the archive.
    const ZPOS64_T packedStart = unzGetCurrentFileZStreamPos64(zip);
    qint64 entryPacked = 0;
    for (;;) {
        const int n = unzReadCurrentFile(zip, buffer_.data(), kBufferSize);
        if (n == 0)
            break;
        if (n < 0) {
            result = n;
            break;
        }
        entryBytes += n;
        total_ += n;
        // Measured from the position in the packed stream, not from the size the archive states.
        entryPacked = qint64(unzGetCurrentFileZStreamPos64(zip) - packedStart);
        if (limitReached(entryBytes, entryPacked)) {
            result = LimitExceeded;
            break;
        }
        if (OnProgress)
            OnProgress(1, destination, n);
        if (memory) {
            memStream_.append(buffer_.constData(), n);
        } else if (!out->write(buffer_.constData(), n)) {
            result = writeFailed(*out);
            break;
        }
    }
    // Added once per entry, after its loop; adding it earlier would count the entry twice in
    // limitReached.
    packed_ += entryPacked;
    const int closeResult = unzCloseCurrentFile(zip);
    // An earlier read, limit or write error is kept and not replaced by the result of closing.
    if (result == 0)
        result = closeResult; // a damaged entry (CRC error) is reported here
    if (memory || result != 0)
        return result; // an unfinished file goes with its writer
    if (deferCommit_) {
        // Runs before UnzipAll commits its first file, so a failure here stops the archive with no
        // file yet under its name.
        if (!out->finish())
            return writeFailed(*out);
        pending_.push_back({std::move(out), destination, lastWrite});
        return 0;
    }
    // Reached only when the entry is extracted by a direct call, outside UnzipAll.
    if (!out->commit())
        return writeFailed(*out);
    QFile written(destination);
    if (lastWrite.isValid() && written.open(QIODevice::ReadWrite))
        written.setFileTime(lastWrite, QFileDevice::FileModificationTime);
    return 0;
}

bool UnzipToFolder(const QString& archive, const QString& targetFolder, QString* error, QStringList* refused) {
    TMiniZip zip;
    zip.SetZipFileName(archive);
    const bool ok = zip.UnzipAll(targetFolder);
    if (refused)
        *refused = zip.RefusedEntries();
    // Limits and failed writes bring their own text; other failures, such as a damaged entry, get
    // the general one with the result code.
    if (!ok && error)
        *error = !zip.ErrorText().isEmpty()
                     ? zip.ErrorText()
                     : QStringLiteral("Das Archiv %1 kann nicht entpackt werden (Fehler %2).")
                           .arg(QDir::toNativeSeparators(archive))
                           .arg(zip.LastResult());
    return ok;
}
