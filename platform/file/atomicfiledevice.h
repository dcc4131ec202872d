// TAtomicFile as a write-only device, for writers that stream into a QIODevice (QPdfWriter,
// QImageWriter, QTextStream). Such writers often ignore a failed write; the device remembers it,
// gives the file up at once, and commit() then reports it, so a cut file never takes the name.
// close() alone does not commit: the file is given up when the device goes.
#pragma once
#include "platform/file/atomicfile.h"

#include <QIODevice>

class TAtomicFileDevice : public QIODevice {
public:
    explicit TAtomicFileDevice(const QString& path, QObject* parent = nullptr);
    ~TAtomicFileDevice() override; // cancels an uncommitted file

    // Opens for writing only (unbuffered); any other mode fails.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // Closes the device and puts the complete file under its name; false (the old file whole) when
    // any write, the flush or the rename failed. errorString() then says what, in German.
    bool commit();
    // Closes the device and gives the file up; the target stays as it was.
    void cancel();
    // True when the failure was a full disk (or a file-size limit).
    bool diskFull() const { return file_.diskFull(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    TAtomicFile file_;
    bool failed_ = false;
};
