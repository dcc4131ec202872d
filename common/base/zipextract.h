// Unpacking zip archives into a folder, entry by entry (minizip). Entries whose names would place
// a file outside the target folder (an absolute name, a drive letter, a ".." part, a path through
// a linked folder) and entries that are symbolic links are never written. UnzipAll is all or
// nothing: each file is written under a temporary name and all of them take their names only when
// the whole archive went well; an archive that would expand beyond the limits below (a "zip bomb")
// or fill the disk stops with a message that names the limit or the full disk, and leaves nothing
// behind. The limits are measured on the bytes really read from the archive and really unpacked,
// as they stream; what the archive states about its sizes is not trusted.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TAtomicFile;

class TMiniZip {
public:
    TMiniZip();
    ~TMiniZip();
    TMiniZip(const TMiniZip&) = delete;
    TMiniZip& operator=(const TMiniZip&) = delete;

    // The target folder text that sends entries into MemStream() instead of files.
    static QString MemoryTarget() { return QStringLiteral("WriteToMemStream"); }

    bool UzWithoutPath = false; // drop the folder part of entry names
    bool UzOverwrite = true;    // existing files may be replaced
    // Limits of one UnzipAll. The total unpacked: at most MaxTotalBytes, and into files at most half
    // the space free on the target's disk when the unpacking starts, into memory MaxMemoryBytes.
    // Once more than RatioFloorBytes are out (of one entry, or of the archive so far), the bytes
    // unpacked may be at most MaxRatio times the packed bytes read for them. The defaults stop a
    // zip bomb within a few MB and let any survey export or update through.
    qint64 MaxTotalBytes = qint64(1) << 30;
    qint64 MaxMemoryBytes = qint64(256) << 20;
    qint64 MaxRatio = 200;
    qint64 RatioFloorBytes = qint64(4) << 20;
    // LastResult() of an archive stopped at a limit.
    static constexpr int LimitExceeded = -1000;
    // Called after every block read from an entry: kind 1, target name, bytes read in the block.
    std::function<void(int progressKind, const QString& fileName, qint64 bytes)> OnProgress;
    // Called before an entry is written; may change the target name and the overwrite permission.
    std::function<void(const QDateTime& lastWrite, qint64 uncompressedSize, qint64 compressedSize,
                       QString& destFileName, bool& canOverwrite)>
        OnUnzipFile;

    // Stores the archive's name; a different name closes the archive opened before.
    void SetZipFileName(const QString& fileName);
    QString ZipFileName() const { return fileName_; }
    bool IsOpen() const { return handle_ != nullptr; }

    // Extracts every entry into the target folder. True when all entries were extracted or skipped
    // as unsafe; false when the archive cannot be read, an entry fails (LastResult() holds its code)
    // or an existing file may not be replaced (LastResult() 1). Extraction stops at the first such
    // entry.
    bool UnzipAll(const QString& targetFolder);
    // Extracts the current entry: 0 when it was written or skipped (unsafe name, folder or file not
    // creatable), 1 when the target exists and may not be replaced, a negative minizip code or -1
    // (short write) on failure.
    int ExtractCurrentEntry(const QString& targetFolder);
    int LastResult() const { return lastResult_; }
    // The German message of an archive stopped at a limit or by a write that failed (a full
    // disk); empty otherwise.
    QString ErrorText() const { return errorText_; }
    // Names of the entries skipped because they would have left the target folder or are links.
    QStringList RefusedEntries() const { return refused_; }
    // Entries extracted with the target MemoryTarget(), one after the other.
    QByteArray& MemStream() { return memStream_; }

private:
    struct Pending {
        std::unique_ptr<TAtomicFile> file;
        QString destination;
        QDateTime lastWrite;
    };
    bool ensureOpen();
    void close();
    bool limitReached(qint64 entryBytes, qint64 entryPacked);
    void discard();
    // Takes the file's write error as the message; returns the result of a short write (-1).
    int writeFailed(const TAtomicFile& file);

    QString fileName_;
    void* handle_ = nullptr;
    QByteArray buffer_;
    QByteArray memStream_;
    QStringList refused_;
    int lastResult_ = 0;
    QString errorText_;
    bool deferCommit_ = false;     // inside UnzipAll: files take their names at the end
    std::vector<Pending> pending_; // written, not yet under their names
    QStringList madeFolders_;      // folders made by the current UnzipAll, outermost first
    qint64 total_ = 0;             // bytes unpacked by the current UnzipAll
    qint64 packed_ = 0;            // packed bytes read for them (entries finished so far)
    qint64 totalLimit_ = 0;        // the total allowed for the current UnzipAll
    bool totalByFreeSpace_ = false; // that total is half the free space
};

// Extracts every entry of the archive into `targetFolder` with its stored relative path, creating
// folders as needed and replacing existing files, all or nothing (TMiniZip::UnzipAll). Entries
// that would leave the folder are not written; their names go into `refused`. False with a German
// `error` when the archive cannot be read, an entry fails or a limit is exceeded.
bool UnzipToFolder(const QString& archive, const QString& targetFolder, QString* error = nullptr,
                   QStringList* refused = nullptr);
