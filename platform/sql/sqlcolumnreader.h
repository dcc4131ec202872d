// Reads the rows of a query column by column into plain arrays: the fast path for loading many
// numeric columns at once. Every result column is read as a double (a NULL as the value the caller
// names), optionally after one leading integer key column (a rowid); rows come in blocks of the
// caller's size, with no call per value beyond SQLite's own. Values are bound, never spliced.
#pragma once
#include <QString>
#include <QVariant>

#include <memory>

class SqlDatabase;
class SqlQuery;

class SqlColumnReader {
public:
    explicit SqlColumnReader(SqlDatabase& db);
    ~SqlColumnReader();
    SqlColumnReader(const SqlColumnReader&) = delete;
    SqlColumnReader& operator=(const SqlColumnReader&) = delete;

    // Prepares `sql` (a SELECT) with `params` bound. With `withKey` its first result column is the
    // key of each row, read as a 64-bit integer; every other column is a value column.
    bool start(const QString& sql, const QVariantList& params = {}, bool withKey = false);
    // Number of value columns of the started query.
    int valueColumns() const { return valueColumns_; }

    // Reads up to `maxRows` further rows: value column c of row r goes to columns[c][r], the key
    // to keys[r] (when the query has a key and `keys` is given); a NULL reads as `nullValue`.
    // Returns the number of rows read, fewer than `maxRows` only at the end; -1 on an error.
    qint64 read(double* const* columns, qint64 maxRows, double nullValue, qint64* keys = nullptr);
    bool atEnd() const { return atEnd_; }

    QString lastError() const { return lastError_; }

private:
    SqlDatabase& db_;
    std::unique_ptr<SqlQuery> query_;
    int valueColumns_ = 0;
    bool withKey_ = false;
    bool atEnd_ = true;
    QString lastError_;
};
