// A connection to one SQLite database file (or ":memory:"). Every statement that carries data uses
// bound values; identifiers (table and column names chosen by the program) go through
// quoteIdentifier(). Failures are reported as false plus lastError(), never as exceptions.
#pragma once
#include "platform/sql/sqlfield.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

struct sqlite3;

class SqlDatabase {
public:
    enum class OpenMode { ReadWriteCreate, ReadWrite, ReadOnly };

    SqlDatabase() = default;
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    // Opens `path` (":memory:" for an in-memory database). One connection per thread
    // (opened without SQLite's per-call mutex). An open connection is closed first.
    bool open(const QString& path, OpenMode mode = OpenMode::ReadWriteCreate);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    bool isReadOnly() const;

    // Runs one or more statements without parameters (schema changes, pragmas).
    bool exec(const QString& sql);
    // Runs one statement with positional values bound to its "?" placeholders.
    bool exec(const QString& sql, const QVariantList& params);
    // First column of the first row; an invalid QVariant when there is no row or on error
    // (`ok` tells the two apart).
    QVariant scalar(const QString& sql, const QVariantList& params = {}, bool* ok = nullptr);

    // Attaches another database file under `schema` (tables then read as schema.table); with
    // `readOnly` nothing can be written to it through this connection. Detach when done.
    bool attach(const QString& path, const QString& schema, bool readOnly);
    bool detach(const QString& schema);
    // The column names of `table` in the attached `schema`, in their stored order.
    QStringList attachedFields(const QString& schema, const QString& table);

    // Makes the SQL function `name(x)` give 1 when the whole number x is among `keys` (sorted
    // ascending), else 0: for one statement that tests many records against a large set the
    // caller holds, faster than a temporary table. `keys` must stay as they are while the function
    // is defined; removeKeySet() ends it (false while a statement that may call it is still open).
    bool defineKeySet(const QString& name, const std::vector<qint64>& keys);
    bool removeKeySet(const QString& name);

    bool tableExists(const QString& table) const;
    QStringList tables() const;
    // Columns of `table` in their stored order; empty when the table does not exist. Read once and
    // kept until the schema of the database changes (through any connection).
    QList<SqlField> fields(const QString& table) const;
    // The names of the columns of `table`, in lower case, for many checks at once.
    QSet<QString> fieldNames(const QString& table) const;
    bool hasField(const QString& table, const QString& field) const;
    bool createTable(const QString& table, const QList<SqlField>& fields);
    bool addColumn(const QString& table, const SqlField& field);
    bool dropColumn(const QString& table, const QString& column);
    qint64 recordCount(const QString& table);
    // Rebuilds the file to reclaim free pages (must not run inside a transaction).
    bool vacuum();
    // PRAGMA integrity_check gives "ok".
    bool integrityOk();

    qint64 lastInsertRowId() const;
    int changes() const;
    QString lastError() const { return lastError_; }
    // True when the last failure recorded came from a full disk (or a quota or file-size limit).
    bool lastErrorDiskFull() const { return lastDiskFull_; }
    // True when a statement of this connection found the file damaged (not a database, or a
    // malformed page) since it was opened.
    bool damageSeen() const { return damageSeen_; }
    bool inTransaction() const;

    // --- change notification: tells a reader of held data whether the data changed since.
    // A number that tells this open connection apart from every other of the run: a connection
    // opened again (or another one at the same address) gets a new number; 0 while closed.
    qint64 serial() const { return serial_; }
    // Starts counting the records this connection inserts, updates or deletes in `table`
    // (case-insensitive), a DELETE without WHERE included. Watching ends when the connection closes.
    void watchTable(const QString& table);
    // Records changed in `table` through this connection since watchTable(); -1 when not watched.
    qint64 changesTo(const QString& table) const;
    // A number that changes whenever another connection (another thread or program) commits a
    // change to the database; two readings through this connection differ when one came between
    // them (own commits leave it alone). -1 on error.
    qint64 dataVersion();

    // Calls `handler` about every `steps` steps of SQLite's engine while a statement of this
    // connection runs, for progress on long statements; a false result interrupts the statement.
    // An empty handler removes it; closing the connection removes it too.
    void setProgressHandler(int steps, std::function<bool()> handler);

    sqlite3* handle() const { return db_; }

    // "name" with embedded quotes doubled, for table and column names.
    static QString quoteIdentifier(const QString& name);
    // The names quoted and joined by commas, as a column list of a statement.
    static QString quoteIdentifiers(const QStringList& names);
    // Column declaration for CREATE TABLE / ALTER TABLE ADD COLUMN.
    static QString columnDefinition(const SqlField& field);

    // Internal: used by SqlQuery and SqlTransaction to record failures.
    void setError(const QString& message);
    // Puts back a failure recorded earlier (after a rollback that succeeded).
    void restoreError(const QString& message, bool diskFull) {
        lastError_ = message;
        lastDiskFull_ = diskFull;
    }
    int nextSavepointId() { return ++savepointCounter_; }

private:
    struct Watch {
        QByteArray table;
        qint64 changes = 0;
    };
    void noteDiskFull();
    static int onProgress(void* self);
    static void onUpdate(void* self, int op, const char* database, const char* table, long long rowid);
    static int onAuthorize(void* self, int action, const char* a3, const char* a4, const char* database,
                           const char* trigger);

    struct TableFields {
        qint64 schema = -1;
        QList<SqlField> fields;
        QSet<QString> lower;
    };
    // The kept field lists of the tables, current for `schema`.
    const TableFields& tableFields(const QString& table) const;

    sqlite3* db_ = nullptr;
    qint64 serial_ = 0;
    mutable QHash<QString, TableFields> fieldCache_;
    std::vector<Watch> watches_;
    QString path_;
    QString lastError_;
    bool lastDiskFull_ = false;
    bool damageSeen_ = false;
    std::function<bool()> progress_;
    int savepointCounter_ = 0;
};
