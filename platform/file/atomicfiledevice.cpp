// TAtomicFile as a write-only device.
#include "platform/file/atomicfiledevice.h"

// Passes each write straight on to TAtomicFile and remembers the first failure in failed_; from
// then on writeData() takes nothing more and commit() returns false without a rename. The order is
// open(), the writes, then commit(). The destructor runs cancel() in any case.
TAtomicFileDevice::TAtomicFileDevice(const QString& path, QObject* parent) : QIODevice(parent), file_(path) {}

TAtomicFileDevice::~TAtomicFileDevice() {
    cancel();
}

bool TAtomicFileDevice::open(OpenMode mode) {
    // ReadWrite contains the ReadOnly bit and is refused here; WriteOnly | Truncate passes.
    if ((mode & ReadOnly) || !(mode & WriteOnly) || (mode & Append)) {
        setErrorString(QStringLiteral("Die Datei kann nur zum Schreiben geöffnet werden."));
        return false;
    }
    failed_ = false;
    if (!file_.open()) {
        setErrorString(file_.errorString());
        return false;
    }
    // The caller's other flags are not taken over: with Text, for instance, line ends are still
    // written as given.
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 TAtomicFileDevice::readData(char*, qint64) {
    return -1;
}

qint64 TAtomicFileDevice::writeData(const char* data, qint64 size) {
    if (failed_)
        return -1;
    if (!file_.write(data, size)) {
        failed_ = true;
        setErrorString(file_.errorString());
        return -1;
    }
    return size;
}

bool TAtomicFileDevice::commit() {
    if (!isOpen())
        return false;
    QIODevice::close();
    if (failed_)
        return false;
    if (!file_.commit()) {
        setErrorString(file_.errorString());
        return false;
    }
    return true;
}

void TAtomicFileDevice::cancel() {
    if (isOpen())
        QIODevice::close();
    file_.cancel();
}
