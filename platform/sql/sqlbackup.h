// A whole copy of a database file through SQLite's online backup: the copy holds one committed
// state of the database, whatever other connections write meanwhile, and a change that a program
// which died left half done (its journal beside the file) is undone first, as any opening does. A
// copy of the bytes gives neither. The copy is written beside the target under a temporary name
// and takes the target's name only when complete.
#pragma once
#include "platform/sql/sqldatabase.h"

#include <QString>

#include <functional>

// Called with the bytes copied so far and the size of the database; false cancels the copy.
using SqlBackupProgress = std::function<bool(qint64 done, qint64 total)>;

// True when the file at `path` begins as an SQLite database does.
bool IsSqliteFile(const QString& path);

// Copies the database `source` to `target` (its folder must exist), replacing a file there. The
// copy gets the source's permissions with write access for the owner. False with a German error
// text when the source cannot be read as a database, the copy cannot be written, the source kept
// changing without a pause, or `progress` cancelled; the target is then unchanged and no
// temporary file is left behind.
bool SqlBackupFile(const QString& source, const QString& target, const SqlBackupProgress& progress = {},
                   QString* error = nullptr);

// A read transaction on a database file, held while the object lives. While it is held no
// connection can change the file's bytes (the database keeps a rollback journal), so a plain copy
// of them is one committed state of the database, as fast as copying any file. A change that a
// program which died left half done is undone when it is taken, as any opening does. `holds()` is
// false where that cannot be promised (a database in WAL mode, whose file a checkpoint may change,
// or a file that cannot be read as a database); copy through SqlBackupFile then.
class SqlReadSnapshot {
public:
    explicit SqlReadSnapshot(const QString& path);
    ~SqlReadSnapshot();
    SqlReadSnapshot(const SqlReadSnapshot&) = delete;
    SqlReadSnapshot& operator=(const SqlReadSnapshot&) = delete;

    bool holds() const { return holds_; }

private:
    SqlDatabase db_;
    bool holds_ = false;
};
