// Column-wise block reads of doubles.
#include "platform/sql/sqlcolumnreader.h"

#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <sqlite3.h>

// Prepares a query once, then steps it through SQLite's C interface straight into the caller's
// arrays. A successful start() must come before read() can deliver rows; each read() continues
// where the last one stopped, until the end of the result or an error sets atEnd_.
SqlColumnReader::SqlColumnReader(SqlDatabase& db) : db_(db) {}

SqlColumnReader::~SqlColumnReader() = default;

bool SqlColumnReader::start(const QString& sql, const QVariantList& params, bool withKey) {
    query_ = std::make_unique<SqlQuery>(db_);
    // Set before anything can fail, so that read() after a failed start() returns 0 instead of
    // stepping an unusable statement.
    atEnd_ = true;
    valueColumns_ = 0;
    lastError_.clear();
    if (!query_->prepare(sql) || !query_->bindAll(params)) {
        lastError_ = query_->lastError();
        return false;
    }
    withKey_ = withKey;
    valueColumns_ = query_->columnCount() - (withKey ? 1 : 0);
    if (valueColumns_ < 0) {
        lastError_ = QStringLiteral("query has no key column");
        return false;
    }
    atEnd_ = false;
    return true;
}

qint64 SqlColumnReader::read(double* const* columns, qint64 maxRows, double nullValue, qint64* keys) {
    if (atEnd_ || !query_)
        return 0;
    sqlite3_stmt* st = query_->handle();
    const int first = withKey_ ? 1 : 0;
    const int n = valueColumns_;
    qint64 r = 0;
    while (r < maxRows) {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) {
            // A result of exactly maxRows rows does not get here: atEnd_ stays false, and the next
            // read() returns 0 and sets it.
            atEnd_ = true;
            if (rc != SQLITE_DONE) {
                lastError_ = QString::fromUtf8(sqlite3_errmsg(db_.handle()));
                db_.setError(lastError_);
                return -1;
            }
            break;
        }
        if (keys && withKey_)
            keys[r] = sqlite3_column_int64(st, 0);
        for (int c = 0; c < n; ++c) {
            double v = sqlite3_column_double(st, first + c);
            // Only a 0.0 can stand for a NULL: ask for the type only then.
            if (v == 0.0 && sqlite3_column_type(st, first + c) == SQLITE_NULL)
                v = nullValue;
            columns[c][r] = v;
        }
        ++r;
    }
    return r;
}
