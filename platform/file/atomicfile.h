// The one writer of whole files: the new content goes into a temporary file made beside the
// target (created fresh, never through a link), every write and the final flush to the disk are
// checked, and only a complete file takes the target's name, in one rename. A failure at any
// point leaves the old file whole and removes the temporary one. A link standing under the
// target's name (planted in a shared folder, say) is replaced by the new file; the file it points
// to is never written. In a folder a group shares the file has the group's rights before it takes
// its name (gruppenordner.h).
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

class TAtomicFile {
public:
    explicit TAtomicFile(const QString& path);
    ~TAtomicFile(); // cancels an uncommitted file
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // Makes the file the user's alone: rights 0600, whatever the file it replaces had and wherever
    // it lies. Set before open().
    void setOwnerOnly(bool ownerOnly) { ownerOnly_ = ownerOnly; }
    // Creates the temporary file. An existing target keeps its permissions in the new file.
    bool open();
    // Appends bytes; false (and the file is given up) when not all of them could be written.
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Flushes the content to the disk and closes it; the file is not yet under its name (for many
    // files that take their names together). False when the flush failed.
    bool finish();
    // Finishes when needed and renames over the target; false when any step failed.
    bool commit();
    // Gives the file up: the temporary file goes, the target stays as it was.
    void cancel();
    // Where the new content lies until commit(): after finish() a caller may read it there to
    // check it before it takes the target's name. Empty while no file is open.
    QString temporaryPath() const { return QFile::decodeName(tempPath_); }

    // What failed, in German, naming the file; empty while nothing failed.
    QString errorString() const { return error_; }
    // True when the failure was a full disk (or a file-size limit).
    bool diskFull() const { return diskFull_; }

private:
    bool fail(int errnum);

    QString path_;
    QByteArray tempPath_;
    int fd_ = -1;
    QString error_;
    bool diskFull_ = false;
    bool ownerOnly_ = false;
};

// Writes the bytes in place of the file (TAtomicFile): the old file stays whole when any byte or
// the flush to the disk fails. False with the German error text on failure.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same for a file of the user's alone: it gets rights 0600 (TAtomicFile::setOwnerOnly).
bool WriteOwnFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// True when `errnum` tells of a full disk, an exhausted quota or a file-size limit.
bool IsDiskFullErrno(int errnum);
// The reason `errnum` gives, in German whatever the program's language ("Zugriff verweigert").
QString SystemFehlerText(int errnum);
// The German message for a file that could not be written for `errnum`, naming the file once.
QString WriteErrorText(const QString& path, int errnum);
