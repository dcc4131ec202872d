// Copying large files as fast as the system's own copy command: the kernel moves the bytes
// (copy_file_range) where the file systems allow it, otherwise a read/write loop in large blocks.
// The copy is written beside the target under a temporary name and renamed into place only when
// it is complete, so a failed or cancelled copy leaves the old target as it was.
#pragma once
#include <QString>

#include <functional>

// Called with the number of bytes copied so far; returning false cancels the copy.
using StreamCopyProgress = std::function<bool(qint64 copied)>;

// Copies `source` to `target` (the target's folder must exist). The copy gets the source's
// permissions with write access for the owner. False with a German error text in *error when the
// source cannot be read, the target cannot be written, or `progress` cancelled; the target is then
// unchanged and no temporary file is left behind.
bool StreamCopyFile(const QString& source, const QString& target, const StreamCopyProgress& progress = {},
                    QString* error = nullptr);
