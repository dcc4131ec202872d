// A connection to one SQLite database file (or ":memory:"). Every statement that carries data uses
// bound values; identifiers (table and column names chosen by the program) go through
// quoteIdentifier(). Failures are reported as false plus lastError(), never as exceptions.
#pragma once
#include "platform/sql/sqlfield.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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

    bool tableExists(const QString& table) const;
    QStringList tables() const;
    // Columns of `table` in their stored order; empty when the table does not exist.
    QList<SqlField> fields(const QString& table) const;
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
    bool inTransaction() const;

    sqlite3* handle() const { return db_; }

    // "name" with embedded quotes doubled, for table and column names.
    static QString quoteIdentifier(const QString& name);
    // Column declaration for CREATE TABLE / ALTER TABLE ADD COLUMN.
    static QString columnDefinition(const SqlField& field);

    // Internal: used by SqlQuery and SqlTransaction to record failures.
    void setError(const QString& message) { lastError_ = message; }
    int nextSavepointId() { return ++savepointCounter_; }

private:
    sqlite3* db_ = nullptr;
    QString path_;
    QString lastError_;
    int savepointCounter_ = 0;
};
